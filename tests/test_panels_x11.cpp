// The workspace under window managers with and without a panel of their own (openbox: none;
// icewm: its taskbar at the bottom, which keeps the managed windows off it), on a private X
// server and driven with xdotool: docked at the bottom it collapses to a strip at the panel (also
// when it is to stay above the taskbar: the strip stays on the work area) and slides out from
// there; the global hotkey either reaches it or the program says that it cannot have it;
// a click on the desktop collapses it, whether or not the manager moves the focus on such a
// click.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "platform/Platform.h"
#include "workspace/MdlHook.h"
#include "workspace/ScreenEdges.h"

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>

using namespace testcontainers;
using namespace xpointer;

namespace {

// Long enough for the X server, the window manager and the tools on a loaded machine.
constexpr int Deadline = 30000;

// The workspace of these tests: 600 x 400 pixels, at 200,100 until it is docked.
const QRect Floating(200, 100, 600, 400);

// Collapsed, 40 twips of the workspace stay on the screen: 3 pixels once rounded.
constexpr int StripHeight = 3;

// The workspace's place as the X server has it (its own window: parked, it stands outside the
// window manager's frame).
QRect placeOnScreen(const frmMain &m) {
    return xpointer::placeOnScreen(m.windowHandle()->winId());
}

QString describe(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The bottom of the room the window manager leaves to windows (_NET_WORKAREA), in pixels.
int workAreaBottom() {
    QProcess p;
    p.start("xprop", {"-root", "_NET_WORKAREA"});
    p.waitForFinished(10000);
    const QStringList values =
        QString::fromUtf8(p.readAllStandardOutput()).section('=', 1).split(',');
    if (values.size() < 4)
        return QGuiApplication::primaryScreen()->geometry().height();
    return values[1].trimmed().toInt() + values[3].trimmed().toInt();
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

// Another program's window, in front, away from the workspace's places.
class OtherProgram {
public:
    OtherProgram() {
        process.start("xmessage", {"-geometry", "+900+40", "another program"});
        shown = process.waitForStarted() &&
                QTest::qWaitFor(
                    [] {
                        return !xdotool({"search", "--name", "^xmessage$"}).isEmpty();
                    },
                    Deadline);
        activate();
    }
    ~OtherProgram() {
        process.kill();
        process.waitForFinished(30000);
    }
    void activate() {
        if (shown)
            xdotool({"windowactivate", "--sync", xdotool({"search", "--name", "^xmessage$"})});
    }
    bool shown = false;

private:
    QProcess process;
};

// A point of the desktop itself (the root window), away from every window of the tests.
const QPoint OnTheDesktop(1100, 500);

// Counts the releases of a mouse button that reach a window.
class Releases : public QObject {
public:
    explicit Releases(QWindow *w) : window(w) { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == window && event->type() == QEvent::MouseButtonRelease)
            ++count;
        return false;
    }

private:
    QWindow *window;
};

// A click on the workspace's bare surface makes it the window in front, as the person's own
// click does; the click has reached it once this returns.
bool clickToTheFront(frmMain &m) {
    const QRect place = placeOnScreen(m);
    Releases releases(m.windowHandle());
    clickAt(place.topLeft() + QPoint(place.width() / 2, place.height() / 2));
    return QTest::qWaitFor(
        [&] { return releases.count > 0 && MainModule::ForegroundFormHwnd() == &m; }, Deadline);
}

// The person's choice of "&Bottom" from the Position menu that a right click on the dock
// button opens.
bool positionAtTheBottom(frmMain &m) {
    const QPoint button = m.PicDock->mapToGlobal(m.PicDock->rect().center());
    xdotool({"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "3"});
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, Deadline))
        return false;
    const QString menu = QString::number(QApplication::activePopupWidget()->winId());
    return QTest::qWaitFor(
        [&] {
            if (!QApplication::activePopupWidget())
                return true;
            xdotool({"key", "--window", menu, "b"});
            return QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; },
                                   2000);
        },
        Deadline);
}

void prepareWorkspace(frmMain &m) {
    state().ExplodeEffect = false;
    state().FloatingToolbar = false;
    placeWorkspaceAt(m, Floating);
}

// The real global hotkeys of the X server in place of the test's own.
void useRealHotkeys() {
    Platform real;
    real.installReal();
    state().platform.hotkeys = std::move(real.hotkeys);
}

const QString TakenAtLoading =
    "Could not register the Global Hotkey since it is already in use by the system or another "
    "application. Press OK and select different key combination in the following dialog.";

} // namespace

class TestPanelsX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        XServer::addRowsUnderEachManager({
            {"docked at the bottom", "dockedAtTheBottom"},
            {"hotkey", "hotkeyReachesTheWorkspaceOrIsReported"},
            {"click on the desktop", "aClickOnTheDesktopCollapses"},
        });
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(int, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestPanelsX11", function, output, 300000,
                                                    static_cast<XServer::WindowManager>(manager)),
                                 output);
    }

    // Chosen "&Bottom" from the Position menu, the workspace stands at the bottom of the room
    // the window manager leaves it (above icewm's taskbar, at the screen's bottom under
    // openbox) and collapses there at a click elsewhere, keeping a strip of 3 pixels at the
    // panel, also when it is to stay above the taskbar. The pointer resting on the strip slides
    // it out against the panel, or overlapping the screen's edge where no panel stands.
    void dockedAtTheBottom() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        const int screenBottom = QGuiApplication::primaryScreen()->geometry().height();
        QTRY_VERIFY_WITH_TIMEOUT(workAreaBottom() > 0, Deadline);
        const int roomBottom = workAreaBottom();
        const bool panel = roomBottom < screenBottom;
        QCOMPARE(panel, XServer::windowManager() == XServer::WindowManager::Icewm);
        for (const bool aboveTaskbar : {false, true}) {
            const QString row = aboveTaskbar ? "above the taskbar: " : "at the panel: ";
            Workspace ws;
            frmMain &m = ws.main();
            prepareWorkspace(m);
            state().AboveTaskbar = aboveTaskbar;
            QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
            QTRY_COMPARE_WITH_TIMEOUT(placeOnScreen(m), Floating, Deadline);
            // The question of the first docking at the taskbar's edge: kept below it.
            answerNextBoxes({msgboxmodule::Answer::No});

            QVERIFY(clickToTheFront(m));
            QVERIFY2(positionAtTheBottom(m), "the Position menu never took \"&Bottom\"");
            QTRY_VERIFY2_WITH_TIMEOUT(placeOnScreen(m).bottom() + 1 >= roomBottom,
                                      qPrintable(row + describe(placeOnScreen(m))), Deadline);
            QVERIFY(clickToTheFront(m));
            QCOMPARE(state().CollapseEdge, ScreenEdge::None);

            // A click elsewhere: on the desktop.
            clickAt(OnTheDesktop);
            const int edge = roomBottom;
            QTRY_VERIFY2_WITH_TIMEOUT(
                state().CollapseEdge == ScreenEdge::Bottom &&
                    placeOnScreen(m).y() == edge - StripHeight,
                qPrintable(row + QStringLiteral("collapsed to edge %1 at %2, not a strip at %3")
                                     .arg(state().CollapseEdge)
                                     .arg(describe(placeOnScreen(m)))
                                     .arg(edge - StripHeight)),
                Deadline);
            QCOMPARE(state().DockEdge, ScreenEdge::Bottom);
            QCOMPARE(askedBoxes().size(), panel && !aboveTaskbar ? 1 : 0);
            if (!askedBoxes().isEmpty())
                QCOMPARE(askedBoxes()[0].text, QString("Keep the workspace above the taskbar?"));

            // The strip shows above the panel, and the panel keeps its place in front of the
            // rest of the window: the pointer resting on it leaves the workspace collapsed.
            const int stripX = placeOnScreen(m).center().x();
            const QColor strip = fromBgr(state().DockingColor);
            QTRY_VERIFY2_WITH_TIMEOUT(
                screenAt(QPoint(stripX, edge - 1)) == strip,
                qPrintable(row + QStringLiteral("the screen shows %1 at the strip, the workspace "
                                                "at %2 collapsed to edge %3")
                                     .arg(screenAt(QPoint(stripX, edge - 1)).name())
                                     .arg(describe(placeOnScreen(m)))
                                     .arg(state().CollapseEdge)),
                Deadline);
            if (panel) {
                QTRY_VERIFY_WITH_TIMEOUT(screenAt(QPoint(stripX, roomBottom + 8)) != strip,
                                         Deadline);
                QSignalSpy beats(&m.TimerHide, &QTimer::timeout);
                const QPoint onThePanel(stripX, roomBottom + 8);
                pointerTo(onThePanel + QPoint(1, 0));
                pointerTo(onThePanel);
                QTRY_VERIFY_WITH_TIMEOUT(beats.count() >= 2, Deadline);
                QCOMPARE(state().CollapseEdge, ScreenEdge::Bottom);
            }

            // Slid out by the pointer resting on the strip: against the panel, or where no panel
            // stands where the Position menu docked it, over the screen's edge by 100 twips (7
            // pixels).
            const QPoint onTheStrip(stripX, edge - 2);
            pointerTo(onTheStrip + QPoint(1, 0));
            pointerTo(onTheStrip);
            const int slidOutTop =
                panel ? roomBottom - Floating.height() : screenBottom - Floating.height() + 7;
            QTRY_VERIFY2_WITH_TIMEOUT(state().CollapseEdge == ScreenEdge::None &&
                                          placeOnScreen(m).y() == slidOutTop,
                                      qPrintable(row + QStringLiteral("slid out to %1, not at %2")
                                                           .arg(describe(placeOnScreen(m)))
                                                           .arg(slidOutTop)),
                                      Deadline);
        }
    }

    // Win+S: where no other program (the window manager among them) takes it first, it brings
    // the collapsed workspace out and to the front; where one does (icewm takes the Windows key
    // itself), the end of the loading says that the combination is in use. Another one can
    // still be had.
    void hotkeyReachesTheWorkspaceOrIsReported() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws(notLoaded());
        QDir().mkpath(ws.dataFolder());
        QFile settings(ws.dataFolder() + "/Tavendrel.ini");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("108\r\n");
        settings.close();
        useRealHotkeys();
        QStringList dialogs;
        onNextModal([&](QWidget *dialog) {
            dialogs << dialog->metaObject()->className();
            dialog->close();
        });
        ws.main().LoadSettings();
        frmMain &m = ws.main();
        prepareWorkspace(m);
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));

        if (XServer::windowManager() == XServer::WindowManager::Icewm) {
            QCOMPARE(askedBoxes().size(), 1);
            QCOMPARE(askedBoxes()[0].text, TakenAtLoading);
            QCOMPARE(dialogs, QStringList{"frmSettings"});
            QVERIFY(MdlHook::RegisterGlobalHotkey("S", 1)); // Alt+S
            MdlHook::UnregisterGlobalHotkey();
            return;
        }
        QVERIFY2(askedBoxes().isEmpty(), qPrintable(askedBoxes().value(0).text));
        placeWorkspaceAt(m, QRect(QPoint(0, Floating.y()), Floating.size()));
        OtherProgram other;
        QVERIFY2(other.shown, "another program's window never appeared");
        pointerTo(OnTheDesktop);
        QTRY_VERIFY_WITH_TIMEOUT(state().CollapseEdge == ScreenEdge::Left, Deadline);
        xdotool({"key", "super+s"});
        QTRY_VERIFY2_WITH_TIMEOUT(state().CollapseEdge == ScreenEdge::None &&
                                      MainModule::ForegroundFormHwnd() == &m,
                                  qPrintable(describe(placeOnScreen(m))), Deadline);
    }

    // At the left edge and in front (clicked), the workspace stays out while the person clicks
    // on it, and collapses at the first click on the desktop.
    void aClickOnTheDesktopCollapses() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        prepareWorkspace(m);
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        placeWorkspaceAt(m, QRect(QPoint(0, Floating.y()), Floating.size()));
        QTRY_COMPARE_WITH_TIMEOUT(placeOnScreen(m).topLeft(), QPoint(0, Floating.y()), Deadline);
        QVERIFY(clickToTheFront(m));

        // Clicks on the workspace itself, and two heartbeats later it is still out.
        QSignalSpy beats(&m.TimerHide, &QTimer::timeout);
        clickToTheFront(m);
        QTRY_VERIFY_WITH_TIMEOUT(beats.count() >= 2, Deadline);
        QCOMPARE(state().CollapseEdge, ScreenEdge::None);

        clickAt(OnTheDesktop);
        const int collapsedLeft = StripHeight - Floating.width();
        QTRY_VERIFY2_WITH_TIMEOUT(
            state().CollapseEdge == ScreenEdge::Left && placeOnScreen(m).x() == collapsedLeft,
            qPrintable(QStringLiteral("at %1 after the click").arg(describe(placeOnScreen(m)))),
            Deadline);
    }
};

TAVENDREL_TEST_MAIN(TestPanelsX11)
#include "test_panels_x11.moc"
