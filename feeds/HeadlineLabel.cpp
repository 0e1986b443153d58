#include "feeds/HeadlineLabel.h"

#include "core/Twips.h"

#include <QPainter>

namespace {

constexpr int Flags = Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop;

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
    const QSize text = metrics.size(Flags, caption.isEmpty() ? QStringLiteral(" ") : caption);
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
    p.drawText(rect(), Flags, caption);
}
