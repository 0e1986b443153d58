// Detaching a container into a window of its own.
#include "workspace/frmMain.h"

void frmMain::DetachContainer(int16_t Index, float X, float Y) {
    Q_UNUSED(Index);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Detached windows are not part of the program yet: the container stays in the workspace.
}
