// The spacebar flip: Space pages through the containers of the workspace.
#include "workspace/frmMain.h"

bool frmMain::SpacebarFlipNext(int16_t Limit, int16_t Step) {
    Q_UNUSED(Limit);
    Q_UNUSED(Step);
    // Showing the next container that takes part is not built yet: nothing is found.
    SpacebarFlipIndex = 0;
    return false;
}
