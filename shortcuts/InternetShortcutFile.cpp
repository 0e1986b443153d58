#include "shortcuts/InternetShortcutFile.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

QString decodeText(const QByteArray &raw) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(raw);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? QString(cp1252(raw)) : QString::fromLatin1(raw);
}

} // namespace

namespace InternetShortcutFile {

QString address(const QByteArray &bytes) {
    bool inSection = false;
    const QStringList lines = decodeText(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
            continue;
        }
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
