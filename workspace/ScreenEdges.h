#pragma once
// Screen edges, monitors, the top-most band and window opacity. Positions are twips; the
// virtual screen covers all monitors and is read afresh at every use.
#include <QRect>
#include <cstdint>

class QScreen;
class QWidget;

namespace ScreenEdge {
constexpr int16_t None = 0;
constexpr int16_t Left = 1;
constexpr int16_t Right = 2;
constexpr int16_t Top = 3;
constexpr int16_t Bottom = 4;
} // namespace ScreenEdge

namespace MainModule {

int32_t VirtualLeft();
int32_t VirtualTop();
int32_t VirtualWidth();
int32_t VirtualHeight();
inline int32_t VirtualRight() {
    return VirtualLeft() + VirtualWidth();
}
inline int32_t VirtualBottom() {
    return VirtualTop() + VirtualHeight();
}

// The edge of the virtual screen that the form reaches or passes: right, left, top, bottom. The
// workspace reaches an edge where a panel sits already at the panel.
int16_t ScreenEdgeOfForm(const QWidget *form);
QScreen *MonitorOfWindow(const QWidget *window);
// A null window gives the virtual screen's left and width.
int32_t MonitorLeft(const QWidget *window);
int32_t MonitorTop(const QWidget *window);
int32_t MonitorWidth(const QWidget *window);
int32_t MonitorHeight(const QWidget *window);
inline int32_t MonitorRight(const QWidget *window) {
    return MonitorLeft(window) + MonitorWidth(window);
}

// True when the cursor lies in the window's rectangle (right and bottom border lines outside);
// for the workspace, in the part of it that is not cut away at a panel.
bool IsCursorOverWindow(const QWidget *window);
// The same for any loaded window of the program, hidden ones included.
bool IsCursorOverAnyWindow();
// The foreground window when it is one of the program's, else none.
QWidget *ForegroundFormHwnd();

// Whether a panel of the desktop (a taskbar) takes room at that edge of the window's monitor,
// where that edge is the virtual screen's; and the panel's side toward the windows (twips).
bool PanelOnEdge(const QWidget *window, int16_t edge);
int32_t PanelSide(const QWidget *window, int16_t edge);
// The part of the window's monitor that the panels leave to windows (pixels).
QRect PanelFreeArea(const QWidget *window);

// The taskbar: the edge where a panel of the desktop takes room from the workspace's monitor.
bool IsTaskbarOnEdge(int16_t edge);
bool IsTaskbarAbove(const QWidget *window);
void SetTaskbarButton(bool show);

// Puts a window into the top-most band or out of it, only while "[OnTop]" is on, where it
// stands: it is neither hidden, shown nor activated. A window that gives up its place raises the
// program's other windows back.
void SetTopMost(QWidget *window, bool onTop, int32_t flags);
// SetTopMost's flags: the window keeps its place and size.
constexpr int32_t NoMoveNoSize = 3;
// Alpha "[Opacity]" when on, else full; a null window is the workspace, whose "[Translucent]"
// then takes the value.
void SetWindowOpacity(bool on, QWidget *window);

} // namespace MainModule
