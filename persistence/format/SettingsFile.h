#pragma once
// "Tavendrel.ini": the workspace-wide settings, the workspace window's place and state, the
// menu states that survive a restart, the recent menus and the loose items of the workspace.
// Reading gives plain values and writing takes plain values; applying them to the running
// workspace and collecting them from it is persistence/workspacesettings.cpp's business.
#include "persistence/format/ItemRecords.h"
#include "persistence/format/SettingsValues.h"

#include <QByteArray>
#include <array>
#include <optional>
#include <vector>

// A "[Recent <i>]" entry as read.
struct RecentShortcutRecord {
    int16_t Top = 0;
    int16_t Left = 0;
    QString Caption;
    QString ParentName;
    bool operator==(const RecentShortcutRecord &) const = default;
};

// A "[Recent <i>]" entry to write: a visible item of the recent-shortcuts menu.
struct RecentShortcutEntry {
    int Index = 0;
    QString Caption;
    float Top = 0;
    float Left = 0;
    QString ParentName; // "picBack" or "ContainerFrame"; empty when bound to no shortcut
};

// The workspace window and the menu checks as the file stores them.
struct SettingsWindow {
    bool Hidden = false;
    int16_t WindowState = 0;
    bool Maximized = false;
    float X = 0, Y = 0, W = 0, H = 0;
    bool Suspended = false;
    bool Locked = false;
    int32_t Background = 0;
    int32_t Foreground = 0x00FFFFFF;
};

// The values of tags 1 to 9 and "[Effect]", held as text until the end of loading.
struct HeldWindowTexts {
    QString Hidden, WindowState, Maximized, X, Y, W, H, SuspendAutoCollapse, Locked;
    std::optional<QString> Effect; // the raw line; none without the tag
};

struct SettingsFileContent {
    QString Version;
    SettingsValues Values; // the start values, with every value that converted
    HeldWindowTexts Held;
    std::optional<int32_t> Background, Foreground;
    std::optional<QString> Wallpaper; // the trimmed text of a non-empty line
    std::optional<QString> FontName;  // trimmed
    std::array<RecentShortcutRecord, 11> Recent;
    int16_t RecentCount = 0;
    bool CaptureNotice = false;    // "[Capture]" "1"
    std::vector<ItemRecord> Items; // the workspace's loose items, in file order
    bool Cut = false; // the file ends inside an entry or record, or in the middle of a line
};

struct SettingsFileOutput {
    SettingsValues Values;
    SettingsWindow Window;
    std::vector<RecentShortcutEntry> Recent;
    std::vector<ItemRecord> Items; // pictures in stacking order, then shortcuts
};

namespace SettingsFile {

// Reads a whole settings file over `start` (the defaults in force). Never fails: whatever
// does not convert keeps its start value, whatever cannot be read is left out.
SettingsFileContent read(const QByteArray &bytes, const SettingsValues &start);
QStringList lines(const SettingsFileOutput &out);
QByteArray write(const SettingsFileOutput &out);

} // namespace SettingsFile
