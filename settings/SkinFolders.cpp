#include "settings/SkinFolders.h"

#include "core/ProgramState.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace SkinFolders {

QString Skin() {
    return state().DataFolder + QStringLiteral("/Skin");
}

QString Colors() {
    return Skin() + QStringLiteral("/Colors");
}

QString Buttons() {
    return Skin() + QStringLiteral("/Buttons");
}

QString Wallpapers() {
    return Skin() + QStringLiteral("/Wallpaper");
}

bool IsEntryName(const QString &name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

QString FindIgnoringCase(const QString &folder, const QString &name) {
    if (!IsEntryName(name))
        return {};
    const QString exact = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    return {};
}

QString ButtonSet(const QString &name) {
    const QString found = FindIgnoringCase(Buttons(), name);
    return QFileInfo(found).isDir() ? found : QString();
}

namespace {

// Copies the tree, leaving every file that is already there as it is.
void copyTree(const QString &from, const QString &to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        if (info.isDir())
            QDir().mkpath(target);
        else if (info.isFile() && !QFileInfo::exists(target))
            QFile::copy(source, target);
    }
}

} // namespace

void InstallShippedSkin(const QString &programFolder, const QString &dataFolder) {
    const QString shipped = programFolder + QStringLiteral("/Skin");
    const QString target = dataFolder + QStringLiteral("/Skin");
    if (dataFolder.isEmpty() || !QFileInfo(shipped).isDir() || QFileInfo::exists(target) ||
        QFileInfo(shipped).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return;
    copyTree(shipped, target);
}

} // namespace SkinFolders
