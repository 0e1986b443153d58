/*
 * Swallows clicks and pointer motion at two levels, native X events and Qt events, until the
 * marker's client message comes back or five seconds pass. The constructor installs both filters
 * before it sends the marker. Both endings go through finish(), which sets the flag that turns the
 * filters into pass-throughs and leaves the deletion to the event loop; the destructor then
 * removes the filters and the marker window.
 */
#include "platform/linux/MouseInputDrop.h"

#include "platform/linux/XcbQueries.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// The input extension's device events, as the toolkit selects them.
constexpr uint16_t InputButtonPress = 4;
constexpr uint16_t InputButtonRelease = 5;
constexpr uint16_t InputMotion = 6;

// The top bit is set on events that come from a send request, as the marker does: it arrives as
// 161 (33 + 128), and without the mask would not compare equal to XCB_CLIENT_MESSAGE.
constexpr uint8_t typeOf(const xcb_generic_event_t *event) {
    return event->response_type & 0x7f;
}

// Buttons 1 to 3; the wheel's buttons (4 to 7) and the others are no clicks.
constexpr bool isClickButton(uint32_t button) {
    return button >= 1 && button <= 3;
}

bool isQtMouseEvent(const QEvent *e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

} // namespace

void MouseInputDrop::start(xcb_connection_t *c, xcb_window_t root) {
    new MouseInputDrop(c, root);
}

MouseInputDrop::MouseInputDrop(xcb_connection_t *c, xcb_window_t root)
    : QObject(QCoreApplication::instance()), connection(c),
      inputExtension(XcbQueries::inputExtensionOpcode(c)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    // An event sent to a window with no event mask goes to the client that made the window.
    marker = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, marker, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = marker;
    event.type = XCB_ATOM_NOTICE;
    xcb_send_event(c, 0, marker, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    // Without the flush the marker could wait in xcb's output buffer, and the drop would last
    // until the timer ends it.
    xcb_flush(c);
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, this, &MouseInputDrop::finish);
    giveUp.start(5000);
}

MouseInputDrop::~MouseInputDrop() {
    // Deleted with the application (it quit within moments of the drop's start): its filters went
    // with it, and so did the X connection.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    app->removeNativeEventFilter(this);
    app->removeEventFilter(this);
    xcb_destroy_window(connection, marker);
    xcb_flush(connection);
}

bool MouseInputDrop::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (finished || eventType != QByteArrayLiteral("xcb_generic_event_t"))
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if (typeOf(event) == XCB_CLIENT_MESSAGE &&
        reinterpret_cast<const xcb_client_message_event_t *>(event)->window == marker) {
        finish();
        return true;
    }
    return isMouse(event);
}

bool MouseInputDrop::eventFilter(QObject *, QEvent *event) {
    return !finished && isQtMouseEvent(event);
}

bool MouseInputDrop::isMouse(const xcb_generic_event_t *event) const {
    switch (typeOf(event)) {
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
        return isClickButton(reinterpret_cast<const xcb_button_press_event_t *>(event)->detail);
    case XCB_MOTION_NOTIFY:
        return true;
    case XCB_GE_GENERIC: {
        const auto *device = reinterpret_cast<const XcbQueries::InputEventHead *>(event);
        // With no extension the opcode is 0, and generic events pass on untouched.
        if (inputExtension == 0 || device->extension != inputExtension)
            return false;
        if (device->event_type == InputMotion)
            return true;
        return (device->event_type == InputButtonPress ||
                device->event_type == InputButtonRelease) &&
               isClickButton(device->detail);
    }
    default:
        return false;
    }
}

void MouseInputDrop::finish() {
    finished = true;
    giveUp.stop();
    // Not a plain delete, as this may run inside nativeEventFilter() of the same object. The
    // finished flag covers the time until the event loop deletes it.
    deleteLater();
}
