// Reading desktop shortcut files: where a dropped or added .lnk or .url file points.
#include "core/MainModule.h"
#include "shortcuts/ShellLinkFile.h"
#include "shortcuts/ShellLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

constexpr int ProgramFilesFolder = 38;

QString decodeText(const QByteArray &raw) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(raw);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? QString(cp1252(raw)) : QString::fromLatin1(raw);
}

// A link written without link information or item-ID list still names its target relative
// to its own folder.
QString relativeTarget(const QString &linkFile, const QString &relativePath) {
    if (relativePath.isEmpty())
        return QString();
    QString rel = relativePath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QFileInfo(linkFile).absolutePath() + QLatin1Char('/') + rel);
}

} // namespace

namespace ShellLinks {

QString ReadInternetShortcut(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    bool inSection = false;
    const QStringList lines = decodeText(f.read(1 << 20)).split(QLatin1Char('\n'));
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

void ResolveShellLink(const QString &file, QString &target, QString &arguments) {
    target.clear();
    arguments.clear();
    const QString kind = file.right(4).toLower();
    if (kind == QLatin1String(".url")) {
        target = ReadInternetShortcut(file);
        return;
    }
    if (kind != QLatin1String(".lnk"))
        return;
    const std::optional<ShellLinkData> link = ShellLinkFile::read(file);
    if (!link)
        return;
    target = link->target.isEmpty() ? relativeTarget(file, link->relativePath) : link->target;
    const QString programFiles = MainModule::GetSpecialFolder(ProgramFilesFolder);
    if (!programFiles.isEmpty() && target.contains(programFiles) && !QFileInfo::exists(target))
        target.remove(QStringLiteral(" (x86)"));
    arguments = link->arguments;
}

} // namespace ShellLinks
