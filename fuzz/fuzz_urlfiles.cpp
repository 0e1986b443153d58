// Arbitrary bytes as an Internet shortcut file: reading never crashes. The same bytes as an
// address, when it stays on one line, make a file that reads back as that address.
// Links: Qt6::Core
// Sources: shortcuts/InternetShortcutFile.cpp
#include "shortcuts/InternetShortcutFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    InternetShortcutFile::address(bytes);

    // The reader takes the value without the blanks around it.
    const QString address = QString::fromUtf8(bytes);
    if (InternetShortcutFile::writable(address) &&
        InternetShortcutFile::address(InternetShortcutFile::compose(address)) != address.trimmed())
        __builtin_trap();
    return 0;
}
