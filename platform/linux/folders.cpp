#include "platform/folders.h"

#include <QDir>
#include <QStandardPaths>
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

FileTest testPlainFile(const QString &path) {
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? FileTest::PlainFile : FileTest::NotAFile;
    return (errno == ENOENT || errno == ENOTDIR) ? FileTest::Missing : FileTest::Failed;
}

} // namespace Folders
