#pragma once
// The icons of shortcuts and of the files behind them, drawn over their parent's background.
#include "core/Slots.h"

#include <QString>

class Surface;

namespace MainModule {

// Copies the parent's picture under `box` into it and draws the file's icon on it (large:
// 32 pixels, else 16); the box's tag becomes "0" when an icon was drawn and "-1" when the
// file does not exist (the no-icon picture is drawn then).
void DrawFileIcon(const QString &file, Surface *box, bool large);

// The file whose icon stands for the shortcut.
QString ShortcutIconSource(const ShortcutEntry &entry, bool UseCustomIcon);

// A stored path that starts with "@" stands on the program's own drive.
QString ResolveDriveRelative(const QString &path);

} // namespace MainModule
