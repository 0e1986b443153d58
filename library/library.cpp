// The online container library.
#include "workspace/frmMain.h"

void frmMain::mnuContainerLibrary_Click() {
    // The container library window is not built yet.
}
