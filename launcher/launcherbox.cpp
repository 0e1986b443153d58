// The keyboard launcher box.
#include "workspace/frmMain.h"

void frmMain::ShowPicJumpTo(const QString &start) {
    Q_UNUSED(start);
    // The launcher box is not built yet.
}
