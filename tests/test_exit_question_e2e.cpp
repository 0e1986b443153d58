// The end of the session while the exit asks whether to quit anyway: the real program, started
// from another program's field under openbox and under icewm, its data folder on a small file
// system that is full. The person chooses "E&xit" (or closes the workspace through the window
// manager); the save fails and the question "Quit anyway?" stays open. SIGTERM then ends the
// program within a few seconds, its standard error says what could not be saved, and the failed
// saves leave no staging folder behind.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/MountNamespace.h"
#include "support/TestMain.h"

#include <QDir>
#include <QProcess>

#include <csignal>
#include <sys/types.h>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// How long a session gives a program to end once it has asked it to.
constexpr auto SessionTime = 10s;

enum class Exit { Menu, WindowManager };

// The workspace at 200,100 with one container.
void layOut(const QString &folder) {
    testfiles::writeFile(folder + "/Tavendrel.ini",
                         "108\r\n[X]\r\n3000\r\n[Y]\r\n1500\r\n[W]\r\n9000\r\n[H]\r\n6000\r\n"
                         "[GlobalHotkey]\r\n0\r\n[CheckForUpdatesOnStartup]\r\n0\r\n"
                         "[FloatingToolbar]\r\n0\r\n");
    testfiles::writeFile(folder + "/Containers/0.con",
                         "108\r\n[Container]\r\n-1\r\n[Name]\r\nDiary\r\n"
                         "[X]\r\n600\r\n[Y]\r\n600\r\n[W]\r\n4500\r\n[H]\r\n3300\r\n");
}

// The exit's question, when it is shown: the program's box titled "Error".
QString exitQuestion(const XServer &x) {
    for (const QString &id : x.windowsNamed(QStringLiteral("Error")))
        if (infoOf(x, id).viewable)
            return id;
    return {};
}

qint64 pidOf(const XServer &x, const QString &window) {
    return x.run("xdotool", {"getwindowpid", window}).trimmed().toLongLong();
}

} // namespace

class TestExitQuestionE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void theSessionEndsTheQuestion_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<Exit>("exit");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm})
            for (const Exit exit : {Exit::Menu, Exit::WindowManager})
                QTest::addRow("%s, %s", qPrintable(XServer::windowManagerName(wm)),
                              exit == Exit::Menu ? "Exit chosen from the workspace menu"
                                                 : "the workspace closed by the window manager")
                    << wm << exit;
    }
    void theSessionEndsTheQuestion() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(Exit, exit);
        if (!qEnvironmentVariableIsSet(InMountNamespace)) {
            TAVENDREL_VERIFY_IN_MOUNT_NAMESPACE(300000);
            return;
        }
        XServer x(manager);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString folder = home.dataFolder();
        const SmallFileSystem small(folder);
        QVERIFY2(small.mounted(), "no small file system could be mounted");
        layOut(folder);
        const QString errors = home.path() + "/standard-error.txt";
        StartedFromTheField started;
        startFromTheField(x, home, started, errors);
        if (QTest::currentTestFailed())
            return;
        RunningProgram &program = *started.program;
        const WindowInfo w = workspace(x);
        const qint64 pid = pidOf(x, w.id);
        QVERIFY(pid > 0);

        testfiles::Filler filler(folder + "/filler");
        QVERIFY(filler.full());
        if (exit == Exit::Menu) {
            const QPoint bare = w.rect.bottomRight() - QPoint(60, 60);
            QVERIFY2(chooseFromWorkspaceMenu(x, program, bare, "x"),
                     "the workspace menu did not take \"x\"");
        } else {
            x.run("wmctrl", {"-i", "-c", w.id});
        }
        E2E_WAIT_FOR(!exitQuestion(x).isEmpty(), "the exit asks whether to quit anyway",
                     x.describeScreen());

        ::kill(pid_t(pid), SIGTERM);
        QVERIFY2(program.ended(SessionTime),
                 qPrintable("still running 10 s after SIGTERM, with the question open: " +
                            x.describeScreen()));
        QVERIFY(!program.crashed());
        const QString told = QString::fromLocal8Bit(testfiles::readFile(errors));
        QVERIFY2(told.contains("could not be saved") && told.contains("is lost"),
                 qPrintable("its standard error: " + told));
        // The saves that failed leave nothing half-made behind.
        const QStringList staging =
            QDir(folder).entryList({"*.staging"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(staging.isEmpty(), qPrintable("left in the data folder: " + staging.join(", ")));
    }
};

TAVENDREL_TEST_MAIN(TestExitQuestionE2E)
#include "test_exit_question_e2e.moc"
