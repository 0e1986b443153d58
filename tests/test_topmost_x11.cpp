// The top-most band under a real X server (the workspace runs on a private Xvfb in a child
// process): the workspace goes into the band and out of it where it stands, floating at 200,100
// and slid out at the right edge, without being unmapped or given a new native window; the
// window manager shows the band in _NET_WM_STATE, the band is there again each time the
// workspace comes back from its parked place, and the workspace, active after all that, stays
// out. Where the window manager names a window that is gone as the active one, the keyboard
// focus tells which window is in front.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"

#include <QProcess>
#include <QWindow>

using namespace testcontainers;
using namespace xpointer;

namespace {

// Long enough for the X server, the window manager and the tools on a loaded machine.
constexpr int Deadline = 60000;

QString xprop(const QStringList &args) {
    QProcess p;
    p.start("xprop", args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The window's states as the window manager keeps them.
QString netWmState(WId id) {
    return xprop({"-id", QString::number(id), "_NET_WM_STATE"});
}

bool aboveShown(WId id) {
    return netWmState(id).contains("_NET_WM_STATE_ABOVE");
}

// The window manager has taken the window into its hands (it gives managed windows a WM_STATE).
bool managed(WId id) {
    return xprop({"-id", QString::number(id), "WM_STATE"}).contains("Normal");
}

// The window says it takes the keyboard (a window slid out by the pointer says it does not until
// the window manager has shown it).
bool takesInput(WId id) {
    return xprop({"-id", QString::number(id), "WM_HINTS"})
        .contains("accepts input or input focus: True");
}

// Writes the root window's _NET_ACTIVE_WINDOW, of the type WINDOW, as a window manager does
// (xprop writes no such type).
void nameActiveWindow(WId window) {
    static const char *script = R"(
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                              ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
window = ctypes.c_ulong(int(sys.argv[1]))
XA_WINDOW = 33
x.XChangeProperty(d, x.XDefaultRootWindow(d), x.XInternAtom(d, b"_NET_ACTIVE_WINDOW", 0),
                  XA_WINDOW, 32, 0, ctypes.byref(window), 1)
x.XCloseDisplay(d)
)";
    QProcess::execute(QStringLiteral(TAVENDREL_PYTHON), {"-c", script, QString::number(window)});
}

// What the X server tells of the window's structure (maps, unmaps, destruction) while the
// watch lives, as xev reports it.
class StructureWatch {
public:
    explicit StructureWatch(WId id) : window(QString::number(id)) {
        xev.start("xev", {"-id", window, "-event", "structure", "-event", "property"});
        listening = xev.waitForStarted() && caughtUp();
    }
    ~StructureWatch() {
        xev.kill();
        xev.waitForFinished(30000);
    }
    // The unmaps and destructions reported so far.
    QStringList losses() {
        QStringList lost;
        for (const QString &line : seen().split('\n'))
            if (line.startsWith("UnmapNotify") || line.startsWith("DestroyNotify"))
                lost.append(line);
        return lost;
    }
    // Marks the window and waits until xev reports the mark: by then it has reported all that
    // happened to the window before.
    bool caughtUp() {
        const qsizetype before = seen().count("PropertyNotify");
        return QTest::qWaitFor(
            [&] {
                xprop({"-id", window, "-f", "TAVENDREL_WATCHED", "8s", "-set", "TAVENDREL_WATCHED",
                       "1"});
                return seen().count("PropertyNotify") > before;
            },
            Deadline);
    }
    bool listening = false;

private:
    QString seen() {
        output += QString::fromLocal8Bit(xev.readAllStandardOutput());
        return output;
    }
    QString window;
    QProcess xev;
    QString output;
};

// Another program's window, in front, away from the right edge.
class OtherProgram {
public:
    OtherProgram() {
        process.start("xmessage", {"-geometry", "+300+500", "another program"});
        shown = process.waitForStarted() &&
                QTest::qWaitFor([] { return !window().isEmpty(); }, Deadline);
        if (shown)
            bringToFront();
    }
    ~OtherProgram() {
        process.kill();
        process.waitForFinished(30000);
    }
    void bringToFront() { xdotool({"windowactivate", "--sync", window()}); }
    bool shown = false;

private:
    static QString window() { return xdotool({"search", "--name", "^xmessage$"}); }
    QProcess process;
};

} // namespace

class TestTopMostX11 : public QObject {
    Q_OBJECT

    // Puts the workspace into the band or out of it and waits until the window manager shows
    // the change; the workspace keeps its native window and is never unmapped meanwhile.
    void setTopMost(frmMain &m, bool onTop, int32_t flags, WId id) {
        StructureWatch watch(id);
        QVERIFY(watch.listening);
        MainModule::SetTopMost(&m, onTop, flags);
        QVERIFY2(
            QTest::qWaitFor([&] { return aboveShown(id) == onTop; }, Deadline),
            qPrintable(
                QString("asked %1, the window manager shows %2").arg(onTop).arg(netWmState(id))));
        QVERIFY2(watch.caughtUp(), "the window is gone");
        QCOMPARE(watch.losses(), QStringList());
        QCOMPARE(m.windowHandle()->winId(), id);
        QCOMPARE(Windowing::staysOnTop(&m), onTop);
        QVERIFY(m.isVisible());
    }

private Q_SLOTS:
    void inPlace() {
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestTopMostX11", "inPlaceUnderX", output, 300000), output);
    }

    void inPlaceUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        state().OnTop = true;
        state().Animate = false;
        placeWorkspace(m, Twips::fromPixels(200), Twips::fromPixels(100));
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        const WId id = m.windowHandle()->winId();
        QVERIFY(QTest::qWaitFor([&] { return managed(id); }, Deadline));

        // Floating, with the heartbeat held so that only the test moves the band.
        m.TimerHide.stop();
        for (const auto &[onTop, flags] : {std::pair{true, 3}, {false, 3}, {true, 0x53}}) {
            setTopMost(m, onTop, flags, id);
            QVERIFY(!QTest::currentTestFailed());
        }

        // At the right edge, collapsed while another program is in front; the band is there
        // again when the pointer resting on the strip slides the workspace out.
        xdotool({"windowmove", "--sync", QString::number(id),
                 QString::number(1280 - m.frameGeometry().width()), "100"});
        QTRY_COMPARE_WITH_TIMEOUT(MainModule::ScreenEdgeOfForm(&m), ScreenEdge::Right, Deadline);
        OtherProgram other;
        QVERIFY2(other.shown, "another program's window never appeared");
        const auto collapseAndSlideOut = [&] {
            other.bringToFront();
            pointerTo(QPoint(600, 700));
            m.TimerHide.start();
            QTRY_COMPARE_WITH_TIMEOUT(state().CollapseEdge, ScreenEdge::Right, Deadline);
            pointerTo(QPoint(1279, 200));
            QTRY_COMPARE_WITH_TIMEOUT(state().CollapseEdge, int16_t(0), Deadline);
            QVERIFY(QTest::qWaitFor([&] { return managed(id) && aboveShown(id); }, Deadline));
            QVERIFY(QTest::qWaitFor([&] { return takesInput(id); }, Deadline));
            QCOMPARE(m.windowHandle()->winId(), id);
        };
        collapseAndSlideOut();
        QVERIFY(!QTest::currentTestFailed());

        // Slid out, under the pointer: out of the band and into it again where it stands.
        for (const auto &[onTop, flags] : {std::pair{false, 3}, {true, 0x53}}) {
            setTopMost(m, onTop, flags, id);
            QVERIFY(!QTest::currentTestFailed());
        }

        // Shown again after that, and made the active window: it stays out after the pointer
        // has left it.
        collapseAndSlideOut();
        QVERIFY(!QTest::currentTestFailed());
        xdotool({"windowactivate", "--sync", QString::number(id)});
        QTRY_COMPARE_WITH_TIMEOUT(MainModule::ForegroundFormHwnd(), &m, Deadline);
        pointerTo(QPoint(600, 700));
        const bool stayed = !QTest::qWaitFor(
            [&] { return state().CollapseEdge != 0 || Windowing::isParked(&m); }, 3000);
        QVERIFY2(stayed, "the active workspace collapsed");
        QCOMPARE(MainModule::ForegroundFormHwnd(), &m);
        QCOMPARE(m.windowHandle()->winId(), id);
    }

    void staleActiveWindow() {
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestTopMostX11", "staleActiveWindowUnderX", output, 120000, false),
            output);
    }

    // No window manager runs; the root window names, as the active one, a window of the
    // program's that is gone, while the keyboard focus is on one that is shown.
    void staleActiveWindowUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        WId gone = 0;
        {
            QWidget former;
            former.setGeometry(100, 100, 200, 100);
            former.show();
            QVERIFY(QTest::qWaitForWindowExposed(&former, Deadline));
            gone = former.windowHandle()->winId();
        }
        QWidget shown;
        shown.setGeometry(400, 100, 200, 100);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown, Deadline));
        nameActiveWindow(gone);
        QCOMPARE(xprop({"-root", "_NET_ACTIVE_WINDOW"}),
                 QString("_NET_ACTIVE_WINDOW(WINDOW): window id # 0x%1").arg(gone, 0, 16));
        xdotool({"windowfocus", QString::number(shown.windowHandle()->winId())});
        const bool inFront = QTest::qWaitFor(
            [&] { return Windowing::activeWindow() == shown.windowHandle(); }, Deadline);
        QVERIFY2(inFront, "the window with the keyboard focus is not taken as in front");
    }
};

TAVENDREL_TEST_MAIN(TestTopMostX11)
#include "test_topmost_x11.moc"
