// Reminders: firing the one that is due.
#include "workspace/frmMain.h"

void frmMain::CheckReminders() {
    // No reminder can be set yet.
}

void frmMain::mnuAddReminder_Click() {
    // The reminder dialog is not built yet.
}

void frmMain::mnuRemindersDelete_Click() {
    // No reminder can be set yet, so there is none to delete.
}
