// A drag of one of the program's windows run by the window manager (_NET_WM_MOVERESIZE).
#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

using namespace XcbQueries;

// The directions of _NET_WM_MOVERESIZE: the eight borders and corners, a move, a call-off.
constexpr uint32_t DragMove = 8;
constexpr uint32_t DragCancel = 11;
constexpr uint32_t LeftButton = 1;
constexpr uint32_t ByAnApplication = 1;

uint32_t dragDirection(Qt::Edges edges) {
    const std::pair<Qt::Edges, uint32_t> directions[] = {
        {Qt::TopEdge | Qt::LeftEdge, 0},     {Qt::TopEdge, 1},
        {Qt::TopEdge | Qt::RightEdge, 2},    {Qt::RightEdge, 3},
        {Qt::BottomEdge | Qt::RightEdge, 4}, {Qt::BottomEdge, 5},
        {Qt::BottomEdge | Qt::LeftEdge, 6},  {Qt::LeftEdge, 7}};
    for (const auto &[borders, direction] : directions)
        if (borders == edges)
            return direction;
    return DragMove;
}

bool managerDragsWindows(xcb_connection_t *c) {
    const xcb_atom_t supported = existingAtom(c, QByteArrayLiteral("_NET_SUPPORTED"));
    const xcb_atom_t moveResize = existingAtom(c, QByteArrayLiteral("_NET_WM_MOVERESIZE"));
    if (supported == XCB_NONE || moveResize == XCB_NONE)
        return false;
    const std::vector<uint32_t> named = propertyValues(c, rootWindow(c), supported, XCB_ATOM_ATOM);
    return std::find(named.begin(), named.end(), moveResize) != named.end();
}

bool leftButtonHeld(xcb_connection_t *c) {
    const ReplyPtr<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow(c)), nullptr));
    return pointer && (pointer->mask & XCB_BUTTON_MASK_1) != 0;
}

// Watches the left button while the window manager drags the window, and calls the drag off
// once the button is up. A manager that saw the release has ended the drag by then (the
// release reached it before the call), and the call is nothing to it.
class ManagerDragWatch : public QObject {
public:
    ManagerDragWatch(QWidget *w, xcb_window_t dragged) : QObject(w), window(dragged) {
        connect(&poll, &QTimer::timeout, this, &ManagerDragWatch::check);
        poll.start(15);
    }

private:
    void check() {
        xcb_connection_t *c = connection();
        if (c && leftButtonHeld(c))
            return;
        poll.stop();
        if (c)
            askWindowManager(c, window, atom(c, QByteArrayLiteral("_NET_WM_MOVERESIZE")),
                             {0, 0, DragCancel, LeftButton, ByAnApplication});
        deleteLater();
    }

    xcb_window_t window;
    QTimer poll;
};

} // namespace

namespace Windowing {

bool startManagerDrag(QWidget *w, Qt::Edges edges, QPoint pressedAt) {
    xcb_connection_t *c = connection();
    QWindow *handle = w ? w->windowHandle() : nullptr;
    if (!c || !handle || !handle->handle() || !managerDragsWindows(c))
        return false;
    const auto window = static_cast<xcb_window_t>(handle->winId());
    const QPoint at = pressedAt * handle->devicePixelRatio();
    // The manager takes the pointer for the drag: the program lets it go first.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    askWindowManager(c, window, atom(c, QByteArrayLiteral("_NET_WM_MOVERESIZE")),
                     {static_cast<uint32_t>(at.x()), static_cast<uint32_t>(at.y()),
                      dragDirection(edges), LeftButton, ByAnApplication});
    new ManagerDragWatch(w, window);
    return true;
}

} // namespace Windowing
