#pragma once
// Drive-relative paths: "@" in front of a stored path stands for the drive the program runs
// from, here the mount root of the program's folder ("" when that is the system's root), so
// that such paths follow a stick mounted elsewhere. Paths are resolved before any use by the
// system; dialogs, files and the clipboard keep the "@" form.
#include <QString>
#include <cstdint>

namespace MainModule {

// The mount root of the program's folder; "" when the program lies on the root file system.
QString AppDriveLetter();
// "@" and the rest of a path that lies on the program's drive; any other path unchanged.
QString MakeDriveRelative(const QString &path);
QString ShortcutRelativePath(int16_t slot);
// The program's drive in place of a leading "@"; any other path unchanged.
QString ResolveDriveRelative(const QString &path);

} // namespace MainModule
