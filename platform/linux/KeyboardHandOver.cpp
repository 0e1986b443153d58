#include "platform/linux/KeyboardHandOver.h"

#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QWidget>
#include <QWindow>

namespace KeyboardHandOver {

void passTo(QWidget *to) {
    xcb_connection_t *c = XcbQueries::connection();
    const QWindow *handle = to ? to->windowHandle() : nullptr;
    // A parked or minimised window cannot take the focus; the manager's activation brings it.
    if (!c || !handle || !to->isVisible() || to->isMinimized() || Windowing::isParked(to))
        return;
    // The program holds the focus: the server takes its word at once, and sends each key
    // typed from now on to the window.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(handle->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(c);
}

} // namespace KeyboardHandOver

namespace Windowing {

void passKeyboard(QWidget *to) {
    KeyboardHandOver::passTo(to);
}

} // namespace Windowing
