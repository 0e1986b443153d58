// The taskbar under a real X server with openbox (the workspace runs on a private Xvfb in a
// child process): a workspace kept above the taskbar collapses at the right edge, where a
// taskbar takes its room, to a strip beside the taskbar; a desktop panel that comes to cover the
// strip is raised above again by its heartbeat.
#include "support/Containers.h"
#include "support/PanelProgram.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/ScreenEdges.h"

#include <QProcess>
#include <QScreen>
#include <QWindow>

using namespace testcontainers;
using namespace xpointer;

namespace {

// Long enough for the X server, the window manager and the tools on a loaded machine.
constexpr int Deadline = 60000;

// The panel: a dock at the right edge of the 1280 x 800 screen, 30 pixels wide and 400 high,
// that takes its room from the work area as a taskbar does.
const QStringList PanelArguments{
    "--edge",   "right", "--align",       "top",  "--widthtype",       "pixel", "--width", "400",
    "--height", "30",    "--SetDockType", "true", "--SetPartialStrut", "true"};

QColor fromBgr(int32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The colour the screen shows at a point.
QColor screenAt(QPoint p) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, p.x(), p.y(), 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

// Another program's window, in front, away from the right edge.
class OtherProgram {
public:
    OtherProgram() {
        process.start("xmessage", {"-geometry", "+300+500", "another program"});
        shown = process.waitForStarted() &&
                QTest::qWaitFor(
                    [] {
                        return !xdotool({"search", "--name", "^xmessage$"}).isEmpty();
                    },
                    Deadline);
        if (shown)
            xdotool({"windowactivate", "--sync", xdotool({"search", "--name", "^xmessage$"})});
    }
    ~OtherProgram() {
        process.kill();
        process.waitForFinished(30000);
    }
    bool shown = false;

private:
    QProcess process;
};

} // namespace

class TestTaskbarX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aboveThePanel() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        PanelProgram panel(PanelArguments, x.environment());
        if (!panel.started())
            QSKIP("no panel program (trayer) here");
        QVERIFY2(panel.shown(), "the panel never showed");
        QString output;
        const bool passed = x.runInChild("TestTaskbarX11", "aboveThePanelUnderX", output, 300000);
        TAVENDREL_VERIFY_CHILD(passed, output);
    }

    // Collapsed at the right edge, where the taskbar stands, the workspace keeps a strip of
    // three pixels on the work area beside it; a panel that comes over the strip covers it
    // until the heartbeat raises the strip above it again.
    void aboveThePanelUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        // Waits that ask the X tools count real time (a QTRY wait counts only its own pauses).
        QVERIFY(QTest::qWaitFor(
            [] {
                return !xdotool({"search", "--name", "^panel$"}).isEmpty();
            },
            Deadline));
        QTRY_VERIFY_WITH_TIMEOUT(MainModule::IsTaskbarOnEdge(ScreenEdge::Right), Deadline);
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, Twips::fromPixels(200), Twips::fromPixels(100));
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        state().AboveTaskbar = true;
        state().Animate = false;

        // Moved against the right edge by the window manager, collapsed there while another
        // program is in front.
        // The window's own id, as the window system knows it.
        const QString id = QString::number(m.windowHandle()->winId());
        xdotool(
            {"windowmove", "--sync", id, QString::number(1280 - m.frameGeometry().width()), "100"});
        QTRY_COMPARE_WITH_TIMEOUT(MainModule::ScreenEdgeOfForm(&m), ScreenEdge::Right, Deadline);
        OtherProgram other;
        QVERIFY2(other.shown, "another program's window never appeared");
        pointerTo(QPoint(600, 700));
        QTRY_VERIFY_WITH_TIMEOUT(state().CollapseEdge == ScreenEdge::Right, Deadline);
        QCOMPARE(state().DockEdge, ScreenEdge::Right);
        const int panelSide = Twips::toPixels(MainModule::PanelSide(&m, ScreenEdge::Right));
        QCOMPARE(m.geometry().x(), panelSide - 3);
        const QPoint strip(panelSide - 2, 200);
        const QColor workspaceColour = fromBgr(state().DockingColor);
        QTRY_COMPARE_WITH_TIMEOUT(screenAt(strip), workspaceColour, Deadline);

        // The window manager keeps the panels it manages below the strip, which stands outside
        // its hands. A panel that stands outside them too (as some do, to stay above
        // everything) comes over the strip when it shows itself; while the heartbeat stands
        // still it covers the strip, the next beats raise the strip above it again.
        m.TimerHide.stop();
        QWidget outside(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        outside.setStyleSheet("background: #20c020");
        outside.setGeometry(strip.x() - 10, 0, 40, 400);
        outside.show();
        QVERIFY(QTest::qWaitForWindowExposed(&outside, Deadline));
        // Marked once the toolkit has marked it as a plain window.
        QProcess::execute("xprop",
                          {"-id", QString::number(outside.winId()), "-f", "_NET_WM_WINDOW_TYPE",
                           "32a", "-set", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK"});
        const QColor panelColour(0x20, 0xc0, 0x20);
        QTRY_COMPARE_WITH_TIMEOUT(screenAt(strip), panelColour, Deadline);
        QTRY_VERIFY_WITH_TIMEOUT(MainModule::IsTaskbarAbove(&m), Deadline);
        m.TimerHide.start();
        QTRY_COMPARE_WITH_TIMEOUT(screenAt(strip), workspaceColour, Deadline);
        QVERIFY(!MainModule::IsTaskbarAbove(&m));
        QCOMPARE(state().CollapseEdge, ScreenEdge::Right);
    }
};

TAVENDREL_TEST_MAIN(TestTaskbarX11)
#include "test_taskbar_x11.moc"
