// The container side of the window effects.
#include "workspace/frmMain.h"

void frmMain::RevealContainer(int16_t Index) {
    Q_UNUSED(Index);
    // No container window is hidden behind an effect while containers play none.
}
