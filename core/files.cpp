#include "core/FileCopy.h"
#include "core/MainModule.h"
#include "platform/http.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace {

bool copyRecursively(const QString &from, const QString &to) {
    const QFileInfo src(from);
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
    return QFileInfo(to).isDir() ? to + QLatin1Char('/') + QFileInfo(from).fileName() : to;
}

int32_t removeOne(const QString &path, bool toTrash) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return ENOENT;
    if (toTrash && QFile::moveToTrash(path))
        return 0;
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
