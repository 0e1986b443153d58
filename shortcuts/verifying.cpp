// Two commands on the targets of file and folder shortcuts: offering to remove those whose
// target is gone, and showing a target selected in the file manager.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "platform/filemanager.h"
#include "platform/shell.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/LaunchErrors.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QFileInfo>

namespace {

const QString VerifyTitle = QStringLiteral("Verify Shortcuts");
constexpr int Yes = 6;
constexpr int Cancel = 2;
constexpr int YesNoCancelQuestion = 3 + 32;
constexpr int OkInformation = 64;

bool tested(const clsShortcut &obj) {
    return obj.ShortcutType == 2 && !obj.Command;
}

// The target is looked for as its start looks for it: a program by its bare name on the
// search path, the desktop's terminal where the terminal alternative is missing, so that a
// shortcut that starts is never taken for a broken one. An empty path names nothing, so it
// counts as missing.
bool targetExists(const QString &path) {
    return !startableFile(path).isEmpty();
}

} // namespace

void frmMain::mnuVerifyShortcuts_Click() {
    VerifyShortcuts();
}

void frmMain::VerifyShortcuts() {
    ProgramState &s = state();
    bool missing = false;
    bool removed = false;
    for (size_t slot = 0; slot < s.ShortcutSlots.size(); ++slot) {
        const ShortcutEntry &entry = s.ShortcutSlots[slot];
        if (entry.Index == -1 || !entry.Obj || !tested(*entry.Obj))
            continue;
        const QString path = MainModule::ResolveDriveRelative(entry.Obj->Path);
        if (targetExists(path))
            continue;
        missing = true;
        const int answer = msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Remove Shortcut: ") + entry.Obj->FullCaption +
                QStringLiteral("\r\n\r\nThe shortcut points to: ") + path,
            YesNoCancelQuestion, VerifyTitle);
        if (answer == Cancel)
            break;
        if (answer == Yes) {
            DeleteShortcut(entry.Index);
            removed = true;
        }
    }
    // The removals are kept at once, like every other change of the shortcuts.
    if (removed)
        SaveWorkspace(true, false);
    if (!missing)
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("All shortcuts are valid"),
                                            OkInformation, VerifyTitle);
}

void frmMain::mnuOpenFileLocation_Click() {
    const int16_t current = state().CurrentShortcut;
    ShortcutLabel *label = lblShortcut(current);
    const int16_t slot = ShortcutParents::slotOf(label);
    const ShortcutEntry *entry = ShortcutParents::liveEntry(slot);
    if (!entry || entry->Obj->ShortcutType != 2)
        return;
    const QString path = ShortcutIconSource(*entry, false);
    if (!GetSelection(label))
        SetSelection(label, true);
    PreLaunch();
    // Without a file manager on the bus, its folder opens instead; with nothing to open it,
    // the box says what the desktop lacks.
    FileManager::showItems(path, [folder = QFileInfo(path).absolutePath()] {
        ShellRequest open;
        open.verb = QStringLiteral("open");
        open.file = folder;
        open.failedLater = [folder](int result) {
            LaunchErrors::reportOpenFailure(result, folder);
        };
        LaunchErrors::reportOpenFailure(shell().execute(open), folder);
    });
}
