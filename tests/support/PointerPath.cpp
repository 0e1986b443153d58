/*
 * Collects pointer and key actions as one long xdotool argument list and plays it in a single
 * child process. Nothing moves until start() hands the list over; the calls before it just append,
 * and played() afterwards waits for the process and checks how it ended.
 */
#include "PointerPath.h"

#include "Pointer.h"

namespace xpointer {

QPoint pointerNow() {
    // The shell form prints lines such as X=640 and Y=400; the text between the label and the
    // line's end is the number.
    const QString shell = xdotool({QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    return {shell.section(QStringLiteral("X="), 1).section(QLatin1Char('\n'), 0, 0).toInt(),
            shell.section(QStringLiteral("Y="), 1).section(QLatin1Char('\n'), 0, 0).toInt()};
}

namespace {

QString seconds(int ms) {
    return QString::number(ms / 1000.0, 'f', 3);
}

} // namespace

PointerPath::PointerPath() : last(pointerNow()) {}

PointerPath::~PointerPath() {
    if (player.state() != QProcess::NotRunning) {
        player.kill();
        player.waitForFinished(5000);
    }
}

PointerPath &PointerPath::moveTo(QPoint to, int count, int stepMs) {
    const QPoint from = last;
    for (int step = 1; step <= count; ++step) {
        // Worked out from the starting point each time, so rounding does not add up: 0 to 10 in 3
        // moves gives 3, 7, 10.
        const QPoint p = from + (to - from) * step / count;
        steps << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y());
        if (stepMs > 0)
            steps << QStringLiteral("sleep") << seconds(stepMs);
    }
    // The next leg begins at the planned end, as the path is laid out before it is played.
    last = to;
    return *this;
}

PointerPath &PointerPath::press(int button) {
    steps << QStringLiteral("mousedown") << QString::number(button);
    return *this;
}

PointerPath &PointerPath::release(int button) {
    steps << QStringLiteral("mouseup") << QString::number(button);
    return *this;
}

PointerPath &PointerPath::pause(int ms) {
    steps << QStringLiteral("sleep") << seconds(ms);
    return *this;
}

PointerPath &PointerPath::key(const QString &keys) {
    steps << QStringLiteral("key") << keys;
    return *this;
}

void PointerPath::start() {
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    player.start(QStringLiteral("xdotool"), steps);
}

bool PointerPath::played(int deadlineMs) {
    if (player.state() != QProcess::NotRunning)
        player.waitForFinished(deadlineMs);
    return player.state() == QProcess::NotRunning && player.exitStatus() == QProcess::NormalExit &&
           player.exitCode() == 0;
}

} // namespace xpointer
