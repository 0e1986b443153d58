// The keyboard launcher box.
#include "workspace/frmMain.h"

void frmMain::HideLauncherBox() {
    // The launcher box is never open yet.
}

void frmMain::ShowPicJumpTo(const QString &start) {
    Q_UNUSED(start);
    // The launcher box is not built yet.
}
