// The backup archive of the data folder.
#include "workspace/frmMain.h"

void frmMain::mnuBackup_Click() {
    // The backup archive is not built yet.
}
