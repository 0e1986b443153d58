#include "settings/SkinFolders.h"

#include "core/ProgramState.h"
#include "shortcuts/DriveRelative.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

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

QImage WallpaperPicture(const QString &path) {
    const QFileInfo info(MainModule::ResolveDriveRelative(path));
    if (!info.isFile())
        return {};
    QImageReader reader(info.filePath());
    return reader.read();
}

namespace {

constexpr QFile::Permissions OwnFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                       QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;

// Copies the folders and regular files of the tree; links are passed over. The copies belong
// to the user, who may change and delete them, whatever the rights of the shipped files.
bool copyTree(const QString &from, const QString &to) {
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        const QString target = to + source.mid(from.size());
        if (info.isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (info.isFile()) {
            if (!QFile::copy(source, target) || !QFile::setPermissions(target, OwnFile))
                return false;
        }
    }
    return true;
}

} // namespace

void InstallShippedSkin(const QString &programFolder, const QString &dataFolder) {
    const QString shipped = programFolder + QStringLiteral("/Skin");
    const QString target = dataFolder + QStringLiteral("/Skin");
    const QFileInfo shippedInfo(shipped), targetInfo(target);
    // A "Skin" of any kind, even a link that leads nowhere, is the user's and stays as it is.
    if (programFolder.isEmpty() || dataFolder.isEmpty() || !shippedInfo.isDir() ||
        targetInfo.exists() || targetInfo.isSymLink())
        return;
    // The copy is made beside and renamed into place whole: a copy cut short leaves no "Skin",
    // and the next start tries again.
    if (!QDir().mkpath(dataFolder))
        return;
    QTemporaryDir partial(dataFolder + QStringLiteral("/Skin-XXXXXX"));
    if (!partial.isValid())
        return;
    if (!copyTree(shipped, partial.path()) || !QDir().rename(partial.path(), target))
        return;
    partial.setAutoRemove(false);
    QFile::setPermissions(target, OwnFile | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup |
                                      QFile::ExeOther);
}

} // namespace SkinFolders
