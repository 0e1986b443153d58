// The work surface's background: plain colour, gradient or wallpaper.
#include "workspace/frmMain.h"

void frmMain::RedrawBackground(Surface *target) {
    if (target)
        target->update();
}

void frmMain::RedrawWallpaper() {
    picBack->update();
}

void frmMain::TimerResizeWallpaper_Timer() {
    TimerResizeWallpaper.stop();
    RedrawWallpaper();
}
