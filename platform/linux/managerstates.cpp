// What the window manager holds of the program's windows and the desktop, asked of the X server
// itself (whether it holds a window minimised, whether it shows the desktop), and asking it to
// give them back.
#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QDeadlineTimer>
#include <QMargins>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// The window's state that the manager writes into WM_STATE: iconic is minimised.
constexpr uint32_t IconicState = 3;

// Whether the running window manager names the request among those it takes.
bool managerTakes(xcb_connection_t *c, xcb_atom_t request) {
    using namespace XcbQueries;
    const xcb_atom_t supported = existingAtom(c, QByteArrayLiteral("_NET_SUPPORTED"));
    if (supported == XCB_NONE || request == XCB_NONE)
        return false;
    const std::vector<uint32_t> named = propertyValues(c, rootWindow(c), supported, XCB_ATOM_ATOM);
    return std::find(named.begin(), named.end(), request) != named.end();
}

} // namespace

namespace Windowing {

bool minimizedByManager(const QWidget *w) {
    using namespace XcbQueries;
    xcb_connection_t *c = connection();
    const QWindow *window = w ? w->windowHandle() : nullptr;
    if (!c || !window || !window->handle() || isParked(w))
        return false;
    const xcb_atom_t wmState = existingAtom(c, QByteArrayLiteral("WM_STATE"));
    if (wmState == XCB_NONE)
        return false;
    const std::vector<uint32_t> state =
        propertyValues(c, static_cast<xcb_window_t>(window->winId()), wmState, wmState);
    return !state.empty() && state[0] == IconicState;
}

void restoreFromManager(QWidget *w) {
    xcb_connection_t *c = XcbQueries::connection();
    if (!c || !minimizedByManager(w))
        return;
    // A client maps its minimised window to have it back (ICCCM): the manager restores it.
    xcb_map_window(c, static_cast<xcb_window_t>(w->windowHandle()->winId()));
    xcb_flush(c);
}

std::optional<QMargins> frameMargins(const QWidget *w) {
    using namespace XcbQueries;
    xcb_connection_t *c = connection();
    if (!c)
        return QMargins();
    const QWindow *window = w ? w->windowHandle() : nullptr;
    const xcb_atom_t extents = existingAtom(c, QByteArrayLiteral("_NET_FRAME_EXTENTS"));
    if (!window || !window->handle() || extents == XCB_NONE)
        return std::nullopt;
    // Left, right, top, bottom.
    const std::vector<uint32_t> m =
        propertyValues(c, static_cast<xcb_window_t>(window->winId()), extents, XCB_ATOM_CARDINAL);
    if (m.size() < 4)
        return std::nullopt;
    return QMargins(static_cast<int>(m[0]), static_cast<int>(m[2]), static_cast<int>(m[1]),
                    static_cast<int>(m[3]));
}

std::optional<QMargins> frameMarginsBeforeShow(const QWidget *w) {
    using namespace XcbQueries;
    // A window that asks for no frame gets none. Asked about one before it was mapped, openbox
    // was seen to leave the toolkit believing the window stood at the screen's corner.
    if (w && w->windowFlags().testFlag(Qt::FramelessWindowHint))
        return QMargins();
    if (const std::optional<QMargins> known = frameMargins(w))
        return known;
    xcb_connection_t *c = connection();
    const QWindow *window = w ? w->windowHandle() : nullptr;
    // A manager that answers the request names it at its start; without one nothing answers.
    const xcb_atom_t request =
        c ? existingAtom(c, QByteArrayLiteral("_NET_REQUEST_FRAME_EXTENTS")) : XCB_NONE;
    if (request == XCB_NONE || !window || !window->handle())
        return std::nullopt;
    askWindowManager(c, static_cast<xcb_window_t>(window->winId()), request, {});
    // The manager answers at once, as a rule; one that does not leaves the toolkit's guess.
    QDeadlineTimer answer(250);
    while (!answer.hasExpired()) {
        if (const std::optional<QMargins> told = frameMargins(w))
            return told;
        QThread::msleep(5);
    }
    return std::nullopt;
}

void standAbove(QWidget *w, const QWidget *below) {
    using namespace XcbQueries;
    xcb_connection_t *c = connection();
    const QWindow *window = w->windowHandle();
    const QWindow *sibling = below ? below->windowHandle() : nullptr;
    const xcb_atom_t restack =
        c ? existingAtom(c, QByteArrayLiteral("_NET_RESTACK_WINDOW")) : XCB_NONE;
    if (!window || !window->handle() || !sibling || !sibling->handle() || isParked(w) ||
        isParked(below) || !managerTakes(c, restack)) {
        w->raise();
        return;
    }
    // Source: a pager, which stands for the person; detail: above the sibling.
    constexpr uint32_t FromPager = 2;
    constexpr uint32_t Above = 0;
    askWindowManager(c, static_cast<xcb_window_t>(window->winId()), restack,
                     {FromPager, static_cast<uint32_t>(sibling->winId()), Above});
}

bool showingDesktop() {
    using namespace XcbQueries;
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    const xcb_atom_t showing = existingAtom(c, QByteArrayLiteral("_NET_SHOWING_DESKTOP"));
    if (showing == XCB_NONE)
        return false;
    const std::vector<uint32_t> shown =
        propertyValues(c, rootWindow(c), showing, XCB_ATOM_CARDINAL);
    return !shown.empty() && shown[0] != 0;
}

void stopShowingDesktop() {
    using namespace XcbQueries;
    xcb_connection_t *c = connection();
    if (!c || !showingDesktop())
        return;
    askWindowManager(c, rootWindow(c), existingAtom(c, QByteArrayLiteral("_NET_SHOWING_DESKTOP")),
                     {0});
}

} // namespace Windowing
