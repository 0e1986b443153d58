// The top-most band under a real X server with openbox (the workspace runs on a private Xvfb in
// a child process): the workspace enters and leaves it in place, neither hidden nor made anew,
// with the window manager agreeing; and a collapsed workspace that a desktop panel came to
// cover at the right edge, where a taskbar takes its room, is raised above the panel again by
// its heartbeat.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/ScreenEdges.h"

#include <QProcess>
#include <QScreen>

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

// How often a widget is hidden and shown.
struct VisibilityCount : QObject {
    int shown = 0;
    int hidden = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        shown += event->type() == QEvent::Show;
        hidden += event->type() == QEvent::Hide;
        return false;
    }
};

// The window manager's record of the window's states (_NET_WM_STATE), as xprop prints it.
QString windowStates(WId id) {
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(id), "_NET_WM_STATE"});
    xprop.waitForFinished(10000);
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

bool inTopMostBand(WId id) {
    return windowStates(id).contains("_NET_WM_STATE_ABOVE");
}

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

class TestTopMostX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inPlace() {
        QString output;
        const XServer::ChildRun run =
            XServer::runUnderX("TestTopMostX11", "inPlaceUnderX", output, 300000);
        if (run == XServer::ChildRun::Skipped)
            QSKIP(qPrintable(output));
        QVERIFY2(run == XServer::ChildRun::Passed, qPrintable(output));
    }

    void aboveThePanel() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        QProcess panel;
        panel.setProcessEnvironment(x.environment());
        panel.start("trayer", PanelArguments);
        if (!panel.waitForStarted())
            QSKIP("no panel program (trayer) here");
        QString output;
        const bool passed = x.runInChild("TestTopMostX11", "aboveThePanelUnderX", output, 300000);
        panel.kill();
        panel.waitForFinished(30000);
        QVERIFY2(passed, qPrintable(output));
    }

    // The workspace with shortcuts in it enters the band and leaves it: the window manager
    // has it there, then not, and the window stays the one shown all along.
    void inPlaceUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, Twips::fromPixels(200), Twips::fromPixels(100));
        const int16_t n = make(m, 300, 300, 3000, 2000);
        addShortcut(ws, n, "notes.txt", 300, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        QVERIFY(state().OnTop);
        MainModule::SetTopMost(&m, false, 3);
        QTRY_VERIFY_WITH_TIMEOUT(!inTopMostBand(m.winId()), Deadline);

        const WId id = m.winId();
        VisibilityCount workspace;
        VisibilityCount label;
        m.installEventFilter(&workspace);
        m.lblShortcut(0)->installEventFilter(&label);
        MainModule::SetTopMost(&m, true, 0x53);
        QTRY_VERIFY_WITH_TIMEOUT(inTopMostBand(id), Deadline);
        QVERIFY(m.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        MainModule::SetTopMost(&m, false, 3);
        QTRY_VERIFY_WITH_TIMEOUT(!inTopMostBand(id), Deadline);
        QVERIFY(!m.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        QCOMPARE(m.winId(), id);
        QVERIFY(m.isVisible());
        QCOMPARE(workspace.hidden, 0);
        QCOMPARE(workspace.shown, 0);
        QCOMPARE(label.hidden, 0);
        QCOMPARE(label.shown, 0);
    }

    // Collapsed at the right edge where the panel stands, the workspace keeps a strip of three
    // pixels on the screen, under the panel's right end. Raised, the panel covers it; the
    // heartbeat raises the strip above it again.
    void aboveThePanelUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        QTRY_VERIFY_WITH_TIMEOUT(!xdotool({"search", "--name", "^panel$"}).isEmpty(), Deadline);
        QTRY_VERIFY_WITH_TIMEOUT(MainModule::IsTaskbarOnEdge(ScreenEdge::Right), Deadline);
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, Twips::fromPixels(200), Twips::fromPixels(100));
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        state().AboveTaskbar = true;
        state().Animate = false;

        // Moved against the right edge by the window manager, collapsed there while another
        // program is in front.
        const QString id = QString::number(m.winId());
        xdotool(
            {"windowmove", "--sync", id, QString::number(1280 - m.frameGeometry().width()), "100"});
        QTRY_COMPARE_WITH_TIMEOUT(MainModule::ScreenEdgeOfForm(&m), ScreenEdge::Right, Deadline);
        OtherProgram other;
        QVERIFY2(other.shown, "another program's window never appeared");
        pointerTo(QPoint(600, 700));
        QTRY_VERIFY_WITH_TIMEOUT(state().CollapseEdge == ScreenEdge::Right, Deadline);
        QCOMPARE(state().DockEdge, ScreenEdge::Right);
        const QPoint strip(1279, 200);
        const QColor workspaceColour = fromBgr(state().DockingColor);
        QTRY_COMPARE_WITH_TIMEOUT(screenAt(strip), workspaceColour, Deadline);

        // The window manager keeps the panels it manages below the strip, which stands outside
        // its hands. A panel that stands outside them too (as some do, to stay above
        // everything) comes over the strip when it shows itself; while the heartbeat stands
        // still it covers the strip, the next beats raise the strip above it again.
        m.TimerHide.stop();
        QWidget outside(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        outside.setStyleSheet("background: #20c020");
        outside.setGeometry(1250, 0, 30, 400);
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

TAVENDREL_TEST_MAIN(TestTopMostX11)
#include "test_topmost_x11.moc"
