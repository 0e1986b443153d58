#include "platform/windowing.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// Only a real X server has a window manager to keep away.
bool hasWindowManager() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_connection_t *xConnection() {
    auto *app = qGuiApp;
    auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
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
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, screen->root, XCB_CURRENT_TIME);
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
    return true; // not asked of the X server yet: every desktop counts as compositing
}

} // namespace Windowing
