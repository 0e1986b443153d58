/*
 * Keeps widget geometry in twips although Qt holds whole pixels. setGeometry records the exact
 * twips on the widget and gives Qt the rounded pixels; geometry reads the record back. The other
 * setters read through geometry and write through setGeometry, so the coordinates they leave alone
 * keep their fractions and repeated moves add no rounding error. The colour conversions at the end
 * stand apart from this.
 */
#include "core/Twips.h"

#include "core/Surface.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

namespace {

const char *const TwipsProperty = "twipsGeometry";

QRect pixelRect(const QRectF &t) {
    return QRect(Twips::toPixels(t.x()), Twips::toPixels(t.y()), Twips::toPixels(t.width()),
                 Twips::toPixels(t.height()));
}

QRectF pixelsAsTwips(const QRect &r) {
    return QRectF(Twips::fromPixels(r.x()), Twips::fromPixels(r.y()), Twips::fromPixels(r.width()),
                  Twips::fromPixels(r.height()));
}

// Surfaces, the most numerous controls, hold their twips directly: asked by the property's
// name, every read would look the name up among the widget's properties.
QVariant storedTwips(const QWidget *w) {
    if (const auto *surface = qobject_cast<const Surface *>(w))
        return surface->twipsGeometry();
    return w->property(TwipsProperty);
}

} // namespace

namespace Twips {

int toPixels(double twips) {
    // Rounds to nearest, by default with halves to the even pixel: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(twips / PerPixel));
}

double fromPixels(int pixels) {
    return static_cast<double>(pixels) * PerPixel;
}

QRectF geometry(const QWidget *w) {
    const QRect px = w->geometry();
    const QRectF actual = pixelsAsTwips(px);
    const QVariant stored = storedTwips(w);
    if (!stored.isValid())
        return actual;
    // Each coordinate keeps its twips value while the widget still stands where it put it.
    const QRectF t = stored.toRectF();
    // If a widget was resized in pixels by other code, only the changed coordinates fall back to
    // the pixel values; the rest stay exact.
    const QRect expected = pixelRect(t);
    return QRectF(expected.x() == px.x() ? t.x() : actual.x(),
                  expected.y() == px.y() ? t.y() : actual.y(),
                  expected.width() == px.width() ? t.width() : actual.width(),
                  expected.height() == px.height() ? t.height() : actual.height());
}

double left(const QWidget *w) {
    return geometry(w).x();
}
double top(const QWidget *w) {
    return geometry(w).y();
}
double width(const QWidget *w) {
    return geometry(w).width();
}
double height(const QWidget *w) {
    return geometry(w).height();
}

void setGeometry(QWidget *w, double left, double top, double width, double height) {
    // Negative sizes are stored as 0.
    const QRectF t(left, top, std::max(0.0, width), std::max(0.0, height));
    if (auto *surface = qobject_cast<Surface *>(w))
        surface->setTwipsGeometry(t);
    else
        w->setProperty(TwipsProperty, t);
    // Comes after the twips are stored, because Qt may run move and resize handlers inside this
    // call, and they would otherwise read the old record.
    w->setGeometry(pixelRect(t));
}

void move(QWidget *w, double left, double top) {
    const QRectF g = geometry(w);
    setGeometry(w, left, top, g.width(), g.height());
}

void resize(QWidget *w, double width, double height) {
    const QRectF g = geometry(w);
    setGeometry(w, g.x(), g.y(), width, height);
}

void setLeft(QWidget *w, double left) {
    move(w, left, geometry(w).y());
}
void setTop(QWidget *w, double top) {
    move(w, geometry(w).x(), top);
}
void setWidth(QWidget *w, double width) {
    resize(w, width, geometry(w).height());
}
void setHeight(QWidget *w, double height) {
    resize(w, geometry(w).width(), height);
}

} // namespace Twips

QColor toQColor(int32_t bgr) {
    const auto v = static_cast<uint32_t>(bgr);
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is
    // ignored.
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

int32_t fromQColor(const QColor &c) {
    return static_cast<int32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}
