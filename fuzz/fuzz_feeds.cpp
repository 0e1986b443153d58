// Arbitrary bytes as a feed document and as a feed text: reading never crashes, and the
// cleaner gives what its steps, taken one by one, give.
// Links: Qt6::Core
// Sources: feeds/feeddocument.cpp feeds/striphtml.cpp
#include "feeds/FeedDocument.h"
#include "feeds/StripHtml.h"
#include "tests/support/StripReference.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const FeedDocument document = ReadFeedDocument(bytes);
    for (const clsHeadLine &h : document.Items) {
        QString headline = h.HeadLine;
        MainModule::StripHtml(headline);
    }
    const QString text = QString::fromUtf8(bytes);
    QString cleaned = text;
    if (MainModule::StripHtml(cleaned) != literalStrip(text))
        __builtin_trap();
    return 0;
}
