/*
 * Finds the address in the text of an Internet shortcut, and composes a minimal file around one,
 * which writable must have accepted first.
 */
#include "shortcuts/InternetShortcutFile.h"
#include "shortcuts/FileText.h"

#include <QStringDecoder>
#include <QStringList>

namespace InternetShortcutFile {

QString address(const QByteArray &bytes) {
    bool inSection = false;
    const QStringList lines = decodeFileText(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // Any line that opens with a bracket ends the section before it, so a URL key under
        // another heading is passed over.
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        // Only the first equals sign splits the line, so later ones stay in the address.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inSection && eq > 0 &&
            line.left(eq).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

bool writable(const QString &address) {
    return !address.contains(QLatin1Char('\r')) && !address.contains(QLatin1Char('\n')) &&
           !address.contains(QChar(0));
}

QByteArray compose(const QString &address) {
    return "[InternetShortcut]\r\nURL=" + address.toUtf8() + "\r\n";
}

} // namespace InternetShortcutFile
