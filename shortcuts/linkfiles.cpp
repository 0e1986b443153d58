// Reading desktop shortcut files: where a dropped or added .lnk or .url file points.
#include "core/MainModule.h"
#include "shortcuts/InternetShortcutFile.h"
#include "shortcuts/ShellLinkFile.h"
#include "shortcuts/ShellLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int ProgramFilesFolder = 38;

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
    return InternetShortcutFile::address(f.read(1 << 20));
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
