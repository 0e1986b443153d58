// Arbitrary bytes as the two clipboard file lists (split at the first NUL byte): reading never
// crashes and finds only absolute local paths; comparing any text with them never crashes.
// Links: tavendrel_platform
#include "platform/clipboard.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray uriList = split < 0 ? bytes : bytes.left(split);
    const QByteArray copied = split < 0 ? QByteArray() : bytes.mid(split + 1);
    const QStringList files = ClipboardFiles::fromLists(uriList, copied);
    for (const QString &file : files)
        if (!file.startsWith(QLatin1Char('/')) || file.contains(QChar(0)))
            __builtin_trap();
    ClipboardFiles::textRepeatsFiles(QString::fromUtf8(uriList), files);
    ClipboardFiles::textRepeatsFiles(QString::fromUtf8(copied), files);
    return 0;
}
