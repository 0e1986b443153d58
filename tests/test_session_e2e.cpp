// The real program under a private X server with a window manager, a line typed into the note of
// a container on a workspace at 200,100: the end of the session (SIGTERM, SIGHUP, SIGINT) and a
// close from outside (the window manager's close command, Alt+F4) save the line as "E&xit" does
// and end the program; killed instead, the snapshot written when the note was left for another
// program, or a few seconds after the last key, brings the line back at the next start.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <csignal>
#include <memory>
#include <sys/types.h>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The workspace at 200,100 (in twips) with one container whose note is shown.
void layOut(const ProgramHome &home) {
    const QString folder = home.dataFolder();
    testfiles::writeFile(folder + "/Tavendrel.ini", "108\r\n[X]\r\n3000\r\n[Y]\r\n1500\r\n"
                                                    "[W]\r\n9000\r\n[H]\r\n6000\r\n");
    testfiles::writeFile(folder + "/Containers/0.con",
                         "108\r\n[Container]\r\n-1\r\n[Name]\r\nDiary\r\n[NOTE ON]\r\n1\r\n"
                         "[START Note]\r\nMonday\r\n[END Note]\r\n"
                         "[X]\r\n600\r\n[Y]\r\n600\r\n[W]\r\n4500\r\n[H]\r\n3300\r\n");
}

QByteArray savedContainer(const ProgramHome &home) {
    return testfiles::readFile(home.dataFolder() + "/Containers/0.con");
}

// The crash-recovery snapshot of the container.
QByteArray snapshotContainer(const ProgramHome &home) {
    return testfiles::readFile(home.dataFolder() + "/Containers/0.REC");
}

const QByteArray TypedNote = "Monday\r\nCall the garage\r\n[END Note]";

// Clicks into the note (the middle of the container, in the workspace window) and types a line
// at its end.
void typeIntoTheNote(const XServer &x, const QString &line) {
    const WindowInfo w = workspace(x);
    // The container at 40,40 pixels on the work surface, 300 x 220 pixels; its note fills most of
    // its body.
    xdotool(x, {"mousemove", QString::number(w.rect.x() + 3 + 40 + 150),
                QString::number(w.rect.y() + 3 + 40 + 120), "click", "1"});
    xdotool(x, {"key", "ctrl+End", "Return"});
    xdotool(x, {"type", "--delay", "20", line});
}

// A program started on a laid-out home, its workspace shown and a line typed into the note.
class Typed {
public:
    Typed(const XServer &display, const ProgramHome &home) : x(display), program(home) {}
    bool started(const QString &line) {
        if (!program.started() || !e2e::waitUntil([&] { return !workspace(x).id.isEmpty(); }))
            return false;
        typeIntoTheNote(x, line);
        return true;
    }
    const XServer &x;
    RunningProgram program;
};

qint64 pidOf(const XServer &x, const QString &window) {
    return x.run("xdotool", {"getwindowpid", window}).trimmed().toLongLong();
}

} // namespace

class TestSessionE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theEndOfTheSessionSavesTheNote_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM (log-out, shutdown)") << int(SIGTERM);
        QTest::newRow("SIGHUP (the terminal went)") << int(SIGHUP);
        QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
    }
    void theEndOfTheSessionSavesTheNote() {
        QFETCH(int, signal);
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        layOut(home);
        {
            Typed typed(x, home);
            QVERIFY(typed.started("Call the garage"));
            const qint64 pid = pidOf(x, workspace(x).id);
            QVERIFY(pid > 0);
            // Only the exit save writes the real files; a snapshot would wait for the next start.
            ::kill(pid_t(pid), signal);
            QVERIFY2(typed.program.ended(), "the program did not end on the signal");
            QVERIFY(!typed.program.crashed());
            QCOMPARE(typed.program.exitCode(), 0);
        }
        QVERIFY2(savedContainer(home).contains(TypedNote), savedContainer(home).constData());
    }

    // Each close as a tool and its arguments; "%1" stands for the workspace window.
    void aCloseFromOutsideLeavesWithTheNoteFocused_data() {
        QTest::addColumn<QStringList>("close");
        QTest::newRow("the window manager's close command")
            << QStringList{"wmctrl", "-i", "-c", "%1"};
        QTest::newRow("Alt+F4 pressed") << QStringList{"xdotool", "key", "alt+F4"};
        QTest::newRow("Alt+F4 sent to the window")
            << QStringList{"xdotool", "key", "--window", "%1", "alt+F4"};
    }
    void aCloseFromOutsideLeavesWithTheNoteFocused() {
        QFETCH(QStringList, close);
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        layOut(home);
        {
            Typed typed(x, home);
            QVERIFY(typed.started("Call the garage"));
            const QString tool = close.takeFirst();
            close.replaceInStrings("%1", workspace(x).id);
            x.run(tool, close);
            QVERIFY2(typed.program.ended(), "the program did not end on the close");
            QVERIFY(!typed.program.crashed());
        }
        QVERIFY2(savedContainer(home).contains(TypedNote), savedContainer(home).constData());
    }

    // Killed after a line was typed (as a crash or a power cut would): the snapshot written when
    // the note was left, or a few seconds after the last key, brings the line back.
    void aKillLosesNoTypedLine_data() {
        QTest::addColumn<bool>("switchAway");
        QTest::newRow("after a switch to another program") << true;
        QTest::newRow("a few seconds after the last key") << false;
    }
    void aKillLosesNoTypedLine() {
        QFETCH(bool, switchAway);
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        layOut(home);
        {
            Typed typed(x, home);
            QVERIFY(typed.started("Call the garage"));
            std::unique_ptr<OtherWindow> other;
            if (switchAway) {
                other = std::make_unique<OtherWindow>(x);
                QVERIFY2(other->shown(), "another program's window never appeared");
            }
            E2E_WAIT_FOR(snapshotContainer(home).contains(TypedNote),
                         "the snapshot holds the typed line",
                         QString::fromUtf8(snapshotContainer(home)));
        } // killed
        RunningProgram again(home);
        QVERIFY(again.started());
        E2E_WAIT_FOR(savedContainer(home).contains(TypedNote),
                     "the next start brings the typed line back",
                     QString::fromUtf8(savedContainer(home)));
    }
};

TAVENDREL_TEST_MAIN(TestSessionE2E)
#include "test_session_e2e.moc"
