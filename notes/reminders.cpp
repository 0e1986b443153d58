// Reminders: firing the one that is due.
#include "workspace/frmMain.h"

void frmMain::CheckReminders() {
    // No reminder can be set yet.
}
