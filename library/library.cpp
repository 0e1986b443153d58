// The online container library, opened from the workspace.
#include "core/Modal.h"
#include "library/frmContainerLibrary.h"
#include "workspace/frmMain.h"

void frmMain::mnuContainerLibrary_Click() {
    frmContainerLibrary form(this);
    showModal(&form);
}
