#pragma once
// Desktop shortcut files: shell links (.lnk) and Internet shortcuts (.url, an INI file).
#include <QString>

namespace ShellLinks {

// Fills the target and (for a shell link) the arguments of a .lnk or .url file; both are ""
// when the file is neither or cannot be read.
void ResolveShellLink(const QString &file, QString &target, QString &arguments);
// The address of an Internet shortcut: the "URL" of its "[InternetShortcut]" section.
QString ReadInternetShortcut(const QString &file);

} // namespace ShellLinks
