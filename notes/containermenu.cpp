// The container menu's and the reminder menu's entries for notes, pictures and reminders.
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

void frmMain::mnuConPicture_Click() {
    // Not built yet: a picture chosen by the user is added to the current container.
}

void frmMain::mnuTurnToReminder_Click() {
    // Not built yet: after a question the note container becomes a reminder.
}

void frmMain::mnuEditReminder_Click() {
    // Not built yet: the reminder dialog for the current reminder.
}

void frmMain::mnuTurnToNote_Click() {
    // Not built yet: the current reminder becomes a note again.
}

void frmMain::mnuDeleteReminder_Click() {
    // Not built yet: the selected reminders are deleted after the question.
}

void frmMain::mnuReminderRename_Click() {
    mnuConRename_Click();
}

void frmMain::mnuReminderColors_Click() {
    mnuContainerColors_Click();
}

void frmMain::mnuReminderKeepExpanded_Click() {
    state().HoverExpandedContainer = -1;
}
