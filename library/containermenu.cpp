// The container menu's "&Submit to Library...".
#include "workspace/frmMain.h"

void frmMain::mnuAddToLibrary_Click() {
    // Not built yet: after its checks the current container is offered to the online library.
}
