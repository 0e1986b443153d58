#include "TopWindows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t intern(xcb_connection_t *connection, const char *name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Asks for at most `longs` 32-bit units of a property, of any type.
xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window,
                                      xcb_atom_t property, uint32_t longs) {
    return xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs);
}

// The answer; null when the window is gone.
Reply<xcb_get_property_reply_t> property(xcb_connection_t *connection,
                                         xcb_get_property_cookie_t cookie) {
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, &error));
    std::free(error); // a window that closed meanwhile
    return reply;
}

} // namespace

TopWindows::TopWindows() {
    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i)
        xcb_screen_next(&it);
    if (it.rem > 0)
        root = it.data->root;
    clientList = intern(connection, "_NET_CLIENT_LIST");
    wmPid = intern(connection, "_NET_WM_PID");
    netWmName = intern(connection, "_NET_WM_NAME");
    wmState = intern(connection, "_NET_WM_STATE");
    skipTaskbar = intern(connection, "_NET_WM_STATE_SKIP_TASKBAR");
}

TopWindows::~TopWindows() {
    xcb_disconnect(connection);
}

// The children of the root window (every top-level window where no window manager runs, and
// those not yet shown), and the windows a window manager lists as its clients: it puts them into
// frames of its own, so they are no longer children of the root.
std::vector<xcb_window_t> TopWindows::topLevel() {
    std::vector<xcb_window_t> windows;
    const xcb_query_tree_cookie_t tree = xcb_query_tree(connection, root);
    const xcb_get_property_cookie_t clients = askProperty(connection, root, clientList, 65536);
    if (const Reply<xcb_query_tree_reply_t> reply{
            xcb_query_tree_reply(connection, tree, nullptr)}) {
        const xcb_window_t *children = xcb_query_tree_children(reply.get());
        windows.assign(children, children + xcb_query_tree_children_length(reply.get()));
    }
    if (const auto reply = property(connection, clients);
        reply && reply->format == 32 && reply->type == XCB_ATOM_WINDOW) {
        const auto *managed =
            static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
        for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) {
            if (std::find(windows.begin(), windows.end(), managed[i]) == windows.end())
                windows.push_back(managed[i]);
        }
    }
    return windows;
}

// X keeps a window's title twice (WM_NAME and _NET_WM_NAME), and while a window has no title of
// its own (a splash screen, or a window not yet titled) the toolkit fills the newer copy with the
// program's name: so every copy the window has must read `title`.
bool TopWindows::titled(xcb_window_t window, const QByteArray &title) {
    const uint32_t longs = static_cast<uint32_t>(title.size()) / 4 + 1;
    const xcb_get_property_cookie_t cookies[] = {
        askProperty(connection, window, netWmName, longs),
        askProperty(connection, window, XCB_ATOM_WM_NAME, longs)};
    int copies = 0;
    bool agree = true;
    for (const xcb_get_property_cookie_t cookie : cookies) {
        const auto reply = property(connection, cookie);
        if (!reply || reply->type == XCB_ATOM_NONE)
            continue;
        ++copies;
        if (reply->format != 8 || reply->bytes_after != 0 ||
            QByteArray::fromRawData(static_cast<const char *>(xcb_get_property_value(reply.get())),
                                    xcb_get_property_value_length(reply.get())) != title)
            agree = false;
    }
    return copies > 0 && agree;
}

bool TopWindows::exists(const QByteArray &title, pid_t pid) {
    if (xcb_connection_has_error(connection) || root == XCB_WINDOW_NONE || pid <= 0)
        return false;
    const std::vector<xcb_window_t> windows = topLevel();
    std::vector<xcb_get_property_cookie_t> pids;
    pids.reserve(windows.size());
    for (const xcb_window_t window : windows)
        pids.push_back(askProperty(connection, window, wmPid, 1));
    std::vector<xcb_window_t> ofPid;
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto reply = property(connection, pids[i]);
        if (reply && reply->format == 32 && reply->type == XCB_ATOM_CARDINAL &&
            xcb_get_property_value_length(reply.get()) == 4 &&
            *static_cast<const uint32_t *>(xcb_get_property_value(reply.get())) ==
                static_cast<uint32_t>(pid))
            ofPid.push_back(windows[i]);
    }
    for (const xcb_window_t window : ofPid) {
        if (titled(window, title))
            return true;
    }
    return false;
}

void TopWindows::keepOffTaskbar(xcb_window_t window) {
    if (xcb_connection_has_error(connection))
        return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, wmState, XCB_ATOM_ATOM, 32, 1,
                        &skipTaskbar);
    // A round trip: the toolkit reads the property on its own connection when it shows the window.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
