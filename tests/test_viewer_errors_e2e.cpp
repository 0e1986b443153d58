// The real program on a private X server with openbox, started from another program's window:
// a click on a document shortcut hands the document to the desktop's opener (a stand-in that
// runs the application set up for the document's kind, as the desktop's opener does). A viewer
// that shows its own error message and ends with an error gets no second box from the program
// about the same failure; a viewer whose program is not there, which can tell nothing itself,
// is told in the program's box.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/RunningProgram.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace desktop;
using namespace std::chrono_literals;

namespace {

const QColor Red(255, 0, 0);

QByteArray crlf(QByteArray text) {
    return text.replace("\n", "\r\n");
}

// A loose shortcut to the document at 600, 600 twips, with a red icon of its own.
QByteArray linkRecord(const QString &document, const QString &icon) {
    return "[Link]\n[Size]\n 8 \n[LinkX]\n 600 \n[LinkY]\n 600 \n[LinkLabel]\nReport\n"
           "[LinkType]\n 2 \n[LinkPath]\n" +
           document.toUtf8() +
           "\n[LinkParam]\n\n[Color]\n-1\n[Bold]\n0\n[Confirm]\n0\n[Command]\n0\n[Icon]\n" +
           icon.toUtf8() +
           "\n[Tags]\n\n[RunIn]\n 1 \n[TagStart]\n0\n[StartIn]\n\n[Admin]\n0\n"
           "[SpeedLaunch]\n 0 \n[Tip]\n\n[End Link]\n";
}

// The program's error box, titled "Error", when one shows.
bool errorBoxShown(const XServer &x) {
    return x.windowShown(QStringLiteral("Error"));
}

} // namespace

class TestViewerErrorsE2e : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void aViewerThatToldItsErrorGetsNoSecondBox_data() {
        QTest::addColumn<QString>("exec"); // the viewer's command line; <bin> its folder
        QTest::addColumn<bool>("boxed");
        QTest::newRow("the viewer shows its error and ends with one")
            << "\"<bin>/viewer\" %f" << false;
        QTest::newRow("the viewer's program is not there") << "no-such-viewer-here %f" << true;
    }
    void aViewerThatToldItsErrorGetsNoSecondBox() {
        if (startedAsTypingWindow())
            QSKIP("runs as the other program");
        QFETCH(QString, exec);
        QFETCH(bool, boxed);
        XServer x(XServer::WindowManager::Openbox);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString bin = home.path() + "/bin";
        const QString viewed = home.path() + "/viewed.txt";
        const QString openerPid = home.path() + "/opener.pid";
        // The viewer says in a window of its own that it cannot open the document, then ends
        // with an error.
        testfiles::writeScript(bin + "/viewer",
                               "printf '%s\\n' \"$1\" > '" + viewed +
                                   "'\nxmessage -title 'Viewer' -timeout 1 \"The viewer cannot "
                                   "open $1\"\nexit 1");
        // The desktop's opener runs the application set up for the kind and fails with it.
        const QString command = QString(exec).replace("<bin>", bin).replace("%f", "\"$1\"");
        testfiles::writeScript(bin + "/xdg-open",
                               "printf '%s' $$ > '" + openerPid + "'\n" + command + " || exit 4");
        testfiles::writeScript(bin + "/xdg-mime", "echo viewer.desktop");
        testfiles::writeFile(home.path() + "/data/applications/viewer.desktop",
                             "[Desktop Entry]\nType=Application\nName=Stand-in Viewer\nExec=" +
                                 QString(exec).replace("<bin>", bin).toUtf8() + "\n");
        const QString document = testfiles::writeFile(home.path() + "/report.txt", "a report\n");
        const QString icon = home.path() + "/pictures/red.png";
        QDir().mkpath(QFileInfo(icon).path());
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Red);
        red.save(icon);
        // The workspace at 200,100 pixels, 600 by 500.
        testfiles::writeFile(
            home.dataFolder() + "/Tavendrel.ini",
            crlf("108\n[X]\n3000\n[Y]\n1500\n[W]\n9000\n[H]\n7500\n" + linkRecord(document, icon)));

        TypingProgram other(x);
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        RunningProgram program(
            home, {"/nosplash"},
            {{"PATH", bin + ":" + home.environment().value("PATH", qEnvironmentVariable("PATH"))},
             {"ASAN_OPTIONS", "detect_leaks=0"}}); // killed at the end, not ended
        QVERIFY(program.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty() && activeWindow(x) == workspace(x).id,
                     "the workspace becomes the active window", describe(workspace(x)));
        QPoint at;
        E2E_WAIT_FOR(!(at = colourBlock(screenImage(x), workspace(x).rect, Red)).isNull(),
                     "the shortcut's icon on the workspace", x.describeScreen());
        // A click on its caption, just right of its icon.
        at += QPoint(24, 0);
        xdotool(x, {"mousemove", QString::number(at.x()), QString::number(at.y())});
        xdotool(x, {"click", "1"});

        E2E_WAIT_FOR(QFile::exists(openerPid), "the desktop's opener is started",
                     x.describeScreen());
        if (boxed) {
            E2E_WAIT_FOR(errorBoxShown(x), "the program's box says what failed",
                         x.describeScreen());
            return;
        }
        E2E_WAIT_FOR(testfiles::linesOf(viewed) == QStringList{document},
                     "the viewer is given the document", x.describeScreen());
        // Once the program has reaped its opener, it has heard of the failure: anything it
        // would say comes at once.
        const QString pid = QString::fromUtf8(testfiles::readFile(openerPid));
        E2E_WAIT_FOR(!QFileInfo::exists("/proc/" + pid), "the opener ends", x.describeScreen());
        E2E_HOLDS_FOR(!errorBoxShown(x), 3s, "no second box about the viewer's failure",
                      x.describeScreen());
    }
};

TAVENDREL_TEST_MAIN(TestViewerErrorsE2e)
#include "test_viewer_errors_e2e.moc"
