// The docking tab that stands at the edge for a hidden detached window: made and removed by the
// window, painted with the window's title, clicked to reveal or hide it, and dragged along its
// edge or to another one.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Gradient.h"
#include "core/InputTime.h"
#include "core/MainModule.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Regions.h"
#include "core/RotatedText.h"
#include "core/Surface.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "detached/frmContainerLabel.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr double Across = 220; // twips: a tab at the left or right edge
// The long side runs along the edge: a tab at the left or right is 220 wide by 1600 high, one at
// the top or bottom 1600 wide by 180 high.
constexpr double Along = 1600;
constexpr double Flat = 180; // twips: a tab at the top or bottom edge

// The bottom of the monitor the widget is on, while VirtualBottom is used for the whole desktop.
// With monitors of different heights the two can differ.
double monitorBottom(const QWidget *w) {
    return MainModule::MonitorTop(w) + MainModule::MonitorHeight(w);
}

// A stored tab place that a removed monitor left out of reach comes back along its edge.
QPointF reachable(double left, double top, double width, double height) {
    // At least half of the tab stays within the desktop. With a desktop from 0 to 28800 and a tab
    // 220 wide, a stored left of 40000 comes back as 28690. The std::max keeps the upper bound
    // from falling below the lower one, which std::clamp requires.
    const double vl = MainModule::VirtualLeft(), vt = MainModule::VirtualTop();
    const double vr = MainModule::VirtualRight(), vb = MainModule::VirtualBottom();
    return {std::clamp(left, vl - width / 2, std::max(vl, vr - width / 2)),
            std::clamp(top, vt - height / 2, std::max(vt, vb - height / 2))};
}

} // namespace

// ---- The window's side ----

void frmContainer::ShowTab(int32_t edge, bool IgnoreStoredPosition) {
    // Does nothing while the tab option is off or a tab is already up. TabShown stays set until
    // UnloadFormLabel clears it, so a window has one tab at a time.
    if (!mnuTab->isChecked() || TabShown)
        return;
    clsContainer *c = containerObject();
    auto *tab = new frmContainerLabel(this);
    TabWindow = tab;
    TabShown = true;
    tab->Form_Load();
    MainModule::SetWindowOpacity(c && c->DetachedTransparent, tab);
    tab->setForeColor(labelForeColor(lblName));
    tab->setBackColor(GroupBorder->BackColor());
    tab->FContainer = this;
    const ContainerRect stored = c ? c->GetDetachedLabelPos() : ContainerRect{};
    // A zero in either coordinate counts as no stored place, and the tab is then laid out afresh
    // from the edge argument.
    if (!IgnoreStoredPosition && stored.X != 0 && stored.Y != 0) {
        const QPointF at = reachable(stored.X, stored.Y, stored.W, stored.H);
        Twips::setGeometry(tab, at.x(), at.y(), stored.W, stored.H);
        tab->LabelLocation = c->DetachedTabDockedWhere;
    } else {
        tab->LabelLocation = edge;
        // Each tab overlaps its edge a little. With a monitor's right side at 28800, a right tab
        // runs from 28600 to 28820; a top tab starts 25 above the desktop and a bottom one reaches
        // 30 below the monitor. Form_MouseUp snaps to the same offsets, so change them together.
        // The default case takes the bottom and all other values.
        switch (edge) {
        case ScreenEdge::Left:
            Twips::setGeometry(tab, MainModule::VirtualLeft(), Twips::top(this), Across, Along);
            break;
        case ScreenEdge::Right:
            Twips::setGeometry(tab, MainModule::MonitorRight(this) - 200, Twips::top(this), Across,
                               Along);
            break;
        case ScreenEdge::Top:
            Twips::setGeometry(tab, Twips::left(this), MainModule::VirtualTop() - 25, Along, Flat);
            break;
        default:
            Twips::setGeometry(tab, Twips::left(this), monitorBottom(this) - 150, Along, Flat);
            break;
        }
    }
    MainModule::SetTopMost(tab, true, 3);
    MainModule::SetRoundedRegion(tab, 2, 0, 0, 0);
    // Title and LabelLocation must both be set before PaintLabel, which draws the one in the
    // direction given by the other.
    tab->lblName = lblName->text();
    // Read back from the placed tab rather than taken from the requested numbers, so that
    // Form_MouseUp can compare like with like and take an unmoved tab for a click.
    tab->fX = static_cast<float>(Twips::left(tab));
    tab->fY = static_cast<float>(Twips::top(tab));
    // Partly beyond its edge: kept there against the window manager.
    Windowing::setParked(tab, true);
    tab->show();
    tab->PaintLabel();
}

// Calling it with no tab up is harmless. deleteLater leaves the tab alive until control is back in
// the event loop, so a tab handler still on the stack can finish. The docked edge is forgotten
// along with the tab.
void frmContainer::UnloadFormLabel() {
    if (!TabShown)
        return;
    if (TabWindow) {
        TabWindow->hide();
        TabWindow->deleteLater();
    }
    TabShown = false;
    ContainerDockedWhere = 0;
    TabWindow = nullptr;
}

// Switching the tab off brings the window out before its tab goes, since the tab is what stands
// for it while hidden. Switching it on makes no tab here; the next ShowTab does.
void frmContainer::mnuTab_Click() {
    // The item's check mark has already flipped.
    if (!mnuTab->isChecked()) {
        Undock();
        show();
        UnloadFormLabel();
    }
    if (clsContainer *c = containerObject())
        c->DetachedUseTab = mnuTab->isChecked();
    saveOption();
}

// ---- The tab ----

frmContainerLabel::frmContainerLabel(frmContainer *owner) : Surface(owner) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    Windowing::setKind(this, Windowing::WindowKind::DetachedTab);
    setObjectName(QStringLiteral("frmContainerLabel"));
    // Without tracking, Qt reports moves only while a button is held, and hovering over the tab
    // would not reach Form_MouseMove.
    setMouseTracking(true);
    // While this timer runs, Form_MouseUp ignores releases. Its first timeout stops it, so each
    // start gives one short pause.
    setupTimer(TimerDontDock, 100);
    connect(&TimerDontDock, &QTimer::timeout, this, &frmContainerLabel::TimerDontDock_Timer);
}

void frmContainerLabel::Form_Load() {
    setWindowTitle(QStringLiteral("TavendrelContainer"));
    MainModule::SetDropShadow(this, false);
    // Coming onto the tab arms the hidden window's slide-out as a move over the tab does.
    MouseCodes::comingsAsMoves(this, [this](int16_t Button, int16_t Shift, float X, float Y) {
        // ShowTab calls Form_Load before it sets FContainer, and the window may be gone later, so
        // the pointer is tested at each call.
        if (FContainer && FContainer->IsCollapsed)
            Form_MouseMove(Button, Shift, X, Y);
    });
}

// The gradient goes first because it would cover the title. A drop on another edge needs a new
// call, as the tab's size and the title's direction change.
void frmContainerLabel::PaintLabel() {
    Gradient::PaintGradient(this);
    DrawTitle();
}

void frmContainerLabel::DrawTitle() {
    const QString face = QStringLiteral("Verdana");
    // Along the top or bottom the title lies flat, starting 50 twips in. At the sides it is turned
    // by 90 and starts 120 twips above the lower end: at y 1480 on a tab 1600 high.
    if (LabelLocation == ScreenEdge::Top || LabelLocation == ScreenEdge::Bottom)
        drawRotatedTextBas::DrawRotatedText(this, lblName, 50, 0, face, 7, 0, 550);
    else
        drawRotatedTextBas::DrawRotatedText(
            this, lblName, 0, static_cast<float>(Twips::height(this) - 120), face, 8, 90, 550);
}

void frmContainerLabel::TimerDontDock_Timer() {
    TimerDontDock.stop();
}

void frmContainerLabel::Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    state().MouseDownTick = InputTime::now();
    // The grip point within the tab, which Form_MouseMove subtracts so that the tab doesn't jump
    // to put its corner under the pointer.
    GrabX = X;
    GrabY = Y;
}

void frmContainerLabel::Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    if (Button == 1) {
        // Movement just after the press is ignored, so a slightly shaky click leaves the tab in
        // place and still counts as a click.
        if (InputTime::since(state().MouseDownTick) < 150)
            return;
        // X and Y are relative to the tab, which itself moves. Gripped at 100 with the pointer now
        // at 160, a tab at 28600 goes to 28660, and the pointer is at 100 within it again.
        Twips::move(this, Twips::left(this) + X - GrabX, Twips::top(this) + Y - GrabY);
        return;
    }
    frmContainer *w = FContainer;
    // Hovering is handed to the hidden window as a move at a made-up point inside it. With "Undock
    // on Click" checked, hovering does nothing and a click is needed.
    if (w && w->IsCollapsed && !w->mnuUndockOnClick->isChecked())
        w->Form_MouseMove(0, 0, 100, 100);
}

// Decides what a release means: another button brings the window out and passes on a button 2
// release, a tab taken past an edge docks there, one slid along its edge takes the window with it,
// and the rest is a click.
void frmContainerLabel::Form_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (TimerDontDock.isActive())
        return;
    frmContainer *w = FContainer;
    if (!w)
        return;
    if (Button != 1) {
        w->activateWindow();
        w->Undock();
        w->GroupBorder_MouseUp(2, 0, 1, 1);
        return;
    }
    const double left = Twips::left(this), top = Twips::top(this);
    const double width = Twips::width(this), height = Twips::height(this);
    // fX and fY are floats, so the doubles are narrowed before comparing; otherwise rounding alone
    // could look like a move.
    const bool moved = static_cast<float>(left) != fX || static_cast<float>(top) != fY;
    if (moved) {
        const double mr = MainModule::MonitorRight(this);
        const double vl = MainModule::VirtualLeft(), vt = MainModule::VirtualTop();
        const double vb = MainModule::VirtualBottom();
        // Edges are tried in the order right, left, top, bottom, and the first match wins. The
        // second condition matters because a parked tab already sticks out: at 28600 with width
        // 220 it ends at 28820, past 28800, and sliding it up or down would otherwise count as a
        // new drop on the right.
        if (left + width > mr && static_cast<float>(left) != fX) {
            LabelLocation = ScreenEdge::Right;
            Twips::setGeometry(this, mr - 200, top, Across, Along);
            // Not the final place: FinishDrop runs KeepWindowOnMonitor, which may pull the window
            // back before its position is stored.
            Twips::move(w, mr + 200, top);
            w->ContainerDockedWhere = ScreenEdge::Right;
            FinishDrop(static_cast<float>(Twips::left(this)), static_cast<float>(top));
            return;
        }
        if (left < vl && static_cast<float>(left) != fX) {
            LabelLocation = ScreenEdge::Left;
            Twips::setGeometry(this, vl, top, Across, Along);
            Twips::move(w, vl + 220, top);
            w->ContainerDockedWhere = ScreenEdge::Left;
            FinishDrop(static_cast<float>(vl), static_cast<float>(top));
            return;
        }
        if (top < vt && static_cast<float>(top) != fY) {
            LabelLocation = ScreenEdge::Top;
            Twips::setGeometry(this, left, vt - 25, Along, Flat);
            Twips::move(w, left, vt + 150);
            w->ContainerDockedWhere = ScreenEdge::Top;
            FinishDrop(static_cast<float>(left), static_cast<float>(vt - 25));
            return;
        }
        if (top + height > vb && static_cast<float>(top) != fY) {
            LabelLocation = ScreenEdge::Bottom;
            Twips::setGeometry(this, left, vb - 150, Along, Flat);
            Twips::move(w, left, vb - Twips::height(w) - 120);
            w->ContainerDockedWhere = ScreenEdge::Bottom;
            FinishDrop(static_cast<float>(left), static_cast<float>(vb - 150));
            return;
        }
        const bool flat = LabelLocation == ScreenEdge::Top || LabelLocation == ScreenEdge::Bottom;
        // A slide along the same edge: the window follows, and the tab is put back to its distance
        // from the edge. Size and direction are unchanged, so no repaint is needed. Only the
        // window's position is stored here; the tab's own is stored at the next click or edge
        // change.
        if (flat && static_cast<float>(left) != fX) {
            fX = static_cast<float>(left);
            Twips::setLeft(w, fX);
            Twips::setTop(this,
                          LabelLocation == ScreenEdge::Top ? vt - 25 : monitorBottom(this) - 150);
            fY = static_cast<float>(Twips::top(this));
            StoreWindowPosition();
            return;
        }
        if (!flat && static_cast<float>(top) != fY) {
            fY = static_cast<float>(top);
            Twips::setTop(w, fY);
            Twips::setLeft(this, LabelLocation == ScreenEdge::Left ? vl : mr - 200);
            fX = static_cast<float>(Twips::left(this));
            StoreWindowPosition();
            return;
        }
    }
    w->DontUndockAgain = true;
    w->activateWindow();
    TabClicked();
}

// The common end of the four edge changes. The region is made anew because the tab's size has
// changed. The window is brought onto its monitor before its position is stored, and both
// positions are stored before SaveContainers, so that the save finds the final values.
void frmContainerLabel::FinishDrop(float X, float Y) {
    frmContainer *w = FContainer;
    MainModule::SetRoundedRegion(this, 2, 0, 0, 0);
    PaintLabel();
    if (w)
        MainModule::SetTopMost(w, true, 3);
    fX = X;
    fY = Y;
    if (w)
        w->RemoveTransparency();
    KeepWindowOnMonitor();
    StoreWindowPosition();
    StoreTabPosition();
    if (frmMain *main = state().MainForm.get())
        main->SaveContainers(true);
}

// Records the rectangle and edge that ShowTab reads back the next time the tab is made. Without a
// container object there is nowhere to keep them and nothing happens.
void frmContainerLabel::StoreTabPosition() {
    frmContainer *w = FContainer;
    clsContainer *c = w ? w->containerObject() : nullptr;
    if (!c)
        return;
    c->SetDetachedLabelPos(wholeTwips(Twips::left(this)), wholeTwips(Twips::top(this)),
                           wholeTwips(Twips::height(this)), wholeTwips(Twips::width(this)));
    c->DetachedTabDockedWhere = static_cast<int16_t>(LabelLocation);
}

void frmContainerLabel::StoreWindowPosition() {
    frmContainer *w = FContainer;
    clsContainer *c = w ? w->containerObject() : nullptr;
    if (c)
        c->SetDetachedSize(wholeTwips(Twips::left(w)), wholeTwips(Twips::top(w)), -1, -1);
}

// Looks at the right and bottom sides only and leaves a gap of 200 twips. On a monitor ending at
// 28800, a window 6000 wide at 25000 would reach 31000 and is moved to 22600.
void frmContainerLabel::KeepWindowOnMonitor() {
    frmContainer *w = FContainer;
    if (!w)
        return;
    const double mr = MainModule::MonitorRight(w), mb = monitorBottom(w);
    if (Twips::left(w) + Twips::width(w) > mr)
        Twips::setLeft(w, mr - Twips::width(w) - 200);
    if (Twips::top(w) + Twips::height(w) > mb)
        Twips::setTop(w, mb - Twips::height(w) - 200);
}

// Toggles the window: a visible one docks at the tab's edge, a hidden one is revealed after the
// window last revealed by a tab has docked.
void frmContainerLabel::TabClicked() {
    frmContainer *w = FContainer;
    if (!w)
        return;
    StoreTabPosition();
    if (w->isVisible()) {
        w->DockMe(LabelLocation);
        return;
    }
    ProgramState &s = state();
    auto *other = qobject_cast<frmContainer *>(s.TabRevealedWindow.data());
    // An unloaded window still exists until its deferred deletion, so a pointer that isn't null is
    // not enough.
    if (other && other != w && !other->isUnloaded())
        other->dockNow();
    // The edge is saved across Undock and put back, so the revealed window still knows where it
    // belongs. Stopping and restarting TimerHide gives it a full interval from now.
    const int32_t edge = w->ContainerDockedWhere;
    w->TimerHide.stop();
    KeepWindowOnMonitor();
    w->Undock();
    w->TimerHide.start();
    w->ContainerDockedWhere = edge;
    s.TabRevealedWindow = w;
}

void frmContainerLabel::mousePressEvent(QMouseEvent *event) {
    Form_MouseDown(MouseCodes::buttonsOf(event), MouseCodes::shift(event->modifiers()),
                   MouseCodes::twipsX(event), MouseCodes::twipsY(event));
}

void frmContainerLabel::mouseMoveEvent(QMouseEvent *event) {
    Form_MouseMove(MouseCodes::buttonsOf(event), MouseCodes::shift(event->modifiers()),
                   MouseCodes::twipsX(event), MouseCodes::twipsY(event));
}

void frmContainerLabel::mouseReleaseEvent(QMouseEvent *event) {
    Form_MouseUp(MouseCodes::buttonsOf(event), MouseCodes::shift(event->modifiers()),
                 MouseCodes::twipsX(event), MouseCodes::twipsY(event));
}

void frmContainerLabel::closeEvent(QCloseEvent *event) {
    // The tab comes and goes with its window, never by the window manager's close.
    event->ignore();
}
