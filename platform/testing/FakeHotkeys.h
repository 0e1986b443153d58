#pragma once
// Hotkeys that the test grants or refuses and presses itself.
#include "platform/hotkey.h"

#include <map>

class FakeHotkeys : public Hotkeys {
public:
    struct Registration {
        int32_t modifiers = 0;
        int32_t virtualKey = 0;
        std::function<void(int)> pressed;
    };

    bool registerHotkey(int id, int32_t modifiers, int32_t virtualKey,
                        std::function<void(int)> pressed) override {
        attempts.push_back({modifiers, virtualKey, nullptr});
        if (refuse || virtualKey == 0)
            return false;
        registered[id] = {modifiers, virtualKey, std::move(pressed)};
        return true;
    }
    void unregisterHotkey(int id) override { registered.erase(id); }

    // Presses the combination registered for `id`; false when none is.
    bool press(int id) {
        auto it = registered.find(id);
        if (it == registered.end() || !it->second.pressed)
            return false;
        it->second.pressed(id);
        return true;
    }

    bool refuse = false;
    std::vector<Registration> attempts;
    std::map<int, Registration> registered;
};
