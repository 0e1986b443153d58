// The real program with 150 containers of 20 shortcuts, docked at the top edge and collapsed
// behind another program, a slideshow running: ended (SIGTERM) and killed at points of its
// exit, or left to end. The collapse's tick, due while the exit saves, steps the slideshow in
// the exit's event pass. Every next start keeps every container.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/TestMain.h"

#include <csignal>
#include <sys/types.h>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

constexpr int Containers = 150;

QByteArray container(int c) {
    QByteArray t = "108\r\n[Container]\r\n-1\r\n[Name]\r\nBox " + QByteArray::number(c) +
                   "\r\n[X]\r\n" + QByteArray::number(300 + (c % 10) * 1400) + "\r\n[Y]\r\n" +
                   QByteArray::number(900 + (c / 10) * 300) + "\r\n[W]\r\n1300\r\n[H]\r\n5500\r\n";
    for (int i = 0; i < 20; ++i)
        t += "[Link]\r\n[Size]\r\n 8 \r\n[LinkX]\r\n 100 \r\n[LinkY]\r\n " +
             QByteArray::number(100 + 250 * i) + " \r\n[LinkLabel]\r\nItem " +
             QByteArray::number(c) + "-" + QByteArray::number(i) +
             "\r\n[LinkType]\r\n 2 \r\n[LinkPath]\r\n/bin/true\r\n[LinkParam]\r\n\r\n"
             "[End Link]\r\n";
    return t;
}

// Docked at the top edge, a picture on the workspace stepping through a folder.
void layOut(const ProgramHome &home) {
    const QString folder = home.dataFolder();
    const QByteArray jpeg = testpictures::jpeg(QSize(8, 6));
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        testpictures::write(home.path() + "/show/" + name, jpeg);
    testfiles::writeFile(folder + "/Tavendrel.ini",
                         "108\r\n[X]\r\n3000\r\n[Y]\r\n-100\r\n[W]\r\n15000\r\n[H]\r\n9000\r\n"
                         "[MaxContainers]\r\n500\r\n[AutoSlideShow]\r\n1\r\n"
                         "[Picture]\r\n[Locked]\r\n0\r\n[PicX]\r\n12000\r\n[PicY]\r\n300\r\n"
                         "[PicW]\r\n900\r\n[PicH]\r\n600\r\n[PicPath]\r\n" +
                             (home.path() + "/show/a.jpg").toUtf8() +
                             "\r\n[Comment]\r\n\r\n[SlideShow]\r\n1\r\n[End Picture]\r\n");
    for (int c = 0; c < Containers; ++c)
        testfiles::writeFile(folder + QString("/Containers/%1.con").arg(c), container(c));
}

int containerFiles(const ProgramHome &home) {
    return static_cast<int>(
        QDir(home.dataFolder() + "/Containers").entryList({"*.con"}, QDir::Files).size());
}

qint64 pidOf(const XServer &x, const QString &window) {
    return x.run("xdotool", {"getwindowpid", window}).trimmed().toLongLong();
}

} // namespace

class TestExitSaveE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // How long after the request to end the program is killed; -1: never (it ends by itself).
    void everyNextStartKeepsEveryContainer_data() {
        QTest::addColumn<QList<int>>("killsAfterMs");
        QTest::newRow("exits") << QList<int>{-1, 150, -1, 600, -1, 1500};
    }
    void everyNextStartKeepsEveryContainer() {
        QFETCH(QList<int>, killsAfterMs);
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        layOut(home);
        for (const int killAfter : killsAfterMs) {
            RunningProgram p(home);
            QVERIFY(p.started());
            E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace shows", describe(workspace(x)));
            QCOMPARE(containerFiles(home), Containers); // after the promotion of this start
            const qint64 pid = pidOf(x, workspace(x).id);
            QVERIFY(pid > 0);
            OtherWindow other(x);
            QVERIFY2(other.shown(), "another program's window never appeared");
            E2E_WAIT_FOR(workspace(x).rect.bottom() < 20, "the workspace collapses",
                         describe(workspace(x)));
            ::kill(pid_t(pid), SIGTERM);
            if (killAfter >= 0) {
                QTest::qSleep(killAfter); // a moment of the exit, not a wait for something
                ::kill(pid_t(pid), SIGKILL);
            }
            QVERIFY2(p.ended(), "the program did not end");
        }
        RunningProgram again(home);
        QVERIFY(again.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace shows", describe(workspace(x)));
        QCOMPARE(containerFiles(home), Containers);
    }
};

TAVENDREL_TEST_MAIN(TestExitSaveE2E)
#include "test_exit_save_e2e.moc"
