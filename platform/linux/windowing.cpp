#include "platform/windowing.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// Only a real X server has a window manager to keep away.
bool hasWindowManager() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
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
    const bool quiet = w->testAttribute(Qt::WA_ShowWithoutActivating);
    w->setAttribute(Qt::WA_ShowWithoutActivating, parked || quiet);
    setWindowFlag(w, Qt::X11BypassWindowManagerHint, parked);
    w->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    if (w->isVisible())
        w->raise();
}

void focusDesktop() {
    auto *app = qGuiApp;
    auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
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

} // namespace Windowing
