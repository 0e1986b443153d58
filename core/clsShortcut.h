#pragma once
// One shortcut: a file, folder, web address or command. A plain holder of values;
// a new object holds zeros and empty texts (Color 0 is black: -1 must be set to
// follow the container's text colour).
#include <QString>
#include <cstdint>

class clsShortcut {
public:
    uint8_t SpeedLaunch = 0; // 1 to 9 is a speed-launch digit, 0 none
    int16_t RunIn = 0;       // show mode of the started program: 1 normal, 2 minimised, 3 maximised
    QString StartIn;         // working folder; may start with "@"
    QString Path;            // target; may start with "@"
    QString FullCaption;
    int16_t ShortcutType = 0; // 1 web address, 2 file, folder or command
    QString Parameters;       // for a command shortcut the command text itself
    bool FontBold = false;
    int32_t Color = 0; // -1 follows the container's text colour
    int16_t FontSize = 0;
    bool Admin = false;
    bool Confirm = false;
    bool Command = false;
    bool TagHidden = false; // hidden by the workspace's tag view; never saved
    bool TagStart = false;
    QString Tip;
    QString Icon; // custom icon file; empty: the target's own
    QString Tags; // comma-separated
};
