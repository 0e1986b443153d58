// Arbitrary bytes as a shell link: reading never crashes and never reads past the data. The
// same bytes, split into a target, arguments and a working folder, make a link through the
// writer that reads back as it was written.
// Links: Qt6::Core
// Sources: shortcuts/ShellLinkFile.cpp
#include "shortcuts/ShellLinkFile.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    ShellLinkFile::parse(bytes);

    // Fields end at a NUL in the format: the written ones hold none.
    QString text = QString::fromUtf8(bytes);
    text.remove(QChar(0));
    const QStringList parts = text.split(QLatin1Char('\n'));
    const QString target = parts.value(0).left(4000);
    const QString arguments = parts.value(1).left(4000);
    const QString folder = parts.value(2).left(4000);
    const std::optional<ShellLinkData> back =
        ShellLinkFile::parse(ShellLinkFile::compose(target, false, arguments, folder));
    if (!back || back->target != target || back->arguments != arguments ||
        back->workingDirectory != folder)
        __builtin_trap();
    return 0;
}
