#include "platform/linux/ReleaseWait.h"

#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QWindow>

namespace {

const char *const ReleaseWaitName = "releaseWait";

// How often the window is looked at while the manager holds it.
constexpr int PollMs = 20;
// A manager that never lets the window go (it is gone, or hangs) has the window shown anyway.
constexpr int LongestWaitMs = 10000;

} // namespace

void ReleaseWait::showWhenReleased(QWidget *w, std::function<void()> show) {
    if (!w)
        return;
    if (ReleaseWait *waiting = find(w)) {
        waiting->showing = std::move(show);
        return;
    }
    if (!held(w)) {
        show();
        return;
    }
    new ReleaseWait(w, std::move(show));
}

ReleaseWait::ReleaseWait(QWidget *w, std::function<void()> show)
    : QObject(w), window(w), showing(std::move(show)) {
    setObjectName(QLatin1String(ReleaseWaitName));
    connect(&poll, &QTimer::timeout, this, &ReleaseWait::check);
    poll.start(PollMs);
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, this, &ReleaseWait::finish);
    giveUp.start(LongestWaitMs);
}

ReleaseWait *ReleaseWait::find(const QWidget *w) {
    return w->findChild<ReleaseWait *>(QLatin1String(ReleaseWaitName), Qt::FindDirectChildrenOnly);
}

bool ReleaseWait::held(const QWidget *w) {
    using namespace XcbQueries;
    xcb_connection_t *c = connection();
    const QWindow *handle = w->windowHandle();
    if (!c || w->isVisible() || !handle || !handle->handle() || Windowing::isParked(w))
        return false;
    const ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(
        c, xcb_query_tree(c, static_cast<xcb_window_t>(handle->winId())), nullptr));
    return tree && tree->parent != tree->root;
}

void ReleaseWait::check() {
    if (!window || !held(window))
        finish();
}

void ReleaseWait::finish() {
    poll.stop();
    giveUp.stop();
    setObjectName(QString()); // no longer found while it waits to be deleted
    deleteLater();
    const std::function<void()> show = std::move(showing);
    if (window && show)
        show();
}

namespace Windowing {

void showWhenReleased(QWidget *w, std::function<void()> show) {
    ReleaseWait::showWhenReleased(w, std::move(show));
}

} // namespace Windowing
