// The global hotkey: it brings a collapsed, hidden or covered workspace to the front and
// collapses (or hides) a workspace that is in front.
#include "platform/hotkey.h"
#include "core/ForceFore.h"
#include "core/ProgramState.h"
#include "detached/frmContainer.h"
#include "platform/windowing.h"
#include "workspace/BoxInFront.h"
#include "workspace/MdlHook.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QPointer>

namespace {

constexpr int HotkeyId = 1;

// Out of the tray or from behind other windows: at its place, in front, with the keys.
void BringBack(frmMain &main) {
    const ProgramState &s = state();
    // Not left minimised: a window manager's minimising (or its "show desktop") leaves the
    // workspace minimised, hidden or not, and shown so it would stay minimised.
    if (!main.isVisible() || main.isMinimized())
        main.showNormal();
    if (s.GlobalHotkeyDetached)
        MdlHook::RevealDetachedContainers();
    main.Undock(true);
    main.activateWindow();
    main.setFocus();
    ForceFore::ForceForeground(&main);
    if (s.ShowKBLauncher)
        main.ShowPicJumpTo(QString());
}

} // namespace

namespace MdlHook {

int32_t HotkeyVirtualKey(const QString &key) {
    if (key.size() == 1 && key[0] >= QLatin1Char('A') && key[0] <= QLatin1Char('Z'))
        return key[0].unicode();
    if (key == QLatin1String("_") || key == QLatin1String("-"))
        return 32; // space
    if (key == QLatin1String("<"))
        return 37; // left
    if (key == QLatin1String("/"))
        return 38; // up
    if (key == QLatin1String(">"))
        return 39; // right
    if (key == QLatin1String("\\"))
        return 40; // down
    return 0;
}

bool RegisterGlobalHotkey(const QString &key, int32_t modifiers) {
    const int32_t virtualKey = HotkeyVirtualKey(key);
    // Key code 0 would take every key pressed with these modifiers: refused.
    if (virtualKey == 0)
        return false;
    return hotkeys().registerHotkey(HotkeyId, modifiers, virtualKey, [](int) {
        // The hotkey message reaches the workspace through its window procedure only.
        if (state().MainWindowHooked)
            OnGlobalHotkey();
    });
}

void UnregisterGlobalHotkey() {
    hotkeys().unregisterHotkey(HotkeyId);
}

void OnGlobalHotkey() {
    frmMain *main = state().MainForm.get();
    if (!main)
        return;
    // The program waits on an open box: one out of sight (a window manager minimised it, or
    // hid it with the desktop) comes back with the workspace; one in front stays as it is.
    if (QWidget *box = BoxInFront::waitedOn()) {
        if (!BoxInFront::inFront(*main, box))
            BoxInFront::bringBack(*main, box);
        return;
    }
    if (!main->isEnabled())
        return;
    const ProgramState &s = state();
    if (MainModule::ForegroundFormHwnd() == main) {
        if (MainModule::ScreenEdgeOfForm(main) != ScreenEdge::None) {
            main->DockMe(s.DockEdge, true);
            Windowing::focusDesktop();
        } else {
            main->hide();
        }
        return;
    }
    // A workspace that has just hidden itself in the tray (minimised without a taskbar button)
    // shows once the window manager has let it go.
    Windowing::showWhenReleased(main, [kept = QPointer<frmMain>(main)] {
        if (kept && kept->isEnabled())
            BringBack(*kept);
    });
}

void RevealDetachedContainers() {
    for (frmContainer *w : frmContainer::loadedWindows()) {
        w->JustUsedHotKey = true;
        w->Undock();
    }
}

} // namespace MdlHook
