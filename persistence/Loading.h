#pragma once
// What the loading keeps from the settings file until the end of loading applies it.
#include "persistence/format/SettingsFile.h"

struct LoadHeld {
    HeldWindowTexts window; // "[Effect]" counts as "1" while the file has none
    std::array<RecentShortcutRecord, 11> recent;
    int16_t recentCount = 0;
};
