// Trimming that the text files rely on; kept free of the program-wide state so that the file
// readers and writers build on their own (the fuzz target links them alone).
#include "core/MainModule.h"

namespace MainModule {

QString TrimWhitespace(const QString &text) {
    const auto isSpace = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
               c == QLatin1Char('\n');
    };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isSpace(text[from]))
        ++from;
    while (to > from && isSpace(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

} // namespace MainModule
