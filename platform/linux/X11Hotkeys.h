#pragma once
// Global hotkeys as key grabs on the X server's root window. The Windows key is Mod4; each
// combination is also grabbed with NumLock and CapsLock on, so those locks do not hide it.
#include "platform/hotkey.h"

#include <QAbstractNativeEventFilter>
#include <map>

class X11Hotkeys : public Hotkeys, public QAbstractNativeEventFilter {
public:
    X11Hotkeys() = default;
    ~X11Hotkeys() override;
    bool registerHotkey(int id, int32_t modifiers, int32_t virtualKey,
                        std::function<void(int)> pressed) override;
    void unregisterHotkey(int id) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Grab {
        uint32_t root = 0;
        uint8_t keycode = 0;
        uint16_t modifiers = 0;
        uint16_t lockMask = 0; // CapsLock and NumLock
        std::function<void(int)> pressed;
    };
    bool filterInstalled = false;
    std::map<int, Grab> grabs;
};
