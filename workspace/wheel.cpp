// The mouse wheel on the workspace: it acts on the current container.
#include "workspace/frmMain.h"

void frmMain::MouseWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos) {
    Q_UNUSED(MouseKeys);
    Q_UNUSED(Rotation);
    Q_UNUSED(Xpos);
    Q_UNUSED(Ypos);
    // Neither feed views nor zooming exist yet.
}
