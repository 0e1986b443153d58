#include "platform/keyboard.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace Keyboard {

quint32 baseCharacter(quint32 nativeScanCode) {
    auto *app = qGuiApp;
    auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display || nativeScanCode < 8 || nativeScanCode > 255)
        return 0;
    const KeySym sym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(nativeScanCode), 0, 0);
    // Latin-1 key symbols are their character codes.
    return sym >= 0x20 && sym <= 0xff ? static_cast<quint32>(sym) : 0;
}

} // namespace Keyboard
