// Shortcut commands of the workspace menu, the shortcut menu and the keyboard that later
// shortcut work builds; the workspace's menu and keys call them already.
#include "workspace/frmMain.h"

void frmMain::mnuAddFileLink_Click() {
    // Adding a file shortcut through the open-file dialog is not built yet.
}

void frmMain::mnuAddFolderLink_Click() {
    // Adding a directory shortcut through the folder dialog is not built yet.
}

void frmMain::mnuAddLink_Click() {
    // The web address dialog is not built yet.
}

void frmMain::mnuNewCommand_Click() {
    // Command shortcuts are not built yet.
}

void frmMain::mnuPaste_Click() {
    // Pasting the clipboard's text as a note or its files as shortcuts is not built yet.
}

void frmMain::mnuVerifyShortcuts_Click() {
    // Verifying the shortcuts' targets is not built yet.
}

void frmMain::mnuShortcutProperties_Click() {
    EditShortcutProperties(QString(), false, -1);
}

void frmMain::DeleteSelectedShortcuts() {
    // Removing the selected shortcuts after the question is not built yet.
}

void frmMain::MakeIconsLarger() {
    // Zooming the selected shortcuts is not built yet.
}

void frmMain::MakeIconsSmaller() {
    // Zooming the selected shortcuts is not built yet.
}
