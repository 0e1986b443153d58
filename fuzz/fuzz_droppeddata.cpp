// Arbitrary bytes as the two formats that a drop from another program offers, a uri-list and
// plain text: reading never crashes, every file it finds is an absolute local path without a
// NUL, and the text never holds a NUL.
// The reading needs Qt Core alone: it is compiled in here rather than the whole program linked.
#include "../shortcuts/DroppedData.cpp"

#include <QMimeData>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // The first byte chooses which formats the drop offers; the rest is split between them.
    const int offered = bytes.isEmpty() ? 3 : static_cast<uint8_t>(bytes[0]) % 4;
    const QByteArray rest = bytes.mid(1);
    const qsizetype half = rest.size() / 2;
    QMimeData mime;
    if (offered & 1)
        mime.setData(QStringLiteral("text/uri-list"), offered & 2 ? rest.left(half) : rest);
    if (offered & 2)
        mime.setData(QStringLiteral("text/plain"), offered & 1 ? rest.mid(half) : rest);
    const DroppedData read = DroppedData::read(&mime);
    for (const QString &file : read.Files)
        if (!file.startsWith(QLatin1Char('/')) || file.contains(QChar(0)))
            __builtin_trap();
    if (read.Text.contains(QChar(0)) || (!read.HasText() && !read.Text.isEmpty()))
        __builtin_trap();
    if (DroppedData::IsWebAddress(read.Text) && read.Text.contains(QLatin1Char('\n')))
        __builtin_trap();
    return 0;
}
