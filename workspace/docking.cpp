// Docking at a screen edge, collapsing to a strip and sliding out again.
#include "containers/ContainerState.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Surface.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/clsTick.h"
#include "core/msgboxmodule.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/SlidOut.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The line the strip collapses against: the screen's edge (at the right, the monitor's), or where
// a panel of the desktop sits at that edge, the panel's side: the strip stays on the work area
// the panel leaves, also where the workspace is to stay above the taskbar.
double collapseLine(const QWidget *w, int16_t edge) {
    if (MainModule::PanelOnEdge(w, edge))
        return MainModule::PanelSide(w, edge);
    switch (edge) {
    case ScreenEdge::Left:
        return MainModule::VirtualLeft();
    case ScreenEdge::Right:
        return MainModule::MonitorLeft(w) + MainModule::MonitorWidth(w);
    case ScreenEdge::Top:
        return MainModule::VirtualTop();
    default:
        return MainModule::VirtualBottom();
    }
}

// Where the workspace stands collapsed against an edge, with only the strip left visible.
QPointF collapsedPlace(const QWidget *w, int16_t edge) {
    const QRectF g = Twips::geometry(w);
    const double line = collapseLine(w, edge);
    switch (edge) {
    case ScreenEdge::Left:
        return {line - g.width() + 50, g.y()};
    case ScreenEdge::Right:
        return {line - 40, g.y()};
    case ScreenEdge::Top:
        return {g.x(), line - g.height() + 40};
    default:
        return {g.x(), line - 40};
    }
}

// The collapse animation stops once the window is this close to its collapsed place.
bool animationArrived(const QWidget *w, int16_t edge) {
    const QRectF g = Twips::geometry(w);
    if (edge < ScreenEdge::Left || edge > ScreenEdge::Bottom)
        return false;
    const double line = collapseLine(w, edge);
    switch (edge) {
    case ScreenEdge::Left:
        return g.x() <= line - g.width() + 100;
    case ScreenEdge::Right:
        return g.x() >= line - 200;
    case ScreenEdge::Top:
        return g.y() <= line - g.height() + 100;
    default:
        return g.y() >= line - 100;
    }
}

// The most a window shown at its edge reaches over it (twips): as far as a slide-out takes it
// where the window stood nowhere at that edge before it collapsed.
constexpr double MostOverlap = 200;

// The window's coordinate across the edge: its left at the left and right edges, else its top.
double acrossOf(QPointF place, int16_t edge) {
    return edge == ScreenEdge::Left || edge == ScreenEdge::Right ? place.x() : place.y();
}

// True when the window, its coordinate across the edge at `across`, stands at that edge as a
// docked window does: touching it, and over it by no more than the most a slide-out takes it.
bool standsDocked(const QWidget *w, int16_t edge, double across) {
    const QRectF g = Twips::geometry(w);
    double overlap = 0;
    switch (edge) {
    case ScreenEdge::Left:
        overlap = MainModule::VirtualLeft() - across;
        break;
    case ScreenEdge::Right:
        overlap = across + g.width() - MainModule::MonitorRight(w);
        break;
    case ScreenEdge::Top:
        overlap = MainModule::VirtualTop() - across;
        break;
    default:
        overlap = across + g.height() - MainModule::VirtualBottom();
        break;
    }
    return overlap >= 0 && overlap <= MostOverlap;
}

// Where the window stood docked when it collapsed, kept on it until it slides out: the slide-out
// puts it back there, wherever the person or the window manager had it at its edge.
const char *const DockedEdge = "dockedEdge";
const char *const DockedAcross = "dockedAcross";

// Only a window that stands at its edge is docked there: one on its way to the strip (the
// collapse animation lands it with a collapse of its own) or floating away from the edge (the
// hotkey collapses it) leaves what was kept.
void keepDockedPlace(QWidget *w, int16_t edge) {
    const double across = acrossOf(Twips::geometry(w).topLeft(), edge);
    if (!standsDocked(w, edge, across))
        return;
    w->setProperty(DockedEdge, edge);
    w->setProperty(DockedAcross, across);
}

// The kept place across the edge, once; none where it was kept for another edge or where the
// screens changed since so that it stands at the edge no more.
std::optional<double> takeDockedPlace(QWidget *w, int16_t edge) {
    const QVariant keptEdge = w->property(DockedEdge);
    const double across = w->property(DockedAcross).toDouble();
    w->setProperty(DockedEdge, QVariant());
    w->setProperty(DockedAcross, QVariant());
    if (!keptEdge.isValid() || keptEdge.toInt() != edge || !standsDocked(w, edge, across))
        return std::nullopt;
    return across;
}

// The slid-out place overlaps the edge, so that the window keeps touching it: it is where the
// window stood docked before it collapsed, else a fixed overlap. Where a panel sits at the edge
// the window stands against the panel instead: window managers keep it off there.
QPointF slidOutPlace(QWidget *w, int16_t edge) {
    const QRectF g = Twips::geometry(w);
    const double left = std::nearbyint(g.x());
    const double top = std::nearbyint(g.y());
    const std::optional<double> docked = takeDockedPlace(w, edge);
    if (MainModule::PanelOnEdge(w, edge)) {
        const double side = MainModule::PanelSide(w, edge);
        switch (edge) {
        case ScreenEdge::Left:
            return {side, top};
        case ScreenEdge::Right:
            return {side - g.width(), top};
        case ScreenEdge::Top:
            return {left, side};
        default:
            return {left, side - g.height()};
        }
    }
    // Back where it stood, also along the edge: rounded to whole twips there, a place half a
    // pixel off the grid (the Position menu centres the window) would come out a pixel away.
    if (docked)
        return edge == ScreenEdge::Left || edge == ScreenEdge::Right ? QPointF(*docked, g.y())
                                                                     : QPointF(g.x(), *docked);
    switch (edge) {
    case ScreenEdge::Left:
        return {MainModule::VirtualLeft() - 200.0, top};
    case ScreenEdge::Right:
        return {MainModule::MonitorLeft(w) + MainModule::MonitorWidth(w) - g.width() + 200, top};
    case ScreenEdge::Top:
        return {left, MainModule::VirtualTop() - 100.0};
    default:
        return {left, MainModule::VirtualBottom() - g.height() + 200};
    }
}

// The cursor is nudged into the sliding window so that it lands on the workspace.
QPoint cursorNudge(int16_t edge) {
    switch (edge) {
    case ScreenEdge::Left:
        return {4, 0};
    case ScreenEdge::Right:
        return {-4, 0};
    case ScreenEdge::Top:
        return {0, 3};
    default:
        return {0, -6};
    }
}

QPointF animationStep(int16_t edge) {
    switch (edge) {
    case ScreenEdge::Left:
        return {-500, 0};
    case ScreenEdge::Right:
        return {500, 0};
    case ScreenEdge::Top:
        return {0, -500};
    case ScreenEdge::Bottom:
        return {0, 500};
    default:
        return {0, 0};
    }
}

// Collapsed at a panel's side, the strip keeps clear of the panel: the rest of the window, which
// reaches over the panel (a parked window stands above the manager's panels), is cut away, so
// that the panel shows and takes the pointer. Cut before the window is parked and goes there: a
// panel does not always draw again what a window covered for a moment.
void cutAtPanel(QWidget *w, int16_t edge, QPoint goingTo) {
    if (!MainModule::PanelOnEdge(w, edge)) {
        w->clearMask();
        return;
    }
    const QRect visible = MainModule::PanelFreeArea(w).intersected(QRect(goingTo, w->size()));
    if (!visible.isEmpty())
        w->setMask(QRegion(visible.translated(-goingTo)));
}

bool isEdge(int16_t edge) {
    return edge >= ScreenEdge::Left && edge <= ScreenEdge::Bottom;
}

} // namespace

namespace SlidOut {

namespace {
const char *const Property = "slidOut";
}

void mark(QWidget *workspace, bool slidOut) {
    workspace->setProperty(Property, slidOut);
}

bool marked(const QWidget *workspace) {
    return workspace->property(Property).toBool();
}

} // namespace SlidOut

void frmMain::DockMe(int16_t WhereToDock, bool OvverideAnimation) {
    ProgramState &s = state();
    if (s.SelectionShown)
        return;
    s.HighlightedHeadline = -1;
    if (isEdge(WhereToDock)) {
        s.CollapseEdge = WhereToDock;
        DockNow(OvverideAnimation);
    }
    if (s.DockEdge != s.CollapseEdge && !s.AboveTaskbar &&
        MainModule::IsTaskbarOnEdge(s.CollapseEdge)) {
        const int answer = msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Keep the workspace above the taskbar?"), 68, Version::Title);
        if (answer == msgboxmodule::Answer::Yes) {
            s.AboveTaskbar = true;
            s.OnTop = true;
        }
    }
    s.DockEdge = s.CollapseEdge;
}

void frmMain::DockNow(bool OvverideAnimation) {
    ProgramState &s = state();
    if (Maximized)
        return;
    CloseMiniToolbar();
    HideLauncherBox();
    s.HighlightedHeadline = -1;
    ShrinkBackContainer(false);
    AutoFoldContainer(TempUnfoldedContainer);
    const bool animated = OvverideAnimation && s.Animate;
    if (isEdge(s.CollapseEdge)) {
        keepDockedPlace(this, s.CollapseEdge);
        if (animated)
            AnimateCollapse();
        else
            moveToCollapsedPlace();
    }
    TopMostDropped = false;
    SlidOut::mark(this, false);
    CollapsedLeft = static_cast<int32_t>(std::nearbyint(Twips::left(this)));
    CollapsedTop = static_cast<int32_t>(std::nearbyint(Twips::top(this)));
    MainModule::SetTopMost(this, true, 0x53);
    if (!animated)
        setBackColor(s.DockingColor);
    AdvanceAutoSlideShows();
    if (!animated)
        HideCollapsedBorder();
    enableTimer(TimerShow, true);
}

void frmMain::moveToCollapsedPlace() {
    const QPointF place = collapsedPlace(this, state().CollapseEdge);
    // Parked first, so that no window manager pulls the strip back into view.
    cutAtPanel(this, state().CollapseEdge,
               QPoint(Twips::toPixels(place.x()), Twips::toPixels(place.y())));
    Windowing::setParked(this, true);
    Twips::move(this, place.x(), place.y());
}

void frmMain::AnimateCollapse() {
    // A collapse asked for while one is playing is left to the one playing.
    if (animatingCollapse)
        return;
    ProgramState &s = state();
    const int16_t edge = s.CollapseEdge;
    {
        animatingCollapse = true;
        struct Playing {
            bool &flag;
            ~Playing() { flag = false; }
        } playing{animatingCollapse};
        auto alpha = static_cast<int16_t>(s.Translucent ? s.Opacity : 255);
        clsTick tick;
        tick.Add(50);
        if (tick.start()) {
            const QPointF step = animationStep(edge);
            while (alpha > 0) {
                tick.WaitForNext();
                // A slide-out or another edge chosen meanwhile ends this collapse.
                if (s.CollapseEdge != edge)
                    return;
                alpha = static_cast<int16_t>(alpha - 40);
                if (alpha > 0)
                    setWindowOpacity(alpha / 255.0);
                const QPointF now = Twips::geometry(this).topLeft();
                Twips::move(this, now.x() + step.x(), now.y() + step.y());
                if (animationArrived(this, edge))
                    break;
            }
        }
    }
    DockNow(false);
    MainModule::SetWindowOpacity(s.Translucent, nullptr);
    setBackColor(s.DockingColor);
    HideCollapsedBorder();
}

bool frmMain::Undock(bool IgnoreCenter) {
    ProgramState &s = state();
    const int32_t colour = MainModule::ContrastShade(picBack->BackColor());
    const QPoint cursor = QCursor::pos();
    if (!isEdge(s.CollapseEdge))
        return false;
    const QPointF place = slidOutPlace(this, s.CollapseEdge);
    // The strip lies on the edge of the slid-out window: the nudge takes a cursor on the strip
    // onto the window.
    const QPoint to = cursor + cursorNudge(s.CollapseEdge);
    s.CollapseEdge = 0;
    QCursor::setPos(to);
    TextHasFocus = false;
    setBackColor(colour);
    MainModule::SetWindowOpacity(s.Translucent, nullptr);
    clearMask(); // whole again, also where it was cut at a panel
    Twips::move(this, place.x(), place.y());
    // Leaving, only the place counts, for the save: handing the window back to the window
    // manager would make it and its thousands of controls anew just before it goes.
    if (!s.ExitingProgram)
        Windowing::setParked(this, false);
    SlidOut::mark(this, true);
    enableTimer(TimerShow, false);
    if (!IgnoreCenter && s.CenterMouse) {
        const QRectF g = Twips::geometry(this);
        QCursor::setPos(Twips::toPixels(g.x() + g.width() / 2),
                        Twips::toPixels(g.y() + g.height() / 2));
    }
    return true;
}

void frmMain::HideCollapsedBorder() {
    if (!state().VisibleBorderCollapsed)
        setWindowOpacity(1 / 255.0);
}

void frmMain::PreLaunch() {
    if (PicFeedTip)
        PicFeedTip->hide();
    if (mnuSuspendSlideOut->isChecked())
        return;
    const int16_t edge = MainModule::ScreenEdgeOfForm(this);
    if (!Maximized && edge != ScreenEdge::None)
        DockMe(edge, false);
    else
        MainModule::SetTopMost(this, false, 3);
}
