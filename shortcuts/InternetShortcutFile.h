#pragma once
// Internet shortcut (.url) files: an INI file whose "[InternetShortcut]" section names the
// address as "URL=". Read from bytes and composed as bytes, so that reading a dropped file and
// writing a desktop shortcut share one form.
#include <QByteArray>
#include <QString>

namespace InternetShortcutFile {

// The "URL" of the "[InternetShortcut]" section (names compared ignoring case, blanks around
// them and the value ignored); "" when there is none. UTF-8, else Windows-1252.
QString address(const QByteArray &bytes);
// Whether the address stays on its one line of the file (no CR, LF or NUL).
bool writable(const QString &address);
// The file for an address that is writable.
QByteArray compose(const QString &address);

} // namespace InternetShortcutFile
