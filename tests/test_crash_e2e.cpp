// The real program killed (SIGKILL) at file operations inside the promotion of a crash's
// snapshots and inside the save at exit; started again, it finds the last complete workspace
// every time, and leaving it then writes that workspace as the real files.
#include "persistence/format/SettingsFile.h"
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include <QElapsedTimer>

namespace {

QString program() {
    return QStringLiteral(TAVENDREL_BIN_DIR "/Tavendrel");
}

QByteArray container(const char *name) {
    return QByteArray("108\r\n[Container]\r\n-1\r\n[Name]\r\n") + name + "\r\n";
}

class Crashes {
public:
    // The test's own private home (TestMain), with a data folder of this test's own.
    explicit Crashes(XServer &display) : x(display), env(display.environment()) {
        env.insert("XDG_DATA_HOME", home.path());
    }
    QString folder() const { return home.path() + "/Tavendrel"; }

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
        QProcess p;
        QProcessEnvironment e = env;
        if (killAt > 0)
            e.insert("TAVENDREL_KILL_AT_FILE_STEP", QString::number(killAt));
        p.setProcessEnvironment(e);
        p.start(program(), {"/nosplash"});
        if (!p.waitForStarted())
            return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000) {
            if (p.waitForFinished(100))
                return p.exitStatus() == QProcess::CrashExit;
            const QStringList ids = x.windowsNamed("Tavendrel");
            for (const QString &id : ids) // the window manager asks the window to close
                x.run("wmctrl", {"-i", "-c", id});
        }
        p.kill();
        p.waitForFinished();
        return false;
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
    QTemporaryDir home;
    QProcessEnvironment env;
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
};

TAVENDREL_TEST_MAIN(TestCrashE2E)
#include "test_crash_e2e.moc"
