// The horizontal wheel on the workspace's feed views.
#include "workspace/frmMain.h"

void frmMain::MouseHWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos) {
    Q_UNUSED(MouseKeys);
    Q_UNUSED(Rotation);
    Q_UNUSED(Xpos);
    Q_UNUSED(Ypos);
    // No feed view exists yet.
}
