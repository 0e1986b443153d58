/*
 * Draws one geometric figure from a kind, a fill and a border, repainting after each setter.
 * paintEvent chooses pen and brush from the styles and draws inside outline(), which fits the
 * figure and its border into the widget.
 */
#include "core/Shape.h"

#include "core/Twips.h"

#include <QPainter>
#include <algorithm>

Shape::Shape(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Shape::setShapeKind(Kind k) {
    kind = k;
    update();
}

void Shape::setFillColor(int32_t bgr) {
    fillColor = bgr;
    update();
}

void Shape::setFillStyle(uint8_t style) {
    fillStyle = style;
    update();
}

void Shape::setBorderColor(int32_t bgr) {
    borderColor = bgr;
    update();
}

void Shape::setBorderStyle(uint8_t style) {
    borderStyle = style;
    update();
}

void Shape::setBorderWidth(int pixels) {
    // At least 1, because a pen of width 0 still draws a one-pixel line while outline() would
    // leave no room for it.
    borderWidth = std::max(1, pixels);
    update();
}

void Shape::copyLookTo(Shape &other) const {
    other.kind = kind;
    other.fillColor = fillColor;
    other.fillStyle = fillStyle;
    other.borderColor = borderColor;
    other.borderStyle = borderStyle;
    other.borderWidth = borderWidth;
    other.update();
}

QRectF Shape::outline() const {
    QRectF r = rect();
    const bool square = kind == Square || kind == Circle || kind == RoundedSquare;
    if (square) {
        const qreal side = std::min(r.width(), r.height());
        // Centred on the shorter side: a square in a 100 by 40 widget is 40 wide and starts at x
        // 30.
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    if (borderStyle != NoBorder) {
        const qreal half = borderWidth / 2.0;
        // A pen is centred on its path, so half its width would fall outside the widget and be cut
        // off. A border of 3 takes 1.5 from each edge.
        r.adjust(half, half, -half, -half);
    }
    return r;
}

void Shape::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, kind != Rectangle && kind != Square);
    p.setPen(borderStyle == NoBorder ? QPen(Qt::NoPen) : QPen(toQColor(borderColor), borderWidth));
    p.setBrush(fillStyle == Solid ? QBrush(toQColor(fillColor)) : QBrush(Qt::NoBrush));
    const QRectF r = outline();
    switch (kind) {
    case Oval:
    case Circle:
        p.drawEllipse(r);
        break;
    case RoundedRectangle:
    case RoundedSquare: {
        const qreal radius = std::min(r.width(), r.height()) / 4;
        p.drawRoundedRect(r, radius, radius);
        break;
    }
    default:
        p.drawRect(r);
        break;
    }
}
