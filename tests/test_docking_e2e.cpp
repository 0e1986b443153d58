// The real program under a private X server with a window manager: the workspace collapses
// to its strip at the left edge while another window is active and stays there, slides out
// when the pointer rests on the strip or the strip is clicked, collapses on Esc, stays out
// while the automatic collapse is suspended, answers the global hotkey, and shows itself
// from its tray icon.
#include "support/Desktop.h"
#include "support/TestMain.h"

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The workspace of 671 x 351 pixels (its first-start size) at the left edge: collapsed it
// keeps 50 twips (3 pixels) on the screen, slid out it stands where it stood docked, at x 0.
constexpr int CollapsedX = -668;
constexpr int SlidOutX = 0;

// Presses the global hotkey (Windows key + S) and gives the workspace a few seconds to move
// to `left`.
bool hotkeyMovesTo(const XServer &x, int left) {
    xdotool(x, {"key", "super+s"});
    return e2e::waitUntil([&] { return workspace(x).rect.x() == left; }, 5s);
}

// The program's leaks are not looked for: it is killed, not ended.
const QMap<QString, QString> Killed{{"ASAN_OPTIONS", "detect_leaks=0"}};

} // namespace

class TestDockingE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void collapseSlideOutEscSuspendAndHotkey() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        RunningProgram program(home, {"/nosplash"}, Killed);
        QVERIFY(program.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace window appears",
                     describe(workspace(x)));
        xdotool(x, {"windowmove", workspace(x).id, "0", "100"});
        E2E_WAIT_FOR(workspace(x).rect.x() == 0, "the workspace moves to the left edge",
                     describe(workspace(x)));

        // Another window in front: collapsed within about a second, and it stays there.
        OtherWindow other(x);
        QVERIFY2(other.shown(), "another program's window never appeared");
        E2E_WAIT_FOR(workspace(x).rect.x() == CollapsedX, "the workspace collapses",
                     describe(workspace(x)));
        QVERIFY(workspace(x).parked);
        E2E_HOLDS_FOR(workspace(x).rect.topLeft() == QPoint(CollapsedX, 100), 1200ms,
                      "the collapsed workspace stays at the edge", describe(workspace(x)));

        // The pointer resting on the strip slides it out.
        xdotool(x, {"mousemove", "1", "200"});
        xdotool(x, {"mousemove", "1", "201"});
        E2E_WAIT_FOR(workspace(x).rect.x() == SlidOutX, "resting on the strip slides it out",
                     describe(workspace(x)));
        QVERIFY(!workspace(x).parked);

        // Esc on the workspace collapses it.
        xdotool(x, {"mousemove", "300", "300", "click", "1"});
        xdotool(x, {"windowactivate", "--sync", workspace(x).id});
        xdotool(x, {"key", "Escape"});
        E2E_WAIT_FOR(workspace(x).rect.x() == CollapsedX, "Esc collapses the workspace",
                     describe(workspace(x)));

        // A click on the strip slides it out at once.
        xdotool(x, {"mousemove", "1", "300", "click", "1"});
        E2E_WAIT_FOR(workspace(x).rect.x() == SlidOutX, "a click on the strip slides it out",
                     describe(workspace(x)));

        // Suspended from the dock button's Position menu: it stays out.
        const WindowInfo shown = workspace(x);
        xdotool(x, {"mousemove", QString::number(shown.rect.x() + shown.rect.width() - 26),
                    QString::number(shown.rect.y() + 10), "click", "3"});
        E2E_WAIT_FOR(!program.openMenus().isEmpty(), "the Position menu opens",
                     QStringLiteral("no menu"));
        E2E_WAIT_FOR(menuTakesKey(x, program, "s"), "\"&Suspend Auto-Collapse\" is chosen",
                     QStringLiteral("menus open: ") + program.openMenus().join(' '));
        other.activate();
        E2E_HOLDS_FOR(workspace(x).rect.x() == SlidOutX, 2500ms,
                      "the suspended workspace stays out", describe(workspace(x)));

        // The global hotkey brings it to the front and collapses it again.
        xdotool(x, {"key", "super+s"});
        E2E_WAIT_FOR(activeWindow(x) == workspace(x).id,
                     "the hotkey brings the workspace to the front",
                     QStringLiteral("the active window is ") + activeWindow(x));
        xdotool(x, {"key", "super+s"}); // in front: collapses, and the suspension stays
        E2E_WAIT_FOR(workspace(x).rect.x() == CollapsedX, "the hotkey collapses it",
                     describe(workspace(x)));
        // The toolkit learns of the lost focus a moment after the X server: until it has, the
        // hotkey finds the workspace still in front and leaves it collapsed.
        E2E_WAIT_FOR(activeWindow(x) != workspace(x).id, "the collapsed workspace loses the focus",
                     QStringLiteral("the active window is ") + activeWindow(x));
        E2E_WAIT_FOR(hotkeyMovesTo(x, SlidOutX), "the hotkey slides it out",
                     describe(workspace(x)));
    }

    void trayIconShowsTheWorkspace() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        TrayHost trayer(x);
        if (!trayer.started())
            QSKIP("no tray host (trayer) here");
        E2E_WAIT_FOR(!x.windowsNamed("panel").isEmpty(), "the tray host shows its panel",
                     QStringLiteral("no panel"));
        ProgramHome home(x);
        RunningProgram program(home, {"/nosplash"}, Killed);
        QVERIFY(program.started());
        E2E_WAIT_FOR(!trayIcon(x).id.isEmpty(), "the tray icon appears", QStringLiteral("no icon"));
        // Collapsed first: a workspace that collapses while the tray menu is open closes it.
        OtherWindow other(x);
        QVERIFY2(other.shown(), "another program's window never appeared");
        E2E_WAIT_FOR(workspace(x).parked, "the workspace collapses", describe(workspace(x)));

        // Hidden through the tray menu, shown again by a click on the icon.
        const QString icon = trayIcon(x).id;
        xdotool(x, {"mousemove", "--window", icon, "10", "10", "click", "3"});
        E2E_WAIT_FOR(!program.openMenus().isEmpty(), "the tray menu opens",
                     QStringLiteral("no menu"));
        E2E_WAIT_FOR(menuTakesKey(x, program, "h"), "\"&Hide Workspace\" is chosen",
                     QStringLiteral("menus open: ") + program.openMenus().join(' '));
        E2E_WAIT_FOR(workspace(x).id.isEmpty(), "the workspace is hidden", describe(workspace(x)));
        xdotool(x, {"mousemove", "--window", icon, "10", "10", "click", "1"});
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "a click on the tray icon shows the workspace",
                     describe(workspace(x)));
    }
};

TAVENDREL_TEST_MAIN(TestDockingE2E)
#include "test_docking_e2e.moc"
