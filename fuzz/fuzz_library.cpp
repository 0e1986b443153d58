// Arbitrary bytes as each of the web server's replies: the list, add, vote and update
// readers, and the shortcut lists of the rows, never crash and keep their bounds.
// Links: Qt6::Core
// Sources: library/libraryprotocol.cpp
#include "library/LibraryProtocol.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString reply =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const LibraryProtocol::ListReply list = LibraryProtocol::readListReply(reply);
    if (list.rows.size() > LibraryProtocol::PageSize ||
        list.box.text.size() > LibraryProtocol::MaxBoxText)
        abort();
    for (const LibraryRow &row : list.rows) {
        const QList<LibraryShortcut> shortcuts =
            LibraryProtocol::readShortcutList(row.Shortcuts, 200);
        if (shortcuts.size() > 200)
            abort();
    }
    const QList<LibraryShortcut> shortcuts = LibraryProtocol::readShortcutList(reply, 200);
    for (const LibraryShortcut &s : shortcuts)
        if (!std::isfinite(s.Left) || !std::isfinite(s.Top))
            abort();
    const LibraryProtocol::AddReply added = LibraryProtocol::readAddReply(200, QString(), reply);
    if (added.success && added.deleteString != reply.mid(8))
        abort();
    LibraryBox box;
    if (LibraryProtocol::readVoteReply(200, reply, box) &&
        box.text.size() > LibraryProtocol::MaxBoxText)
        abort();
    LibraryProtocol::readUpdateReply(reply);
    return 0;
}
