#include "platform/linux/StartedWindowWatch.h"

#include "platform/linux/XcbQueries.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace {

using namespace XcbQueries;

constexpr int Minimized = 2;
constexpr int Maximized = 3;
// Long enough for a large program to show its first window on a loaded machine.
constexpr qint64 WatchMs = 30000;
constexpr int PollMs = 100;

// The parent of a running process (0 when it is gone or cannot be read).
qint64 parentOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) state ppid ...": the name may hold blanks and brackets of its own.
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    return nameEnd < 0 || fields.size() < 2 ? 0 : fields[1].toLongLong();
}

// A window the user works in: of the normal type, or of none.
bool isNormalWindow(xcb_connection_t *c, xcb_window_t window) {
    const std::vector<uint32_t> types =
        propertyValues(c, window, atom(c, QByteArrayLiteral("_NET_WM_WINDOW_TYPE")), XCB_ATOM_ATOM);
    return types.empty() ||
           std::find(types.begin(), types.end(),
                     atom(c, QByteArrayLiteral("_NET_WM_WINDOW_TYPE_NORMAL"))) != types.end();
}

void showIn(xcb_connection_t *c, xcb_window_t window, int mode) {
    constexpr uint32_t IconicState = 3;
    constexpr uint32_t Add = 1;
    constexpr uint32_t ByTheUser = 2; // the shortcut's setting, as a pager's command would be
    if (mode == Minimized)
        askWindowManager(c, window, atom(c, QByteArrayLiteral("WM_CHANGE_STATE")), {IconicState});
    else
        askWindowManager(c, window, atom(c, QByteArrayLiteral("_NET_WM_STATE")),
                         {Add, atom(c, QByteArrayLiteral("_NET_WM_STATE_MAXIMIZED_VERT")),
                          atom(c, QByteArrayLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")), ByTheUser});
}

} // namespace

void StartedWindowWatch::start(qint64 pid, int show) {
    if (pid > 0 && (show == Minimized || show == Maximized) && connection())
        new StartedWindowWatch(pid, show);
}

StartedWindowWatch::StartedWindowWatch(qint64 pid, int show)
    : QObject(QCoreApplication::instance()), started(pid), mode(show) {
    connect(&poll, &QTimer::timeout, this, &StartedWindowWatch::look);
    poll.start(PollMs);
    watched.start();
}

void StartedWindowWatch::look() {
    xcb_connection_t *c = connection();
    if (!c || watched.hasExpired(WatchMs)) {
        deleteLater();
        return;
    }
    const xcb_atom_t clientList = existingAtom(c, QByteArrayLiteral("_NET_CLIENT_LIST"));
    const xcb_atom_t pidName = existingAtom(c, QByteArrayLiteral("_NET_WM_PID"));
    if (clientList == XCB_NONE || pidName == XCB_NONE)
        return;
    for (const uint32_t window : propertyValues(c, rootWindow(c), clientList, XCB_ATOM_WINDOW)) {
        const std::vector<uint32_t> pid = propertyValues(c, window, pidName, XCB_ATOM_CARDINAL);
        if (pid.empty() || !fromStartedProcess(pid.front()) || !isNormalWindow(c, window))
            continue;
        showIn(c, window, mode);
        poll.stop();
        deleteLater();
        return;
    }
}

bool StartedWindowWatch::fromStartedProcess(qint64 pid) const {
    for (int depth = 0; pid > 1 && depth < 16; ++depth) {
        if (pid == started)
            return true;
        pid = parentOf(pid);
    }
    return false;
}
