#pragma once
// Kestrune's own look at the X display's top-level windows, on a connection of its own.
#include <QByteArray>
#include <sys/types.h>
#include <vector>
#include <xcb/xcb.h>

class TopWindows {
public:
    TopWindows(); // connects to the display named by DISPLAY
    ~TopWindows();
    TopWindows(const TopWindows &) = delete;
    TopWindows &operator=(const TopWindows &) = delete;

    // Whether a top-level window titled exactly `title` belongs to process `pid`
    // (_NET_WM_PID): a window of an older instance or of another program never counts.
    bool exists(const QByteArray &title, pid_t pid);

    // Asks the window manager to leave `window` out of the taskbar; call before it is shown
    // (the toolkit keeps the states it finds then).
    void keepOffTaskbar(xcb_window_t window);

private:
    std::vector<xcb_window_t> topLevel();
    bool titled(xcb_window_t window, const QByteArray &title);

    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t clientList = XCB_ATOM_NONE;
    xcb_atom_t wmPid = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
};
