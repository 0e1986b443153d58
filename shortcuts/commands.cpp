// Shortcut commands of the workspace menu, the shortcut menu and the keyboard: starting the
// selection, copying, removing.
#include "core/CopyPasteFiles.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/ShortcutCommands.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QClipboard>
#include <QGuiApplication>

void frmMain::mnuPaste_Click() {
    // Pasting the clipboard's text as a note or its files as shortcuts is not built yet.
}

void frmMain::mnuShortcutProperties_Click() {
    EditShortcutProperties(QString(), false, -1);
}

namespace ShortcutCommands {

void StartSelected(frmMain &main, bool startAdmin) {
    // The earliest selected starts first; a copy, since a launch error may change the selection.
    const QList<int16_t> selected = state().SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        main.StartShortcut(*it, true, QString(), startAdmin);
}

void StartWithoutParameters(frmMain &main) {
    main.StartShortcut(state().CurrentShortcut, false, QStringLiteral(" "), false);
}

void Copy(frmMain &main) {
    ProgramState &s = state();
    main.SetSelection(main.lblShortcut(s.CurrentShortcut), true);
    QStringList files;
    for (auto it = s.SelectedShortcuts.crbegin(); it != s.SelectedShortcuts.crend(); ++it) {
        const clsShortcut *obj = ShortcutParents::shortcutOf(main.lblShortcut(*it));
        // Other programs get the real path; they do not know the "@" form.
        if (obj && obj->ShortcutType == 2 && !obj->Command)
            files.append(MainModule::ResolveDriveRelative(obj->Path));
    }
    if (CopyPasteFiles::CopyFilesToClipboard(files))
        main.UnselectShortcuts(true, -1, -1);
    else
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Error copying files the clipboard"), 16,
                                            QStringLiteral("Error"));
}

void CopyPath(frmMain &main) {
    const clsShortcut *obj = ShortcutParents::shortcutOf(main.lblShortcut(state().CurrentShortcut));
    if (!obj)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(obj->Path);
}

} // namespace ShortcutCommands
