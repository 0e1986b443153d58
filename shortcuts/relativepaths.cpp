// Drive-relative paths and the command that converts the selected file shortcuts.
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "platform/folders.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

namespace {

// A leading marker is what tells a relative path from any other, so ResolveDriveRelative leaves
// text without it as it is.
const QChar Marker = QLatin1Char('@');

// A mount root of "/" becomes an empty prefix, so paths on the root file system keep their leading
// slash when the prefix is cut off or put back.
QString driveOf(const QString &path) {
    const QString root = Folders::mountRootOf(path);
    return root == QLatin1String("/") ? QString() : root;
}

} // namespace

namespace MainModule {

QString AppDriveLetter() {
    return driveOf(state().AppPath);
}

// With the program on a mount whose root is "/media/usb", "/media/usb/tools/a" becomes
// "@/tools/a". With the program on "/", "/opt/a" becomes "@/opt/a". A path that already starts
// with the marker fails the first test and comes back unchanged, so converting twice does no harm.
QString MakeDriveRelative(const QString &path) {
    if (!path.startsWith(Folders::Separator))
        return path; // already relative, or not a full path
    const QString drive = AppDriveLetter();
    if (driveOf(path) != drive)
        return path; // on another mount: a relative form would point elsewhere
    return Marker + path.mid(drive.size());
}

QString ShortcutRelativePath(int16_t slot) {
    const ShortcutEntry *entry = ShortcutParents::liveEntry(slot);
    return entry ? MakeDriveRelative(entry->Obj->Path) : QString();
}

// The mount is looked up at each call and not stored with the path, so "@/tools/a" follows the
// program when its drive is mounted elsewhere.
QString ResolveDriveRelative(const QString &path) {
    if (!path.startsWith(Marker))
        return path;
    return AppDriveLetter() + path.mid(1);
}

} // namespace MainModule

void frmMain::mnuRelativePath_Click() {
    ProgramState &s = state();
    ShortcutLabel *current = lblShortcut(s.CurrentShortcut);
    // The current shortcut joins the selection before the question, and it stays selected whatever
    // the answer is.
    if (current && !GetSelection(current))
        SetSelection(current, true);
    const int answer = msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral(
            "Use a relative path for the selected shortcuts (Tavendrel's working drive)?"),
        36, QStringLiteral("Tavendrel"));
    if (answer == msgboxmodule::Answer::Yes) {
        const QList<int16_t> selected = s.SelectedShortcuts;
        for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
            const int16_t slot = ShortcutParents::slotOf(lblShortcut(*it));
            ShortcutEntry *entry = ShortcutParents::liveEntry(slot);
            if (!entry || entry->Obj->Command || entry->Obj->ShortcutType != 2)
                continue;
            // A shortcut without a path keeps its empty path.
            if (!entry->Obj->Path.isEmpty())
                entry->Obj->Path = MainModule::ShortcutRelativePath(slot);
        }
    }
    SaveWorkspace(true, false);
}
