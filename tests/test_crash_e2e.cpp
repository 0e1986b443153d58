// The real program killed (SIGKILL) at file operations inside the promotion of a crash's
// snapshots and inside the save at exit; started again, it finds the last complete workspace
// every time, and leaving it then writes that workspace as the real files. A staging folder that
// a crash left goes at the next start.
#include "support/Files.h"
#include "support/RunningProgram.h"
#include "support/TestMain.h"

using namespace std::chrono_literals;

namespace {

QByteArray container(const char *name) {
    return QByteArray("108\r\n[Container]\r\n-1\r\n[Name]\r\n") + name + "\r\n";
}

class Crashes {
public:
    explicit Crashes(XServer &display) : x(display), home(display) {}
    QString folder() const { return home.dataFolder(); }

    // The last full save holds opacity 10 and containers A, B; the snapshots of a crash
    // after it hold opacity 20 and containers A, B, C.
    void layOut() {
        QDir(folder()).removeRecursively();
        testfiles::writeFile(folder() + "/Tavendrel.ini", "108\r\n[Opacity]\r\n10\r\n");
        testfiles::writeFile(folder() + "/Containers/0.con", container("A"));
        testfiles::writeFile(folder() + "/Containers/1.con", container("B"));
        testfiles::writeFile(folder() + "/Tavendrel.REC", "108\r\n[Opacity]\r\n20\r\n");
        testfiles::writeFile(folder() + "/Containers/0.REC", container("A"));
        testfiles::writeFile(folder() + "/Containers/1.REC", container("B"));
        testfiles::writeFile(folder() + "/Containers/2.REC", container("C"));
    }

    // Runs the program; with `killAt` it is killed at that file operation, else it is closed
    // once its window shows. True when it was killed.
    bool run(int killAt) {
        QMap<QString, QString> env;
        if (killAt > 0)
            env.insert("TAVENDREL_KILL_AT_FILE_STEP", QString::number(killAt));
        RunningProgram p(home, {"/nosplash"}, env);
        if (!p.started())
            return false;
        // Killed, it ends by itself; else the window manager asks its window to close, once
        // the window is there and until the program has ended.
        const bool ended = e2e::waitUntil([&] {
            if (!p.running())
                return true;
            for (const QString &id : x.windowsNamed("Tavendrel"))
                x.run("wmctrl", {"-i", "-c", id});
            return p.ended(100ms);
        });
        if (!ended)
            qWarning() << "the program neither ended nor was closed";
        return ended && p.crashed();
    }

    // The workspace the files hold now, as the next start would load it.
    QString workspace() {
        QString out = QString::fromLatin1(testfiles::readFile(folder() + "/Tavendrel.ini"))
                          .section("[Opacity]\r\n", 1)
                          .section("\r\n", 0, 0);
        for (int n = 0; QFileInfo::exists(folder() + QString("/Containers/%1.con").arg(n)); ++n)
            out += QString::fromLatin1(
                       testfiles::readFile(folder() + QString("/Containers/%1.con").arg(n)))
                       .section("[Name]\r\n", 1)
                       .section("\r\n", 0, 0);
        return out;
    }

private:
    XServer &x;
    ProgramHome home;
};

} // namespace

class TestCrashE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedAnywhereTheLastCompleteWorkspaceComesBack() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        Crashes c(x);
        int kills = 0;
        // Every operation of the promotion at start, then every eighth of the save at exit.
        for (int at = 1; at < 200; at += at < 16 ? 1 : 8) {
            c.layOut();
            const bool killed = c.run(at);
            if (killed) {
                ++kills;
                QVERIFY2(!c.run(0), "the restart was killed");
            }
            // After a kill and a restart (or a run to its end), the workspace is the snapshot's.
            const QString found = c.workspace();
            if (found != "20ABC")
                qWarning() << "killed at file operation" << at << "found" << found;
            QCOMPARE(found, QString("20ABC"));
            QVERIFY(!QFileInfo::exists(c.folder() + "/Tavendrel.REC"));
            QVERIFY(!QFileInfo::exists(c.folder() + "/Containers/0.REC"));
            if (!killed)
                break;
        }
        QVERIFY2(kills > 12, "too few file operations to kill the program in");
    }

    // A crash while a snapshot was being staged leaves the staging folder with a file half
    // written in it: the next start throws the folder away before the workspace shows.
    void aStagingFolderLeftByACrashGoesAtTheNextStart() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString folder = home.dataFolder();
        testfiles::writeFile(folder + "/Tavendrel.ini", "108\r\n[Opacity]\r\n10\r\n");
        testfiles::writeFile(folder + "/Containers/0.con", container("A"));
        testfiles::writeFile(folder + "/Tavendrel.staging/7.REC.tmp", container("B").left(12));
        RunningProgram p(home, {"/nosplash"});
        QVERIFY(p.started());
        E2E_WAIT_FOR(x.windowShown("Tavendrel"), "the workspace shows", x.describeScreen());
        const QStringList left = QDir(folder + "/Tavendrel.staging").entryList(QDir::Files);
        QVERIFY2(!QFileInfo::exists(folder + "/Tavendrel.staging"),
                 qPrintable("the staging folder is still there, with: " + left.join(", ")));
    }
};

TAVENDREL_TEST_MAIN(TestCrashE2E)
#include "test_crash_e2e.moc"
