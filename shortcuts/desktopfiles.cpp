// Desktop shortcut files: a shortcut written onto the desktop as a launcher that Linux desktops
// open (a Desktop Entry: a link for a web address, an application otherwise, marked executable
// and trusted) that starts what the shortcut's own start starts, and the desktop files dropped
// into the workspace, which go to the trash once a shortcut was made from them, when the
// setting asks for it.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "platform/filemanager.h"
#include "platform/folders.h"
#include "shortcuts/DesktopEntryFile.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/InternetShortcutFile.h"
#include "shortcuts/LauncherFiles.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString CommandInterpreter = QStringLiteral("/bin/sh");
const QString Opener = QStringLiteral("xdg-open");

QString desktopFileName(const QString &caption) {
    QString name = MainModule::MakeValidFileName(caption);
    for (QChar &c : name)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name;
}

// Whether the target runs by itself: an executable file, or a bare program name on the search
// path, as the shell starts it.
bool isProgram(const QString &target) {
    const QFileInfo info(target);
    if (info.exists())
        return info.isFile() && info.isExecutable();
    return !target.contains(QLatin1Char('/')) && !QStandardPaths::findExecutable(target).isEmpty();
}

// Desktops look a launcher's program up before the line's "%%" becomes "%", and the program
// of an Exec line may hold no "=": such a program is started by the command interpreter,
// which is found by name, and is given the program's path as an argument.
const QString RunProgram = QStringLiteral("exec \"$0\" \"$@\"");

// Several commands for one launcher (a program that takes a single file, given several): the
// interpreter is given each command as its number of words and the words, and starts each
// with its own words as they are, all at once, or in a terminal one after the other. Nothing
// of the commands is ever read as a command line.
const QString RunEach = QStringLiteral(
    "while [ \"$#\" -gt 0 ]; do n=$1; shift; ( k=$#; j=0; while [ \"$j\" -lt \"$k\" ]; do a=$1; "
    "shift; [ \"$j\" -lt \"$n\" ] && set -- \"$@\" \"$a\"; j=$((j+1)); done; exec \"$@\" )");
const QString AllAtOnce = QStringLiteral(" & shift \"$n\"; done");
const QString InTurn = QStringLiteral("; shift \"$n\"; done");

QString execLine(const QStringList &command) {
    QStringList quoted;
    for (const QString &argument : command)
        quoted << DesktopEntryFile::execArgument(argument);
    return quoted.join(QLatin1Char(' '));
}

// A program, as a whole path or a bare name, and its arguments.
QString execOfCommand(const QStringList &command) {
    const QString &program = command.first();
    if (program.contains(QLatin1Char('%')) || program.contains(QLatin1Char('=')))
        return execLine(QStringList{CommandInterpreter, QStringLiteral("-c"), RunProgram} +
                        command);
    return execLine(command);
}

QString execOfCommands(const QList<QStringList> &commands, bool terminal) {
    if (commands.size() == 1)
        return execOfCommand(commands.first());
    QStringList line{CommandInterpreter, QStringLiteral("-c"),
                     RunEach + (terminal ? InTurn : AllAtOnce), CommandInterpreter};
    for (const QStringList &command : commands)
        line << QString::number(command.size()) << command;
    return execLine(line);
}

// The command line a desktop runs: a command through the interpreter, a program with its
// parameters as the shell splits them, anything else opened by the desktop's own opener.
QString execOf(const clsShortcut &obj) {
    if (obj.Command)
        return execLine({CommandInterpreter, QStringLiteral("-c"), obj.Parameters});
    const QString target = MainModule::ResolveDriveRelative(obj.Path);
    if (isProgram(target))
        return execOfCommand(QStringList{target} + QProcess::splitCommand(obj.Parameters));
    return execLine({Opener, target});
}

// The shortcut's own icon: a file that exists, or a name of the icon theme (taken from a
// launcher) as it stands.
QString iconOf(const clsShortcut &obj) {
    const QString icon = MainModule::ResolveDriveRelative(obj.Icon);
    if (!icon.isEmpty() && !icon.contains(QLatin1Char('/')))
        return icon;
    return !icon.isEmpty() && QFileInfo(icon).isFile() ? QFileInfo(icon).absoluteFilePath()
                                                       : QString();
}

QString startFolderOf(const clsShortcut &obj) {
    return obj.StartIn.isEmpty() ? QString() : MainModule::ResolveDriveRelative(obj.StartIn);
}

// What the shortcut's own start of a launcher file starts: the launcher's program with its
// arguments and the shortcut's parameters as its files, in its folder and terminal, or an
// address as a link.
void launchInto(DesktopEntry &entry, const LauncherFiles::Launch &launch) {
    if (entry.icon.isEmpty())
        entry.icon = launch.icon;
    if (!launch.address.isEmpty()) {
        entry.type = QStringLiteral("Link");
        entry.url = launch.address;
        return;
    }
    entry.type = QStringLiteral("Application");
    entry.exec = execOfCommands(launch.commands, launch.terminal);
    entry.path = launch.directory;
    entry.terminal = launch.terminal;
}

// The desktop file of the shortcut; what keeps it from starting anything goes to `failure`.
DesktopEntry launcherOf(const clsShortcut &obj, const QString &fileName, QString &failure) {
    DesktopEntry entry;
    entry.name = obj.FullCaption.trimmed().isEmpty() ? fileName : obj.FullCaption;
    entry.icon = iconOf(obj);
    if (obj.ShortcutType != 2) {
        entry.type = QStringLiteral("Link");
        entry.url = obj.Path;
        return entry;
    }
    const QString target = MainModule::ResolveDriveRelative(obj.Path);
    if (!obj.Command && LauncherFiles::isLauncherFile(target)) {
        const LauncherFiles::Launch launch =
            LauncherFiles::launchOf({target, obj.Parameters, startFolderOf(obj)});
        failure = launch.failure;
        launchInto(entry, launch);
        return entry;
    }
    entry.type = QStringLiteral("Application");
    entry.exec = execOf(obj);
    entry.path = startFolderOf(obj);
    return entry;
}

bool writeLauncher(const QString &file, const QByteArray &contents) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size() || !out.commit())
        return false;
    // A desktop runs only a launcher that is executable (and, for some, trusted).
    QFile written(file);
    written.setPermissions(written.permissions() | QFile::ExeOwner | QFile::ExeUser);
    FileManager::markTrusted(file);
    return true;
}

// Whether a live shortcut points at the file: that file is its target, not a spent link.
bool isShortcutTarget(const QString &file) {
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        const clsShortcut *obj = entry.Index == -1 ? nullptr : entry.Obj.get();
        if (obj && obj->ShortcutType == 2 && !obj->Command &&
            MainModule::ResolveDriveRelative(obj->Path) == file)
            return true;
    }
    return false;
}

bool isDroppedDesktopFile(const QString &file) {
    const QString kind = file.right(4).toLower();
    return kind == QLatin1String(".lnk") || kind == QLatin1String(".url") ||
           DesktopEntryFile::isDesktopEntryName(file);
}

} // namespace

void frmMain::CreateDesktopShortcut(int16_t Slot) {
    const ShortcutEntry *entry = ShortcutParents::liveEntry(Slot);
    if (!entry)
        return;
    const clsShortcut &obj = *entry->Obj;
    if (obj.ShortcutType != 2 && !InternetShortcutFile::writable(obj.Path))
        return;
    const QString desktop = MainModule::GetSpecialFolder(Folders::Desktop);
    const QString name = desktopFileName(obj.FullCaption);
    const QString file = desktop + name + QStringLiteral(".desktop");
    QString failure;
    const DesktopEntry launcher = launcherOf(obj, name, failure);
    if (failure.isEmpty()) {
        QDir().mkpath(desktop);
        if (!desktop.isEmpty() && writeLauncher(file, DesktopEntryFile::compose(launcher)))
            return;
        failure = file;
    }
    msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral("The desktop shortcut could not be written: ") + failure, 16,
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
        if (!isDroppedDesktopFile(file))
            continue;
        if (MainModule::FolderOfPath(file) != desktop || !QFileInfo::exists(file))
            continue;
        if (isShortcutTarget(file))
            continue;
        DeleteFileFromDisk(file);
    }
}
