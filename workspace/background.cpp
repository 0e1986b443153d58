// The work surface's background: plain colour, gradient or wallpaper (at its own size or
// stretched), and the repaint that waits until a resize has paused.
#include "core/Gradient.h"
#include "core/ProgramState.h"
#include "shortcuts/DriveRelative.h"
#include "workspace/frmMain.h"

#include <QImageReader>
#include <QPainter>

namespace {

// A wallpaper counts only when its file gave a picture: a missing file or one that is not
// a picture leaves the plain or gradient background.
bool hasWallpaper(const frmMain &main) {
    const ProgramState &s = state();
    if (s.Wallpaper.isEmpty())
        return false;
    return s.StretchWallpaper ? !main.imgBack.isNull() : !main.picBack->Picture().isNull();
}

} // namespace

void frmMain::LoadWallpaper() {
    const ProgramState &s = state();
    imgBack = QImage();
    picBack->setPicture(QImage());
    if (s.Wallpaper.isEmpty())
        return;
    QImageReader reader(MainModule::ResolveDriveRelative(s.Wallpaper));
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return;
    if (s.StretchWallpaper)
        imgBack = picture;
    else
        picBack->setPicture(picture);
}

void frmMain::RedrawBackground(Surface *target) {
    if (!target)
        return;
    target->Cls();
    const bool workSurface = target == picBack;
    if (!workSurface || !hasWallpaper(*this)) {
        if (workSurface && !state().GradientFill)
            return;
        Gradient::PaintGradient(target);
        target->update();
    }
    if (target->objectName() == QLatin1String("ContainerFrame"))
        DrawResizeSymbol(static_cast<int16_t>(target->property("ArrayIndex").toInt()));
}

void frmMain::RedrawWallpaper() {
    if (!hasWallpaper(*this)) {
        RedrawBackground(picBack);
    } else if (state().StretchWallpaper) {
        if (picBack->width() > 0 && picBack->height() > 0) {
            QPainter p(&picBack->layer());
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(0, 0, picBack->width(), picBack->height()), imgBack);
        }
        // Kept as the background picture, later clearing leaves the wallpaper in place.
        picBack->setPicture(picBack->Image());
        picBack->Cls();
    }
    RefreshLinksAndShrinkIcons();
}

void frmMain::TimerResizeWallpaper_Timer() {
    if (state().LoadingWorkspace)
        return;
    RedrawWallpaper();
    TimerResizeWallpaper.stop();
}
