// Arbitrary bytes as a feed document and as a feed text: reading never crashes, and the
// cleaner gives what its steps, taken one by one, give.
// Links: Qt6::Core
// Sources: feeds/feeddocument.cpp feeds/striphtml.cpp
#include "feeds/FeedDocument.h"
#include "feeds/StripHtml.h"

#include <cstddef>
#include <cstdint>

namespace {

// The cleaner's steps as they read, one tag removed everywhere at a time.
QString literalStrip(QString text) {
    for (;;) {
        const qsizetype s = text.indexOf(QLatin1Char('<'));
        const qsizetype e = text.indexOf(QLatin1Char('>'));
        if (s < 0 || e < 0 || s >= e)
            break;
        text.replace(text.mid(s, e - s + 1), QString());
    }
    const char *pairs[][2] = {{"&nbsp;", " "}, {"&amp;", "&"}, {"&quot;", "'"}, {"&#", "#"},
                              {"&lt;", "<"},   {"&gt;", ">"},  {"%20", " "}};
    for (const auto &p : pairs)
        text.replace(QLatin1String(p[0]), QLatin1String(p[1]));
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    while (text.startsWith(QLatin1Char('\r')) || text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    return text;
}

} // namespace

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
