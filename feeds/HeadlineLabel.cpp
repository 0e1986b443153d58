#include "feeds/HeadlineLabel.h"

#include "core/Twips.h"

#include <QPainter>

namespace {

constexpr int HeadlineTextFlags =
    Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop;

// A line shows at most this many characters: a headline of megabytes neither makes a widget
// wider than any screen nor stalls the view measuring it. The text itself is kept whole.
constexpr qsizetype MaxShown = 1000;

QString shownPart(const QString &caption) {
    return caption.size() > MaxShown ? caption.left(MaxShown) : caption;
}

} // namespace

HeadlineLabel::HeadlineLabel(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_MouseNoMask);
}

void HeadlineLabel::setText(const QString &text) {
    caption = text;
    update();
}

QSize HeadlineLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const QSize text = metrics.size(HeadlineTextFlags,
                                    caption.isEmpty() ? QStringLiteral(" ") : shownPart(caption));
    return {caption.isEmpty() ? 0 : text.width(), std::max(text.height(), metrics.height())};
}

void HeadlineLabel::fitToText() {
    const QSize size = sizeHint();
    Twips::resize(this, Twips::fromPixels(size.width()), Twips::fromPixels(size.height()));
}

void HeadlineLabel::copyLookTo(HeadlineLabel &other) const {
    other.setFont(font());
    other.setPalette(palette());
    other.setAutoFillBackground(autoFillBackground());
}

void HeadlineLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), HeadlineTextFlags, shownPart(caption));
}
