#pragma once
// File lists on the clipboard, as other programs exchange them (a list of file addresses).
#include <QString>
#include <QStringList>

namespace CopyPasteFiles {

// The part before the first NUL; without a NUL the text trimmed of blanks.
QString TrimAtNull(const QString &text);
// Other programs get `paths`; this program's own paste gets `storedPaths` (the same files as
// the shortcuts store them, "@" kept) when that list is given.
bool CopyFilesToClipboard(const QStringList &paths, const QStringList &storedPaths = {});
// Fills `files` and returns their number when the clipboard holds a file list; else 0 and
// `files` stays as it was.
int PasteFilesFromClipboard(QStringList &files);
// The clipboard's text when it is text to paste as a note: not blank, and not merely the names
// of the files that are on the clipboard beside it. Else "".
QString TextToPaste();

} // namespace CopyPasteFiles
