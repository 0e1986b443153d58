#pragma once
// One system-wide key combination per id that reaches the program whatever window is in front.
#include <cstdint>
#include <functional>

namespace HotkeyModifier {
constexpr int32_t Alt = 1;
constexpr int32_t Control = 2;
constexpr int32_t Shift = 4;
constexpr int32_t Win = 8;
} // namespace HotkeyModifier

class Hotkeys {
public:
    virtual ~Hotkeys() = default;
    // Takes the key (a Windows virtual key code) with the modifier bits above for `id`; true
    // when the system granted it. `pressed` then runs on the user-interface thread at each press.
    virtual bool registerHotkey(int id, int32_t modifiers, int32_t virtualKey,
                                std::function<void(int id)> pressed) = 0;
    virtual void unregisterHotkey(int id) = 0;
};

Hotkeys &hotkeys();
