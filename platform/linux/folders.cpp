#include "platform/folders.h"

#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>
#include <cerrno>
#include <sys/stat.h>

namespace Folders {

namespace {

QString withSeparator(const QString &path) {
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

QString systemFolder() {
    return QStringLiteral("/usr/bin");
}

QString mountRootOf(const QString &path) {
    const QString clean = QDir::cleanPath(path);
    QString best;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        const bool holds =
            root == QLatin1String("/") || clean == root || clean.startsWith(root + Separator);
        if (holds && root.size() > best.size())
            best = root;
    }
    return best.isEmpty() ? QStringLiteral("/") : best;
}

bool isNetworkPath(const QString &path) {
    if (path.startsWith(QLatin1String("\\\\")))
        return true;
    static const QStringList networkTypes = {
        QStringLiteral("nfs"),       QStringLiteral("nfs4"),       QStringLiteral("cifs"),
        QStringLiteral("smb3"),      QStringLiteral("smbfs"),      QStringLiteral("fuse.sshfs"),
        QStringLiteral("9p"),        QStringLiteral("afs"),        QStringLiteral("ceph"),
        QStringLiteral("glusterfs"), QStringLiteral("fuse.davfs2")};
    const QString root = mountRootOf(path);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.rootPath() == root)
            return networkTypes.contains(QString::fromLatin1(volume.fileSystemType()));
    return false;
}

FileTest testPlainFile(const QString &path) {
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? FileTest::PlainFile : FileTest::NotAFile;
    return (errno == ENOENT || errno == ENOTDIR) ? FileTest::Missing : FileTest::Failed;
}

} // namespace Folders
