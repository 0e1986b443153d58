/*
 * Finds what a taskbar shows by asking X tools about windows. The tools are run through a function
 * the caller passes in, so the queries are not tied to this process's display. One query lists the
 * managed windows of a given name that belong on a taskbar, the other the screen positions of
 * icewm's task buttons.
 */
#include "Taskbar.h"

#include <QProcess>
#include <QRect>
#include <QRegularExpression>

namespace taskbar {

XTool onThisDisplay() {
    return [](const QString &program, const QStringList &args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
}

QStringList entriesNamed(const XTool &run, const QString &name) {
    QStringList entries;
    const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    // The ids follow a # in the output; without one the text is empty and no entry is returned.
    const QString clients =
        run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")})
            .section(QLatin1Char('#'), 1);
    for (auto it = id.globalMatch(clients); it.hasNext();) {
        const QString window = it.next().captured();
        const QString props =
            run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_NAME"),
                                          QStringLiteral("_NET_WM_STATE")});
        const bool named =
            props.contains(QStringLiteral("WM_NAME(STRING) = \"%1\"").arg(name)) ||
            props.contains(QStringLiteral("WM_NAME(UTF8_STRING) = \"%1\"").arg(name));
        // The id is written again in one form, lower case without leading zeros, so that 0x0A00003
        // becomes 0xa00003 and ids can be compared as text.
        if (named && !props.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")))
            entries << QStringLiteral("0x") + QString::number(window.toULong(nullptr, 16), 16);
    }
    return entries;
}

QList<QPoint> icewmTaskButtons(const XTool &run) {
    QList<QPoint> buttons;
    const QString pane =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^TaskPane$")})
            .trimmed()
            .section(QLatin1Char('\n'), 0, 0);
    if (pane.isEmpty())
        return buttons;
    // A child's line gives its size, its offset in the parent and then its place on the screen.
    // From 120x24+5+2 +105+770 the size and the last pair are taken, which puts the centre at
    // 164,781.
    const QRegularExpression child(
        QStringLiteral(R"((0x[0-9a-f]+) .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+))"));
    const QString children =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"), pane});
    for (const QString &line : children.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = child.match(line);
        if (!m.hasMatch() ||
            !run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), m.captured(1)})
                 .contains(QLatin1String("IsViewable")))
            continue;
        buttons << QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(),
                         m.captured(3).toInt())
                       .center();
    }
    return buttons;
}

} // namespace taskbar
