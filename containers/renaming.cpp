// Renaming a container in place.
#include "workspace/frmMain.h"

void frmMain::mnuConRename_Click() {
    // The rename box over the title is not built yet.
}
