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

#include <vector>

namespace {

// The window's state that the manager writes into WM_STATE: iconic is minimised.
constexpr uint32_t IconicState = 3;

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
