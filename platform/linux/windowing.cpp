#include "platform/windowing.h"

#include "platform/linux/ActivationRequest.h"
#include "platform/linux/FrontLift.h"
#include "platform/linux/FrontRequest.h"
#include "platform/linux/Panels.h"
#include "platform/linux/PressesOutside.h"
#include "platform/linux/QuietShow.h"
#include "platform/linux/TaskbarSkip.h"
#include "platform/linux/TaskbarStandIn.h"
#include "platform/linux/TopBand.h"
#include "platform/linux/XcbQueries.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QRect>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include <X11/Xlib.h>

namespace {

using namespace XcbQueries;

// Only a real X server has a window manager to keep away.
bool hasWindowManager() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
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

bool windowExists(xcb_connection_t *c, xcb_window_t window) {
    return ReplyPtr<xcb_get_window_attributes_reply_t>(xcb_get_window_attributes_reply(
               c, xcb_get_window_attributes(c, window), nullptr)) != nullptr;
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

// The child of the root window that holds the window: the frame a window manager put around
// it, or the window itself. XCB_NONE when the window is gone.
xcb_window_t topLevelOf(xcb_connection_t *c, xcb_window_t window, xcb_window_t root) {
    for (int depth = 0; window != XCB_NONE && depth < 16; ++depth) {
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            return XCB_NONE;
        if (tree->parent == root)
            return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

// The children of the root window from the bottom of the stacking order to its top.
std::vector<xcb_window_t> stackingOrder(xcb_connection_t *c, xcb_window_t root) {
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

// Where a shown window stands on the screen; an empty rectangle when it is not shown.
QRect shownPlace(xcb_connection_t *c, xcb_window_t window, xcb_window_t root) {
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return {};
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const ReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

// A withdrawn window is handed back to the root window by its manager a moment later; a move
// made before that would be undone by it.
void waitUntilReleased(QWidget *w) {
    xcb_connection_t *c = connection();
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
    if (TopBand::find(w) || staysOnTop(w) != onTop)
        TopBand::of(w).set(onTop);
    if (onTop && w->isVisible())
        w->raise();
}

void keepInTopBand(QWidget *w) {
    if (TopBand::find(w) || !staysOnTop(w))
        TopBand::of(w).set(true);
}

bool staysOnTop(const QWidget *w) {
    const TopBand *band = TopBand::find(w);
    return band ? band->isSet() : w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void setParked(QWidget *w, bool parked) {
    if (!w || !hasWindowManager() || isParked(w) == parked)
        return;
    const bool wasVisible = w->isVisible();
    const QRect place = w->geometry();
    w->hide();
    if (parked)
        waitUntilReleased(w);
    w->setWindowFlag(Qt::X11BypassWindowManagerHint, parked);
    w->setGeometry(place);
    if (wasVisible)
        QuietShow::show(w);
}

void showQuietly(QWidget *w) {
    if (w)
        QuietShow::show(w);
}

void showAsNotice(QWidget *w) {
    if (w)
        QuietShow::showAsNotice(w);
}

void focusDesktop() {
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const xcb_window_t root = rootWindow(c);
    if (root == XCB_NONE)
        return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, root, XCB_CURRENT_TIME);
    xcb_flush(c);
}

void setTaskbarButton(QWidget *w, bool show) {
    TaskbarSkip::of(w).set(!show);
    TaskbarStandIn::update(w);
    // Tool windows are the ones that some taskbars leave out by their kind alone.
    const Qt::WindowFlags flags = w->windowFlags();
    const Qt::WindowType wanted = show ? Qt::Window : Qt::Tool;
    if (flags.testFlag(Qt::Window) && (flags & Qt::WindowType_Mask) == wanted)
        return;
    const bool wasVisible = w->isVisible();
    const bool hadKeyboard = w->isActiveWindow();
    const QRect place = w->geometry();
    // Shown again only once the manager has let the hidden window go: a manager may lose a
    // window that is hidden and shown in the same instant.
    if (wasVisible && hasWindowManager() && !isParked(w)) {
        w->hide();
        waitUntilReleased(w);
    }
    w->setWindowFlags((flags & ~Qt::WindowType_Mask) | wanted);
    w->setGeometry(place);
    if (!wasVisible)
        return;
    w->show();
    // A manager gives no new window the keyboard that stays out of its taskbar (openbox).
    if (hadKeyboard)
        ActivationRequest::ask(w, 0);
}

void showInFront(QWidget *w) {
    if (hasWindowManager() && !staysOnTop(w))
        FrontLift::lift(w);
}

bool isParked(const QWidget *w) {
    return w && w->windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
}

bool mendPlaceRecord(QWidget *w) {
    xcb_connection_t *c = connection();
    if (!c || !w || !w->isVisible() || !w->internalWinId())
        return false;
    const auto window = static_cast<xcb_window_t>(w->internalWinId());
    const QRect place = shownPlace(c, window, rootWindow(c));
    if (place.isEmpty() || place == w->geometry())
        return false;
    // Told as a window manager tells its clients: the toolkit takes a sent ConfigureNotify's
    // place as it stands, and the X server is asked to move nothing.
    xcb_configure_notify_event_t notify{};
    notify.response_type = XCB_CONFIGURE_NOTIFY;
    notify.event = window;
    notify.window = window;
    notify.x = static_cast<int16_t>(place.x());
    notify.y = static_cast<int16_t>(place.y());
    notify.width = static_cast<uint16_t>(place.width());
    notify.height = static_cast<uint16_t>(place.height());
    notify.override_redirect = isParked(w) ? 1 : 0;
    std::array<char, 32> event{}; // every X event is sent in 32 bytes
    std::memcpy(event.data(), &notify, sizeof notify);
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event.data());
    xcb_flush(c);
    return true;
}

bool compositorRunning() {
    xcb_connection_t *c = connection();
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

// The toolkit's display of the X library; nullptr off an X server.
Display *xlibDisplay() {
    auto *native =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->display() : nullptr;
}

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
        if (Display *display = xlibDisplay())
            XSync(display, False);
    }

    bool roundTripAsked = false;
};

} // namespace

void keepXlibRecordsShort() {
    QCoreApplication *app = QCoreApplication::instance();
    const QString name = QStringLiteral("xlibRecords");
    if (!app || !xlibDisplay() || app->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new XlibRecords;
    filter->setObjectName(name);
    filter->setParent(app);
    app->installEventFilter(filter);
}

bool dockAbove(const QWidget *w) {
    xcb_connection_t *c = connection();
    if (!c || !w || !w->windowHandle() || !w->windowHandle()->handle())
        return false;
    const xcb_window_t root = rootWindow(c);
    // The window's own id: the widget's may still name the one it had before it was parked.
    const auto own = static_cast<xcb_window_t>(w->windowHandle()->winId());
    const QRect place = shownPlace(c, own, root);
    const xcb_window_t ownTop = topLevelOf(c, own, root);
    if (place.isEmpty() || ownTop == XCB_NONE)
        return false;
    const std::vector<xcb_window_t> order = stackingOrder(c, root);
    const auto height = [&](xcb_window_t top) {
        return std::find(order.begin(), order.end(), top) - order.begin();
    };
    const auto ownHeight = height(ownTop);
    for (const Panels::Panel &panel : Panels::shown(c, root)) {
        const xcb_window_t dock = panel.window;
        const xcb_window_t dockTop = topLevelOf(c, dock, root);
        if (dockTop != XCB_NONE && dockTop != ownTop && height(dockTop) > ownHeight &&
            height(dockTop) < static_cast<std::ptrdiff_t>(order.size()) &&
            shownPlace(c, dock, root).intersects(place))
            return true;
    }
    return false;
}

QWindow *activeWindow() {
    xcb_connection_t *c = connection();
    if (!c)
        return QGuiApplication::focusWindow();
    const xcb_window_t root = rootWindow(c);
    const std::optional<xcb_window_t> claimed = managerActiveWindow(c, root);
    if (QWindow *coming = FrontRequest::pending(claimed.value_or(XCB_NONE)))
        return coming;
    // Clicked away from the program, whatever the manager still claims.
    if (PressesOutside *presses = PressesOutside::find();
        presses && presses->turnedAway(claimed.value_or(XCB_NONE)))
        return nullptr;
    if (claimed) {
        QWindow *w = ownWindow(*claimed);
        // A window that is gone is no longer in front, whatever the report says: a manager
        // may go on naming a window destroyed while it was active.
        if (!w && windowExists(c, *claimed))
            return nullptr; // another program's window
        if (!w)
            return focusedWindow(c, root);
        // A window taken out of the manager's hands since is no longer its to report: the
        // report is older than that, and the keyboard focus tells.
        if (!w->flags().testFlag(Qt::X11BypassWindowManagerHint))
            return w;
    }
    return focusedWindow(c, root);
}

} // namespace Windowing
