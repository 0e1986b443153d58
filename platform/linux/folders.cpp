/*
 * Finds standard folders, and tells which mount a path lies on, whether that is a network one and
 * whether a path is a plain file. The mount questions go through volumeOf, so they also work for a
 * path that does not exist yet.
 */
#include "platform/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <cerrno>
#include <sys/stat.h>

namespace Folders {

namespace {

QString withSeparator(const QString &path) {
    // An empty path stays empty: a separator alone would name the root folder.
    if (path.isEmpty())
        return QString();
    return path.endsWith(Separator) ? path : path + Separator;
}

} // namespace

QString specialFolder(int csidl) {
    switch (csidl) {
    case Desktop:
        return withSeparator(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case AppData:
        return withSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    case ProgramFiles:
        return withSeparator(QStringLiteral("/usr/bin"));
    case Pictures:
        return withSeparator(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    default:
        return QString();
    }
}

// Without a closing separator, unlike the same folder from specialFolder.
QString systemFolder() {
    return QStringLiteral("/usr/bin");
}

namespace {

// The volume of the nearest folder of the path that exists (a missing path lies on the file
// system that would hold it).
QStorageInfo volumeOf(const QString &path) {
    QString existing = QDir::cleanPath(path);
    if (!existing.startsWith(Separator))
        return QStorageInfo(QDir::root());
    // With only /mnt/disk present, /mnt/disk/new/a.txt climbs to /mnt/disk/new and then /mnt/disk.
    // The test for "/" guarantees an end.
    while (existing != QLatin1String("/") && !QFileInfo::exists(existing))
        existing = QFileInfo(existing).path();
    return QStorageInfo(existing);
}

} // namespace

QString mountRootOf(const QString &path) {
    const QStorageInfo volume = volumeOf(path);
    return volume.isValid() ? volume.rootPath() : QStringLiteral("/");
}

bool isNetworkPath(const QString &path) {
    // A UNC path such as \\server\share counts as remote without a look at the mounts.
    if (path.startsWith(QLatin1String("\\\\")))
        return true;
    static const QStringList networkTypes = {
        QStringLiteral("nfs"),       QStringLiteral("nfs4"),       QStringLiteral("cifs"),
        QStringLiteral("smb3"),      QStringLiteral("smbfs"),      QStringLiteral("fuse.sshfs"),
        QStringLiteral("9p"),        QStringLiteral("afs"),        QStringLiteral("ceph"),
        QStringLiteral("glusterfs"), QStringLiteral("fuse.davfs2")};
    const QStorageInfo volume = volumeOf(path);
    return volume.isValid() && networkTypes.contains(QString::fromLatin1(volume.fileSystemType()));
}

FileTest testPlainFile(const QString &path) {
    struct stat st {};
    // stat follows symbolic links: a link to a regular file is a PlainFile, a dangling one is
    // Missing.
    if (stat(QFile::encodeName(path).constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? FileTest::PlainFile : FileTest::NotAFile;
    // ENOTDIR means that a parent in the path is no folder, so nothing can be there. Other errors,
    // such as a denied search, leave the question open.
    return (errno == ENOENT || errno == ENOTDIR) ? FileTest::Missing : FileTest::Failed;
}

} // namespace Folders
