// The container menu's "Re&name" and "&Colors" on the current container.
#include "workspace/frmMain.h"

void frmMain::mnuConRename_Click() {
    // Renaming a container is not built yet: the title stays.
}

void frmMain::mnuContainerColors_Click() {
    // The container colours dialog is not built yet: the colours stay.
}
