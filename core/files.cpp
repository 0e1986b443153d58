#include "core/FileCopy.h"
#include "core/MainModule.h"
#include "platform/http.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// `inner` is `outer` itself or lies somewhere below it (links followed).
bool within(const QString &inner, const QString &outer) {
    const QString a = QFileInfo(inner).canonicalFilePath();
    const QString b = QFileInfo(outer).canonicalFilePath();
    return !a.isEmpty() && !b.isEmpty() && (a == b || a.startsWith(b + QLatin1Char('/')));
}

bool copyRecursively(const QString &from, const QString &to) {
    const QFileInfo src(from);
    if (src.isSymLink()) {
        // A link is copied as the link it is, never as what it points at.
        std::error_code failed;
        std::filesystem::copy_symlink(QFile::encodeName(from).constData(),
                                      QFile::encodeName(to).constData(), failed);
        if (failed)
            errno = failed.value();
        return !failed;
    }
    if (!src.isDir())
        return QFile::copy(from, to);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot))
        if (!copyRecursively(entry.filePath(), to + QLatin1Char('/') + entry.fileName()))
            return false;
    return true;
}

// Copying into a folder puts the sources inside it; otherwise the one source takes `to`.
QString copyTarget(const QString &from, const QString &to) {
    return QFileInfo(to).isDir() ? QDir(to).filePath(QFileInfo(from).fileName()) : to;
}

int32_t removeOne(const QString &path, bool toTrash) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return ENOENT;
    errno = 0;
    if (toTrash) // what the trash refuses stays where it is
        return QFile::moveToTrash(path) ? 0 : (errno ? errno : EIO);
    const bool removed =
        info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    return removed ? 0 : (errno ? errno : EIO);
}

} // namespace

namespace FileCopy {

int32_t ShellFileOperation(SHFILEOPSTRUCT &op) {
    op.fAnyOperationsAborted = false;
    op.LastError = 0;
    const QStringList sources = op.pFrom.split(QChar(0), Qt::SkipEmptyParts);
    if (sources.isEmpty()) {
        op.LastError = ENOENT;
        return op.LastError;
    }
    for (const QString &from : sources) {
        int32_t err = 0;
        if (op.wFunc == FO_DELETE)
            err = removeOne(from, op.fFlags & FOF_ALLOWUNDO);
        else if (op.wFunc == FO_COPY && QFileInfo(from).isDir() && !QFileInfo(from).isSymLink() &&
                 within(QFileInfo(copyTarget(from, op.pTo)).absolutePath(), from))
            err = EINVAL; // a folder copied into itself would never end
        else if (op.wFunc == FO_COPY)
            err = copyRecursively(from, copyTarget(from, op.pTo)) ? 0 : (errno ? errno : EIO);
        else
            err = EINVAL;
        if (err) {
            op.LastError = err;
            return err;
        }
    }
    return 0;
}

} // namespace FileCopy

namespace MainModule {

bool DownloadFile(const QString &address, const QString &filePath) {
    const HttpReply reply = Http::get(address);
    if (!reply.ok())
        return false;
    QSaveFile out(filePath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(reply.body);
    return out.commit();
}

void ApplySystemProxy(QNetworkAccessManager &request) {
    Http::applySystemProxy(request);
}

} // namespace MainModule
