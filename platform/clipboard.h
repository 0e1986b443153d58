#pragma once
// File lists as the desktop's programs exchange them on the clipboard and in drags: a list of
// file addresses ("text/uri-list"), or the file managers' own list of them
// ("x-special/gnome-copied-files": "copy" or "cut", then one address per line).
#include <QStringList>

class QMimeData;

namespace ClipboardFiles {

// The local files that the data lists, in their order; empty when it lists none. Addresses
// of anything but a local file are left out.
QStringList fromMimeData(const QMimeData &data);
// The same from the two formats' bytes (either may be empty).
QStringList fromLists(const QByteArray &uriList, const QByteArray &copiedFiles);
// True when the text only repeats the files: one path or address of them per line.
bool textRepeatsFiles(const QString &text, const QStringList &files);

} // namespace ClipboardFiles
