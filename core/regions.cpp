#include "core/Regions.h"

#include "core/Surface.h"
#include "core/Twips.h"

#include <QPainterPath>
#include <QRegion>
#include <cmath>

namespace {

int pixelsOf(double twips) {
    return static_cast<int>(std::nearbyint(twips / Twips::PerPixel));
}

// The pixels of a rectangle from (0, 0) up to (but not including) right and bottom, with
// corners cut along ellipses `diameter` pixels across.
QRegion roundedRegion(int right, int bottom, int diameter) {
    if (right <= 0 || bottom <= 0)
        return QRegion();
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, right, bottom), diameter / 2.0, diameter / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

} // namespace

namespace MainModule {

void SetRoundedRegion(QWidget *window, int32_t radius, int16_t inset, int16_t borderWidth,
                      int16_t borderHeight) {
    Q_UNUSED(borderWidth);
    Q_UNUSED(borderHeight);
    if (!window)
        return;
    const int right = pixelsOf(Twips::width(window)) - inset;
    const int bottom = pixelsOf(Twips::height(window)) - inset;
    window->setMask(roundedRegion(right, bottom, radius));
    if (auto *surface = qobject_cast<Surface *>(window))
        surface->Cls();
    else
        window->update();
}

} // namespace MainModule
