/*
 * Turns a desktop entry or an Internet shortcut file into something the shell can start, and
 * starts it. The work has two stages: launchOf reads and checks everything into a Launch, which
 * holds an address, a list of commands or a failure text, and only then does start hand it to the
 * shell. A failure found in the first stage therefore means that nothing has been started.
 * Addresses go through openAddress, commands through runCommands, and both return the shell's
 * number together with a text that is empty on success. The same checks serve startApplication,
 * which begins from an entry already read, and missingProgram, which LaunchErrors uses to explain
 * a failed application.
 */
#include "shortcuts/LauncherFiles.h"

#include "platform/shell.h"
#include "shortcuts/InternetShortcutFile.h"
#include "shortcuts/LaunchErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// 1 << 20 is 1,048,576 bytes. A longer file is not refused: only its first part is read and
// parsed.
constexpr qint64 LargestLauncherFile = 1 << 20;

bool isInternetShortcutName(const QString &file) {
    return file.endsWith(QLatin1String(".url"), Qt::CaseInsensitive);
}

// The launcher as a person knows it: its name, else its file's.
QString launcherTitle(const DesktopEntry &launcher) {
    if (!launcher.name.isEmpty())
        return launcher.name;
    return QFileInfo(launcher.location).fileName();
}

// Commands and address are left unset, so callers have to test failure before they use anything
// else in the Launch.
LauncherFiles::Launch launcherFault(const QString &text) {
    LauncherFiles::Launch launch;
    launch.failure = text;
    return launch;
}

// The shell's answer to a start: nothing to tell for a start, else what it means, told in a
// box, for the shortcut points at a launcher that is there.
LauncherFiles::Outcome shellAnswer(int result, bool admin, const QString &target) {
    // 33 and above count as started and leave the failure text empty, which is what runCommands
    // tests; 32 and below get a text.
    if (result > 32)
        return {result, QString()};
    return {result, LaunchErrors::of(result, admin, target).text};
}

// An address: a local file opens with the application for its kind and never runs, whatever
// its mode bits say; a folder opens in the file manager; anything else with the desktop's
// handler of its scheme.
LauncherFiles::Outcome openAddress(const QString &address, int show, bool admin, bool reportLater) {
    const QUrl url(address);
    QString target = address;
    QString verb = admin ? QStringLiteral("runas") : QString();
    if (url.isLocalFile()) {
        target = url.toLocalFile();
        if (!admin && !QFileInfo(target).isDir())
            verb = QStringLiteral("opendocument");
    }
    ShellRequest request{verb, target, QString(), QString(), show};
    // The target is captured by value because the callback may run after this function has
    // returned.
    if (reportLater)
        request.failedLater = [target](int result) {
            LaunchErrors::reportOpenFailure(result, target);
        };
    return shellAnswer(shell().execute(request), admin, target);
}

// One start of a launcher's program, in the desktop's terminal where it asks for one.
LauncherFiles::Outcome runCommand(const QStringList &command, bool terminal,
                                  const QString &directory, int show, bool admin) {
    const QString verb = admin ? QStringLiteral("runas") : QString();
    // The first element is the program and the rest are its arguments, so the command must not be
    // empty.
    if (!terminal)
        return shellAnswer(
            shell().execute({verb, command.first(),
                             DesktopEntryFile::storedParameters(command.mid(1)), directory, show}),
            admin, command.first());
    // Here the terminal is the program being started, so the whole command, its own program
    // included, moves into the parameters behind the terminal's run option.
    const QString parameters =
        Terminal::runOption() + QLatin1Char(' ') + DesktopEntryFile::storedParameters(command);
    // The failure is looked up under Terminal::alternative() and not under the resolved path,
    // because LaunchErrors::of recognises that name and reports a missing terminal.
    return shellAnswer(
        shell().execute({verb, DesktopEntryFile::programPath(Terminal::alternative()), parameters,
                         directory, show}),
        admin, Terminal::alternative());
}

// Each command of the launch, up to the first that fails.
LauncherFiles::Outcome runCommands(const LauncherFiles::Launch &launch, int show, bool admin) {
    LauncherFiles::Outcome outcome;
    // With three commands of which the second fails, the first stays started, the third is not
    // tried and the second's outcome is returned. When all start, the last one's result stands for
    // the launch.
    for (const QStringList &command : launch.commands) {
        outcome = runCommand(command, launch.terminal, launch.directory, show, admin);
        if (!outcome.failure.isEmpty())
            break;
    }
    return outcome;
}

LauncherFiles::Launch internetShortcutLaunch(const QString &file, const QByteArray &bytes) {
    LauncherFiles::Launch launch;
    launch.address = InternetShortcutFile::address(bytes);
    if (launch.address.isEmpty())
        launch.failure = QStringLiteral("The Internet shortcut names no address: ") + file;
    return launch;
}

} // namespace

namespace LauncherFiles {

bool isLauncherFile(const QString &file) {
    return (DesktopEntryFile::isDesktopEntryName(file) || isInternetShortcutName(file)) &&
           QFileInfo(file).isFile();
}

Launch launchOf(const StartRequest &request) {
    const bool internetShortcut = isInternetShortcutName(request.file);
    QFile f(request.file);
    // A file that opens but fails on reading is as unreadable as one that does not open.
    const QByteArray bytes =
        f.open(QIODevice::ReadOnly) ? f.read(LargestLauncherFile) : QByteArray();
    if (!f.isOpen() || f.error() != QFileDevice::NoError)
        return launcherFault((internetShortcut
                                  ? QStringLiteral("The Internet shortcut cannot be read: ")
                                  : QStringLiteral("The launcher cannot be read: ")) +
                             request.file);
    if (internetShortcut)
        return internetShortcutLaunch(request.file, bytes);
    std::optional<DesktopEntry> launcher = DesktopEntryFile::read(bytes);
    if (!launcher)
        return launcherFault(QStringLiteral("The launcher names no program or address to start: ") +
                             request.file);
    // The parser saw only bytes and cannot know the path. It is set before any further check
    // because the failure texts quote it, and launcherTitle falls back on its file name.
    launcher->location = QFileInfo(request.file).absoluteFilePath();
    // A link has no program to look up, so it leaves here with its address and icon; parameters
    // and working folder play no part.
    if (launcher->type == QLatin1String("Link")) {
        Launch launch;
        launch.address = launcher->url;
        launch.icon = launcher->icon;
        return launch;
    }
    // The shortcut's parameters become the launcher's files. They are split at spaces outside
    // double quotes, so "/a b.txt" c.txt gives two files.
    return launchOf(*launcher, QProcess::splitCommand(request.parameters), request.directory);
}

Launch launchOf(const DesktopEntry &launcher, const QStringList &files, const QString &directory) {
    Launch launch;
    launch.commands = DesktopEntryFile::commandsOf(launcher, files);
    if (launch.commands.isEmpty())
        return launcherFault(QStringLiteral("The launcher names no program or address to start: ") +
                             launcher.location);
    if (!launcher.path.isEmpty() && !QFileInfo(launcher.path).isDir())
        return launcherFault(QStringLiteral("The working folder \"") + launcher.path +
                             QStringLiteral("\" of the launcher \"") + launcherTitle(launcher) +
                             QStringLiteral("\" cannot be found."));
    // The launcher's own folder wins over the one the caller passes. It is settled before the loop
    // below, which looks programs up relative to it.
    launch.directory = launcher.path.isEmpty() ? directory : launcher.path;
    launch.terminal = launcher.terminal;
    launch.icon = launcher.icon;
    // Every program is resolved before any command runs, so a missing second program stops the
    // launch before the first has started.
    for (QStringList &command : launch.commands) {
        const QString program = runnableProgram(command.first(), launch.directory);
        if (program.isEmpty())
            return launcherFault(QStringLiteral("The program \"") + command.first() +
                                 QStringLiteral("\" that the launcher \"") +
                                 launcherTitle(launcher) +
                                 QStringLiteral("\" starts cannot be found."));
        command.first() = program;
    }
    return launch;
}

Outcome start(const StartRequest &request) {
    const Launch launch = launchOf(request);
    // Result 0 lies in the failure range, so callers that look only at the number also see a
    // failed start.
    if (!launch.failure.isEmpty())
        return {0, launch.failure}; // nothing was asked of the shell
    if (!launch.address.isEmpty())
        return openAddress(launch.address, request.show, request.admin, request.reportLater);
    return runCommands(launch, request.show, request.admin);
}

Outcome startApplication(const DesktopEntry &launcher, const QStringList &files,
                         const QString &directory, int show, bool admin) {
    const Launch launch = launchOf(launcher, files, directory);
    if (!launch.failure.isEmpty())
        return {0, launch.failure};
    return runCommands(launch, show, admin);
}

std::optional<DesktopEntry> installedApplication(const QString &desktopFile) {
    // Only a bare file name is accepted. A slash would let the lookup below leave the applications
    // folder itself.
    if (!DesktopEntryFile::isDesktopEntryName(desktopFile) ||
        desktopFile.contains(QLatin1Char('/')))
        return std::nullopt;
    const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                QStringLiteral("applications/") + desktopFile);
    if (file.isEmpty())
        return std::nullopt;
    std::optional<DesktopEntry> launcher = DesktopEntryFile::readFile(file);
    if (launcher)
        launcher->location = file;
    return launcher;
}

// Returns the program's name when it cannot be found. An empty result means either that it was
// found or that the launcher gives no command, so it does not prove that there is a program.
QString missingProgram(const DesktopEntry &launcher, const QString &directory) {
    const QStringList command = DesktopEntryFile::commandOf(launcher);
    if (command.isEmpty())
        return QString();
    const QString folder = launcher.path.isEmpty() ? directory : launcher.path;
    return runnableProgram(command.first(), folder).isEmpty() ? command.first() : QString();
}

} // namespace LauncherFiles
