#pragma once
// Positions and sizes are kept in twips (1/1440 inch); at 96 DPI 15 twips make a pixel.
// A widget's twips geometry is remembered beside its pixel geometry, so a value that is
// not a whole pixel (a body at Left 10) reads back as it was set as long as the widget
// still stands on the pixels that value gave.
#include <QColor>
#include <QRectF>
#include <cmath>
#include <cstdint>

class QWidget;

namespace Twips {

constexpr int PerPixel = 15;

int toPixels(double twips);
double fromPixels(int pixels);

double left(const QWidget *w);
double top(const QWidget *w);
double width(const QWidget *w);
double height(const QWidget *w);
QRectF geometry(const QWidget *w);

void setGeometry(QWidget *w, double left, double top, double width, double height);
void move(QWidget *w, double left, double top);
void resize(QWidget *w, double width, double height);
void setLeft(QWidget *w, double left);
void setTop(QWidget *w, double top);
void setWidth(QWidget *w, double width);
void setHeight(QWidget *w, double height);

} // namespace Twips

// Twips rounded to a whole number, halves to the even neighbour.
inline int32_t wholeTwips(double twips) {
    return static_cast<int32_t>(std::nearbyint(twips));
}

// Colours are 32-bit 0x00BBGGRR values, as the settings and container files store them.
QColor toQColor(int32_t bgr);
int32_t fromQColor(const QColor &c);
