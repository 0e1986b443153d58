// The container menu's entry for pictures.
#include "workspace/frmMain.h"

void frmMain::mnuConPicture_Click() {
    // Not built yet: a picture chosen by the user is added to the current container.
}
