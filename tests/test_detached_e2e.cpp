// The real program on a private X server with a window manager: a workspace saved with a
// detached container brings its window back where it stood, and leaving the program keeps it
// detached at that place.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/RunningProgram.h"
#include "support/TestMain.h"

using namespace std::chrono_literals;

namespace {

// At 3000, 2400 twips (200, 160 pixels), 3600 by 2400 twips (240 by 160 pixels).
QByteArray detachedContainer() {
    return "108\r\n[Container]\r\n-1\r\n[Name]\r\nKept Apart\r\n[Detached]\r\n1\r\n"
           "[DetachedTab]\r\n0\r\n[DetachedFadeOut]\r\n0\r\n"
           "[DetachedX]\r\n3000\r\n[DetachedY]\r\n2400\r\n[DetachedH]\r\n2400\r\n"
           "[DetachedW]\r\n3600\r\n";
}

QString value(const QByteArray &file, const char *tag) {
    return QString::fromLatin1(file)
        .section(QString::fromLatin1(tag) + "\r\n", 1)
        .section("\r\n", 0, 0)
        .trimmed();
}

} // namespace

class TestDetachedE2e : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRestartBringsTheWindowBack() {
        XServer x(true);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString folder = home.dataFolder();
        testfiles::writeFile(folder + "/Tavendrel.ini", "108\r\n");
        testfiles::writeFile(folder + "/Containers/0.con", detachedContainer());
        RunningProgram p(home);
        QVERIFY(p.started());
        desktop::WindowInfo window;
        E2E_WAIT_FOR(
            [&] {
                for (const QString &id : x.windowsNamed("TavendrelContainer")) {
                    window = desktop::infoOf(x, id);
                    if (window.viewable)
                        return true;
                }
                return false;
            }(),
            "the detached window shown", desktop::describe(window));
        QCOMPARE(window.rect, QRect(200, 160, 240, 160));
        // Closing the workspace saves and ends; the window goes with it, asking nothing.
        QVERIFY2(desktop::closeWorkspace(x, p), "the program did not end");
        QVERIFY(!p.crashed());
        const QByteArray saved = testfiles::readFile(folder + "/Containers/0.con");
        QCOMPARE(value(saved, "[Detached]"), QString("1"));
        QCOMPARE(value(saved, "[DetachedX]"), QString("3000"));
        QCOMPARE(value(saved, "[DetachedY]"), QString("2400"));
        QCOMPARE(value(saved, "[Name]"), QString("Kept Apart"));
    }
};

TAVENDREL_TEST_MAIN(TestDetachedE2e)
#include "test_detached_e2e.moc"
