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

LauncherFiles::Outcome launcherFault(const QString &text) {
    return {0, text}; // nothing was asked of the shell
}

// The shell's answer to a start: nothing to tell for a start, else what it means, told in a
// box, for the shortcut points at a launcher that is there.
LauncherFiles::Outcome shellAnswer(int result, bool admin, const QString &target) {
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
    if (reportLater)
        request.failedLater = [target](int result) {
            LaunchErrors::reportOpenFailure(result, target);
        };
    return shellAnswer(shell().execute(request), admin, target);
}

LauncherFiles::Outcome startInternetShortcut(const QString &file, const QByteArray &bytes,
                                             const LauncherFiles::StartRequest &request) {
    const QString address = InternetShortcutFile::address(bytes);
    if (address.isEmpty())
        return launcherFault(QStringLiteral("The Internet shortcut names no address: ") + file);
    return openAddress(address, request.show, request.admin, request.reportLater);
}

// One start of the launcher's program, in the desktop's terminal where it asks for one.
LauncherFiles::Outcome runLauncherCommand(const DesktopEntry &launcher, QStringList command,
                                          const QString &directory, int show, bool admin) {
    const QString program = runnableProgram(command.first(), directory);
    if (program.isEmpty())
        return launcherFault(QStringLiteral("The program \"") + command.first() +
                             QStringLiteral("\" that the launcher \"") + launcherTitle(launcher) +
                             QStringLiteral("\" starts cannot be found."));
    command.first() = program;
    const QString verb = admin ? QStringLiteral("runas") : QString();
    if (!launcher.terminal)
        return shellAnswer(
            shell().execute({verb, program, DesktopEntryFile::storedParameters(command.mid(1)),
                             directory, show}),
            admin, program);
    const QString parameters =
        Terminal::runOption() + QLatin1Char(' ') + DesktopEntryFile::storedParameters(command);
    return shellAnswer(
        shell().execute({verb, DesktopEntryFile::programPath(Terminal::alternative()), parameters,
                         directory, show}),
        admin, Terminal::alternative());
}

} // namespace

namespace LauncherFiles {

bool isLauncherFile(const QString &file) {
    return (DesktopEntryFile::isDesktopEntryName(file) || isInternetShortcutName(file)) &&
           QFileInfo(file).isFile();
}

Outcome start(const StartRequest &request) {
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
        return startInternetShortcut(request.file, bytes, request);
    std::optional<DesktopEntry> launcher = DesktopEntryFile::read(bytes);
    if (!launcher)
        return launcherFault(QStringLiteral("The launcher names no program or address to start: ") +
                             request.file);
    launcher->location = QFileInfo(request.file).absoluteFilePath();
    if (launcher->type == QLatin1String("Link"))
        return openAddress(launcher->url, request.show, request.admin, request.reportLater);
    return startApplication(*launcher, QProcess::splitCommand(request.parameters),
                            request.directory, request.show, request.admin);
}

Outcome startApplication(const DesktopEntry &launcher, const QStringList &files,
                         const QString &directory, int show, bool admin) {
    const QList<QStringList> commands = DesktopEntryFile::commandsOf(launcher, files);
    if (commands.isEmpty())
        return launcherFault(QStringLiteral("The launcher names no program or address to start: ") +
                             launcher.location);
    if (!launcher.path.isEmpty() && !QFileInfo(launcher.path).isDir())
        return launcherFault(QStringLiteral("The working folder \"") + launcher.path +
                             QStringLiteral("\" of the launcher \"") + launcherTitle(launcher) +
                             QStringLiteral("\" cannot be found."));
    const QString folder = launcher.path.isEmpty() ? directory : launcher.path;
    Outcome outcome;
    for (const QStringList &command : commands) {
        outcome = runLauncherCommand(launcher, command, folder, show, admin);
        if (!outcome.failure.isEmpty())
            break;
    }
    return outcome;
}

std::optional<DesktopEntry> installedApplication(const QString &desktopFile) {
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

QString missingProgram(const DesktopEntry &launcher, const QString &directory) {
    const QStringList command = DesktopEntryFile::commandOf(launcher);
    if (command.isEmpty())
        return QString();
    const QString folder = launcher.path.isEmpty() ? directory : launcher.path;
    return runnableProgram(command.first(), folder).isEmpty() ? command.first() : QString();
}

} // namespace LauncherFiles
