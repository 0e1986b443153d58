#pragma once
// File lists on the clipboard, as other programs exchange them (a list of file addresses).
#include <QString>
#include <QStringList>

namespace CopyPasteFiles {

// The part before the first NUL; without a NUL the text trimmed of blanks.
QString TrimAtNull(const QString &text);
bool CopyFilesToClipboard(const QStringList &paths);
// Fills `files` and returns their number when the clipboard holds a file list; else 0 and
// `files` stays as it was.
int PasteFilesFromClipboard(QStringList &files);

} // namespace CopyPasteFiles
