/*
 * Starts the real program in a prepared environment, waits on it by polling, and ends it when the
 * test is done. ProgramHome adds folders of a temporary directory to the X server's environment,
 * and RunningProgram starts the binary with that environment plus the caller's own variables. Both
 * keep a reference to the XServer, which must outlive them: the screen description after a failed
 * test and the search for open menus go through it.
 */
#include "RunningProgram.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace e2e {

namespace {

constexpr int PollMs = 50;

} // namespace

bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline) {
    const QDeadlineTimer end(deadline);
    while (!end.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(PollMs);
    }
    // One more check after the deadline: the condition may have come true during the last sleep,
    // and with a deadline of zero this is the one check made.
    return condition();
}

bool holdsFor(const std::function<bool()> &condition, std::chrono::milliseconds period) {
    const QDeadlineTimer end(period);
    while (!end.hasExpired()) {
        if (!condition())
            return false;
        QThread::msleep(PollMs);
    }
    return condition();
}

QString saw(const QString &expected, const QString &seen) {
    return expected + QStringLiteral("; saw: ") + seen;
}

} // namespace e2e

ProgramHome::ProgramHome(const XServer &display) : x(display), env(display.environment()) {
    const auto folder = [&](const char *variable, const char *sub) {
        const QString path = dir.path() + QLatin1Char('/') + QLatin1String(sub);
        QDir().mkpath(path);
        env.insert(QLatin1String(variable), path);
        return path;
    };
    folder("HOME", "home");
    folder("XDG_DATA_HOME", "data");
    folder("XDG_CONFIG_HOME", "config");
    folder("XDG_CACHE_HOME", "cache");
    // The runtime folder is open to its owner alone, as the XDG base directory rules ask.
    QFile::setPermissions(folder("XDG_RUNTIME_DIR", "run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // What the program asks of a server beyond this machine (the start-up update check) goes
    // to a proxy that is not there: no test reaches the network. Loopback is never proxied.
    for (const char *proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        env.insert(QLatin1String(proxy), QStringLiteral("http://127.0.0.1:9"));
}

QString ProgramHome::dataFolder() const {
    return dir.path() + QStringLiteral("/data/Tavendrel");
}

RunningProgram::RunningProgram(const ProgramHome &home, const QStringList &arguments,
                               const QMap<QString, QString> &environment, const QString &errorFile)
    : x(home.display()) {
    QProcessEnvironment env = home.environment();
    // Inserted after the home's variables, so a caller's value replaces the home's for the same
    // name.
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // Forwarding both channels would send the errors to the test's own output, so with a file
    // named just standard output is forwarded.
    if (!errorFile.isEmpty()) {
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        process.setStandardErrorFile(errorFile);
    }
    process.start(QStringLiteral(TAVENDREL_BIN_DIR "/Tavendrel"), arguments);
}

RunningProgram::~RunningProgram() {
    if (!running())
        return;
    // What the program showed when its test failed, taken before it is ended.
    if (QTest::currentTestFailed())
        qWarning().noquote() << x.describeScreen();
    process.kill();
    process.waitForFinished(30000);
}

bool RunningProgram::started() {
    return process.waitForStarted(static_cast<int>(e2e::Deadline.count()));
}

bool RunningProgram::ended(std::chrono::milliseconds deadline) {
    // The state is asked first because waitForFinished returns false for a process that has
    // already ended.
    return !running() || process.waitForFinished(static_cast<int>(deadline.count()));
}

bool RunningProgram::terminate() {
    if (running())
        process.terminate();
    return ended();
}

QStringList RunningProgram::openMenus() const {
    QStringList menus;
    const QString found = x.run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--class"), QStringLiteral("^Tavendrel$")});
    for (const QString &id : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString info =
            x.run(QStringLiteral("xwininfo"), {QStringLiteral("-all"), QStringLiteral("-id"), id});
        // The toolkit names a menu only in the modern name property, not in WM_NAME.
        const QString props =
            x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_NAME"),
                                            QStringLiteral("_NET_WM_WINDOW_TYPE")});
        const bool onRoot =
            info.contains(QRegularExpression(QStringLiteral("Parent window id: \\S+ \\(the root")));
        // An open menu is a direct child of the root that bypasses the window manager. A window
        // whose WM_NAME holds the program's name, or one typed as a tooltip, may meet those
        // conditions too, so both are ruled out by their properties.
        if (onRoot && info.contains(QLatin1String("Override Redirect State: yes")) &&
            !props.contains(QLatin1String("\"Tavendrel\"")) &&
            !props.contains(QLatin1String("_NET_WM_WINDOW_TYPE_TOOLTIP")))
            menus.append(id);
    }
    return menus;
}
