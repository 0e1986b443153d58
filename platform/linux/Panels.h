#pragma once
// The desktop's panels (taskbars, docks): the windows that call themselves docks and those that
// reserve room at a screen edge for themselves (a strut), as some panels do without the first.
// Managers keep the windows they manage off that room and tell how much is left in
// _NET_WORKAREA.
#include <QRect>

#include <xcb/xcb.h>

#include <vector>

namespace Panels {

struct Panel {
    xcb_window_t window = XCB_NONE;
    bool dock = false; // calls itself a dock
    // The room it reserves (_NET_WM_STRUT_PARTIAL, or _NET_WM_STRUT widened to whole edges):
    // left, right, top, bottom, then where each lies along its edge; empty without one.
    std::vector<uint32_t> strut;
};

// The shown panels among the children of the root window, their children (a manager puts the
// panels it manages into frames of its own) and the windows the manager lists, asked of the X
// server all at once.
std::vector<Panel> shown(xcb_connection_t *c, xcb_window_t root);

// The part of the monitor that the panels' reserved room and the manager's work area leave.
QRect freeArea(xcb_connection_t *c, xcb_window_t root, const QRect &monitor);

} // namespace Panels
