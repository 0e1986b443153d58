/*
 * Drives setxkbmap on the given display and judges success by reading the result back: set repeats
 * its request until current reports the same list.
 */
#include "KeyboardLayout.h"

#include <QRegularExpression>

namespace keyboardlayout {

bool settable(const XServer &x) {
    // With -print, setxkbmap only writes out the map it would use, so this check changes no
    // layout; empty output counts as no.
    return !x.run(QStringLiteral("setxkbmap"),
                  {QStringLiteral("-layout"), QStringLiteral("us,fr"), QStringLiteral("-print")})
                .isEmpty();
}

bool set(const XServer &x, const QString &layouts) {
    // A server that has only just started may not take the first request yet.
    for (int tries = 0; tries < 3; ++tries) {
        x.run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layouts});
        if (current(x) == layouts)
            return true;
    }
    return false;
}

QString current(const XServer &x) {
    const QString query = x.run(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
    // From the line "layout:     us,fr" this captures "us,fr".
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(^layout:\s+(\S+)$)"),
                                                         QRegularExpression::MultilineOption)
                                          .match(query);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace keyboardlayout
