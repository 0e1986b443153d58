#include "platform/linux/KeyboardMap.h"

#include "platform/linux/XcbQueries.h"

#include <QCoreApplication>

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace {

const char *const Name = "keyboardMap";

// The head of every event of the XKB extension: its own kind, then the device it is about.
// (xcb's header for them does not compile as C++.)
struct XkbEventHead {
    uint8_t response_type;
    uint8_t xkbType;
    uint16_t sequence;
    uint32_t time;
    uint8_t deviceID;
};
// The kinds that tell of a new map: a new keyboard, or a change to the map.
constexpr uint8_t NewKeyboardNotify = 0;
constexpr uint8_t MapNotify = 1;

// XKB puts the group a key event was typed in into bits 13 and 14 of its state.
xkb_layout_index_t groupOf(uint16_t state) {
    return (state >> 13) & 3;
}

} // namespace

void KeyboardMap::Release::operator()(xkb_context *made) const {
    xkb_context_unref(made);
}

void KeyboardMap::Release::operator()(xkb_keymap *read) const {
    xkb_keymap_unref(read);
}

void KeyboardMap::Release::operator()(xkb_state *state) const {
    xkb_state_unref(state);
}

void KeyboardMap::follow() {
    QCoreApplication *app = QCoreApplication::instance();
    xcb_connection_t *c = XcbQueries::connection();
    if (!app || !c || find())
        return;
    uint16_t major = 0;
    uint16_t minor = 0;
    uint8_t firstEvent = 0;
    uint8_t firstError = 0;
    if (!xkb_x11_setup_xkb_extension(
            c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &firstEvent, &firstError))
        return;
    const int32_t device = xkb_x11_get_core_keyboard_device_id(c);
    if (device == -1)
        return;
    app->installNativeEventFilter(new KeyboardMap(c, firstEvent, device));
}

const KeyboardMap *KeyboardMap::find() {
    QCoreApplication *app = QCoreApplication::instance();
    return app ? app->findChild<KeyboardMap *>(QLatin1String(Name), Qt::FindDirectChildrenOnly)
               : nullptr;
}

KeyboardMap::KeyboardMap(xcb_connection_t *c, uint8_t xkbEvent, int32_t device)
    : QObject(QCoreApplication::instance()), connection(c), xkbEventType(xkbEvent),
      deviceId(device), context(xkb_context_new(static_cast<xkb_context_flags>(
                            XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES))) {
    setObjectName(QLatin1String(Name));
}

bool KeyboardMap::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        // Before the toolkit hands the key on: the map it was typed on, not a later one.
        const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
        if (mapChanged)
            readMap();
        lastCharacters[key->detail] = characterOf(key->detail, key->state);
    } else if (tellsOfAChange(event)) {
        // Read at the next key: a switch tells of its change in several events.
        mapChanged = true;
    }
    return false;
}

bool KeyboardMap::tellsOfAChange(const xcb_generic_event_t *event) const {
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY)
        return true;
    if (type != xkbEventType)
        return false;
    const auto *xkb = reinterpret_cast<const XkbEventHead *>(event);
    return (xkb->xkbType == NewKeyboardNotify || xkb->xkbType == MapNotify) &&
           xkb->deviceID == deviceId;
}

void KeyboardMap::readMap() {
    mapChanged = false;
    if (!context)
        return;
    // A map that cannot be read keeps the one before it.
    if (xkb_keymap *read = xkb_x11_keymap_new_from_device(context.get(), connection, deviceId,
                                                          XKB_KEYMAP_COMPILE_NO_FLAGS)) {
        keymap.reset(read);
        lookup.reset(xkb_state_new(read));
    }
}

quint32 KeyboardMap::characterOf(xcb_keycode_t key, uint16_t state) {
    if (!keymap || !lookup)
        return 0;
    xkb_state_update_mask(lookup.get(), 0, 0, 0, 0, 0, groupOf(state));
    // The key's own layout: a key with fewer layouts than the list brings the group into range.
    const xkb_layout_index_t layout = xkb_state_key_get_layout(lookup.get(), key);
    const xkb_keysym_t *symbols = nullptr;
    if (layout == XKB_LAYOUT_INVALID ||
        xkb_keymap_key_get_syms_by_level(keymap.get(), key, layout, 0, &symbols) < 1)
        return 0;
    // Latin-1 key symbols are their character codes.
    return symbols[0] >= 0x20 && symbols[0] <= 0xff ? symbols[0] : 0;
}
