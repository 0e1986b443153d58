#include "platform/linux/LinuxShell.h"

#include "platform/linux/StartedWindowWatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <optional>

namespace {

const QString CommandInterpreter = QStringLiteral("cmd.exe");

// "http://host/...", "mailto:x", "ftp://..."; a single letter before ":" would be a drive.
QString addressScheme(const QString &file) {
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch m = scheme.match(file);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

int missingCode(const QFileInfo &info) {
    return info.absoluteDir().exists() ? ShellCode::FileNotFound : ShellCode::PathNotFound;
}

// The command after the interpreter's switch "/c " (in any case); false without the switch.
bool commandText(const QString &parameters, QString &command) {
    const QString p = parameters.trimmed();
    if (p.compare(QLatin1String("/c"), Qt::CaseInsensitive) == 0) {
        command.clear();
        return true;
    }
    if (!p.startsWith(QLatin1String("/c "), Qt::CaseInsensitive))
        return false;
    command = p.mid(3);
    return true;
}

// A bare program name ("firefox") is looked for on the search path, as the shell did.
QString onSearchPath(const QString &file) {
    if (file.contains(QLatin1Char('/')))
        return QString();
    return QStandardPaths::findExecutable(file);
}

// An opener that fails this soon after its start found nothing to open its target with. One
// that ran longer ran the program that opened it (the generic opener waits for it), and that
// program's end is no failure to open.
constexpr qint64 OpenerStartUp = 20000; // ms

// A terminal and the option after which it takes a program and its arguments, one argument
// each ("" where they simply follow its name).
struct TerminalForm {
    const char *program;
    const char *runOption;
};

// The terminals that desktops bring, for where the alternative is missing.
constexpr TerminalForm OtherTerminals[] = {
    {"xterm", "-e"},         {"gnome-terminal", "--"},
    {"konsole", "-e"},       {"xfce4-terminal", "-x"},
    {"mate-terminal", "-x"}, {"terminator", "-x"},
    {"alacritty", "-e"},     {"kitty", ""},
    {"urxvt", "-e"},
};

struct TerminalChoice {
    QString program;
    QString runOption;
};

// The terminal the user names in $TERMINAL (one word; it takes the run option, as desktops give
// it), else the first of the others on the search path.
std::optional<TerminalChoice> otherTerminal() {
    const QString named = qEnvironmentVariable("TERMINAL").trimmed();
    if (!named.isEmpty() && !named.contains(QLatin1Char(' '))) {
        const QFileInfo info(named);
        const QString found = named.contains(QLatin1Char('/'))
                                  ? (info.isFile() && info.isExecutable() ? named : QString())
                                  : QStandardPaths::findExecutable(named);
        if (!found.isEmpty())
            return TerminalChoice{found, Terminal::runOption()};
    }
    for (const TerminalForm &t : OtherTerminals) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(t.program));
        if (!found.isEmpty())
            return TerminalChoice{found, QLatin1String(t.runOption)};
    }
    return std::nullopt;
}

// The terminal that runs the programs of a start of the terminal alternative: the alternative
// as given when it is there, else the alternative on the search path, else another terminal.
// A stored path to the alternative that is not there on this machine (the workspace moved)
// thus falls back to the alternative wherever the search path has it.
std::optional<TerminalChoice> terminalFor(const QString &file) {
    const QFileInfo given(file);
    if (file.contains(QLatin1Char('/')) && given.isFile() && given.isExecutable())
        return TerminalChoice{given.absoluteFilePath(), Terminal::runOption()};
    const QString alternative = onSearchPath(Terminal::alternative());
    if (!alternative.isEmpty())
        return TerminalChoice{alternative, Terminal::runOption()};
    return otherTerminal();
}

} // namespace

LinuxShellTools LinuxShellTools::found() {
    LinuxShellTools t;
    t.opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    t.handlerQuery = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    t.elevator = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    t.interpreter = QStringLiteral("/bin/sh");
    return t;
}

LinuxShell::LinuxShell() : tools(LinuxShellTools::found()) {}

LinuxShell::LinuxShell(LinuxShellTools t) : tools(std::move(t)) {}

int LinuxShell::execute(const ShellRequest &request) {
    const QString verb = request.verb.toLower();
    if (verb == QLatin1String("opendocument"))
        return openDocument(request);
    if (!verb.isEmpty() && verb != QLatin1String("open") && verb != QLatin1String("runas"))
        return ShellCode::NoAssociation;
    const bool elevated = verb == QLatin1String("runas");
    const QString &file = request.file;
    if (file.isEmpty())
        return ShellCode::FileNotFound;
    if (file == CommandInterpreter)
        return runCommand(request, elevated);
    const QString scheme = addressScheme(file);
    if (!scheme.isEmpty())
        return openWithDesktop(request, file, QStringLiteral("x-scheme-handler/") + scheme, true,
                               elevated);
    if (!request.directory.isEmpty() && !QFileInfo(request.directory).isDir())
        return ShellCode::PathNotFound;
    if (Terminal::isAlternative(file))
        return runInTerminal(request, elevated);
    const QStringList args = QProcess::splitCommand(request.parameters);
    const QFileInfo info(file);
    if (!info.exists()) {
        const QString program = onSearchPath(file);
        return program.isEmpty()
                   ? missingCode(info)
                   : startProgram(program, args, request.directory, request.show, elevated);
    }
    if (info.isDir())
        return openWithDesktop(request, info.absoluteFilePath(), QStringLiteral("inode/directory"),
                               false, elevated);
    if (info.isFile() && info.isExecutable())
        return startProgram(info.absoluteFilePath(), args, request.directory, request.show,
                            elevated);
    const QString mime = QMimeDatabase().mimeTypeForFile(info).name();
    return openWithDesktop(request, info.absoluteFilePath(), mime, false, elevated);
}

int LinuxShell::openDocument(const ShellRequest &request) {
    const QFileInfo info(request.file);
    if (!info.isFile())
        return missingCode(info);
    const QString mime = QMimeDatabase().mimeTypeForFile(info).name();
    return openWithDesktop(request, info.absoluteFilePath(), mime, false, false);
}

int LinuxShell::runCommand(const ShellRequest &request, bool elevated) {
    if (!request.directory.isEmpty() && !QFileInfo(request.directory).isDir())
        return ShellCode::PathNotFound;
    QString command;
    const QStringList args = commandText(request.parameters, command)
                                 ? QStringList{QStringLiteral("-c"), command}
                                 : QProcess::splitCommand(request.parameters);
    return startProgram(tools.interpreter, args, request.directory, request.show, elevated);
}

int LinuxShell::startProgram(const QString &program, const QStringList &args,
                             const QString &directory, int show, bool elevated) {
    if (program.isEmpty())
        return ShellCode::FileNotFound;
    QProcess p;
    if (elevated) {
        if (tools.elevator.isEmpty())
            return ShellCode::NoAssociation;
        p.setProgram(tools.elevator);
        p.setArguments(QStringList{program} + args);
    } else {
        p.setProgram(program);
        p.setArguments(args);
    }
    p.setWorkingDirectory(directory);
    p.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!p.startDetached(&pid))
        return ShellCode::BadFormat;
    StartedWindowWatch::start(pid, show);
    return ShellCode::Success;
}

int LinuxShell::runInTerminal(const ShellRequest &request, bool elevated) {
    QStringList args = QProcess::splitCommand(request.parameters);
    const bool runsProgram = args.size() >= 2 && args.first() == Terminal::runOption();
    if (runsProgram) {
        const QString program = runnableProgram(args[1], request.directory);
        if (program.isEmpty())
            return missingCode(QFileInfo(args[1]));
        args[1] = program;
    }
    const std::optional<TerminalChoice> terminal = terminalFor(request.file);
    if (!terminal)
        return ShellCode::NoAssociation;
    if (runsProgram && terminal->runOption.isEmpty())
        args.removeFirst();
    else if (runsProgram)
        args.first() = terminal->runOption;
    return startProgram(terminal->program, args, request.directory, request.show, elevated);
}

int LinuxShell::openWithDesktop(const ShellRequest &request, const QString &target,
                                const QString &mimeType, bool isAddress, bool elevated) {
    // Documents, folders and addresses are never opened with raised rights: the handler
    // would run as administrator on whatever the document makes it do.
    if (elevated || tools.opener.isEmpty())
        return ShellCode::NoAssociation;
    const std::optional<QString> handler = handlerOf(mimeType, isAddress);
    if (handler && handler->isEmpty())
        return ShellCode::NoAssociation;
    if (!request.failedLater) {
        QProcess p;
        p.setProgram(tools.opener);
        p.setArguments({target});
        p.setStandardInputFile(QProcess::nullDevice());
        return p.startDetached() ? ShellCode::Success : ShellCode::NoAssociation;
    }
    // Watched to its end: the opener says only by its exit whether anything could open it.
    // With an application set up for the kind, the failure is that application's; without
    // one named, the opener found nothing.
    const int failure = handler ? ShellCode::ApplicationFailed : ShellCode::NoAssociation;
    auto *opener = new QProcess(openers.get());
    opener->setProgram(tools.opener);
    opener->setArguments({target});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer running;
    running.start();
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, running, failure,
                      failed = request.failedLater](int code, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if (status != QProcess::NormalExit || code == 0 ||
                             running.elapsed() >= OpenerStartUp)
                             return;
                         // Told apart from the process, which may go while the report is read.
                         QTimer::singleShot(0, [failed, failure] { failed(failure); });
                     });
    opener->start();
    if (!opener->waitForStarted()) {
        delete opener;
        return ShellCode::NoAssociation;
    }
    return ShellCode::Success;
}

std::optional<QString> LinuxShell::handlerOf(const QString &mimeType, bool isAddress) {
    if (isAddress) {
        const QString named = qEnvironmentVariable("BROWSER").trimmed();
        if (!named.isEmpty())
            return named;
        const QString browser = QStandardPaths::findExecutable(QStringLiteral("x-www-browser"));
        if (!browser.isEmpty())
            return browser;
    }
    if (tools.handlerQuery.isEmpty())
        return std::nullopt; // nothing to ask: the opener decides
    QProcess query;
    query.start(tools.handlerQuery, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return QString();
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

QString LinuxShell::applicationFor(const QString &target) {
    const QString scheme = addressScheme(target);
    if (!scheme.isEmpty())
        return handlerOf(QStringLiteral("x-scheme-handler/") + scheme, true).value_or(QString());
    const QFileInfo info(target);
    if (target.isEmpty() || !info.exists())
        return QString();
    const QString mime = info.isDir() ? QStringLiteral("inode/directory")
                                      : QMimeDatabase().mimeTypeForFile(info).name();
    return handlerOf(mime, false).value_or(QString());
}

QString runnableProgram(const QString &program, const QString &directory) {
    if (program.isEmpty())
        return QString();
    if (!program.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(program);
    const QFileInfo info(QDir(directory), program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

QString startableFile(const QString &file) {
    if (file.isEmpty())
        return QString();
    if (!addressScheme(file).isEmpty())
        return file;
    if (Terminal::isAlternative(file)) {
        const std::optional<TerminalChoice> terminal = terminalFor(file);
        return terminal ? terminal->program : QString();
    }
    if (QFileInfo::exists(file))
        return file;
    return onSearchPath(file);
}
