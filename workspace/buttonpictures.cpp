/*
 * Paints the button icons in code, afresh at each call, without reading image files. The public
 * functions pass a drawing function to picture(), which supplies the canvas and the painter;
 * padlock and feedMark need more than a painter, so lambdas wrap them. The container, page and
 * folder shapes also serve as the ground for other icons. Later strokes cover earlier ones, and a
 * shape leaves its pen and brush set, so whatever is drawn after it must choose its own.
 */
#include "workspace/ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int Size = 16;

const QColor Paper(0xF4, 0xF4, 0xF4);
const QColor Ink(0x30, 0x30, 0x30);
const QColor Gold(0xF0, 0xC0, 0x30);
const QColor Sky(0x50, 0xA0, 0xE8);
const QColor Leaf(0x50, 0xB0, 0x50);
const QColor Orange(0xF0, 0x80, 0x20);
const QColor Steel(0xA8, 0xB0, 0xB8);
const QColor Body(0x29, 0x07, 0x00); // a container's body, as new ones start

// Any callable taking a QPainter& will do. The image is cleared first because a new QImage holds
// undefined pixels.
template <class Draw> QImage picture(Draw draw) {
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

void padlock(QPainter &p, bool open) {
    p.setPen(QPen(Steel, 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half. Closed, the
    // arc's box runs from y 2 to 11 and its ends lie at 6.5; open, it moves up 2 and they lie at
    // 4.5. The legs start there, and the left one is left out when open.
    p.drawArc(QRectF(4, open ? 0 : 2, 8, 9), 0, 180 * 16);
    if (!open)
        p.drawLine(QPointF(4, 6.5), QPointF(4, 8));
    p.drawLine(QPointF(12, open ? 4.5 : 6.5), QPointF(12, 8));
    p.setPen(QPen(Ink, 1));
    p.setBrush(Gold);
    p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.5, 1.5);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(8, 11), 1.2, 1.2);
}

void feedMark(QPainter &p, const QRectF &r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Orange);
    p.drawRoundedRect(r, 2.5, 2.5);
    p.setBrush(Qt::white);
    // The mark is designed on a 16-unit square and scaled to the width of r: a 14-pixel square
    // gives 0.875 pixels a unit.
    const double s = r.width() / 16.0;
    p.drawEllipse(QPointF(r.left() + 4.5 * s, r.bottom() - 4.5 * s), 1.6 * s, 1.6 * s);
    p.setPen(QPen(Qt::white, 1.8 * s));
    p.setBrush(Qt::NoBrush);
    // Both quarter arcs share a centre 3 units in from the left and bottom edges; subtracting the
    // radius turns that centre into the corner of the arc's box.
    for (double radius : {6.5, 10.5})
        p.drawArc(QRectF(r.left() + (3 - radius) * s, r.bottom() - (3 + radius) * s, 2 * radius * s,
                         2 * radius * s),
                  0, 90 * 16);
}

void container(QPainter &p, const QColor &fill) {
    p.setPen(QPen(Steel, 1));
    p.setBrush(fill);
    // Half coordinates put a one-pixel pen squarely on a pixel: the edge at 1.5 fills 1 to 2, so
    // the title strip can start at 2.
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
    p.fillRect(QRectF(2, 3, 12, 3), Steel);
}

void page(QPainter &p, const QColor &fill) {
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(10, 1.5);
    sheet.lineTo(12.5, 4);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(Ink, 1));
    p.setBrush(fill);
    p.drawPath(sheet);
}

void folder(QPainter &p) {
    p.setPen(QPen(QColor(0xA0, 0x70, 0x10), 1));
    p.setBrush(Gold);
    QPainterPath f;
    f.moveTo(1.5, 3.5);
    f.lineTo(6, 3.5);
    f.lineTo(7.5, 5);
    f.lineTo(14.5, 5);
    f.lineTo(14.5, 13.5);
    f.lineTo(1.5, 13.5);
    f.closeSubpath();
    p.drawPath(f);
}

void globe(QPainter &p) {
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Sky);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

void newContainer(QPainter &p) {
    // The plain body colour is nearly black; lighter(300) triples its brightness, the largest
    // component going from 41 to 123.
    container(p, Body.lighter(300));
    p.setPen(QPen(Leaf, 2));
    p.drawLine(QPointF(8, 7.5), QPointF(8, 12.5));
    p.drawLine(QPointF(5.5, 10), QPointF(10.5, 10));
}

void note(QPainter &p) {
    page(p, QColor(0xFF, 0xFD, 0xE1));
    p.setPen(QPen(Steel, 1));
    for (int y : {6, 8, 10, 12})
        p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
}

void reminder(QPainter &p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1.5));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void slideshow(QPainter &p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(Leaf);
    QPainterPath hill;
    hill.moveTo(2, 13);
    hill.lineTo(6, 7);
    hill.lineTo(9, 11);
    hill.lineTo(11, 9);
    hill.lineTo(14, 13);
    hill.closeSubpath();
    p.drawPath(hill);
    p.setBrush(Gold);
    p.drawEllipse(QPointF(11, 5.5), 1.5, 1.5);
}

void fileShortcut(QPainter &p) {
    page(p, Qt::white);
    p.setPen(QPen(Sky, 1.5));
    p.drawLine(QPointF(6, 11), QPointF(10, 7));
    p.drawLine(QPointF(10, 7), QPointF(7.5, 7));
    p.drawLine(QPointF(10, 7), QPointF(10, 9.5));
}

void settings(QPainter &p) {
    p.setPen(QPen(Steel, 3));
    // Four bars through the centre, at 0, 45, 90 and 135 degrees, give eight teeth. Restoring the
    // painter each time keeps the rotations from adding up.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(-6.5, 0), QPointF(6.5, 0));
        p.restore();
    }
    p.setPen(QPen(Ink, 1));
    p.setBrush(Steel);
    p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
}

void save(QPainter &p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(Sky);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(Steel);
    p.drawRect(QRectF(4, 9.5, 8, 5));
}

void transparency(QPainter &p) {
    // Sixteen squares of 3.5 pixels cover 1 to 15 both ways; the disc's alpha of 0x90 lets them
    // show through.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            p.fillRect(QRectF(1 + x * 3.5, 1 + y * 3.5, 3.5, 3.5),
                       (x + y) % 2 ? Qt::white : QColor(0xC0, 0xC0, 0xC0));
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(0x50, 0xA0, 0xE8, 0x90));
    p.drawEllipse(QRectF(4, 4, 10, 10));
}

void folderContainer(QPainter &p) {
    container(p, Body.lighter(300));
    p.save();
    // Moving before scaling keeps the offset in full pixels. The folder's top then lies at 5.5 +
    // 3.5 * 0.55, about 7.4, clear of the title strip that ends at 6.
    p.translate(4, 5.5);
    p.scale(0.55, 0.55);
    folder(p);
    p.restore();
}

void library(QPainter &p) {
    const QColor spines[] = {QColor(0xC0, 0x40, 0x30), Sky, Leaf, Gold};
    p.setPen(QPen(Ink, 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(spines[i]);
        // Odd books start a pixel lower and are a pixel shorter, so all four end at 13.5, just
        // above the shelf line.
        p.drawRect(QRectF(1.5 + i * 3.3, i % 2 ? 3.5 : 2.5, 3, i % 2 ? 10 : 11));
    }
    p.drawLine(QPointF(0.5, 14.5), QPointF(15.5, 14.5));
}

} // namespace

namespace ButtonPictures {

QImage Feeds() {
    return picture([](QPainter &p) { feedMark(p, QRectF(1, 1, 14, 14)); });
}

QImage Lock() {
    return picture([](QPainter &p) { padlock(p, false); });
}

QImage Unlock() {
    return picture([](QPainter &p) { padlock(p, true); });
}

QImage Dock() {
    return picture([](QPainter &p) {
        p.setPen(QPen(Steel, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.fillRect(QRectF(1.5, 2.5, 3, 11), Steel);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(12, 8), QPointF(7, 8));
        p.drawLine(QPointF(7, 8), QPointF(9.5, 5.5));
        p.drawLine(QPointF(7, 8), QPointF(9.5, 10.5));
    });
}

// The case numbers are the button indexes, so reordering them changes which button gets which
// picture. An index outside the range gives a null image.
QImage Toolbar(int index) {
    switch (index) {
    case 0:
        return picture(newContainer);
    case 1:
        return picture(note);
    case 2:
        return picture(reminder);
    case 3:
        return picture(slideshow);
    case 4:
        return picture(fileShortcut);
    case 5:
        return picture(folder);
    case 6:
        return picture(globe);
    case 7:
        return picture(settings);
    case 8:
        return picture(save);
    case 9:
        return picture(transparency);
    case 10:
        return picture([](QPainter &p) { feedMark(p, QRectF(1, 1, 14, 14)); });
    case 11:
        return picture(folderContainer);
    case 12:
        return picture(library);
    default:
        return QImage();
    }
}

} // namespace ButtonPictures
