// A real click under a real X server: the workspace runs on a private Xvfb in a child process,
// the pointer is moved and clicked with xdotool, and the shortcut's script really starts; a
// shortcut set to run minimised or maximised starts a program whose window openbox then shows
// so, also when the program is a child of the command interpreter.
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "support/XServer.h"
#include "support/XTool.h"

#include "core/Twips.h"
#include "platform/linux/LinuxShell.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QWidget>

namespace {

// Set for the program a shortcut starts (this test in another process): its window's title.
const char *const LaunchedTitle = "TAVENDREL_LAUNCHED_TITLE";

// Long enough for the X server, the window manager and a program start on a loaded machine.
constexpr int Deadline = 60000;

QString xtool(const QString &program, const QStringList &args) {
    return runXTool(program, args, QProcessEnvironment::systemEnvironment()).trimmed();
}

// The top-level window of that title, shown or iconified (an empty id while there is none).
QString windowTitled(const QString &title) {
    return xtool("xdotool", {"search", "--name", "^" + title + "$"}).section('\n', 0, 0);
}

// What the window manager has made of the window.
bool maximised(const QString &id) {
    const QString states = xtool("xprop", {"-id", id, "_NET_WM_STATE"});
    return states.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
           states.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool iconified(const QString &id) {
    return xtool("xprop", {"-id", id, "WM_STATE"}).contains("window state: Iconic");
}

} // namespace

class TestLaunchX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aClickStartsAScript() {
        if (qEnvironmentVariableIsSet(LaunchedTitle))
            QSKIP("runs as the started program");
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestLaunchX11", "clickUnderX", output, 90000, false), output);
    }

    void clickUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        state().platform.shell = std::make_unique<LinuxShell>();
        frmMain &m = ws.main();
        const QString folder = ws.tempPath() + "/work";
        QDir().mkpath(folder);
        const QString out = ws.tempPath() + "/started.txt";
        const QString script = testfiles::argumentRecorder(ws.tempPath() + "/greet.sh", out);

        QString path = script;
        m.AddFile(path, m.picBack, 1500, 1500);
        clsShortcut &s = *state().ShortcutSlots[0].Obj;
        s.Parameters = "hello \"big world\"";
        s.StartIn = folder;
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        ShortcutLabel *label = m.lblShortcut(0);
        // Clicked only once the X server has the pointer over the caption: on a busy machine the
        // window manager may not yet have moved the workspace where Qt already counts it. The
        // pointer comes from the corner, as a case before may have left it on the same place.
        const QPoint target = label->mapToGlobal(QPoint(6, label->height() / 2));
        QProcess::execute("xdotool", {"mousemove", "0", "0"});
        QProcess::execute("xdotool",
                          {"mousemove", QString::number(target.x()), QString::number(target.y())});
        QVERIFY2(QTest::qWaitFor([label] { return label->underMouse(); }, Deadline),
                 "the pointer never reached the shortcut");
        QProcess::execute("xdotool", {"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(testfiles::linesOf(out).size() == 3, 60000);
        QCOMPARE(testfiles::linesOf(out), QStringList({folder, "hello", "big world"}));
        QCOMPARE(m.mnuRecentShortcut(0)->text(), QString("greet.sh"));
    }

    void runModes() {
        if (qEnvironmentVariableIsSet(LaunchedTitle))
            QSKIP("runs as the started program");
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestLaunchX11", "runModesUnderX", output, 240000, true), output);
    }

    // The program the shortcuts start: a window titled as asked, until it is closed.
    void aStartedProgram() {
        if (!qEnvironmentVariableIsSet(LaunchedTitle))
            QSKIP("runs as the program that runModesUnderX starts");
        QWidget window;
        window.setWindowTitle(qEnvironmentVariable(LaunchedTitle));
        window.resize(300, 200);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 120000); // else it ends by itself
    }

    void runModesUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        const struct {
            const char *name;
            int16_t runIn;
            bool command; // started by the command interpreter
        } cases[] = {{"minimised", 2, false},
                     {"maximised", 3, false},
                     {"maximised by the interpreter", 3, true}};
        for (const auto &c : cases) {
            startsShown(c.name, c.runIn, c.command);
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    // A click on a shortcut to this test program started in the run mode: the window it shows
    // is iconified (2) or maximised (3) by the window manager.
    void startsShown(const QString &name, int16_t runIn, bool command) {
        Workspace ws;
        state().platform.shell = std::make_unique<LinuxShell>();
        frmMain &m = ws.main();
        // Docked at the top edge as it starts, the workspace would collapse there on a busy
        // machine before the move takes, and the click would find no shortcut.
        m.mnuSuspendSlideOut_Click();
        Twips::move(&m, Twips::fromPixels(200), Twips::fromPixels(100));
        const QString title = "Started " + name;
        qputenv(LaunchedTitle, title.toUtf8());
        QString path = QCoreApplication::applicationFilePath();
        m.AddFile(path, m.picBack, 1500, 1500);
        clsShortcut &s = *state().ShortcutSlots[0].Obj;
        s.RunIn = runIn;
        s.Command = command;
        s.Parameters =
            command ? "'" + path + "' aStartedProgram" : QStringLiteral("aStartedProgram");
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        ShortcutLabel *label = m.lblShortcut(0);
        const QPoint target = label->mapToGlobal(QPoint(6, label->height() / 2));
        QProcess::execute("xdotool", {"mousemove", QString::number(target.x()),
                                      QString::number(target.y()), "click", "1"});
        // Closed however the case ends: a program left running would hold this test's output.
        const auto closeIt = qScopeGuard([&title] {
            const QString shown = windowTitled(title);
            if (!shown.isEmpty())
                QProcess::execute("wmctrl", {"-i", "-c", shown});
        });
        QVERIFY2(QTest::qWaitFor([&] { return !windowTitled(title).isEmpty(); }, Deadline),
                 qPrintable(title));
        const QString id = windowTitled(title);
        if (runIn == 2)
            QVERIFY2(QTest::qWaitFor([&] { return iconified(id); }, Deadline), qPrintable(title));
        else
            QVERIFY2(QTest::qWaitFor([&] { return maximised(id); }, Deadline), qPrintable(title));
        QProcess::execute("wmctrl", {"-i", "-c", id});
        QVERIFY2(QTest::qWaitFor([&] { return windowTitled(title).isEmpty(); }, Deadline),
                 qPrintable(title));
        qunsetenv(LaunchedTitle);
    }
};

TAVENDREL_TEST_MAIN(TestLaunchX11)
#include "test_launch_x11.moc"
