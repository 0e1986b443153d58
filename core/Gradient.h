#pragma once
// The vertical gradient that fills container bodies, the work surface and other surfaces
// from their own background colour.
#include <QRect>
#include <QString>
#include <cstdint>

class QImage;
class QWidget;
class Surface;

namespace Gradient {

// What each colour component gains from the first painted row to the last, the rows the
// painting is shifted down by, how many rows each step fills, and its direction.
struct Params {
    int amount = 100;
    int offset = 0;
    int band = 1;
    bool bottomUp = false;
    bool operator==(const Params &) const = default;
};

// The parameters a surface is painted with, chosen by its name.
Params ParamsFor(const QWidget *surface);

// Paints the gradient into the surface's drawing layer from its background colour.
void PaintGradient(Surface *surface);

// Paints the gradient over `client` of `image` as PaintGradient does: every row from the
// client's top to its bottom coordinate (which lies just outside it). False when the base
// colour has no components (nothing is painted then).
bool PaintRows(QImage &image, const QRect &client, int32_t baseColor, const Params &params);

// The red, green and blue of a colour given as decimal text; -1 in all three when the text
// does not convert.
void SplitRGB(const QString &color, int16_t &red, int16_t &green, int16_t &blue);

// a / b, and 0 when b is 0.
double SafeDivide(double a, double b);

} // namespace Gradient
