/*
 * Swallows focus changes and WM_TAKE_FOCUS messages bound for a window that a modal box blocks,
 * while the desktop is shown. One filter, installed on the application, picks the target window
 * out of the raw event, then asks BlockedPresses whether it is the program's own and blocked.
 * Returning true keeps the event from the toolkit.
 */
#include "platform/linux/BlockedFocus.h"

#include "platform/linux/BlockedPresses.h"
#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

namespace {

const char *const Name = "blockedFocus";

} // namespace

void BlockedFocus::follow() {
    QCoreApplication *app = QCoreApplication::instance();
    // The constructor parents the filter to the application under this name, so a second call
    // finds it here.
    if (!app || !XcbQueries::connection() ||
        app->findChild<BlockedFocus *>(QLatin1String(Name), Qt::FindDirectChildrenOnly))
        return;
    app->installNativeEventFilter(new BlockedFocus());
}

BlockedFocus::BlockedFocus() : QObject(QCoreApplication::instance()) {
    setObjectName(QLatin1String(Name));
    xcb_connection_t *c = XcbQueries::connection();
    protocols = XcbQueries::atom(c, QByteArrayLiteral("WM_PROTOCOLS"));
    takeFocus = XcbQueries::atom(c, QByteArrayLiteral("WM_TAKE_FOCUS"));
}

bool BlockedFocus::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t" || !QGuiApplication::modalWindow())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    xcb_window_t window = XCB_NONE;
    // The mask drops the top bit, set on events sent by another client: a manager's 0xa1 counts as
    // client message 0x21.
    switch (event->response_type & 0x7f) {
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        // Focus-out events share the focus-in layout, so one cast serves both.
        window = reinterpret_cast<const xcb_focus_in_event_t *>(event)->event;
        break;
    case XCB_CLIENT_MESSAGE: {
        const auto *m = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (m->format == 32 && m->type == protocols && m->data.data32[0] == takeFocus)
            window = m->window;
        break;
    }
    default:
        return false;
    }
    const QWindow *own = window != XCB_NONE ? BlockedPresses::ownWindow(window) : nullptr;
    // Asked of the X server only for a blocked window's focus, which comes seldom.
    return own && BlockedPresses::blocked(own) && Windowing::showingDesktop();
}

namespace Windowing {

void leaveBoxesWithTheDesktop() {
    BlockedFocus::follow();
}

} // namespace Windowing
