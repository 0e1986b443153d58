// Desktop shortcut files: a shortcut written onto the desktop as a shell link (.lnk) or an
// Internet shortcut (.url), and the desktop files dropped into the workspace, which go to the
// trash once a shortcut was made from them, when the setting asks for it.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "platform/folders.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/InternetShortcutFile.h"
#include "shortcuts/ShellLinkFile.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString CommandInterpreter = QStringLiteral("/bin/sh");

// Quoted for the command interpreter: the whole command is one argument of "-c".
QString shellQuoted(const QString &text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString desktopFileName(const QString &caption) {
    QString name = MainModule::MakeValidFileName(caption);
    for (QChar &c : name)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name;
}

QByteArray shellLink(const clsShortcut &obj) {
    if (obj.Command)
        return ShellLinkFile::compose(CommandInterpreter, false,
                                      QStringLiteral("-c ") + shellQuoted(obj.Parameters),
                                      MainModule::ResolveDriveRelative(obj.StartIn));
    const QString target = MainModule::ResolveDriveRelative(obj.Path);
    return ShellLinkFile::compose(target, QFileInfo(target).isDir(), obj.Parameters,
                                  MainModule::ResolveDriveRelative(obj.StartIn));
}

bool writeWhole(const QString &file, const QByteArray &contents) {
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(contents) == contents.size() && out.commit();
}

} // namespace

void frmMain::CreateDesktopShortcut(int16_t Slot) {
    const ShortcutEntry *entry = ShortcutParents::liveEntry(Slot);
    if (!entry)
        return;
    const clsShortcut &obj = *entry->Obj;
    const bool web = obj.ShortcutType != 2;
    if (web && !InternetShortcutFile::writable(obj.Path))
        return;
    const QString desktop = MainModule::GetSpecialFolder(Folders::Desktop);
    const QString file = desktop + desktopFileName(obj.FullCaption) +
                         (web ? QStringLiteral(".url") : QStringLiteral(".lnk"));
    QDir().mkpath(desktop);
    if (!desktop.isEmpty() &&
        writeWhole(file, web ? InternetShortcutFile::compose(obj.Path) : shellLink(obj)))
        return;
    msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral("The desktop shortcut could not be written: ") + file, 16,
        QStringLiteral("Create Desktop Shortcut"));
}

void frmMain::mnuDesktopShortcut_Click() {
    ProgramState &s = state();
    ShortcutLabel *current = lblShortcut(s.CurrentShortcut);
    if (current && !GetSelection(current))
        SetSelection(current, true);
    const QList<int16_t> selected = s.SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        CreateDesktopShortcut(ShortcutParents::slotOf(lblShortcut(*it)));
    SaveWorkspace(true, false);
}

void frmMain::DeleteDroppedDesktopShortcuts(const QStringList &made) {
    if (!state().DeleteDesktopShortcuts)
        return;
    const QString desktop = MainModule::GetSpecialFolder(Folders::Desktop);
    if (desktop.isEmpty())
        return;
    for (const QString &file : made) {
        // Only a link file lying on the desktop itself; one the drop already moved is gone.
        const QString kind = file.right(4).toLower();
        if (kind != QLatin1String(".lnk") && kind != QLatin1String(".url"))
            continue;
        if (MainModule::FolderOfPath(file) != desktop || !QFileInfo::exists(file))
            continue;
        DeleteFileFromDisk(file);
    }
}
