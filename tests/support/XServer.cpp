#include "XServer.h"
#include "XTool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

XServer::XServer(bool withWindowManager, const QString &screen)
    : XServer(withWindowManager ? WindowManager::Openbox : WindowManager::None, screen) {}

XServer::XServer(WindowManager windowManager, const QString &screen) {
    xvfb = std::make_unique<QProcess>();
    xvfb->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    displayName = startServer(*xvfb, {QStringLiteral("-screen"), QStringLiteral("0"), screen,
                                      QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                      // A server that resets when its last client goes refuses
                                      // the connections of a program started just then.
                                      QStringLiteral("-noreset"),
                                      // xdotool presses and releases a key in two requests: on
                                      // a loaded machine the release can come after the repeat
                                      // delay, and the repeated key then reaches whatever has
                                      // the focus next.
                                      QStringLiteral("-r")});
    if (available())
        startWindowManager(windowManager);
}

namespace {

// Display numbers are drawn from a wide range, not taken lowest first: a number that a server
// has just let go of is then not handed to the next one. A client still on its way to the old
// server (a program started with DISPLAY naming it, a tool of a test that just ended) would
// otherwise reach another test's server, and its windows and keys land among that test's.
constexpr quint32 FirstDisplay = 1000; // numbers below are the ones people pick by hand
constexpr quint32 DisplayCount = 30000;
constexpr int DisplayTries = 20;

// What the server writes on the pipe, up to its end of line. A server started below every other
// process (SCHED_IDLE, for a test that wants it as late as can be) may get no processor time at all
// on a machine other tests keep busy: once it has been silent for a while it starts as an ordinary
// process and is put back below the others when it has spoken. Empty when the server ended, or
// never spoke.
QByteArray toldOnPipe(int fd, pid_t server) {
    constexpr int LiftAfterMs = 5000;
    constexpr int GiveUpAfterMs = 120000;
    QElapsedTimer waited;
    waited.start();
    bool lifted = false;
    QByteArray told;
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, 100);
        char c = 0;
        if (ready > 0) {
            if (::read(fd, &c, 1) != 1 || c == '\n')
                break;
            told.append(c);
            continue;
        }
        if (waited.elapsed() > GiveUpAfterMs)
            break;
        if (!lifted && server > 0 && waited.elapsed() > LiftAfterMs &&
            sched_getscheduler(server) == SCHED_IDLE) {
            const sched_param none{};
            lifted = sched_setscheduler(server, SCHED_OTHER, &none) == 0;
        }
    }
    if (lifted) {
        const sched_param none{};
        sched_setscheduler(server, SCHED_IDLE, &none);
    }
    return told;
}

// Starts the server on display `number`; true once it serves it. A number another server
// holds (its lock file, or its socket) makes the server end at once without a word on the
// pipe.
bool startOnDisplay(QProcess &xvfb, quint32 number, QStringList arguments,
                    const std::function<void()> &inChild) {
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    // Told on the pipe once it listens: the number is its own from then on.
    arguments.prepend(QString::number(fds[1]));
    arguments.prepend(QStringLiteral("-displayfd"));
    arguments.prepend(QLatin1Char(':') + QString::number(number));
    xvfb.setArguments(arguments);
    xvfb.setChildProcessModifier([fd = fds[0], inChild] {
        ::close(fd);
        if (inChild)
            inChild();
    });
    xvfb.start();
    ::close(fds[1]);
    const QByteArray told = toldOnPipe(fds[0], static_cast<pid_t>(xvfb.processId()));
    ::close(fds[0]);
    if (told == QByteArray::number(number) && xvfb.waitForStarted())
        return true;
    if (!xvfb.waitForFinished(10000)) {
        xvfb.kill();
        xvfb.waitForFinished();
    }
    return false;
}

} // namespace

QString XServer::startServer(QProcess &xvfb, const QStringList &arguments,
                             const std::function<void()> &inChild) {
    const QString xvfbPath = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfbPath.isEmpty())
        return {};
    xvfb.setProgram(xvfbPath);
    for (int attempt = 0; attempt < DisplayTries; ++attempt) {
        const quint32 number = FirstDisplay + QRandomGenerator::system()->bounded(DisplayCount);
        if (startOnDisplay(xvfb, number, arguments, inChild))
            return QLatin1Char(':') + QString::number(number);
    }
    return {};
}

void XServer::startWindowManager(WindowManager windowManager) {
    const QString program = windowManagerName(windowManager);
    if (program.isEmpty() || QStandardPaths::findExecutable(program).isEmpty())
        return;
    managerRun = windowManager;
    wm = std::make_unique<QProcess>();
    wm->setProcessEnvironment(environment());
    wm->start(program, {});
    // It manages windows once it names itself on the root window.
    const auto managing = [this] {
        return run(QStringLiteral("xprop"),
                   {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
            .contains(QLatin1String("window id"));
    };
    const QDeadlineTimer ready(60000);
    while (wm->waitForStarted() && !managing() && !ready.hasExpired())
        QThread::msleep(50);
}

XServer::~XServer() {
    // A test that failed on this server says what the screen showed before the server goes.
    if (available() && !inChild() && QTest::currentTestFailed())
        qWarning().noquote() << describeScreen();
    for (auto *p : {wm.get(), xvfb.get()}) {
        if (p && p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(1000);
        }
    }
}

QProcessEnvironment XServer::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), displayName);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

QString XServer::run(const QString &program, const QStringList &args, int timeoutMs) const {
    return runXTool(program, args, environment(), timeoutMs);
}

QStringList XServer::windowsNamed(const QString &name) const {
    const QString out =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--name"),
             QLatin1Char('^') + QRegularExpression::escape(name) + QLatin1Char('$')});
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool XServer::windowShown(const QString &name) const {
    for (const QString &id : windowsNamed(name)) {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        if (info.contains(QLatin1String("IsViewable")))
            return true;
    }
    return false;
}

bool XServer::saveScreenPicture(const QString &file) const {
    QProcess p;
    QProcessEnvironment env = environment();
    // The toolkit's own allocations outlive a program that ends at once; they are no finding.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(env);
    QFile::remove(file);
    p.start(QStringLiteral(TAVENDREL_SCREEN_PICTURE), {file});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && QFile::exists(file);
}

QString XServer::describeScreen() const {
    const QString shot = QDir::temp().filePath(QStringLiteral("tavendrel-screen-%1-%2.png")
                                                   .arg(QCoreApplication::applicationPid())
                                                   .arg(QDateTime::currentMSecsSinceEpoch()));
    saveScreenPicture(shot);
    // The named windows of the tree, with their places: the nameless ones are the toolkit's
    // and the window manager's own.
    QStringList named;
    for (const QString &line :
         run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
             .split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1Char('"')))
            named << line.trimmed();
    }
    const QString tree = named.join(QLatin1Char('\n'));
    return QStringLiteral("The screen of %1 at the failure: %2\n%3")
        .arg(displayName, QFile::exists(shot) ? shot : QStringLiteral("(no screenshot)"), tree);
}

namespace {
const char *const ChildMark = "TAVENDREL_X11_CHILD";
const char *const WindowManagerMark = "TAVENDREL_X11_WM";
} // namespace

QString XServer::windowManagerName(WindowManager windowManager) {
    switch (windowManager) {
    case WindowManager::Openbox:
        return QStringLiteral("openbox");
    case WindowManager::Icewm:
        return QStringLiteral("icewm");
    case WindowManager::None:
        break;
    }
    return {};
}

void XServer::addRowsUnderEachManager(std::initializer_list<FunctionRow> functions) {
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("manager");
    for (const FunctionRow &f : functions)
        for (const WindowManager manager : {WindowManager::Openbox, WindowManager::Icewm})
            QTest::addRow("%s, %s", f.name, qPrintable(windowManagerName(manager)))
                << QString::fromLatin1(f.function) << static_cast<int>(manager);
}

void XServer::addManagerRows() {
    QTest::addColumn<WindowManager>("manager");
    for (const WindowManager manager : {WindowManager::Openbox, WindowManager::Icewm})
        QTest::addRow("%s", qPrintable(windowManagerName(manager))) << manager;
}

XServer::WindowManager XServer::windowManager() {
    const QString name = qEnvironmentVariable(WindowManagerMark);
    for (const WindowManager m : {WindowManager::Openbox, WindowManager::Icewm}) {
        if (name == windowManagerName(m))
            return m;
    }
    return WindowManager::None;
}

bool XServer::runInChild(const QString &testClass, const QString &function, QString &output,
                         int timeoutMs) const {
    QProcess child;
    QProcessEnvironment env = environment();
    env.insert(QLatin1String(ChildMark), QStringLiteral("1"));
    env.insert(QLatin1String(WindowManagerMark), windowManagerName(managerRun));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    const bool finished = child.waitForFinished(timeoutMs);
    output = QString::fromLocal8Bit(child.readAll());
    const bool passed = finished && child.exitCode() == 0 &&
                        output.contains(QStringLiteral("PASS   : ") + testClass +
                                        QStringLiteral("::") + function + QStringLiteral("()"));
    if (!passed)
        output += QLatin1Char('\n') + describeScreen();
    return passed;
}

bool XServer::inChild() {
    return qEnvironmentVariableIsSet(ChildMark);
}

XServer::ChildRun XServer::runUnderX(const QString &testClass, const QString &function,
                                     QString &output, int timeoutMs, bool withWindowManager) {
    return runUnderX(testClass, function, output, timeoutMs,
                     withWindowManager ? WindowManager::Openbox : WindowManager::None);
}

XServer::ChildRun XServer::runUnderX(const QString &testClass, const QString &function,
                                     QString &output, int timeoutMs, WindowManager windowManager) {
    if (inChild()) {
        output = QStringLiteral("the child runs only its own part");
        return ChildRun::Skipped;
    }
    const XServer x(windowManager);
    if (!x.available()) {
        output = QStringLiteral("Xvfb cannot start here");
        return ChildRun::Skipped;
    }
    return x.runInChild(testClass, function, output, timeoutMs) ? ChildRun::Passed
                                                                : ChildRun::Failed;
}

void printChildOutput(const QString &output) {
    std::fprintf(stderr, "----- the run under X printed:\n%s\n----- end of the run under X\n",
                 qPrintable(output));
    std::fflush(stderr);
}
