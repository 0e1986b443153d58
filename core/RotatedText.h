#pragma once
// Text printed at an angle, as the tab of a detached container writes its title.
#include <QString>
#include <cstdint>

class Surface;

namespace drawRotatedTextBas {

// Prints `text` into the surface's drawing layer in its fore colour, its top-left corner at
// (X, Y) twips, in the font `fontName` of `size` points and `weight` (100 to 900, 400 normal)
// turned anticlockwise by `angle` degrees.
void DrawRotatedText(Surface *surface, const QString &text, float X, float Y,
                     const QString &fontName, int32_t size, float angle, int32_t weight);

} // namespace drawRotatedTextBas
