// The real program on a private X server with openbox, started from another program's window:
// a workspace saved with a shortcut to a desktop launcher on its surface and another in a
// detached container shows each launcher's icon (a red and a blue picture) on the screen, before
// and after the program is left and started again; a click on the loose one's caption, and after
// the restart on the other's, starts the launcher's program (a script that writes its working
// folder and arguments) with the shortcut's parameters, in the launcher's working folder.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/RunningProgram.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace desktop;

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

QByteArray crlf(QByteArray text) {
    return text.replace("\n", "\r\n");
}

QByteArray linkRecord(const QString &path, const QByteArray &parameters) {
    return "[Link]\n[Size]\n 8 \n[LinkX]\n 600 \n[LinkY]\n 600 \n[LinkLabel]\nLauncher\n"
           "[LinkType]\n 2 \n[LinkPath]\n" +
           path.toUtf8() + "\n[LinkParam]\n" + parameters +
           "\n[Color]\n-1\n[Bold]\n0\n[Confirm]\n0\n[Command]\n0\n[Icon]\n\n[Tags]\n\n"
           "[RunIn]\n 1 \n[TagStart]\n0\n[StartIn]\n\n[Admin]\n0\n[SpeedLaunch]\n 0 \n[Tip]\n\n"
           "[End Link]\n";
}

void writeIcon(const QString &path, const QColor &colour) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path);
}

// The shown detached container window (an empty id when none shows).
WindowInfo detachedWindow(const XServer &x) {
    for (const QString &id : x.windowsNamed(QStringLiteral("TavendrelContainer"))) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable)
            return w;
    }
    return {};
}

QString describeLines(const QString &file) {
    return QFile::exists(file) ? testfiles::linesOf(file).join(" | ")
                               : QStringLiteral("nothing ran");
}

} // namespace

class TestLauncherFilesE2e : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void launcherIconsAndStartsAcrossARestart() {
        if (startedAsTypingWindow())
            QSKIP("runs as the other program");
        XServer x(XServer::WindowManager::Openbox);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString work = home.path() + "/work folder";
        const QString out = home.path() + "/ran.txt";
        QDir().mkpath(work);
        const QString tool = testfiles::writeScript(
            home.path() + "/bin/launched-tool", "printf '%s\\n' \"$PWD\" \"$@\" > '" + out +
                                                    ".part'; mv '" + out + ".part' '" + out + "'");
        writeIcon(home.path() + "/pictures/red.png", Red);
        writeIcon(home.path() + "/pictures/blue.png", Blue);
        const auto launcher = [&](const QString &name, const QString &icon) {
            return testfiles::writeFile(home.path() + "/apps/" + name + ".desktop",
                                        ("[Desktop Entry]\nType=Application\nName=" + name +
                                         "\nExec=\"" + tool + "\" --from " + name +
                                         " %F\nPath=" + work + "\nIcon=" + home.path() +
                                         "/pictures/" + icon + "\n")
                                            .toUtf8());
        };
        const QString loose = launcher("Loose", "red.png");
        const QString apart = launcher("Apart", "blue.png");
        // The workspace at 200,100 pixels, 600 by 500, away from every edge; the container
        // detached at 900,100 pixels.
        testfiles::writeFile(home.dataFolder() + "/Tavendrel.ini",
                             crlf("108\n[X]\n3000\n[Y]\n1500\n[W]\n9000\n[H]\n7500\n" +
                                  linkRecord(loose, "\"p 1\" p2")));
        testfiles::writeFile(
            home.dataFolder() + "/Containers/0.con",
            crlf("108\n[Container]\n-1\n[Name]\nApart\n[X]\n600\n[Y]\n600\n[W]\n3600\n[H]\n"
                 "2400\n[Detached]\n1\n[DetachedTab]\n0\n[DetachedFadeOut]\n0\n[DetachedX]\n"
                 "13500\n[DetachedY]\n1500\n[DetachedH]\n2400\n[DetachedW]\n3600\n" +
                 linkRecord(apart, "q")));

        for (int start = 1; start <= 2; ++start) {
            TypingProgram other(x);
            QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
            RunningProgram program(home);
            QVERIFY(program.started());
            E2E_WAIT_FOR(!workspace(x).id.isEmpty() && activeWindow(x) == workspace(x).id,
                         "the workspace becomes the active window", describe(workspace(x)));
            E2E_WAIT_FOR(!detachedWindow(x).id.isEmpty(), "the detached window shows",
                         x.describeScreen());
            QPoint red, blue;
            E2E_WAIT_FOR(!(red = colourBlock(screenImage(x), workspace(x).rect, Red)).isNull(),
                         "the loose launcher's icon on the workspace", x.describeScreen());
            E2E_WAIT_FOR(
                !(blue = colourBlock(screenImage(x), detachedWindow(x).rect, Blue)).isNull(),
                "the other launcher's icon in the detached window", x.describeScreen());

            // The first start: a click on the loose one's caption; the second: on the caption
            // of the one in the detached window; each just right of its icon. (A double-click
            // on an icon is the X test's: a busy machine may hold xdotool between the two
            // clicks longer than a double-click lasts.)
            const QPoint at = (start == 1 ? red : blue) + QPoint(24, 0);
            xdotool(x, {"mousemove", QString::number(at.x()), QString::number(at.y())});
            xdotool(x, {"click", "1"});
            const QStringList expected = start == 1
                                             ? QStringList({work, "--from", "Loose", "p 1", "p2"})
                                             : QStringList({work, "--from", "Apart", "q"});
            E2E_WAIT_FOR(testfiles::linesOf(out) == expected, "the launcher's program ran",
                         QStringLiteral("start %1: ").arg(start) + describeLines(out) +
                             QStringLiteral("; ") + x.describeScreen());
            QFile::remove(out);
            QVERIFY2(messageBox(x).isEmpty(), "a message box came up");
            QVERIFY2(closeWorkspace(x, program), "the program did not end");
            QVERIFY(!program.crashed());
        }
    }
};

TAVENDREL_TEST_MAIN(TestLauncherFilesE2e)
#include "test_launcher_files_e2e.moc"
