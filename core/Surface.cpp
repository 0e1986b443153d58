#include "core/Surface.h"

#include "core/Twips.h"

Surface::Surface(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(false);
}

void Surface::setBackColor(int32_t bgr) {
    backColor = bgr;
    update();
}

void Surface::setForeColor(int32_t bgr) {
    foreColor = bgr;
    update();
}

void Surface::setPicture(const QImage &img) {
    picture = img;
    update();
}

QImage &Surface::layer() {
    const QSize need = size().expandedTo(QSize(1, 1));
    if (drawing.isNull() || drawing.width() < need.width() || drawing.height() < need.height()) {
        QImage grown(need.expandedTo(drawing.size()), QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        if (!drawing.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, drawing);
        }
        drawing = grown;
    }
    return drawing;
}

void Surface::Cls() {
    drawing = QImage();
    update();
}

QImage Surface::Image() const {
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&image);
    paintOn(p);
    return image;
}

void Surface::paintOn(QPainter &p) const {
    p.fillRect(rect(), toQColor(backColor));
    if (!picture.isNull())
        p.drawImage(0, 0, picture);
    if (!drawing.isNull())
        p.drawImage(0, 0, drawing);
}

void Surface::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintOn(p);
}
