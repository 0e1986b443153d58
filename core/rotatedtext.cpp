/*
 * Draws text onto a surface's layer, turned about the point X, Y given in twips, and then asks the
 * surface to repaint.
 */
#include "core/RotatedText.h"

#include "core/Surface.h"
#include "core/Twips.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace drawRotatedTextBas {

void DrawRotatedText(Surface *surface, const QString &text, float X, float Y,
                     const QString &fontName, int32_t size, float angle, int32_t weight) {
    if (!surface)
        return;
    // The angle counts in tenths of a degree; the height follows the surface's own DPI.
    const double escapement = std::nearbyint(static_cast<double>(angle) * 10);
    // A point is 1/72 inch: size 12 at 96 DPI gives 16 pixels.
    const int pixelHeight =
        static_cast<int>(std::nearbyint(size * static_cast<double>(surface->logicalDpiY()) / 72));
    QFont font(fontName);
    font.setPixelSize(std::max(1, pixelHeight));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    QPainter p(&surface->layer());
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(toQColor(surface->ForeColor()));
    p.translate(Twips::toPixels(X), Twips::toPixels(Y));
    // QPainter turns clockwise for positive angles, so the sign flips.
    p.rotate(-escapement / 10);
    // The y given is the baseline; one ascent down puts the text's top at the pivot.
    p.drawText(QPointF(0, QFontMetrics(font).ascent()), text);
    surface->update();
}

} // namespace drawRotatedTextBas
