#pragma once
// File lists as the desktop's programs exchange them on the clipboard and in drags: a list of
// file addresses ("text/uri-list"), or the file managers' own list of them
// ("x-special/gnome-copied-files": "copy" or "cut", then one address per line).
#include <QStringList>

namespace ClipboardFiles {

// The local files that the clipboard lists, in their order; empty when it lists none.
// Addresses of anything but a local file are left out. Each format is read from the clipboard
// as it stands then: reading another program's clipboard waits on the X server, and meanwhile
// the clipboard may change hands, which deletes the data object the program had been handed.
QStringList fromClipboard();
// One format of the clipboard as it stands now (empty when it holds none).
QByteArray clipboardData(const QString &format);
// The same from the two formats' bytes (either may be empty).
QStringList fromLists(const QByteArray &uriList, const QByteArray &copiedFiles);
// True when the text only repeats the files: one path or address of them per line.
bool textRepeatsFiles(const QString &text, const QStringList &files);

} // namespace ClipboardFiles
