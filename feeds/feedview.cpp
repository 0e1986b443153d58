// The feed view's frame: its colours, scroll bars and headline area.
#include "feeds/UserControl1.h"

#include "core/Twips.h"

#include <QPainter>

namespace {

void setIfInRange(QScrollBar &bar, int32_t v) {
    if (v >= bar.minimum() && v <= bar.maximum())
        bar.setValue(v);
}

} // namespace

UserControl1::UserControl1(QWidget *parent) : QWidget(parent) {
    vScroll.setRange(0, 0);
    hScroll.setRange(0, 0);
    RSS_Resize();
}

void UserControl1::setFeedBackColor(int32_t bgr) {
    feedBack = bgr;
    update();
}

void UserControl1::setFeedForeColor(int32_t bgr) {
    feedFore = bgr;
    update();
}

void UserControl1::setUCBackBackColor(int32_t bgr) {
    ucBack = bgr;
    update();
}

void UserControl1::SetLabelColor(int32_t bgr) {
    labelColor = bgr;
    update();
}

void UserControl1::ChangeFontSize(int16_t size) {
    if (size <= 0)
        return;
    fontSize = size;
    QFont f = font();
    f.setPointSize(size);
    setFont(f);
}

void UserControl1::RSS_Resize() {
    const int bar = vScroll.sizeHint().width();
    vScroll.setGeometry(width() - bar, 0, bar, std::max(0, height() - bar));
    hScroll.setGeometry(0, height() - bar, std::max(0, width() - bar), bar);
}

void UserControl1::setVScrollVal(int32_t v) {
    setIfInRange(vScroll, v);
}

void UserControl1::setHScrollVal(int32_t v) {
    setIfInRange(hScroll, v);
}

void UserControl1::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(ucBack));
    const int bar = vScroll.sizeHint().width();
    p.fillRect(QRect(0, 0, width() - bar, height() - bar), toQColor(feedBack));
}

void UserControl1::resizeEvent(QResizeEvent *) {
    RSS_Resize();
}
