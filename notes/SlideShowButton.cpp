/*
 * Draws a small round-cornered button with a triangle or a square and turns mouse events into
 * signals. A press and a release are reported for any button, a click just for the left one. The
 * border is drawn from borderStyle, which the mouse handlers do not change; the owner sets it
 * through setBorderStyle.
 */
#include "notes/SlideShowButton.h"

#include "core/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SlideShowButton::SlideShowButton(Glyph g, QWidget *parent) : QWidget(parent), glyph(g) {
    Twips::resize(this, 225, 225);
    setCursor(Qt::PointingHandCursor);
}

void SlideShowButton::setBorderStyle(int style) {
    borderStyle = style;
    update();
}

void SlideShowButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels, inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QColor(255, 255, 255, 200));
    p.setBrush(QColor(0, 0, 0, 160));
    p.drawRoundedRect(r, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double w = width(), h = height();
    QPainterPath shape;
    switch (glyph) {
    case Next:
        shape.moveTo(w * 0.35, h * 0.25);
        shape.lineTo(w * 0.75, h * 0.5);
        shape.lineTo(w * 0.35, h * 0.75);
        break;
    case Back:
        shape.moveTo(w * 0.65, h * 0.25);
        shape.lineTo(w * 0.25, h * 0.5);
        shape.lineTo(w * 0.65, h * 0.75);
        break;
    case Stop:
        shape.addRect(w * 0.3, h * 0.3, w * 0.4, h * 0.4);
        break;
    }
    // Closing the path joins the three points of an arrow into a triangle.
    shape.closeSubpath();
    p.drawPath(shape);
    if (borderStyle == 1) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void SlideShowButton::mousePressEvent(QMouseEvent *event) {
    pressed = event->button() == Qt::LeftButton;
    Q_EMIT mouseDown();
}

void SlideShowButton::mouseReleaseEvent(QMouseEvent *event) {
    Q_EMIT mouseUp();
    const bool click = pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Reset before clicked goes out, so its receivers find the button already released.
    pressed = false;
    if (click)
        Q_EMIT clicked();
}
