// Attaching every detached window back to the workspace.
#include "workspace/frmMain.h"

void frmMain::AttachAllDetached() {
    // Detached windows are not built yet: there is nothing to attach.
}
