#pragma once
// What the data folder's crash-safe writing needs of the system beyond Qt's files.
#include <QString>

namespace Durability {

// Replaces `target` by `source` in one step (rename over); false when it could not.
bool renameOver(const QString &source, const QString &target);
// Gives the file `existing` the second name `link` (a hard link); false when the file system
// cannot, or `link` exists.
bool linkFile(const QString &existing, const QString &link);
// Makes what was written to the open file reach the disk.
bool syncFile(int handle);
// Makes the folder's entries (renames, new and removed files) reach the disk.
void syncFolder(const QString &folder);
// Ends the process at once, as a crash or the system would: no handler, no save.
[[noreturn]] void killProcessNow();

} // namespace Durability
