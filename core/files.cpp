/*
 * Copies, trashes and deletes files and folders, and saves a web address to a file. An operation
 * takes its sources one after the other and stops at the first error or at the user's Cancel;
 * sources finished before that stay done. Results are errno values, 0 for success. A single
 * progress object is handed down through the copying functions, and a cancel seen between two
 * chunks of a file travels back up as ECANCELED.
 */
#include "core/FileCopy.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "platform/http.h"
#include "platform/windowing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <memory>

namespace {

constexpr qint64 Chunk = 256 * 1024;
constexpr int ProgressSteps = 1000;
constexpr int ProgressDelayMs = 500; // a copy that ends sooner shows no progress window

// The bytes a copy of the entry writes; links count as nothing (they are copied as links).
qint64 bytesOf(const QFileInfo &entry) {
    // Asked before isDir, which follows links: a linked folder would otherwise be walked and
    // counted.
    if (entry.isSymLink())
        return 0;
    if (!entry.isDir())
        return entry.size();
    qint64 total = 0;
    for (const QFileInfo &inner :
         QDir(entry.filePath())
             .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        total += bytesOf(inner);
    return total;
}

// The progress of one copy operation, and the user's Cancel.
class CopyProgress {
public:
    CopyProgress(const FileCopy::SHFILEOPSTRUCT &op, qint64 bytes) : total(bytes) {
        // Without a dialog, step lets every copy go on and cancelled stays false. A total of 0 (a
        // delete, or nothing but links and empty files) must end here, since step divides by it.
        if (!(op.fFlags & FileCopy::FOF_SIMPLEPROGRESS) || (op.fFlags & FileCopy::FOF_SILENT) ||
            total <= 0)
            return;
        dialog = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Cancel"), 0,
                                                   ProgressSteps, workspaceLink().window());
        Windowing::setKind(dialog.get(), Windowing::WindowKind::Dialog);
        dialog->setObjectName(QStringLiteral("FileProgress"));
        dialog->setWindowTitle(op.lpszProgressTitle);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setMinimumDuration(ProgressDelayMs);
        // The dialog neither hides nor resets itself on reaching its maximum; it goes when the
        // operation's progress object does.
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setValue(0);
    }
    // Counts the bytes written; false once the user cancelled.
    bool step(qint64 bytes) {
        if (!dialog)
            return true;
        done += bytes;
        // Multiplied before dividing, to keep the fraction: 256 KiB of 1 MiB gives 262144 * 1000 /
        // 1048576 = 250 steps.
        dialog->setValue(static_cast<int>(done * ProgressSteps / total));
        // Lets the click on Cancel arrive while the copy runs in this same thread.
        QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    }
    bool cancelled() const { return dialog && dialog->wasCanceled(); }

private:
    std::unique_ptr<QProgressDialog> dialog;
    qint64 total = 0;
    qint64 done = 0;
};

// The fallback stands in when the failed call left no errno, so that a failure is never returned
// as 0.
int32_t errorOr(int32_t fallback) {
    return errno ? errno : fallback;
}

// The file's bytes into `to` through a temporary file that only a whole copy replaces.
int32_t copyFile(const QFileInfo &from, const QString &to, CopyProgress &progress) {
    QFile in(from.filePath());
    QSaveFile out(to);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return errorOr(EACCES);
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(Chunk);
        // An empty read is a failure just when the file reports an error.
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
            return errorOr(EIO);
        if (out.write(buffer) != buffer.size())
            return errorOr(ENOSPC);
        if (!progress.step(buffer.size())) {
            // Drops the temporary file; whatever stood at the target before is left as it was.
            out.cancelWriting();
            return ECANCELED;
        }
    }
    if (!out.commit())
        return errorOr(EIO);
    // Set once the commit has put the file under its final name. A failure here does not fail the
    // copy.
    QFile::setPermissions(to, from.permissions());
    return 0;
}

// The new link holds the same target text, so a relative link is read from its new folder. The
// error code overload reports a failure instead of throwing.
int32_t copyLink(const QFileInfo &from, const QString &to) {
    std::error_code failed;
    std::filesystem::copy_symlink(from.filePath().toStdString(), to.toStdString(), failed);
    return failed ? failed.value() : 0;
}

// Goes depth first and leaves a partial tree behind on an error; copyFolder clears that away with
// its temporary folder. That folder exists already at the top call, which mkpath accepts.
int32_t copyTree(const QFileInfo &from, const QString &to, CopyProgress &progress) {
    if (!QDir().mkpath(to))
        return errorOr(EACCES);
    for (const QFileInfo &entry : QDir(from.filePath())
                                      .entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // The link test comes first, as isDir is also true for a link to a folder.
        const int32_t err = entry.isSymLink() ? copyLink(entry, target)
                            : entry.isDir()   ? copyTree(entry, target, progress)
                                              : copyFile(entry, target, progress);
        if (err)
            return err;
    }
    return 0;
}

// A folder copied whole under a hidden name beside its place, then given its name.
int32_t copyFolder(const QFileInfo &from, const QString &to, CopyProgress &progress) {
    // Building beside the target keeps the final rename within one parent folder. For /a/Docs the
    // work is done in /a/.Docs-XXXXXX, the X's replaced by random characters.
    const QFileInfo place(to);
    QTemporaryDir building(place.absolutePath() + QStringLiteral("/.") + place.fileName() +
                           QStringLiteral("-XXXXXX"));
    if (!building.isValid())
        return errorOr(EACCES);
    // Returning here removes the half-built folder through the destructor of building.
    if (const int32_t err = copyTree(from, building.path(), progress))
        return err;
    if (!QDir().rename(building.path(), to))
        return errorOr(EEXIST);
    // The folder now bears its final name, so there is nothing left for the destructor to remove.
    building.setAutoRemove(false);
    return 0;
}

// The added slash keeps /a/Docs2 from counting as inside /a/Docs. Plain text is compared, so both
// paths must be canonical.
bool inside(const QString &path, const QString &folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// An existing folder as `to` receives the source under its own name; otherwise `to` is itself the
// new name. Copying /x/a.txt to the folder /y gives /y/a.txt or, where that is taken and renaming
// is allowed, /y/a (2).txt.
int32_t copyOne(const QString &from, const QString &to, uint16_t flags, CopyProgress &progress) {
    const QFileInfo src(from);
    // exists follows links and is false for a dangling one, which can still be copied as a link.
    if (!src.exists() && !src.isSymLink())
        return ENOENT;
    const bool intoFolder = QFileInfo(to).isDir();
    const QString folder = intoFolder ? to : QFileInfo(to).absolutePath();
    QString target = intoFolder ? QDir(to).filePath(src.fileName()) : to;
    const QFileInfo taken(target);
    if (taken.exists() || taken.isSymLink()) {
        if (!(flags & FileCopy::FOF_RENAMEONCOLLISION))
            return EEXIST;
        target = QDir(folder).filePath(FileCopy::UnusedName(folder, src.fileName()));
    }
    if (src.isSymLink())
        return copyLink(src, target);
    if (!src.isDir())
        return copyFile(src, target, progress);
    // A folder never goes into itself or into one of its own folders.
    if (inside(QFileInfo(folder).canonicalFilePath(), src.canonicalFilePath()))
        return EINVAL;
    return copyFolder(src, target, progress);
}

int32_t removeOne(const QString &path, bool toTrash) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return ENOENT;
    errno = 0;
    if (toTrash) // what the trash refuses stays where it is
        return QFile::moveToTrash(path) ? 0 : (errno ? errno : EIO);
    // A link to a folder is removed as a link, and the folder it points to keeps its contents.
    const bool removed =
        info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    return removed ? 0 : (errno ? errno : EIO);
}

} // namespace

namespace FileCopy {

QString UnusedName(const QString &folder, const QString &name) {
    const QDir dir(folder);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot names a hidden file, not an extension.
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate =
            stem + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + extension;
        const QFileInfo at(dir.filePath(candidate));
        if (!at.exists() && !at.isSymLink())
            return candidate;
    }
}

int32_t ShellFileOperation(SHFILEOPSTRUCT &op) {
    op.fAnyOperationsAborted = false;
    op.LastError = 0;
    // The sources are separated by null characters; skipping empty parts also drops the closing
    // ones.
    const QStringList sources = op.pFrom.split(QChar(0), Qt::SkipEmptyParts);
    if (sources.isEmpty()) {
        op.LastError = ENOENT;
        return op.LastError;
    }
    const QString to = op.pTo.section(QChar(0), 0, 0);
    qint64 bytes = 0;
    // Sizes are summed over all sources beforehand, so one progress bar spans the whole copy.
    if (op.wFunc == FO_COPY)
        for (const QString &from : sources)
            bytes += bytesOf(QFileInfo(from));
    CopyProgress progress(op, bytes);
    for (const QString &from : sources) {
        int32_t err = 0;
        if (op.wFunc == FO_DELETE)
            err = removeOne(from, op.fFlags & FOF_ALLOWUNDO);
        else if (op.wFunc == FO_COPY)
            err = copyOne(from, to, op.fFlags, progress);
        else
            err = EINVAL;
        // A cancel is told apart from an error: the abort flag is set and LastError stays 0,
        // though ECANCELED is returned.
        if (err == ECANCELED || progress.cancelled()) {
            op.fAnyOperationsAborted = true;
            return ECANCELED;
        }
        if (err) {
            op.LastError = err;
            return err;
        }
    }
    return 0;
}

} // namespace FileCopy

namespace MainModule {

// The whole reply is held in memory before the file is opened, so a failed request leaves an
// existing file untouched.
bool DownloadFile(const QString &address, const QString &filePath) {
    const HttpReply reply = Http::get(address);
    if (!reply.ok())
        return false;
    QSaveFile out(filePath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a failed write, and commit then returns
    // false without replacing the file.
    out.write(reply.body);
    return out.commit();
}

void ApplySystemProxy(QNetworkAccessManager &request) {
    Http::applySystemProxy(request);
}

} // namespace MainModule
