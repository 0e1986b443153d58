#pragma once
// A private X server (Xvfb) for the tests that need a real one, with a window manager
// where one matters, and the small X tools the tests drive it with.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

class XServer {
public:
    // The window managers the tests run under: openbox (no panel of its own) and icewm (its
    // own taskbar at the bottom and a tray).
    enum class WindowManager { None, Openbox, Icewm };

    // Starts Xvfb (and openbox when asked); available() tells whether it runs.
    explicit XServer(bool withWindowManager = true,
                     const QString &screen = QStringLiteral("1280x800x24"));
    // Starts Xvfb with the window manager named, which manages windows once this returns.
    explicit XServer(WindowManager windowManager,
                     const QString &screen = QStringLiteral("1280x800x24"));
    ~XServer();
    bool available() const { return !displayName.isEmpty(); }
    QString display() const { return displayName; }
    QProcessEnvironment environment() const; // the caller's environment on this display
    // The window manager this server runs, in the child of runUnderX too.
    static WindowManager windowManager();
    static QString windowManagerName(WindowManager windowManager);
    // A test's rows, one for each of its functions under openbox and under icewm, named
    // "<name>, <manager>", in the columns "function" (QString) and "manager" (int).
    struct FunctionRow {
        const char *name;
        const char *function;
    };
    static void addRowsUnderEachManager(std::initializer_list<FunctionRow> functions);
    // One row for each window manager in the column "manager", named after it.
    static void addManagerRows();

    // Starts Xvfb in `xvfb` with the arguments, on a display number of its own drawn from a wide
    // range; `inChild` runs in the server's process before it starts.
    // Gives the display's name (":N"), empty when no server could be started.
    static QString startServer(QProcess &xvfb, const QStringList &arguments,
                               const std::function<void()> &inChild = {});

    // Runs an X tool on this display; returns its standard output.
    QString run(const QString &program, const QStringList &args, int timeoutMs = 10000) const;
    // Top-level windows with exactly this name (xdotool search), as window ids.
    QStringList windowsNamed(const QString &name) const;
    // Whether a window with exactly this name is shown (mapped and viewable).
    bool windowShown(const QString &name) const;
    // Writes what the whole screen shows now, pixel by pixel, to a PNG file; false when it
    // could not be had.
    bool saveScreenPicture(const QString &file) const;
    // What the screen shows, for a failure's report: the window tree, and the path of a
    // screenshot of the whole screen (PNG).
    QString describeScreen() const;
    // Runs one test function of this very test executable in a child process on this display
    // (where inChild() is true); gives the child's output and whether that function passed.
    bool runInChild(const QString &testClass, const QString &function, QString &output,
                    int timeoutMs = 60000) const;
    static bool inChild();

    // The parent's half of a test that runs under X: a private server (with a window manager
    // when asked) and `function` run in a child on it. Skipped inside the child itself and where
    // Xvfb cannot start; output then says why, else what the child printed.
    enum class ChildRun { Passed, Failed, Skipped };
    static ChildRun runUnderX(const QString &testClass, const QString &function, QString &output,
                              int timeoutMs, bool withWindowManager = true);
    static ChildRun runUnderX(const QString &testClass, const QString &function, QString &output,
                              int timeoutMs, WindowManager windowManager);

private:
    std::unique_ptr<QProcess> xvfb;
    std::unique_ptr<QProcess> wm;
    WindowManager managerRun = WindowManager::None;
    QString displayName;

    void startWindowManager(WindowManager windowManager);
};

// Writes what a child run printed to the standard error, whole: a failure message of QtTest
// keeps only its first kilobyte, and the child's own failure comes last.
void printChildOutput(const QString &output);

// Checks a child's run under X: unless it passed, the test fails with what the child printed.
#define TAVENDREL_VERIFY_CHILD(passed, output)                                                     \
    do {                                                                                           \
        const bool childPassed = (passed);                                                         \
        if (!childPassed)                                                                          \
            printChildOutput(output);                                                              \
        QVERIFY2(childPassed, "the run under X failed: what it printed is above");                 \
    } while (false)

// The parent's half of a test run under X, checked: skipped where the child was skipped, failed
// with what the child printed unless it passed. `run` is an XServer::runUnderX call that fills
// `output`.
#define TAVENDREL_VERIFY_UNDER_X(run, output)                                                      \
    do {                                                                                           \
        const XServer::ChildRun childRun = (run);                                                  \
        if (childRun == XServer::ChildRun::Skipped)                                                \
            QSKIP(qPrintable(output));                                                             \
        TAVENDREL_VERIFY_CHILD(childRun == XServer::ChildRun::Passed, output);                     \
    } while (false)
