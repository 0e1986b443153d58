#pragma once
// The feed text cleaner's steps as they read, searching the whole text again for each tag and
// removing it everywhere: the slow reference that the program's linear cleaner must agree with,
// in the feed reader's tests and its fuzz target.
#include <QString>

inline QString literalStrip(QString text) {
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
