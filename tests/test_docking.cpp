// Docking on two monitors: the edge test, the collapsed, animated and slid-out places, the
// heartbeat's rules, the slide-out check, the suspension, the pre-launch step, the Position
// menu and the hold of the automatic collapse while dialogs, message boxes and toolbars are open.
#include "support/Screens.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/MainModule.h"
#include "core/Twips.h"
#include "core/frmInput.h"
#include "core/msgboxmodule.h"
#include "platform/windowing.h"
#include "settings/frmSettings.h"
#include "shortcuts/frmMiniToolbar.h"
#include "workspace/AutoCollapse.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmToolbar.h"

#include <QApplicationStateChangeEvent>
#include <QCursor>
#include <QFile>

namespace {

// Sizes and places in these tests are twips, 15 to a pixel on these screens, so the usual
// workspace is 600 x 300 pixels. The expected places below are worked out from these two values
// and must be recomputed if either changes.
constexpr double W = 9000;
constexpr double H = 4500;

// Another program's window in front, and the pointer away from the workspace.
struct ElsewhereActive {
    // This window has to outlive the checks: once the object goes, no other window is in front.
    // Tests therefore keep it as a local declared after the Workspace.
    QWidget other;
    ElsewhereActive() {
        other.setGeometry(300, 300, 200, 100);
        other.show();
        activate();
        // In pixels, near the bottom right corner of the primary monitor. A test that wants the
        // pointer over the workspace has to move it after creating this object, or this line
        // undoes the move.
        QCursor::setPos(1270, 790);
    }
    void activate() {
        other.activateWindow();
        // Activation reaches the application through events, so the helper waits until the other
        // window is really active. A heartbeat run earlier could still see the workspace in front.
        QTRY_COMPARE(QApplication::activeWindow(), &other);
    }
};

// The pointer comes onto the collapsed strip (the window's margin) from inside the screen.
void hoverStrip(frmMain &m, QPoint strip) {
    // The first move lands five pixels above the target, so the second is a real change of
    // position. The cursor itself is set as well as the events being sent, because the slide-out
    // timer judges whether the pointer has rested by where the cursor is.
    QTest::mouseMove(&m, strip - QPoint(0, 5));
    QCursor::setPos(m.mapToGlobal(strip));
    QTest::mouseMove(&m, strip);
}

// Takes twips and handles the pending events before returning, so the move and resize have taken
// effect when the test goes on to check or dock the window.
void place(frmMain &m, double left, double top, double width = W, double height = H) {
    Twips::setGeometry(&m, left, top, width, height);
    QCoreApplication::processEvents();
}

} // namespace

// Each test builds its own Workspace, places the main window on the two-monitor layout and calls
// the docking steps and timer handlers directly, so most results do not depend on real time.
// Monitor A is the primary, 0..19200 by 0..12000 twips; monitor B stands to its left and higher,
// -15360..0 by -3000..8520. DockMe collapses, Undock slides out, TimerHide_Timer is the heartbeat
// that decides when to collapse, and TimerShow_Timer decides when a hovering pointer slides the
// window out. CollapseEdge is 0 while the workspace is shown and 1 left, 2 right, 3 top or 4
// bottom while it is collapsed.
class TestDocking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Guards the layout that the other expected numbers rest on. Without a window, left and width
    // describe both monitors together, 19200 + 15360 = 34560, while the height is the primary
    // monitor's 12000 and not the 15000 the two span.
    void virtualScreen() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(MainModule::VirtualLeft(), -15360);
        QCOMPARE(MainModule::VirtualTop(), -3000);
        QCOMPARE(MainModule::VirtualRight(), 19200);
        QCOMPARE(MainModule::VirtualBottom(), 12000);
        QCOMPARE(MainModule::MonitorLeft(nullptr), -15360); // the virtual screen
        QCOMPARE(MainModule::MonitorWidth(nullptr), 34560);
        QCOMPARE(MainModule::MonitorHeight(nullptr), 12000); // the primary monitor
    }

    void monitorOfWindow_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("monLeft");
        QTest::addColumn<int>("monWidth");
        QTest::addColumn<int>("monHeight");
        QTest::newRow("on A") << 3000.0 << 3000.0 << 0 << 19200 << 12000;
        QTest::newRow("on B") << -12000.0 << 0.0 << -15360 << 15360 << 11520;
        // A window wholly off the screens still gets a monitor: at top 20000 it lies below A's
        // bottom of 12000, and A is reported.
        QTest::newRow("beyond the bottom: nearest is A")
            << 3000.0 << 20000.0 << 0 << 19200 << 12000;
    }
    void monitorOfWindow() {
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(int, monLeft);
        QFETCH(int, monWidth);
        QFETCH(int, monHeight);
        Workspace ws;
        place(ws.main(), left, top);
        QCOMPARE(MainModule::MonitorLeft(&ws.main()), monLeft);
        QCOMPARE(MainModule::MonitorWidth(&ws.main()), monWidth);
        QCOMPARE(MainModule::MonitorHeight(&ws.main()), monHeight);
    }

    // Edges count only where they are edges of the virtual screen, so the seam between the
    // monitors and the uneven tops and bottoms give 0. The rows also fix the order when several
    // edges apply: right before left, top before bottom, and right before bottom.
    void edgeTest_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("edge");
        QTest::newRow("1 twip beyond the left, B") << -15361.0 << 0.0 << W << H << 1;
        // The width is chosen so that -15361 + 34561 = 19200: the window passes the left edge and
        // touches the right one, and 2 is reported.
        QTest::newRow("right edge exactly on the right wins over left")
            << -15361.0 << 0.0 << 34561.0 << H << 2;
        QTest::newRow("right of A") << 10200.0 << 3000.0 << W << H << 2;
        // -9000 + 9000 = 0 is B's right side, but A continues from there, so this is no outer
        // edge.
        QTest::newRow("right of B is not the virtual right") << -9000.0 << 0.0 << W << H << 0;
        QTest::newRow("top of B") << -12000.0 << -3000.0 << W << H << 3;
        QTest::newRow("top of A is not the virtual top") << 3000.0 << 0.0 << W << H << 0;
        QTest::newRow("bottom of A, B above") << 3000.0 << 7500.0 << W << H << 4;
        // 4020 + 4500 = 8520 is B's own bottom, short of the virtual bottom at 12000.
        QTest::newRow("bottom of B is not the virtual bottom") << -12000.0 << 4020.0 << W << H << 0;
        QTest::newRow("top and bottom: top first") << 3000.0 << -3000.0 << W << 15000.0 << 3;
        // Right and bottom are both touched here, 19200 and 12000, while left 0 and top 0 are not
        // outer edges. Code that asks for the edge of a maximised workspace therefore gets 2 and
        // must test for maximised separately.
        QTest::newRow("maximised on A reports the right") << 0.0 << 0.0 << 19200.0 << 12000.0 << 2;
        QTest::newRow("floating") << 3000.0 << 3000.0 << W << H << 0;
    }
    void edgeTest() {
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, edge);
        Workspace ws;
        place(ws.main(), left, top, width, height);
        QCOMPARE(MainModule::ScreenEdgeOfForm(&ws.main()), int16_t(edge));
    }

    // A collapsed window leaves a thin strip on the screen: 50 twips at the left, since -24310 +
    // 9000 = -15310 against -15360, and 40 at the other edges, as in 19200 - 40 = 19160. The
    // coordinate along the edge is kept. The nudge is the pixel distance the pointer is moved
    // inwards when the window slides out.
    void collapseAndSlideOut_data() {
        QTest::addColumn<int>("edge");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("collapsed");
        QTest::addColumn<QPointF>("slidOut");
        QTest::addColumn<QPoint>("nudge");
        QTest::newRow("left, B") << 1 << QPointF(-15560, 0) << QPointF(-24310, 0)
                                 << QPointF(-15560, 0) << QPoint(4, 0);
        // Docked at its edge, it slides out to where it stood; from anywhere else it overlaps
        // the edge by 200 twips (100 at the top).
        QTest::newRow("left, B, on the edge")
            << 1 << QPointF(-15360, 0) << QPointF(-24310, 0) << QPointF(-15360, 0) << QPoint(4, 0);
        // The left edge is the virtual one, so a workspace that stood on A collapses beyond B and
        // also slides out there, at -15360 - 200 = -15560.
        QTest::newRow("left, A at the virtual left")
            << 1 << QPointF(3000, 3000) << QPointF(-24310, 3000) << QPointF(-15560, 3000)
            << QPoint(4, 0);
        QTest::newRow("right, A") << 2 << QPointF(10400, 3000) << QPointF(19160, 3000)
                                  << QPointF(10400, 3000) << QPoint(-4, 0);
        // Collapsed against B's right edge the strip lies on A, whose right edge then counts.
        QTest::newRow("right, B") << 2 << QPointF(-8800, 0) << QPointF(-40, 0) << QPointF(10400, 0)
                                  << QPoint(-4, 0);
        // A's top at 0 is not the virtual top at -3000, so the window did not stand at its edge
        // and comes back at -3000 - 100 = -3100 instead of 0.
        QTest::newRow("top, A") << 3 << QPointF(3000, 0) << QPointF(3000, -7460)
                                << QPointF(3000, -3100) << QPoint(0, 3);
        QTest::newRow("top, B") << 3 << QPointF(-12000, -3000) << QPointF(-12000, -7460)
                                << QPointF(-12000, -3000) << QPoint(0, 3);
        QTest::newRow("bottom, A below B") << 4 << QPointF(3000, 7700) << QPointF(3000, 11960)
                                           << QPointF(3000, 7700) << QPoint(0, -6);
        // The start is B's bottom, 4020 + 4500 = 8520, but docking goes to the virtual bottom. It
        // slides out to 12000 - 4500 + 200 = 7700.
        QTest::newRow("bottom, B") << 4 << QPointF(-12000, 4020) << QPointF(-12000, 11960)
                                   << QPointF(-12000, 7700) << QPoint(0, -6);
    }
    void collapseAndSlideOut() {
        QFETCH(int, edge);
        QFETCH(QPointF, start);
        QFETCH(QPointF, collapsed);
        QFETCH(QPointF, slidOut);
        QFETCH(QPoint, nudge);
        Workspace ws;
        frmMain &m = ws.main();
        place(m, start.x(), start.y());
        m.DockMe(int16_t(edge), false);
        QCOMPARE(state().CollapseEdge, int16_t(edge));
        QCOMPARE(state().DockEdge, int16_t(edge));
        QCOMPARE(Twips::geometry(&m).topLeft(), collapsed);
        // The collapsed place is also remembered in the window as whole twips. The heartbeat can
        // tell from a mismatch that something else has moved the window.
        QCOMPARE(m.CollapsedLeft, int32_t(collapsed.x()));
        QCOMPARE(m.CollapsedTop, int32_t(collapsed.y()));
        QCOMPARE(m.BackColor(), state().DockingColor);
        QVERIFY(m.TimerShow.isActive());

        // A known starting point, in pixels, so that the nudge can be checked as a difference from
        // it.
        QCursor::setPos(100, 100);
        QVERIFY(m.Undock(true));
        QCOMPARE(state().CollapseEdge, int16_t(0));
        QCOMPARE(Twips::geometry(&m).topLeft(), slidOut);
        QCOMPARE(QCursor::pos(), QPoint(100, 100) + nudge);
        QCOMPARE(m.BackColor(), MainModule::ContrastShade(m.picBack->BackColor()));
        QVERIFY(!m.TimerShow.isActive());
        // Undock returns true only when it had something to slide out; a second call is refused.
        QVERIFY(!m.Undock(true)); // not collapsed any more
    }

    void animatedCollapseLandsOnTheSamePlace_data() {
        QTest::addColumn<int>("edge");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("collapsed");
        QTest::newRow("left") << 1 << QPointF(-15560, 0) << QPointF(-24310, 0);
        QTest::newRow("right") << 2 << QPointF(10400, 3000) << QPointF(19160, 3000);
        QTest::newRow("top") << 3 << QPointF(3000, -3100) << QPointF(3000, -7460);
        QTest::newRow("bottom") << 4 << QPointF(3000, 7700) << QPointF(3000, 11960);
    }
    // The animation must end exactly where the direct collapse of the same edge does, and be over
    // when DockMe returns, since the checks follow at once with no waiting. Opacity is set first
    // because the animation may not leave the window at another value than 210 of 255, about 0.82.
    void animatedCollapseLandsOnTheSamePlace() {
        QFETCH(int, edge);
        QFETCH(QPointF, start);
        QFETCH(QPointF, collapsed);
        Workspace ws;
        frmMain &m = ws.main();
        place(m, start.x(), start.y());
        state().Translucent = true;
        state().Opacity = 210;
        m.DockMe(int16_t(edge), true);
        QCOMPARE(Twips::geometry(&m).topLeft(), collapsed);
        QVERIFY(qAbs(m.windowOpacity() - 210 / 255.0) < 0.01); // the translucency is restored
        QCOMPARE(m.BackColor(), state().DockingColor);
        QVERIFY(!m.collapseAnimating());
    }

    // With the border switched off, the strip stays in place but is all but invisible, below 2 of
    // 255. Undock has to bring the full opacity back, or the workspace would slide out unseen.
    void collapsedWithoutVisibleBorder() {
        Workspace ws;
        frmMain &m = ws.main();
        state().VisibleBorderCollapsed = false;
        place(m, -15560, 0);
        m.DockMe(1, false);
        QVERIFY(m.windowOpacity() < 2 / 255.0);
        m.Undock(false);
        QCOMPARE(m.windowOpacity(), 1.0);
    }

    void heartbeatCollapsesWhenElsewhere() {
        Workspace ws;
        frmMain &m = ws.main();
        // Without animation the collapse is a plain move, which keeps this test to the heartbeat's
        // decision.
        state().Animate = false;
        place(m, -15560, 0);
        ElsewhereActive elsewhere;
        m.TimerHide_Timer();
        QCOMPARE(state().CollapseEdge, int16_t(1));
        QCOMPARE(Twips::left(&m), -24310.0);

        // Moved away by someone else: the next tick treats it as shown, then collapses again.
        place(m, -15560, 1500);
        elsewhere.activate();
        m.TimerHide_Timer();
        QCOMPARE(state().CollapseEdge, int16_t(1));
        QCOMPARE(Twips::geometry(&m).topLeft(), QPointF(-24310, 1500));
    }

    // Either reason alone keeps a docked workspace open: first it is active with the pointer far
    // away, then another window is active with the pointer over the workspace.
    void heartbeatLeavesTheWorkspaceInFrontOrUnderThePointer() {
        Workspace ws;
        frmMain &m = ws.main();
        place(m, -15560, 0);
        m.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &m);
        QCursor::setPos(1270, 790);
        m.TimerHide_Timer();
        QCOMPARE(state().CollapseEdge, int16_t(0));

        ElsewhereActive elsewhere;
        QCursor::setPos(m.geometry().center());
        m.TimerHide_Timer();
        QCOMPARE(state().CollapseEdge, int16_t(0));
    }

    void floatingWorkspaceGivesUpTheTopOnce() {
        Workspace ws;
        frmMain &m = ws.main();
        place(m, 3000, 3000);
        // The window is put on top first, so that losing that state in the tick below can be seen.
        // At 3000, 3000 it touches no edge, so there is nothing to collapse against.
        MainModule::SetTopMost(&m, true, 3);
        ElsewhereActive elsewhere;
        m.TimerHide_Timer();
        QVERIFY(m.TopMostDropped);
        QVERIFY(!Windowing::staysOnTop(&m));
        QCOMPARE(state().CollapseEdge, int16_t(0));
    }

    // Each row sets the counter, runs one heartbeat and reads the counter again. Ticks that end
    // early, as when hidden, in front or animating, leave it alone. The limit is tested from both
    // sides: 172799 becomes 172800, and only the tick that starts at 172800 resets it to 0.
    void heartbeatCounting_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("collapsing tick counts") << "elsewhere" << 5 << 6;
        QTest::newRow("hidden: not counted") << "hidden" << 5 << 5;
        QTest::newRow("in front: not counted") << "front" << 5 << 5;
        QTest::newRow("container animating: not counted") << "animating" << 5 << 5;
        QTest::newRow("under the pointer: counted") << "pointer" << 5 << 6;
        QTest::newRow("minimised on the taskbar: counted") << "minimised" << 5 << 6;
        QTest::newRow("update checks off: not counted") << "checks off" << 5 << 5;
        QTest::newRow("one before the check") << "elsewhere" << 172799 << 172800;
        QTest::newRow("the check resets the count") << "elsewhere" << 172800 << 0;
        // The count stays at the limit, so the check is not lost: it is still due at the next tick
        // that counts.
        QTest::newRow("in front at the check: nothing") << "front" << 172800 << 172800;
    }
    void heartbeatCounting() {
        QFETCH(QString, condition);
        Workspace ws;
        frmMain &m = ws.main();
        place(m, 3000, 3000);
        ElsewhereActive elsewhere;
        if (condition == "hidden") {
            m.hide();
        } else if (condition == "front") {
            m.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &m);
        } else if (condition == "animating") {
            // Container number 0 already means that an animation is running; zero is not the idle
            // value here.
            state().AnimatedContainer = 0;
        } else if (condition == "pointer") {
            QCursor::setPos(m.geometry().center());
        } else if (condition == "minimised") {
            // The row is for a workspace minimised with its taskbar entry, so this is set before
            // minimising.
            state().ShowInTaskbar = true;
            m.showMinimized();
            QTRY_VERIFY(m.isMinimized());
        } else if (condition == "checks off") {
            state().CheckForUpdatesOnStartup = false;
        }
        QFETCH(int, before);
        QFETCH(int, after);
        m.UpdateCheckTicks = before;
        m.TimerHide_Timer();
        QCOMPARE(m.UpdateCheckTicks, after);
    }

    // The heartbeat writes the caption, taking the time from the workspace's test clock: 15:07
    // becomes 03:07 PM after the long system date. While suspended, the notice takes the place of
    // the clock even though the clock stays switched on.
    void clockInTheCaption() {
        Workspace ws;
        frmMain &m = ws.main();
        state().ShowTime = true;
        ws.clock().time = QDateTime(QDate(2026, 3, 4), QTime(15, 7));
        m.TimerHide_Timer();
        QCOMPARE(m.lblCaption->text(),
                 QLocale::system().toString(QDate(2026, 3, 4), QLocale::LongFormat) +
                     " | 03:07 PM");
        m.mnuSuspendSlideOut_Click();
        m.TimerHide_Timer();
        QCOMPARE(m.lblCaption->text(), QString("AUTO-COLLAPSE SUSPENDED"));
    }

    void restingOnTheStripSlidesOut() {
        Workspace ws;
        frmMain &m = ws.main();
        place(m, -15560, 0);
        m.DockMe(1, false);
        const QPoint strip(m.width() - 2, 50); // the visible strip is the window's margin
        hoverStrip(m, strip);
        QVERIFY(m.SlideOutArmed);
        QVERIFY(!m.SlideOutPressed);
        QVERIFY(m.TimerShow.isActive());
        // The real timer is left to fire here, so this is the one slide-out test that waits, for
        // at most a second.
        QTRY_COMPARE_WITH_TIMEOUT(state().CollapseEdge, int16_t(0), 1000);
        QCOMPARE(Twips::left(&m), -15560.0);
    }

    void aPointerStillMovingWaitsAnotherTick() {
        Workspace ws;
        frmMain &m = ws.main();
        place(m, -15560, 0);
        m.DockMe(1, false);
        const QPoint strip(m.width() - 2, 60);
        hoverStrip(m, strip);
        // Only the cursor moves, 20 pixels from where the hover left it. The tick takes the new
        // position as its reference and stays collapsed; the next tick finds no movement and
        // slides out.
        QCursor::setPos(m.mapToGlobal(strip) + QPoint(0, 20)); // more than 3 pixels on
        m.TimerShow_Timer();
        QCOMPARE(state().CollapseEdge, int16_t(1));
        QVERIFY(m.TimerShow.isActive());
        m.TimerShow_Timer(); // rested since the last tick
        QCOMPARE(state().CollapseEdge, int16_t(0));
    }

    void pressOnTheStripSlidesOutAtOnce() {
        Workspace ws;
        frmMain &m = ws.main();
        place(m, 10400, 3000);
        m.DockMe(2, false);
        // Collapsed at the right, the visible part is the window's own left margin, 40 twips or
        // under three pixels wide, so the press has to land at x 1.
        QTest::mouseClick(&m, Qt::LeftButton, {}, QPoint(1, 50));
        QCOMPARE(state().CollapseEdge, int16_t(0));
        QCOMPARE(Twips::left(&m), 10400.0);
    }

    void undockOnClickIgnoresHovering() {
        Workspace ws;
        frmMain &m = ws.main();
        state().UndockOnClick = true;
        place(m, -15560, 0);
        m.DockMe(1, false);
        // Collapsing starts this timer by itself. It is stopped so that the last check shows
        // whether the hover started it again.
        m.TimerShow.stop();
        hoverStrip(m, QPoint(m.width() - 2, 70));
        QVERIFY(!m.SlideOutArmed);
        QVERIFY(!m.TimerShow.isActive());
    }

    // With this option the hover itself slides the window out, with no timer tick run in between.
    void undockImmediately() {
        Workspace ws;
        frmMain &m = ws.main();
        state().UndockImmediately = true;
        place(m, -15560, 0);
        m.DockMe(1, false);
        hoverStrip(m, QPoint(m.width() - 2, 80));
        QCOMPARE(state().CollapseEdge, int16_t(0));
    }

    void escapeCollapsesAndResumes() {
        Workspace ws;
        frmMain &m = ws.main();
        place(m, -15560, 0);
        // Escape collapses to the last dock edge. DockMe has not run in this test, so the edge is
        // set by hand.
        state().DockEdge = 1;
        m.mnuSuspendSlideOut_Click();
        QVERIFY(!m.TimerHide.isActive());
        QCOMPARE(m.lblCaption->text(), QString("AUTO-COLLAPSE SUSPENDED"));
        // One key does both: it ends the suspension, which starts the heartbeat again, and then
        // collapses the workspace to the dock edge.
        QTest::keyClick(&m, Qt::Key_Escape);
        QVERIFY(!m.mnuSuspendSlideOut->isChecked());
        QVERIFY(m.TimerHide.isActive());
        QCOMPARE(state().CollapseEdge, int16_t(1));
        QCOMPARE(Twips::left(&m), -24310.0);
    }

    void escapeWithoutADockEdgeDoesNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        place(m, 3000, 3000);
        state().DockEdge = 0;
        QTest::keyClick(&m, Qt::Key_Escape);
        QCOMPARE(state().CollapseEdge, int16_t(0));
        QCOMPARE(Twips::left(&m), 3000.0);
    }

    void suspendedHeartbeatDoesNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        place(m, -15560, 0);
        m.mnuSuspendSlideOut->trigger(); // the menu item, as a person clicks it
        QVERIFY(m.mnuSuspendSlideOut->isChecked());
        QVERIFY(!m.TimerHide.isActive());
        // A suspension outranks a request to enable the collapse, and also the pre-launch step,
        // which would otherwise collapse a workspace standing at an edge. Only ending the
        // suspension starts the heartbeat and restores the caption.
        MainModule::EnableAutoCollapse(true);
        QVERIFY(!m.TimerHide.isActive());
        m.PreLaunch();
        QCOMPARE(state().CollapseEdge, int16_t(0));
        m.mnuSuspendSlideOut->trigger();
        QVERIFY(!m.mnuSuspendSlideOut->isChecked());
        QVERIFY(m.TimerHide.isActive());
        QCOMPARE(m.lblCaption->text(), QString("Tavendrel v3.7.00"));
    }

    void preLaunch_data() {
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("collapseEdge");
        QTest::newRow("at an edge: collapses at once") << QPointF(-15560, 0) << false << 1;
        QTest::newRow("floating: only lowered") << QPointF(3000, 3000) << false << 0;
        QTest::newRow("maximised: only lowered") << QPointF(0, 0) << true << 0;
    }
    // Launching something must get the workspace out of the way. At an edge it collapses at once;
    // floating or maximised it keeps its place and size and only stops staying on top. It is put
    // on top beforehand so that the last check means something.
    void preLaunch() {
        QFETCH(QPointF, start);
        QFETCH(bool, maximised);
        QFETCH(int, collapseEdge);
        Workspace ws;
        frmMain &m = ws.main();
        state().Animate = true;
        place(m, start.x(), start.y());
        if (maximised)
            m.mnuMaximize_Click();
        MainModule::SetTopMost(&m, true, 3);
        const QRect before = m.geometry();
        m.PreLaunch();
        QCOMPARE(state().CollapseEdge, int16_t(collapseEdge));
        if (state().CollapseEdge == 0) {
            QCOMPARE(m.geometry(), before);
            QVERIFY(!Windowing::staysOnTop(&m));
        }
    }

    // The menu centres the window along the chosen edge and lets it overlap by 100 twips, not the
    // 200 of a slide-out. For Right that gives 19200 - 9000 + 100 = 10300 and (12000 - 4500) / 2 =
    // 3750. Top uses A's own top at 0, while Left goes to the virtual left on B.
    void positionMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QPointF>("expected");
        // W 9000, H 4500 on A (0..19200 x 0..12000)
        QTest::newRow("top") << "&Top" << QPointF(5100, -100);
        QTest::newRow("bottom") << "&Bottom" << QPointF(5100, 7600);
        QTest::newRow("left: the virtual left") << "&Left" << QPointF(-15460, 3750);
        QTest::newRow("right") << "&Right" << QPointF(10300, 3750);
    }
    void positionMenu() {
        QFETCH(QString, item);
        QFETCH(QPointF, expected);
        Workspace ws;
        frmMain &m = ws.main();
        place(m, 3000, 3000);
        // Items are found by their text, ampersand included. If a text is changed, nothing is
        // triggered, the window stays at 3000, 3000 and the comparison fails.
        for (QAction *a : m.mnuDock->actions())
            if (a->text() == item)
                a->trigger();
        QCOMPARE(Twips::geometry(&m).topLeft(), expected);
    }

    void maximiseAndRestore() {
        Workspace ws;
        frmMain &m = ws.main();
        // These are not multiples of 15 twips, so restoring has to give back the stored twips
        // exactly; a trip through whole pixels would lose the 10 in 3010.
        place(m, 3010, 2990, 9005, 4500);
        QTest::keyClick(&m, Qt::Key_F7);
        QVERIFY(m.Maximized);
        QCOMPARE(m.mnuMaximize->text(), QString("Restor&e"));
        QCOMPARE(Twips::geometry(&m), QRectF(0, 0, 19200, 12000));
        m.DockMe(2, false); // a maximised workspace is never moved
        QCOMPARE(Twips::geometry(&m), QRectF(0, 0, 19200, 12000));
        QTest::mouseDClick(m.lblCaption, Qt::LeftButton);
        QVERIFY(!m.Maximized);
        QCOMPARE(Twips::geometry(&m), QRectF(3010, 2990, 9005, 4500));
        QCOMPARE(m.mnuMaximize->text(), QString("Ma&ximize"));
    }

    void translucencyToggle() {
        Workspace ws;
        frmMain &m = ws.main();
        state().Opacity = 210;
        QTest::keyClick(&m, Qt::Key_F9);
        QVERIFY(state().Translucent);
        QVERIFY(qAbs(m.windowOpacity() - 210 / 255.0) < 0.01);
        QTest::keyClick(&m, Qt::Key_F9);
        QVERIFY(!state().Translucent);
        QCOMPARE(m.windowOpacity(), 1.0);
    }

    // Centring has to undo all that the collapse changed: place, opacity and colour. B's centre is
    // -15360 + 7680 = -7680 and -3000 + 5760 = 2760. There the window spans -12180..-3180 by
    // 510..5010 and touches no edge, so the heartbeat leaves it open.
    void centreShowsAWorkspaceThatWasCollapsed() {
        Workspace ws;
        frmMain &m = ws.main();
        place(m, -15560, 0);
        state().VisibleBorderCollapsed = false;
        m.DockMe(1, false);
        m.mnuCenterWorkspace_Click();
        QCOMPARE(Twips::geometry(&m).center(), QPointF(-7680, 2760)); // B holds the workspace
        QCOMPARE(m.windowOpacity(), 1.0);
        QCOMPARE(m.BackColor(), MainModule::ContrastShade(m.picBack->BackColor()));
        ElsewhereActive elsewhere;
        m.TimerHide_Timer(); // away from its collapsed place and every edge: floating
        QCOMPARE(state().CollapseEdge, int16_t(0));
    }

    // A hold stops the heartbeat while a box is open and gives it back afterwards, but giving back
    // must not start the heartbeat of a suspended workspace. Hence each holder runs with and
    // without a suspension.
    void holdsOfTheAutomaticCollapse_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("suspended");
        for (const char *holder : {"message box", "input box", "about window"}) {
            QTest::newRow(holder) << QString(holder) << false;
            QTest::newRow(QByteArray(holder) + ", suspended") << QString(holder) << true;
        }
    }
    void holdsOfTheAutomaticCollapse() {
        QFETCH(QString, holder);
        QFETCH(bool, suspended);
        Workspace ws;
        frmMain &m = ws.main();
        if (suspended)
            m.mnuSuspendSlideOut_Click();
        // Starts as true so that the test fails if the box never opens and the observer is never
        // run.
        bool heartbeatDuring = true;
        const auto during = [&](QWidget *) {
            heartbeatDuring = m.TimerHide.isActive();
        };
        if (holder == "message box") {
            // Message boxes are watched through their own observer, while the input box and the
            // about window go through onNextModal. Either has to be set before the opening call,
            // which returns only after the box has ended.
            state().seams.boxObserver = [&](const AskedBox &) {
                during(nullptr);
            };
            msgboxmodule::MsgBoxOnTopNoCollapse("held", 64, "Tavendrel");
        } else if (holder == "input box") {
            onNextModal(during);
            InputBox("Name?", "");
        } else {
            onNextModal(during);
            m.mnuAbout_Click();
        }
        QVERIFY(!heartbeatDuring);
        QCOMPARE(m.TimerHide.isActive(), !suspended);
        QCOMPARE(m.mnuSuspendSlideOut->isChecked(), suspended);
    }

    // Settings (F3) and the Container Library (F6) hold the collapse from their opening to
    // their closing, whatever ends or gives back its own hold while they are open.
    void aDialogsHoldLastsUntilItCloses_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("meanwhile");
        for (const char *dialog : {"settings", "library"})
            for (const char *meanwhile :
                 {"caption reset", "workspace saved", "refresh ended", "message box", "input box",
                  "floating toolbar closed", "suspension ended"})
                QTest::addRow("%s, %s", dialog, meanwhile) << QString(dialog) << QString(meanwhile);
        QTest::newRow("settings, refused Apply") << "settings"
                                                 << "refused Apply";
    }
    void aDialogsHoldLastsUntilItCloses() {
        QFETCH(QString, dialog);
        QFETCH(QString, meanwhile);
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(m.TimerHide.isActive());
        bool heartbeatBefore = true;
        bool heartbeatAfter = true;
        // Runs while the dialog is open. A failing QVERIFY in here leaves only this function, not
        // the test, but heartbeatAfter then keeps its true and the check after closing fails too.
        onNextModal([&](QWidget *w) {
            heartbeatBefore = m.TimerHide.isActive();
            if (meanwhile == "caption reset") {
                m.ResetCaption();
            } else if (meanwhile == "workspace saved") {
                m.mnuSave_Click();
                QVERIFY(askedBoxes().isEmpty()); // saved
            } else if (meanwhile == "refresh ended") {
                m.mnuRSSRefreshAll_Click(); // no feed container: it ends at once
                QVERIFY(!m.RefreshingFeeds);
            } else if (meanwhile == "message box") {
                msgboxmodule::MsgBoxOnTopNoCollapse("meanwhile", 64, "Tavendrel");
            } else if (meanwhile == "input box") {
                answerNextInput("x");
                InputBox("Name?", "");
            } else if (meanwhile == "floating toolbar closed") {
                // The floating toolbar takes a hold of its own and gives it back on Unload. The
                // dialog's hold has to survive that, so holds must add up rather than share a
                // single on-off state.
                m.SelX = 300;
                m.SelY = 300;
                m.ShowFloatingToolbar(300, 300);
                QVERIFY(frmToolbar::Loaded());
                frmToolbar::Loaded()->Unload();
            } else if (meanwhile == "suspension ended") {
                // The first click suspends and the second resumes. Resuming would normally start
                // the heartbeat, and must not while the dialog is open.
                m.mnuSuspendSlideOut_Click();
                m.mnuSuspendSlideOut_Click();
                QVERIFY(!m.mnuSuspendSlideOut->isChecked());
            } else {
                auto *settings = qobject_cast<frmSettings *>(w);
                QVERIFY(settings);
                settings->txtIconSize->setText("5"); // refused, with a message
                settings->cmdApply_Click();
                QCOMPARE(askedBoxes().size(), 1);
            }
            heartbeatAfter = m.TimerHide.isActive();
        });
        if (dialog == "settings")
            m.ShowSettingsDialog(0, false);
        else
            m.mnuContainerLibrary_Click();
        // The first entry is compared, since the step in between may have opened further modal
        // windows after the dialog.
        QCOMPARE(state().seams.modalsShown.first(),
                 QString(dialog == "settings" ? "frmSettings" : "frmContainerLibrary"));
        QVERIFY2(!heartbeatBefore, "the open dialog holds the collapse");
        QVERIFY2(!heartbeatAfter, qPrintable("the open dialog's hold ended with the " + meanwhile));
        QVERIFY2(m.TimerHide.isActive(), "the closed dialog gives its hold back");
        // No hold may be left over: one too many would keep the heartbeat off for good once the
        // next hold ended.
        QVERIFY(!MainModule::AutoCollapseHeld());
    }

    // A toolbar shown again while it is shown holds the collapse once, and gives it back when
    // it goes.
    void aToolbarShownTwiceHoldsOnce_data() {
        QTest::addColumn<bool>("mini");
        QTest::newRow("floating toolbar") << false;
        QTest::newRow("mini toolbar") << true;
    }
    void aToolbarShownTwiceHoldsOnce() {
        QFETCH(bool, mini);
        Workspace ws;
        frmMain &m = ws.main();
        if (mini) {
            QString path = ws.tempPath() + "/a.txt";
            QFile(path).open(QIODevice::WriteOnly);
            // The mini toolbar works on a shortcut, so an empty file is added and selected. The
            // new shortcut is the last one, at ShortcutCount - 1.
            m.AddFile(path, m.picBack, 1500, 1500);
            m.SetSelection(m.lblShortcut(int16_t(state().ShortcutCount - 1)), true);
        }
        // The toolbar is shown twice but closed once below. If the second showing took another
        // hold, the single close would leave one behind and the heartbeat would stay off.
        for (int shown = 0; shown < 2; ++shown) {
            if (mini) {
                m.ShowMiniToolbar(0, false);
            } else {
                m.SelX = 300;
                m.SelY = 300;
                m.ShowFloatingToolbar(300, 300);
            }
            QVERIFY(!m.TimerHide.isActive());
        }
        if (mini)
            frmMiniToolbar::Loaded()->close();
        else
            frmToolbar::Loaded()->Unload();
        QVERIFY(m.TimerHide.isActive());
        QVERIFY(!MainModule::AutoCollapseHeld());
    }

    void anEnabledHeartbeatKeepsItsBeat() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(m.TimerHide.isActive());
        const int before = m.TimerHide.remainingTime();
        QTest::qWait(300);
        MainModule::EnableAutoCollapse(true); // enabling a running timer does not restart it
        // After 300 ms the time left must have dropped by more than 200, which leaves some slack
        // for the wait. A restarted timer would be back at its full interval. If each enabling
        // restarted it, frequent calls could put off the tick again and again.
        QVERIFY(m.TimerHide.remainingTime() < before - 200);
    }

    // Sends the application's state changes directly instead of switching windows. Inactive
    // lightens both the strip and its text; active must return the exact base colours and not
    // darken the lightened ones. Both colours are greys with equal channels, so the order of red
    // and blue cannot affect the comparison.
    void activationShadesTheCaptionStrip() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(state().MainWindowHooked);
        m.picBack->setBackColor(0x00303030);
        m.picBack->setForeColor(0x00F0F0F0);
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &inactive);
        QCOMPARE(m.picMoveMe->BackColor(), MainModule::LightenColor(0x00303030));
        QCOMPARE(fromQColor(m.lblCaption->palette().color(QPalette::WindowText)),
                 MainModule::LightenColor(0x00F0F0F0));
        QApplicationStateChangeEvent active(Qt::ApplicationActive);
        QCoreApplication::sendEvent(qApp, &active);
        QCOMPARE(m.picMoveMe->BackColor(), 0x00303030);
        QCOMPARE(fromQColor(m.lblCaption->palette().color(QPalette::WindowText)), 0x00F0F0F0);
    }
};

// Runs the class on the simulated pair of monitors. On any other layout the virtualScreen test and
// the fixed places would not hold.
TAVENDREL_TEST_MAIN_SCREENS(TestDocking, testscreens::TwoMonitors)
#include "test_docking.moc"
