#include "workspace/ScreenEdges.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "platform/windowing.h"
#include "workspace/MdlHook.h"
#include "workspace/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

QRect virtualScreen() {
    QRect all;
    for (QScreen *s : QGuiApplication::screens())
        all = all.united(s->geometry());
    return all;
}

int32_t twips(int pixels) {
    return static_cast<int32_t>(Twips::fromPixels(pixels));
}

QRect monitorRect(const QWidget *window) {
    QScreen *s = MainModule::MonitorOfWindow(window);
    return s ? s->geometry() : QRect();
}

// The window's monitor and the part of it that the desktop's panels leave free (pixels).
struct PanelRoom {
    QRect monitor;
    QRect free;
};

PanelRoom panelRoomOf(const QWidget *window) {
    const QRect monitor = monitorRect(window);
    return {monitor, Windowing::panelFreeArea(monitor)};
}

// A panel sits at the edge of the monitor, and that edge is the virtual screen's.
bool panelAt(const PanelRoom &room, int16_t edge) {
    const QRect all = virtualScreen();
    const QRect &m = room.monitor;
    const QRect &f = room.free;
    switch (edge) {
    case ScreenEdge::Left:
        return m.left() == all.left() && f.left() > m.left();
    case ScreenEdge::Right:
        return m.right() == all.right() && f.right() < m.right();
    case ScreenEdge::Top:
        return m.top() == all.top() && f.top() > m.top();
    case ScreenEdge::Bottom:
        return m.bottom() == all.bottom() && f.bottom() < m.bottom();
    default:
        return false;
    }
}

// The panel's side toward the windows (twips).
int32_t panelSide(const PanelRoom &room, int16_t edge) {
    const QRect &f = room.free;
    switch (edge) {
    case ScreenEdge::Left:
        return twips(f.x());
    case ScreenEdge::Right:
        return twips(f.x() + f.width());
    case ScreenEdge::Top:
        return twips(f.y());
    default:
        return twips(f.y() + f.height());
    }
}

// A window of one of the program's own forms (classes named "frm..."). The toolkit's windows
// are none: its menus and tips, and above all the tray icon's, which the tray host holds
// embedded and which a change of its flags would take out of the tray.
bool isProgramForm(const QWidget *w) {
    return qstrncmp(w->metaObject()->className(), "frm", 3) == 0;
}

} // namespace

namespace MainModule {

int32_t VirtualLeft() {
    return twips(virtualScreen().x());
}
int32_t VirtualTop() {
    return twips(virtualScreen().y());
}
int32_t VirtualWidth() {
    return twips(virtualScreen().width());
}
int32_t VirtualHeight() {
    return twips(virtualScreen().height());
}

int16_t ScreenEdgeOfForm(const QWidget *form) {
    const QRectF g = Twips::geometry(form);
    // Window managers keep windows off their panels, and a window slid out at an edge where a
    // panel sits stands against the panel: it meets the edge at the panel's side.
    const PanelRoom room = form ? panelRoomOf(form) : PanelRoom{};
    const auto line = [&](int16_t edge, int32_t screenEdge) {
        return form && panelAt(room, edge) ? panelSide(room, edge) : screenEdge;
    };
    if (g.x() + g.width() >= line(ScreenEdge::Right, VirtualRight()))
        return ScreenEdge::Right;
    if (g.x() <= line(ScreenEdge::Left, VirtualLeft()))
        return ScreenEdge::Left;
    if (g.y() <= line(ScreenEdge::Top, VirtualTop()))
        return ScreenEdge::Top;
    if (g.y() + g.height() >= line(ScreenEdge::Bottom, VirtualBottom()))
        return ScreenEdge::Bottom;
    return ScreenEdge::None;
}

bool PanelOnEdge(const QWidget *window, int16_t edge) {
    return panelAt(panelRoomOf(window), edge);
}

int32_t PanelSide(const QWidget *window, int16_t edge) {
    return panelSide(panelRoomOf(window), edge);
}

QRect PanelFreeArea(const QWidget *window) {
    return panelRoomOf(window).free;
}

QScreen *MonitorOfWindow(const QWidget *window) {
    if (!window)
        return QGuiApplication::primaryScreen();
    const QPoint centre = window->geometry().center();
    QScreen *nearest = QGuiApplication::primaryScreen();
    double best = -1;
    for (QScreen *s : QGuiApplication::screens()) {
        const QRect r = s->geometry();
        if (r.contains(centre))
            return s;
        const double dx = std::max({r.left() - centre.x(), 0, centre.x() - r.right()});
        const double dy = std::max({r.top() - centre.y(), 0, centre.y() - r.bottom()});
        const double d = dx * dx + dy * dy;
        if (best < 0 || d < best) {
            best = d;
            nearest = s;
        }
    }
    return nearest;
}

int32_t MonitorLeft(const QWidget *window) {
    return window ? twips(monitorRect(window).x()) : VirtualLeft();
}

int32_t MonitorTop(const QWidget *window) {
    return twips(monitorRect(window).y());
}

int32_t MonitorWidth(const QWidget *window) {
    return window ? twips(monitorRect(window).width()) : VirtualWidth();
}

int32_t MonitorHeight(const QWidget *window) {
    return twips(monitorRect(window).height());
}

void SetTopMost(QWidget *window, bool onTop, int32_t flags) {
    // The window keeps its place, size and visibility, and the keyboard stays where it is: the
    // band never activates a window (that would take the keys from another program, or hop
    // across the program's own windows as they are raised again below) nor shows a hidden one.
    Q_UNUSED(flags);
    if (!state().OnTop || !window)
        return;
    Windowing::setStaysOnTop(window, onTop);
    if (onTop)
        return;
    // The others of the program stay in the top-most band, where they stand in it: raised, they
    // would hide a window the person has just brought to the front (a container just detached,
    // which gives up the band itself a second later when the pointer is not on it).
    frmMain *main = state().MainForm.get();
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !isProgramForm(other))
            continue;
        if (other == main) {
            if (ScreenEdgeOfForm(main) != ScreenEdge::None)
                Windowing::keepInTopBand(main);
            continue;
        }
        if (const auto *detached = qobject_cast<const frmContainer *>(other);
            detached && !detached->mnuOnTop->isChecked() &&
            ScreenEdgeOfForm(other) == ScreenEdge::None)
            continue;
        Windowing::keepInTopBand(other);
    }
}

void SetWindowOpacity(bool on, QWidget *window) {
    if (!window) {
        window = state().MainForm.get();
        state().Translucent = on;
    }
    const int alpha = on ? (state().Opacity & 0xFF) : 255;
    if (window)
        window->setWindowOpacity(alpha / 255.0);
}

} // namespace MainModule

namespace MainModule {

bool IsCursorOverWindow(const QWidget *window) {
    if (!window)
        return false;
    const QPoint cursor = QCursor::pos();
    // The part of the workspace cut away at a panel lies under the panel.
    if (window == state().MainForm.get() && !window->mask().isEmpty())
        return window->mask().contains(cursor - window->geometry().topLeft());
    return window->frameGeometry().contains(cursor);
}

bool IsCursorOverAnyWindow() {
    const QPoint cursor = QCursor::pos();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
            w->frameGeometry().contains(cursor))
            return true;
    return false;
}

QWidget *ForegroundFormHwnd() {
    // Asked of the window system: the toolkit's own view lags behind it, and misses the
    // activation of a window that comes back from its parked place.
    QWidget *form = MdlHook::FormFromHwnd(Windowing::activeWindow());
    return form && form->isVisible() ? form : nullptr; // a hidden window is never in front
}

bool IsTaskbarOnEdge(int16_t edge) {
    // The desktop's panel at that edge of the workspace's monitor (the main one without it).
    return PanelOnEdge(state().MainForm.get(), edge);
}

bool IsTaskbarAbove(const QWidget *window) {
    return Windowing::dockAbove(window);
}

void SetTaskbarButton(bool show) {
    frmMain *main = state().MainForm.get();
    if (!main)
        return;
    // Also while the workspace is collapsed, outside the window manager's hands.
    Windowing::keepTaskbarButtonWhileParked(main, [main] { main->showFromTaskbar(); });
    Windowing::setTaskbarButton(main, show);
}

} // namespace MainModule

void frmMain::KeepAboveTaskbar() {
    const ProgramState &s = state();
    if (!s.AboveTaskbar || !MainModule::IsTaskbarOnEdge(s.DockEdge))
        return;
    // A panel above it means that it is not the top window.
    if (MainModule::IsTaskbarAbove(this))
        MainModule::SetTopMost(this, true, 0x53);
}
