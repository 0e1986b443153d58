// Docking a detached window at a screen edge: collapsing behind a strip or a tab, fading out
// first, coming back on hover, click, hotkey or tray menu, and the docking options.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/ForceFore.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "detached/frmContainerLabel.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <cmath>
#include <cstdlib>

namespace {

// The range test needs Left to Bottom to be consecutive values. The switches on an edge also lean
// on it, since their default case stands for Bottom.
bool isEdge(int32_t edge) {
    return edge >= ScreenEdge::Left && edge <= ScreenEdge::Bottom;
}

} // namespace

void frmContainer::setParkedPlace(bool parked) {
    // A window standing beyond an edge is kept there against the window manager.
    Windowing::setParked(this, parked);
}

void frmContainer::DockMe(int32_t WhereToDock) {
    if (!isEdge(WhereToDock))
        return;
    // Stored before Collapse, because Collapse and later dockNow read the edge from this field. It
    // stays set even when Collapse backs out.
    ContainerDockedWhere = WhereToDock;
    Collapse();
}

// A feed still being fetched keeps the window open; a later TimerHide tick can try again.
// IsCollapsed turns true only in dockNow, so during a fade the window still counts as open.
void frmContainer::Collapse() {
    if (lblRSSLastUpdate->text() == QLatin1String("Downloading..."))
        return;
    ShowTab(ContainerDockedWhere, false);
    if (CanFade && mnuEnableFadeOut->isChecked()) {
        TimerFadeOutTag = QStringLiteral("Dock");
        enableTimer(TimerFadeOut, true);
    } else {
        dockNow();
    }
}

// Changes only the coordinate across the edge. Without a tab a strip of 40 or 60 twips stays in
// view: with VirtualLeft 0, a window 3000 wide docked left goes to -2940 and shows its last 60
// twips. With a tab it goes to -3120, wholly beyond the edge.
void frmContainer::dockNow() {
    const double width = Twips::width(this), height = Twips::height(this);
    const bool tab = mnuTab->isChecked();
    const int32_t edge = ContainerDockedWhere;
    if (isEdge(edge)) {
        // Parking comes before the move, so that the place beyond the edge is already allowed when
        // the window is sent there. A hidden window needs no parking.
        if (tab)
            hide();
        else
            setParkedPlace(true);
        switch (edge) {
        case ScreenEdge::Left:
            Twips::setLeft(this, MainModule::VirtualLeft() - width + (tab ? -120 : 60));
            break;
        case ScreenEdge::Right:
            Twips::setLeft(this, MainModule::MonitorRight(this) + (tab ? 240 : -40));
            break;
        case ScreenEdge::Top:
            Twips::setTop(this, MainModule::VirtualTop() - height + (tab ? -120 : 40));
            break;
        default:
            Twips::setTop(this, MainModule::VirtualBottom() + (tab ? 120 : -40));
            break;
        }
    }
    // Runs without a valid edge too: the window is then marked collapsed where it stands. Clearing
    // TopmostDropped lets TimerHide_Timer drop the topmost state again once the window is open.
    MainModule::SetTopMost(this, true, 3);
    IsCollapsed = true;
    TopmostDropped = false;
    // Rounded to whole twips because TimerHide_Timer compares these values for equality with a
    // place rounded the same way.
    CollapsedLeft = wholeTwips(Twips::left(this));
    CollapsedTop = wholeTwips(Twips::top(this));
    if (clsContainer *c = containerObject())
        c->SetDetachedSize(CollapsedLeft, CollapsedTop, -1, -1);
    // The flag serves one docking: it hands the keyboard to the workspace and is cleared even when
    // there is no main form.
    if (JustUsedHotKey) {
        if (frmMain *main = state().MainForm.get()) {
            main->activateWindow();
            main->setFocus();
        }
        JustUsedHotKey = false;
    }
}

// Reverses dockNow from the same edge. Without a tab the window stays slightly past the edge: 3000
// high with VirtualBottom 16200, it goes to 13250 and reaches 50 twips below. With a tab it goes
// to 13080, leaving a gap of 120.
void frmContainer::Undock() {
    const double width = Twips::width(this), height = Twips::height(this);
    const bool tab = mnuTab->isChecked();
    const int32_t edge = ContainerDockedWhere;
    if (isEdge(edge)) {
        if (MainModule::PanelOnEdge(this, static_cast<int16_t>(edge)))
            standAgainstPanel(edge, tab);
        else
            switch (edge) {
            case ScreenEdge::Left:
                Twips::setLeft(this, MainModule::VirtualLeft() + (tab ? 220 : -120));
                break;
            case ScreenEdge::Right:
                Twips::setLeft(this, MainModule::MonitorRight(this) - width + (tab ? -200 : 200));
                break;
            case ScreenEdge::Top:
                Twips::setTop(this, MainModule::VirtualTop() + (tab ? 150 : -100));
                break;
            default:
                Twips::setTop(this, MainModule::VirtualBottom() - height + (tab ? -120 : 50));
                break;
            }
        // Released only after the window has been moved back, so the move itself still happens
        // under the parked state.
        setParkedPlace(false);
        // Revealed where the person rests the pointer, or by the hotkey: the keys stay where
        // they were. A click on the tab, the tray menu and the feed view activate the window
        // themselves.
        if (tab)
            Windowing::showQuietly(this);
    }
    IsCollapsed = false;
    // A fade that ended behind a tab left the window almost invisible; this makes it opaque again
    // unless the transparent option is on.
    RemoveTransparency();
    if (TabShown && TabWindow)
        TabWindow->TimerDontDock.start();
}

void frmContainer::standAgainstPanel(int32_t edge, bool tab) {
    // Whole on the work area that the panel leaves, touching the panel's side (which counts as
    // the edge), as the workspace stands; with a tab, as far in from it as from a bare edge.
    const auto edge16 = static_cast<int16_t>(edge);
    // The panel's side replaces the screen edge in the sums: with a left panel ending at 600 the
    // window goes to 600, or to 820 with a tab.
    const double side = MainModule::PanelSide(this, edge16);
    const double width = Twips::width(this), height = Twips::height(this);
    switch (edge) {
    case ScreenEdge::Left:
        Twips::setLeft(this, side + (tab ? 220 : 0));
        break;
    case ScreenEdge::Right:
        Twips::setLeft(this, side - width - (tab ? 200 : 0));
        break;
    case ScreenEdge::Top:
        Twips::setTop(this, side + (tab ? 150 : 0));
        break;
    default:
        Twips::setTop(this, side - height - (tab ? 120 : 0));
        break;
    }
}

// With the transparent option on, the opacity is left as it is.
void frmContainer::RemoveTransparency() {
    if (mnuTransparent && mnuTransparent->isChecked())
        return;
    setWindowOpacity(1.0);
}

void frmContainer::EnableHideTimer(bool on) {
    enableTimer(TimerHide, on);
}

bool frmContainer::IsActiveOrHovered() const {
    return MainModule::ForegroundFormHwnd() == this || MainModule::IsCursorOverWindow(this);
}

bool frmContainer::IsCursorOverTab() const {
    return TabShown && TabWindow && MainModule::IsCursorOverWindow(TabWindow);
}

// A window no longer at the place dockNow recorded has been moved, so it stops counting as
// collapsed and the same tick goes on to treat it as open.
void frmContainer::TimerHide_Timer() {
    if (IsCollapsed && (wholeTwips(Twips::left(this)) != CollapsedLeft ||
                        wholeTwips(Twips::top(this)) != CollapsedTop))
        IsCollapsed = false;
    if (IsCollapsed) {
        // While this is set, Form_MouseMove ignores hovering. The first tick that finds the window
        // collapsed makes hovering work again.
        DontUndockAgain = false;
        KeepAboveTaskbar();
        return;
    }
    if (IsActiveOrHovered() || IsCursorOverTab())
        return;
    // The edge is measured afresh, so a window moved to another edge docks there. Away from the
    // edges, a window with a tab collapses towards its stored edge.
    const int16_t edge = MainModule::ScreenEdgeOfForm(this);
    if (edge != ScreenEdge::None) {
        DockMe(edge);
    } else if (TabShown) {
        Collapse();
    } else if (!mnuOnTop->isChecked() && !TopmostDropped) {
        // TopmostDropped limits this to one call instead of one on each tick; dockNow clears it
        // when it makes the window topmost.
        MainModule::SetTopMost(this, false, 3);
        TopmostDropped = true;
    }
}

void frmContainer::KeepAboveTaskbar() {
    if (!state().AboveTaskbar ||
        !MainModule::IsTaskbarOnEdge(static_cast<int16_t>(ContainerDockedWhere)))
        return;
    // With a tab out the window itself is hidden, so the tab is what has to stay above the
    // taskbar.
    QWidget *target = TabShown && TabWindow ? static_cast<QWidget *>(TabWindow.data()) : this;
    if (MainModule::IsTaskbarAbove(target))
        MainModule::SetTopMost(target, true, TabShown ? 3 : 0x53);
}

// Follows the arming in Form_MouseMove. The window slides out only if the pointer has moved at
// most 3 pixels on each axis since ArmPoint; otherwise the new point is taken and the next tick
// compares again. From (100, 50) to (103, 48) counts as resting, to (104, 50) does not.
void frmContainer::TimerShow_Timer() {
    ShowArmed = false;
    if (!MainModule::IsCursorOverAnyWindow()) {
        TimerShow.stop();
        return;
    }
    const QPoint now = QCursor::pos();
    if (std::abs(now.x() - ArmPoint.x()) <= 3 && std::abs(now.y() - ArmPoint.y()) <= 3) {
        Undock();
        TimerShow.stop();
    } else {
        ArmPoint = now;
    }
}

void frmContainer::Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // With a tab out, a press on the window does not undock it.
    if (ContainerDockedWhere != 0 && !TabShown) {
        Undock();
        setParkedPlace(false);
        ForceFore::ForceForeground(this);
    }
}

void frmContainer::GroupBorder_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    UnselectAllShortcuts();
    Form_MouseDown(Button, Shift, X, Y);
}

void frmContainer::GroupBorder_DblClick() {
    PreLaunch();
}

void frmContainer::TimerFadeOut_Timer() {
    // Each tick adds 13 after rounding: 13, 26, up to 247 on the nineteenth. On the twentieth, 247
    // + 12.8 passes 256, so the level is reset for the next fade and the tagged action runs.
    if (FadeLevel + 12.8 >= 256) {
        TimerFadeOut.stop();
        FadeLevel = 0;
        if (TimerFadeOutTag == QLatin1String("Unload")) {
            TimerShow.stop();
            AttachMe();
            Unload();
            // Nothing below may run on a window that has just been unloaded.
            return;
        }
        if (TimerFadeOutTag == QLatin1String("Dock"))
            dockNow();
        // Without a tab the strip must be seen, so the opacity comes back at once. Behind a tab it
        // waits for Undock.
        if (!mnuTab->isChecked())
            RemoveTransparency();
        return;
    }
    // A transparent window is not faded further; the full level makes the next tick finish.
    if (mnuTransparent->isChecked()) {
        FadeLevel = 256;
        return;
    }
    FadeLevel = static_cast<int32_t>(std::nearbyint(FadeLevel + 12.8));
    setWindowOpacity((256 - FadeLevel) / 255.0);
}

// With the tab option on, a title drag that ends at an edge docks there. In either case the
// container gets the resulting place, so a docking without a fade stores the collapsed one.
void frmContainer::finishTitleDrag() {
    IsCollapsed = false;
    clsContainer *c = containerObject();
    const int16_t edge = MainModule::ScreenEdgeOfForm(this);
    if (mnuTab->isChecked() && edge != ScreenEdge::None) {
        enableTimer(TimerHide, true);
        if (c)
            c->SetDetachedLabelPos(0, 0, -1, -1);
        ContainerDockedWhere = edge;
        DockMe(edge);
    }
    if (c) {
        c->SetDetachedSize(wholeTwips(Twips::left(this)), wholeTwips(Twips::top(this)), -1, -1);
        c->SetDetachedLabelPos(0, 0, -1, -1);
    }
}

void frmContainer::mnuDockPos_Click(int Index) {
    // In the order of the mnuDockPos entries, so index 1 docks at the left.
    static constexpr int32_t edges[] = {ScreenEdge::Top, ScreenEdge::Left, ScreenEdge::Right,
                                        ScreenEdge::Bottom};
    if (Index < 0 || Index > 3)
        return;
    if (clsContainer *c = containerObject())
        c->SetDetachedLabelPos(0, 0, -1, -1);
    // The former tab goes first, because DockMe leads to ShowTab for the new edge.
    UnloadFormLabel();
    DockMe(edges[Index]);
}

void frmContainer::saveOption() {
    if (frmMain *m = state().MainForm.get())
        m->SaveContainers(true);
}

void frmContainer::mnuEnableFadeOut_Click() {
    // The container takes the option before saveOption, which has the main form save the
    // containers.
    if (clsContainer *c = containerObject())
        c->DetachedFadeOut = mnuEnableFadeOut->isChecked();
    saveOption();
}

void frmContainer::mnuUndockOnClick_Click() {
    if (clsContainer *c = containerObject())
        c->DetachedUndockOnClick = mnuUndockOnClick->isChecked();
    saveOption();
}

void frmContainer::mnuCollapseOnClick_Click() {
    if (clsContainer *c = containerObject())
        c->DetachedCollapseOnClick = mnuCollapseOnClick->isChecked();
    saveOption();
}

void frmContainer::mnuOnTop_Click() {
    MainModule::SetTopMost(this, mnuOnTop->isChecked(), 3);
    if (clsContainer *c = containerObject())
        c->DetachedOnTop = mnuOnTop->isChecked();
    saveOption();
}

void frmContainer::mnuTransparent_Click() {
    const bool on = mnuTransparent->isChecked();
    MainModule::SetWindowOpacity(on, this);
    // The tab follows the window's transparency while it is out.
    if (TabShown && TabWindow)
        MainModule::SetWindowOpacity(on, TabWindow);
    if (clsContainer *c = containerObject())
        c->DetachedTransparent = on;
    saveOption();
}
