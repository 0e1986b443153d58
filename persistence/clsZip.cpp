// The backup archive's writer.
#include "persistence/clsZip.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <zip.h>

namespace {

// Every entry's bytes, read before the archive is begun: a file that cannot be read stops the
// backup with its name instead of leaving a hole in the archive.
struct Entry {
    QString name;
    QByteArray bytes;
};

QString libzipText(zip_error_t *error) {
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

} // namespace

QByteArray clsZip::EmptyZip() {
    QByteArray bytes(22, '\0');
    bytes[0] = 'P';
    bytes[1] = 'K';
    bytes[2] = 5;
    bytes[3] = 6;
    return bytes;
}

bool clsZip::fail(int number, const QString &description) {
    errorNumber = number;
    errorDescription = description;
    return false;
}

// libzip leaves no file for an archive without entries, so the empty archive is our own.
bool clsZip::CreateEmptyZip() {
    QSaveFile file(ZipFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(EmptyZip()) != 22 || !file.commit())
        return fail(ZIP_ER_WRITE, file.errorString());
    return true;
}

bool clsZip::AddFilesToZip(const QStringList &sFileNames,
                           const std::vector<MemoryEntry> &fromMemory) {
    errorNumber = 0;
    errorDescription.clear();
    std::vector<Entry> entries;
    for (const QString &path : sFileNames) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(ZIP_ER_OPEN, path + QStringLiteral(": ") + file.errorString());
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return fail(ZIP_ER_READ, path + QStringLiteral(": ") + file.errorString());
        entries.push_back({QFileInfo(path).fileName(), bytes});
    }
    for (const MemoryEntry &entry : fromMemory)
        entries.push_back({entry.name, entry.bytes});
    if (entries.empty())
        return CreateEmptyZip();

    // A unique name beside the target, so that the last step is a rename on one file system.
    QTemporaryFile temporary(ZipFileName + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return fail(ZIP_ER_TMPOPEN, temporary.errorString());
    const QByteArray temporaryPath = QFile::encodeName(temporary.fileName());
    temporary.close();

    int code = 0;
    zip_t *archive = zip_open(temporaryPath.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = libzipText(&error);
        zip_error_fini(&error);
        return fail(code, text);
    }
    for (const Entry &entry : entries) {
        // The archive copies nothing until it is closed: `entries` outlives it.
        zip_source_t *source = zip_source_buffer(archive, entry.bytes.constData(),
                                                 static_cast<zip_uint64_t>(entry.bytes.size()), 0);
        const QByteArray name = entry.name.toUtf8();
        if (!source || zip_file_add(archive, name.constData(), source,
                                    ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_error_t *error = zip_get_error(archive);
            fail(zip_error_code_zip(error), entry.name + QStringLiteral(": ") + libzipText(error));
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) < 0) {
        zip_error_t *error = zip_get_error(archive);
        fail(zip_error_code_zip(error), libzipText(error));
        zip_discard(archive);
        return false;
    }
    if (std::rename(temporaryPath.constData(), QFile::encodeName(ZipFileName).constData()) != 0)
        return fail(ZIP_ER_RENAME, QString::fromLocal8Bit(std::strerror(errno)));
    temporary.setAutoRemove(false); // its name is the archive's now
    return true;
}
