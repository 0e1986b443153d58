#include "platform/linux/PressesOutside.h"

#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdint>
#include <optional>
#include <set>

namespace {

using XcbQueries::ReplyPtr;

const char *const Name = "pressesOutside";

// The input extension's request that selects its events, and the raw press among those.
constexpr uint8_t SelectEventsRequest = 46;
constexpr uint16_t RawButtonPress = 15;
constexpr uint16_t AllMasterDevices = 1;

// The request selecting the raw presses of the master pointer on the root window: its head,
// one mask of one word.
struct SelectRawPresses {
    uint8_t major;
    uint8_t minor;
    uint16_t length;
    uint32_t window;
    uint16_t masks;
    uint16_t pad;
    uint16_t deviceid;
    uint16_t maskWords;
    uint32_t mask;
};

xcb_extension_t inputExtensionId = {"XInputExtension", 0};

// Buttons 1 to 3; the wheel's buttons (4 to 7) are no clicks.
constexpr bool isClickButton(uint32_t button) {
    return button >= 1 && button <= 3;
}

std::optional<xcb_window_t> claimedActive(xcb_connection_t *c, xcb_window_t root) {
    const xcb_atom_t active = XcbQueries::existingAtom(c, QByteArrayLiteral("_NET_ACTIVE_WINDOW"));
    if (active == XCB_NONE)
        return std::nullopt;
    const std::vector<uint32_t> values =
        XcbQueries::propertyValues(c, root, active, XCB_ATOM_WINDOW);
    if (values.empty())
        return std::nullopt;
    return values[0];
}

} // namespace

void PressesOutside::follow() {
    QCoreApplication *app = QCoreApplication::instance();
    xcb_connection_t *c = XcbQueries::connection();
    if (!app || !c || find())
        return;
    const uint8_t opcode = XcbQueries::inputExtensionOpcode(c);
    if (opcode == 0)
        return;
    auto *presses = new PressesOutside(c, XcbQueries::rootWindow(c), opcode);
    if (!presses->selectRawPresses()) {
        delete presses;
        return;
    }
    presses->followActiveWindow();
    app->installNativeEventFilter(presses);
}

PressesOutside *PressesOutside::find() {
    QCoreApplication *app = QCoreApplication::instance();
    return app ? app->findChild<PressesOutside *>(QLatin1String(Name), Qt::FindDirectChildrenOnly)
               : nullptr;
}

PressesOutside::PressesOutside(xcb_connection_t *c, xcb_window_t rootWindow, uint8_t opcode)
    : QObject(QCoreApplication::instance()), connection(c), root(rootWindow),
      inputExtension(opcode) {
    setObjectName(QLatin1String(Name));
}

bool PressesOutside::selectRawPresses() {
    // The toolkit has told the server which version of the extension it speaks, as the raw
    // events need; they come whatever window the press is for, and whoever holds the pointer.
    SelectRawPresses request{};
    request.window = root;
    request.masks = 1;
    request.deviceid = AllMasterDevices;
    request.maskWords = 1;
    request.mask = 1u << RawButtonPress;
    iovec parts[3];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    xcb_protocol_request_t info{1, &inputExtensionId, SelectEventsRequest, 1};
    const unsigned sequence = xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &info);
    xcb_generic_error_t *error = xcb_request_check(connection, xcb_void_cookie_t{sequence});
    const bool selected = sequence != 0 && !error;
    free(error);
    return selected;
}

void PressesOutside::followActiveWindow() {
    activeName = XcbQueries::atom(connection, QByteArrayLiteral("_NET_ACTIVE_WINDOW"));
    // The toolkit hears of the root window's property changes already; asked again all the same
    // (keeping whatever else is asked), as this rests on them.
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, root), nullptr));
    if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    }
}

void PressesOutside::activeWindowChanged() {
    // The change comes after the press in the order the server made them, however late the
    // program reads them: the manager has named an active window since the press (that of a
    // taskbar's button pressed, another program's window). Its name counts again from now on.
    if (pressedOutside && claimedActive(connection, root).value_or(XCB_NONE) != XCB_NONE)
        pressedOutside = false;
}

bool PressesOutside::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
        if (change->window == root && change->atom == activeName)
            activeWindowChanged();
        return false; // the toolkit follows the root window's properties too
    }
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    const auto *raw = static_cast<const XcbQueries::InputEventHead *>(message);
    if (raw->extension != inputExtension || raw->event_type != RawButtonPress)
        return false;
    if (isClickButton(raw->detail))
        pressed();
    return true; // selected by this alone: the toolkit has no use for it
}

void PressesOutside::pressed() {
    pressedOutside = !onOwnWindow();
    if (pressedOutside)
        activeAtPress = claimedActive(connection, root).value_or(XCB_NONE);
}

bool PressesOutside::turnedAway(xcb_window_t managerActive) {
    if (pressedOutside && managerActive != activeAtPress)
        pressedOutside = false;
    return pressedOutside;
}

// Whether the pointer stands on one of the program's windows now (the press was just now):
// the windows under it from the root window down, the deepest first among them.
bool PressesOutside::onOwnWindow() const {
    std::set<xcb_window_t> own;
    for (const QWindow *w : QGuiApplication::allWindows())
        if (w->handle()) // asking a window without one would make one
            own.insert(static_cast<xcb_window_t>(w->winId()));
    xcb_window_t window = root;
    for (int depth = 0; depth < 16; ++depth) {
        const ReplyPtr<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr));
        if (!pointer || pointer->child == XCB_NONE)
            return false;
        window = pointer->child;
        if (own.count(window))
            return true;
    }
    return false;
}

namespace Windowing {

void followPressesOutside() {
    PressesOutside::follow();
}

void forgetPressesOutside() {
    if (PressesOutside *presses = PressesOutside::find())
        presses->forget();
}

} // namespace Windowing
