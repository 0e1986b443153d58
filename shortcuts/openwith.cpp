// "Open with": a shortcut dragged onto another shortcut is opened by the other's program, once
// per file (the dragged one first, then the other selected ones). The program gets each file as
// one argument of its own; no command line is put together and read again. A desktop launcher
// as the other shortcut runs its command line with the file, and a program that runs in a
// terminal opens it in the terminal. A target that is none of them says so before anything
// happens, the question included. A label dropped on itself moves a little to the right.
#include "containers/ContainerState.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "platform/shell.h"
#include "shortcuts/DesktopEntryFile.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/LaunchErrors.h"
#include "shortcuts/LauncherFiles.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// The file as one argument of the program: in double quotes, a double quote inside it written
// three times, the way the shell's argument splitting reads a literal quote.
QString asOneArgument(const QString &file) {
    QString quoted = file;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void startWith(const QString &program, const QString &file) {
    shell().execute(
        {QString(), program, asOneArgument(file), MainModule::FolderOfPath(program), 1});
}

// A program that runs in a terminal opens the file there; a missing terminal is told.
void startInTerminalWith(const QString &terminal, const QStringList &command,
                         const QString &directory) {
    const QString parameters =
        Terminal::runOption() + QLatin1Char(' ') + DesktopEntryFile::storedParameters(command);
    const int result = shell().execute({QString(), terminal, parameters, directory, 1});
    LaunchErrors::reportOpenFailure(result, terminal);
}

// A launcher's program opens the file in the launcher's working folder, else in its own
// folder; whatever keeps it from starting is told.
void startLauncherWith(const DesktopEntry &launcher, const QString &file) {
    const QString folder = MainModule::FolderOfPath(DesktopEntryFile::commandOf(launcher).value(0));
    const LauncherFiles::Outcome outcome =
        LauncherFiles::startApplication(launcher, {file}, folder);
    if (!outcome.failure.isEmpty())
        msgboxmodule::MsgBoxOnTopNoCollapse(outcome.failure, 16, QStringLiteral("Error"));
}

// The program that a shortcut to the terminal runs (the one after the run option), for the
// file to open with it; "" for any other shortcut.
QString terminalProgramOf(const clsShortcut &target, const QString &program) {
    if (target.ShortcutType != 2 || !Terminal::isAlternative(program))
        return QString();
    const QStringList arguments = QProcess::splitCommand(target.Parameters);
    return arguments.size() >= 2 && arguments.first() == Terminal::runOption() ? arguments[1]
                                                                               : QString();
}

std::optional<DesktopEntry> applicationLauncher(const QString &file) {
    if (!DesktopEntryFile::isDesktopEntryName(file))
        return std::nullopt;
    std::optional<DesktopEntry> entry = DesktopEntryFile::readFile(file);
    if (!entry || entry->type != QLatin1String("Application") ||
        DesktopEntryFile::commandOf(*entry).isEmpty())
        return std::nullopt;
    entry->location = QFileInfo(file).absoluteFilePath();
    return entry;
}

// A target that is there but is no program and no launcher (a document, a folder, a web
// address) starts well by itself and only cannot open other files; a missing one is broken.
bool thereButNoProgram(const clsShortcut &target, const QString &program) {
    return target.ShortcutType != 2 || QFileInfo::exists(program);
}

ShortcutLabel *otherShortcutLabel(frmMain &main, int16_t Index, QWidget *Source) {
    auto *label = qobject_cast<ShortcutLabel *>(Source);
    if (!label || label->objectName() != QLatin1String("lblShortcut") || label->index() == Index ||
        main.lblShortcut(label->index()) != label)
        return nullptr;
    return label;
}

} // namespace

void frmMain::lblShortcut_DragOver(int16_t Index, QWidget *Source, float X, float Y,
                                   int16_t State) {
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Q_UNUSED(State);
    ShortcutLabel *target = lblShortcut(Index);
    if (!target)
        return;
    if (ShortcutLabel *source = otherShortcutLabel(*this, Index, Source)) {
        const clsShortcut *from = ShortcutParents::shortcutOf(source);
        const clsShortcut *to = ShortcutParents::shortcutOf(target);
        if (from && to)
            ScheduleTooltip(QStringLiteral("Start: \r\n") + to->FullCaption +
                                QStringLiteral("\r\n\r\nWith:\r\n") + from->Path,
                            target, -1);
    }
    const ContainerState &c = state();
    const int16_t container = ShortcutParents::frameIndex(target->parentWidget());
    if (container == -1 ||
        (container != c.HoverExpandedContainer && container != TempUnfoldedContainer))
        FoldBackOthers(-1);
}

void frmMain::lblShortcut_DragDrop(int16_t Index, QWidget *Source, float X, float Y) {
    Q_UNUSED(Y);
    ShortcutLabel *target = lblShortcut(Index);
    if (!target)
        return;
    // The tip of the drag is over; it would stand over whatever the drop opens.
    HideTooltip();
    if (Source == target) {
        // Dropped on itself: a small move to the right.
        Twips::setLeft(target, Twips::left(target) + X + 280);
        AlignToGrid(target);
        MoveLinkIcon(Index, false);
        if (QWidget *parent = target->parentWidget())
            parent->update();
        if (GetSelection(target) && state().SelectedShortcuts.size() > 1)
            ArrangeSelectionBelow(target, true);
        return;
    }
    ShortcutLabel *source = otherShortcutLabel(*this, Index, Source);
    const clsShortcut *from = ShortcutParents::shortcutOf(source);
    const clsShortcut *to = ShortcutParents::shortcutOf(target);
    if (!from || !to || to->Command)
        return;
    ProgramState &s = state();
    const QString program = MainModule::ResolveDriveRelative(to->Path);
    const std::optional<DesktopEntry> launcher = applicationLauncher(program);
    const QString inTerminal = terminalProgramOf(*to, program);
    const QFileInfo info(program);
    if (!launcher && inTerminal.isEmpty() && (!info.isFile() || !info.isExecutable())) {
        // Found before anything is asked, and reported before the workspace goes away; only a
        // missing target is marked as broken, in its properties.
        if (thereButNoProgram(*to, program))
            msgboxmodule::MsgBoxOnTopNoCollapse(
                QStringLiteral("This shortcut cannot open other files."), 48,
                QStringLiteral("Open with..."));
        else
            ReportLaunchResult(ShellCode::FileNotFound, false, Index, program);
        return;
    }
    if (s.ConfirmOpenWith) {
        const QString question = s.SelectedShortcuts.size() < 2
                                     ? QStringLiteral("Open: ") + source->text() +
                                           QStringLiteral(" with: ") + to->FullCaption +
                                           QLatin1Char('?')
                                     : QStringLiteral("Open: ") + source->text() +
                                           QStringLiteral(" with selected shortcuts?");
        if (msgboxmodule::MsgBoxOnTopNoCollapse(question, 36, QStringLiteral("Open with...")) !=
            msgboxmodule::Answer::Yes)
            return;
    }
    PreLaunch();
    const auto open = [&](const QString &file) {
        if (launcher)
            startLauncherWith(*launcher, file);
        else if (!inTerminal.isEmpty())
            startInTerminalWith(program, {inTerminal, file}, MainModule::FolderOfPath(inTerminal));
        else
            startWith(program, file);
    };
    open(MainModule::ResolveDriveRelative(from->Path));
    const QList<int16_t> selected = s.SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        if (*it == source->index())
            continue;
        if (const clsShortcut *other = ShortcutParents::shortcutOf(lblShortcut(*it)))
            open(MainModule::ResolveDriveRelative(other->Path));
    }
}
