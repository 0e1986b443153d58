#include "platform/windowing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <memory>
#include <optional>

namespace {

// Only a real X server has a window manager to keep away.
bool hasWindowManager() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QNativeInterface::QX11Application *x11() {
    auto *app = qGuiApp;
    return app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

xcb_connection_t *xConnection() {
    auto *native = x11();
    return native ? native->connection() : nullptr;
}

// Replies of the X server, freed with the C library's free as xcb hands them out.
struct FreeReply {
    void operator()(void *reply) const { free(reply); }
};
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The screen the program's windows stand on (the one DISPLAY names) and its root window.
int screenNumber() {
    auto *native = x11();
    return native && native->display() ? DefaultScreen(native->display()) : 0;
}

xcb_window_t rootWindow(xcb_connection_t *c) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int n = screenNumber(); n > 0 && it.rem > 1; --n)
        xcb_screen_next(&it);
    return it.data ? it.data->root : XCB_NONE;
}

// XCB_NONE when no client ever made the name an atom (then nothing can be named by it).
xcb_atom_t existingAtom(xcb_connection_t *c, const QByteArray &name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

// The window the manager reports as active; nullopt when it reports none (or runs none).
std::optional<xcb_window_t> managerActiveWindow(xcb_connection_t *c, xcb_window_t root) {
    const xcb_atom_t active = existingAtom(c, QByteArrayLiteral("_NET_ACTIVE_WINDOW"));
    if (active == XCB_NONE)
        return std::nullopt;
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, active, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    const xcb_window_t window = *static_cast<xcb_window_t *>(xcb_get_property_value(reply.get()));
    if (window == XCB_NONE)
        return std::nullopt;
    return window;
}

// The program's top-level window of that X window id, or nullptr.
QWindow *ownWindow(xcb_window_t id) {
    if (id == XCB_NONE)
        return nullptr;
    for (QWindow *w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == id) // handle(): asking a window without one makes one
            return w;
    return nullptr;
}

// The program's window that holds the X window (the focus may rest on a window inside it).
QWindow *ownWindowHolding(xcb_connection_t *c, xcb_window_t id, xcb_window_t root) {
    for (int depth = 0; id != XCB_NONE && id != root && depth < 16; ++depth) {
        if (QWindow *w = ownWindow(id))
            return w;
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
        id = tree ? tree->parent : XCB_NONE;
    }
    return nullptr;
}

QWindow *focusedWindow(xcb_connection_t *c, xcb_window_t root) {
    const ReplyPtr<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return focus ? ownWindowHolding(c, focus->focus, root) : nullptr;
}

// A withdrawn window is handed back to the root window by its manager a moment later; a move
// made before that would be undone by it.
void waitUntilReleased(QWidget *w) {
    xcb_connection_t *c = xConnection();
    if (!c)
        return;
    const auto window = static_cast<xcb_window_t>(w->winId());
    xcb_flush(c);
    QDeadlineTimer deadline(500);
    while (!deadline.hasExpired()) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        const bool released = !tree || tree->parent == tree->root;
        free(tree);
        if (released)
            return;
        QThread::msleep(5);
    }
}

} // namespace

namespace Windowing {

void setWindowFlag(QWidget *w, Qt::WindowType flag, bool on) {
    if (w->windowFlags().testFlag(flag) == on)
        return;
    const bool wasVisible = w->isVisible();
    const QRect place = w->geometry();
    w->setWindowFlag(flag, on); // hides a shown window
    w->setGeometry(place);
    if (wasVisible)
        w->show();
}

void setStaysOnTop(QWidget *w, bool onTop) {
    setWindowFlag(w, Qt::WindowStaysOnTopHint, onTop);
    if (onTop && w->isVisible())
        w->raise();
}

void setParked(QWidget *w, bool parked) {
    if (!w || !hasWindowManager() || isParked(w) == parked)
        return;
    const bool wasVisible = w->isVisible();
    const QRect place = w->geometry();
    const bool quiet = w->testAttribute(Qt::WA_ShowWithoutActivating);
    w->hide();
    if (parked)
        waitUntilReleased(w);
    w->setWindowFlag(Qt::X11BypassWindowManagerHint, parked);
    w->setGeometry(place);
    w->setAttribute(Qt::WA_ShowWithoutActivating, parked || quiet);
    if (wasVisible) {
        w->show();
        w->raise();
    }
    w->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

void focusDesktop() {
    xcb_connection_t *c = xConnection();
    if (!c)
        return;
    const xcb_window_t root = rootWindow(c);
    if (root == XCB_NONE)
        return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, root, XCB_CURRENT_TIME);
    xcb_flush(c);
}

void setTaskbarButton(QWidget *w, bool show) {
    // Tool windows are the ones that taskbars leave out.
    const Qt::WindowFlags flags = w->windowFlags();
    const Qt::WindowType wanted = show ? Qt::Window : Qt::Tool;
    if (flags.testFlag(Qt::Window) && (flags & Qt::WindowType_Mask) == wanted)
        return;
    const bool wasVisible = w->isVisible();
    const QRect place = w->geometry();
    w->setWindowFlags((flags & ~Qt::WindowType_Mask) | wanted);
    w->setGeometry(place);
    if (wasVisible)
        w->show();
}

bool isParked(const QWidget *w) {
    return w && w->windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
}

bool compositorRunning() {
    xcb_connection_t *c = xConnection();
    if (!c)
        return true; // off an X server the toolkit draws every opacity itself
    // A compositing manager owns the selection named after the screen it draws.
    const xcb_atom_t selection =
        existingAtom(c, "_NET_WM_CM_S" + QByteArray::number(screenNumber()));
    if (selection == XCB_NONE)
        return false;
    const ReplyPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return owner && owner->owner != XCB_NONE;
}

namespace {

class OpaqueTooltips : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->windowType() == Qt::ToolTip && w->windowOpacity() < 1.0 && !compositorRunning())
                w->setWindowOpacity(1.0);
        }
        return false;
    }
};

} // namespace

void keepTooltipsOpaque() {
    QCoreApplication *app = QCoreApplication::instance();
    const QString name = QStringLiteral("opaqueTooltips");
    if (!app || app->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new OpaqueTooltips;
    filter->setObjectName(name);
    filter->setParent(app);
    app->installEventFilter(filter);
}

namespace {

// The toolkit reads the X connection itself but writes a window's title through the X library,
// which keeps a record of each request it writes until it next waits for a reply of its own.
// Nothing else in the program ever asks it for one: every window shown (a tip, an alarm, the
// workspace at each collapse and slide-out) would leave its records behind for good. One round
// trip after the windows of an event-loop turn are shown lets the library drop them.
class XlibRecords : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (writesThroughXlib(watched, event) && !roundTripAsked) {
            roundTripAsked = true;
            QMetaObject::invokeMethod(this, &XlibRecords::roundTrip, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // A window's title is written as its window is shown or made again (as a change of its
    // flags makes it), and when the title changes.
    static bool writesThroughXlib(const QObject *watched, const QEvent *event) {
        switch (event->type()) {
        case QEvent::Show:
            return watched->isWidgetType() && static_cast<const QWidget *>(watched)->isWindow();
        case QEvent::WinIdChange:
        case QEvent::WindowTitleChange:
            return true;
        case QEvent::PlatformSurface:
            return static_cast<const QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                   QPlatformSurfaceEvent::SurfaceCreated;
        default:
            return false;
        }
    }

    void roundTrip() {
        roundTripAsked = false;
        if (QNativeInterface::QX11Application *native = x11(); native && native->display())
            XSync(native->display(), False);
    }

    bool roundTripAsked = false;
};

} // namespace

void keepXlibRecordsShort() {
    QCoreApplication *app = QCoreApplication::instance();
    const QString name = QStringLiteral("xlibRecords");
    if (!app || !x11() || app->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new XlibRecords;
    filter->setObjectName(name);
    filter->setParent(app);
    app->installEventFilter(filter);
}

QWindow *activeWindow() {
    xcb_connection_t *c = xConnection();
    if (!c)
        return QGuiApplication::focusWindow();
    const xcb_window_t root = rootWindow(c);
    if (const std::optional<xcb_window_t> claimed = managerActiveWindow(c, root)) {
        QWindow *w = ownWindow(*claimed);
        if (!w)
            return nullptr; // another program's window
        // A window taken out of the manager's hands since is no longer its to report: the
        // report is older than that, and the keyboard focus tells.
        if (!w->flags().testFlag(Qt::X11BypassWindowManagerHint))
            return w;
    }
    return focusedWindow(c, root);
}

} // namespace Windowing
