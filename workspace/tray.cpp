// The notification-area icon and the global hotkey.
#include "workspace/frmMain.h"

void frmMain::ShellTrayRemove() {
    // No icon is shown in the notification area yet.
}
