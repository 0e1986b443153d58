// Folding containers to their title and back.
#include "workspace/frmMain.h"

void frmMain::AutoFoldContainer(int16_t Index) {
    Q_UNUSED(Index);
    // No container is unfolded for the moment while containers cannot fold.
}
