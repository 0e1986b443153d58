// The update check.
#include "workspace/frmMain.h"

void frmMain::CheckForUpdate(bool quiet) {
    Q_UNUSED(quiet);
    // The maker's server is not asked yet.
}
