// The container menu's View > "&Colors": the colours dialog for the current container and the
// selected ones; and the average colour of a picture, for colours taken from an icon.
#include "containers/frmConColors.h"
#include "core/Modal.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <cmath>

void frmMain::mnuContainerColors_Click() {
    MainModule::EnableAutoCollapse(false);
    {
        frmConColors dialog(this);
        showModal(&dialog);
    }
    // However the dialog closed, the workspace as it now stands is kept.
    SaveWorkspace(true, false);
    MainModule::EnableAutoCollapse(true);
}

int32_t frmMain::ColorFromPicture(const QImage &picture) {
    double red = 0;
    double green = 0;
    double blue = 0;
    double points = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            red += qRed(c);
            green += qGreen(c);
            blue += qBlue(c);
            ++points;
        }
    if (points == 0)
        return 0; // a picture without a point has no colour of its own: black
    const auto part = [points](double sum) {
        return static_cast<int32_t>(std::nearbyint(sum / points));
    };
    return part(red) | (part(green) << 8) | (part(blue) << 16);
}
