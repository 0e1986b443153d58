// The real program under a private X server with a window manager, the workspace at 200,100,
// started while another program's window is active, then killed (SIGKILL) as a crash or a
// power cut would end it: what the user made before the kill comes back at the next start.
// - a container made with Ctrl+C;
// - a note typed into steadily, without a pause long enough for the pause's snapshot: the
//   typing is in a snapshot at most ten seconds after its first unsaved key;
// - a workspace whose container files have a gap in their numbering (a file lost or deleted
//   from outside): the snapshots of the session are put in place, not set aside.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The workspace at 200,100 pixels, 600 x 400 pixels, and the containers given.
void layOut(const ProgramHome &home, const QList<QByteArray> &containers = {},
            const QByteArray &settings = {}) {
    const QString folder = home.dataFolder();
    testfiles::writeFile(folder + "/Tavendrel.ini", "108\r\n[X]\r\n3000\r\n[Y]\r\n1500\r\n"
                                                    "[W]\r\n9000\r\n[H]\r\n6000\r\n" +
                                                        settings);
    for (int n = 0; n < containers.size(); ++n)
        if (!containers[n].isEmpty())
            testfiles::writeFile(folder + QString("/Containers/%1.con").arg(n), containers[n]);
}

// A container at 40,40 pixels on the surface, 300 x 220 pixels, its note shown.
const QByteArray Diary = "108\r\n[Container]\r\n-1\r\n[Name]\r\nDiary\r\n[NOTE ON]\r\n1\r\n"
                         "[START Note]\r\nMonday\r\n[END Note]\r\n"
                         "[X]\r\n600\r\n[Y]\r\n600\r\n[W]\r\n4500\r\n[H]\r\n3300\r\n";

QByteArray container(const QByteArray &name, int left) {
    return "108\r\n[Container]\r\n-1\r\n[Name]\r\n" + name + "\r\n[X]\r\n" +
           QByteArray::number(left) + "\r\n[Y]\r\n600\r\n[W]\r\n2400\r\n[H]\r\n2400\r\n";
}

// Every container file with the extension, from 0 to the first gap, one after the other.
QByteArray containerFiles(const ProgramHome &home, const QString &extension) {
    QByteArray all;
    for (int n = 0;; ++n) {
        const QString path = home.dataFolder() + QString("/Containers/%1.%2").arg(n).arg(extension);
        if (!QFileInfo::exists(path))
            return all;
        all += testfiles::readFile(path);
    }
}

// The names of the containers that the files hold, from 0 to the first gap.
QStringList containerNames(const ProgramHome &home, const QString &extension) {
    QStringList names;
    for (int n = 0;; ++n) {
        const QString path = home.dataFolder() + QString("/Containers/%1.%2").arg(n).arg(extension);
        if (!QFileInfo::exists(path))
            return names;
        names << QString::fromUtf8(testfiles::readFile(path))
                     .section("[Name]\r\n", 1)
                     .section("\r\n", 0, 0);
    }
}

// Started as a person starts it, with another program's window active; the workspace shown.
class Started {
public:
    Started(const XServer &display, const ProgramHome &home)
        : x(display), other(display), program(home) {}
    bool shown() {
        return other.shown() && program.started() &&
               e2e::waitUntil([&] { return !workspace(x).id.isEmpty(); });
    }
    // A click on an empty place of the workspace's surface: the keys go to the workspace.
    void clickSurface() {
        const WindowInfo w = workspace(x);
        xdotool(x, {"mousemove", QString::number(w.rect.x() + 450),
                    QString::number(w.rect.y() + 300), "click", "1"});
    }
    // A click into the note of the diary: the note fills most of its body.
    void clickNote() {
        const WindowInfo w = workspace(x);
        xdotool(x, {"mousemove", QString::number(w.rect.x() + 3 + 40 + 150),
                    QString::number(w.rect.y() + 3 + 40 + 120), "click", "1"});
    }
    const XServer &x;
    OtherWindow other;
    RunningProgram program;
};

} // namespace

class TestSnapshotsE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aContainerMadeWithCtrlCSurvivesAKill() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        layOut(home, {container("Kept", 600)});
        {
            Started run(x, home);
            QVERIFY(run.shown());
            run.clickSurface();
            xdotool(x, {"key", "ctrl+c"});
            // Its snapshot, or three seconds without one.
            e2e::waitUntil(
                [&] {
                    return containerNames(home, "REC") == QStringList({"Kept", "Container"});
                },
                3s);
        } // killed
        QCOMPARE(containerNames(home, "REC"), QStringList({"Kept", "Container"}));
        RunningProgram again(home);
        QVERIFY(again.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace shows", describe(workspace(x)));
        QCOMPARE(containerNames(home, "con"), QStringList({"Kept", "Container"}));
    }

    // One key a second for fifteen seconds, never the pause that writes the snapshot, then the
    // kill: what was typed in the first ten seconds comes back.
    void steadyTypingIsKeptAtAKill() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        layOut(home, {Diary});
        const QString typed = "abcdefghijklmno";
        {
            Started run(x, home);
            QVERIFY(run.shown());
            run.clickNote();
            xdotool(x, {"key", "ctrl+End", "Return"});
            // xdotool waits half its delay after the press and half after the release.
            x.run("xdotool", {"type", "--delay", "2000", typed}, 60000);
        } // killed
        RunningProgram again(home);
        QVERIFY(again.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace shows", describe(workspace(x)));
        const QString note = QString::fromUtf8(containerFiles(home, "con"))
                                 .section("[START Note]\r\nMonday\r\n", 1)
                                 .section("\r\n", 0, 0);
        // The ceiling's snapshot came ten seconds after the first key: the keys of the first
        // eight seconds at least (a timer may be early, a loaded machine late).
        QVERIFY2(note.size() >= 8 && typed.startsWith(note), qPrintable(note));
    }

    // 0.con, 1.con and 3.con: loading reads the first two, and the snapshots of the session
    // stand for them; after a kill they come back, and nothing is set aside.
    void aGapInTheContainerFilesKeepsWhatWasTypedBeforeAKill() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        layOut(home, {Diary, container("Tools", 6000), {}, container("Beyond the gap", 600)});
        const QByteArray typed = "Monday\r\nCall the garage\r\n[END Note]";
        {
            Started run(x, home);
            QVERIFY(run.shown());
            run.clickNote();
            xdotool(x, {"key", "ctrl+End", "Return"});
            xdotool(x, {"type", "--delay", "20", "Call the garage"});
            run.clickSurface(); // the note is left: its snapshot is written
            E2E_WAIT_FOR(containerFiles(home, "REC").contains(typed),
                         "the snapshot holds the typed line",
                         QString::fromUtf8(containerFiles(home, "REC")));
        } // killed
        RunningProgram again(home);
        QVERIFY(again.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace shows", describe(workspace(x)));
        QVERIFY2(containerFiles(home, "con").contains(typed),
                 containerFiles(home, "con").constData());
        // The diary came to the front when its note was clicked.
        QCOMPARE(containerNames(home, "con"), QStringList({"Tools", "Diary"}));
        QCOMPARE(QDir(home.dataFolder()).entryList({"Incomplete*"}, QDir::Dirs), QStringList());
    }
};

TAVENDREL_TEST_MAIN(TestSnapshotsE2E)
#include "test_snapshots_e2e.moc"
