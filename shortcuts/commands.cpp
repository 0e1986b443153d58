// Shortcut commands of the workspace menu, the shortcut menu and the keyboard: the properties,
// starting the selection.
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

void frmMain::mnuShortcutProperties_Click() {
    EditShortcutProperties(QString(), false, -1);
}

void frmMain::StartSelected(bool startAdmin) {
    // The earliest selected starts first; a copy, since a launch error may change the selection.
    const QList<int16_t> selected = state().SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        StartShortcut(*it, true, QString(), startAdmin);
}

void frmMain::mnuStartWithoutParameters_Click() {
    StartShortcut(state().CurrentShortcut, false, QStringLiteral(" "), false);
}
