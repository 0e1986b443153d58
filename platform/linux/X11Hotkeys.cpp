#include "platform/linux/X11Hotkeys.h"

#include <QGuiApplication>
#include <QMetaObject>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <array>
#include <vector>

namespace {

// Windows virtual key codes of the hotkey table, as X key symbols; 0 for none.
unsigned long keysymOf(int32_t virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return XK_a + static_cast<unsigned long>(virtualKey - 'A');
    switch (virtualKey) {
    case 32:
        return XK_space;
    case 37:
        return XK_Left;
    case 38:
        return XK_Up;
    case 39:
        return XK_Right;
    case 40:
        return XK_Down;
    default:
        return 0;
    }
}

uint16_t xModifiers(int32_t modifiers) {
    uint16_t m = 0;
    if (modifiers & HotkeyModifier::Alt)
        m |= XCB_MOD_MASK_1;
    if (modifiers & HotkeyModifier::Control)
        m |= XCB_MOD_MASK_CONTROL;
    if (modifiers & HotkeyModifier::Shift)
        m |= XCB_MOD_MASK_SHIFT;
    if (modifiers & HotkeyModifier::Win)
        m |= XCB_MOD_MASK_4;
    return m;
}

// The modifier bit that NumLock sets on this server (Mod2 on most).
uint16_t numLockMask(Display *display) {
    uint16_t mask = XCB_MOD_MASK_2;
    XModifierKeymap *map = XGetModifierMapping(display);
    if (!map)
        return mask;
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    for (int mod = 0; mod < 8 && numLock != 0; ++mod)
        for (int k = 0; k < map->max_keypermod; ++k)
            if (map->modifiermap[mod * map->max_keypermod + k] == numLock)
                mask = static_cast<uint16_t>(1u << mod);
    XFreeModifiermap(map);
    return mask;
}

// The keys that give the modifier bits (the Windows keys for Mod4, and so on).
std::vector<KeyCode> modifierKeys(Display *display, uint16_t modifiers) {
    std::vector<KeyCode> keys;
    XModifierKeymap *map = XGetModifierMapping(display);
    if (!map)
        return keys;
    for (int mod = 0; mod < 8; ++mod) {
        if (!(modifiers & (1u << mod)))
            continue;
        for (int k = 0; k < map->max_keypermod; ++k)
            if (const KeyCode key = map->modifiermap[mod * map->max_keypermod + k])
                keys.push_back(key);
    }
    XFreeModifiermap(map);
    return keys;
}

// True when another program (a window manager, as a rule) holds a grab of one of these keys
// pressed by itself: from its press until its release the keyboard is that program's, so a
// combination made with it never reaches a grab of ours. Asked by grabbing it for a moment.
bool anyTakenAlone(xcb_connection_t *c, uint32_t root, const std::vector<KeyCode> &keys) {
    bool taken = false;
    for (const KeyCode key : keys) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(c, 1, root, 0, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(c, cookie)) {
            free(error);
            taken = true;
        } else {
            xcb_ungrab_key(c, key, root, 0);
        }
    }
    return taken;
}

std::array<uint16_t, 4> lockVariants(uint16_t numLock) {
    const auto caps = static_cast<uint16_t>(XCB_MOD_MASK_LOCK);
    return {0, caps, numLock, static_cast<uint16_t>(caps | numLock)};
}

void ungrab(xcb_connection_t *c, uint32_t root, uint8_t keycode, uint16_t modifiers,
            uint16_t numLock) {
    for (uint16_t extra : lockVariants(numLock))
        xcb_ungrab_key(c, keycode, root, static_cast<uint16_t>(modifiers | extra));
}

QNativeInterface::QX11Application *x11() {
    auto *app = qGuiApp;
    return app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

} // namespace

X11Hotkeys::~X11Hotkeys() {
    while (!grabs.empty())
        unregisterHotkey(grabs.begin()->first);
    if (filterInstalled && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool X11Hotkeys::registerHotkey(int id, int32_t modifiers, int32_t virtualKey,
                                std::function<void(int)> pressed) {
    unregisterHotkey(id);
    // Key code 0 would take every key pressed with these modifiers.
    const unsigned long keysym = keysymOf(virtualKey);
    auto *native = x11();
    if (keysym == 0 || !native || !native->connection() || !native->display())
        return false;
    xcb_connection_t *c = native->connection();
    Display *display = native->display();
    const KeyCode keycode = XKeysymToKeycode(display, keysym);
    if (keycode == 0)
        return false;
    Grab g;
    g.root = static_cast<uint32_t>(DefaultRootWindow(display));
    g.keycode = keycode;
    g.modifiers = xModifiers(modifiers);
    const uint16_t numLock = numLockMask(display);
    g.lockMask = static_cast<uint16_t>(XCB_MOD_MASK_LOCK | numLock);
    // A key of the combination's modifiers held by another program takes the whole
    // combination, though the grab of the combination itself would be granted.
    if (anyTakenAlone(c, g.root, modifierKeys(display, g.modifiers))) {
        xcb_flush(c);
        return false;
    }
    bool granted = true;
    for (uint16_t extra : lockVariants(numLock)) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(c, 1, g.root, static_cast<uint16_t>(g.modifiers | extra),
                                 g.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(c, cookie)) {
            free(error); // another program holds the combination
            granted = false;
        }
    }
    if (!granted) {
        ungrab(c, g.root, g.keycode, g.modifiers, numLock);
        xcb_flush(c);
        return false;
    }
    xcb_flush(c);
    g.pressed = std::move(pressed);
    grabs[id] = std::move(g);
    if (!filterInstalled) {
        qGuiApp->installNativeEventFilter(this);
        filterInstalled = true;
    }
    return true;
}

void X11Hotkeys::unregisterHotkey(int id) {
    auto it = grabs.find(id);
    if (it == grabs.end())
        return;
    const Grab g = it->second;
    grabs.erase(it);
    auto *native = x11();
    if (!native || !native->connection())
        return;
    ungrab(native->connection(), g.root, g.keycode, g.modifiers,
           static_cast<uint16_t>(g.lockMask & ~XCB_MOD_MASK_LOCK));
    xcb_flush(native->connection());
}

bool X11Hotkeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7F;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
    for (const auto &[id, g] : grabs) {
        const auto state = static_cast<uint16_t>(key->state & 0xFF & ~g.lockMask);
        if (key->detail != g.keycode || state != g.modifiers)
            continue;
        if (type == XCB_KEY_PRESS) {
            // Runs after the event is done with, as a posted window message would.
            QMetaObject::invokeMethod(
                qGuiApp, [pressed = g.pressed, id = id] { pressed(id); }, Qt::QueuedConnection);
        }
        return true;
    }
    return false;
}
