#include "platform/linux/ActiveWindowInStep.h"

#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

const char *const Name = "activeWindowInStep";

// The focus-ins that hand the window the keyboard: not those that only say the pointer is over
// a window while the keyboard is elsewhere.
bool handsTheKeyboard(const xcb_focus_in_event_t *event) {
    return event->detail != XCB_NOTIFY_DETAIL_POINTER &&
           event->detail != XCB_NOTIFY_DETAIL_POINTER_ROOT &&
           event->detail != XCB_NOTIFY_DETAIL_NONE;
}

void makeActive(QWidget *w) {
    // The widget layer's own record; asking the window manager again would change nothing,
    // since the window is already the one it focused.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(w);
    QT_WARNING_POP
}

} // namespace

void ActiveWindowInStep::follow() {
    QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<QApplication *>(app) || !XcbQueries::connection() || find())
        return;
    app->installNativeEventFilter(new ActiveWindowInStep);
}

ActiveWindowInStep *ActiveWindowInStep::find() {
    QCoreApplication *app = QCoreApplication::instance();
    return app ? app->findChild<ActiveWindowInStep *>(QLatin1String(Name),
                                                      Qt::FindDirectChildrenOnly)
               : nullptr;
}

ActiveWindowInStep::ActiveWindowInStep() : QObject(QCoreApplication::instance()) {
    setObjectName(QLatin1String(Name));
    activationRequest =
        XcbQueries::atom(XcbQueries::connection(), QByteArrayLiteral("_NET_ACTIVE_WINDOW"));
}

bool ActiveWindowInStep::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CLIENT_MESSAGE)
        return activationRequest != XCB_NONE &&
               reinterpret_cast<const xcb_client_message_event_t *>(event)->type ==
                   activationRequest;
    if (type != XCB_FOCUS_IN)
        return false;
    const auto *focusIn = reinterpret_cast<const xcb_focus_in_event_t *>(event);
    // Before the toolkit takes the focus-in for no change, and before the clicks and keys that
    // came after it.
    if (handsTheKeyboard(focusIn))
        catchUp(focusIn->event);
    return false;
}

void ActiveWindowInStep::catchUp(xcb_window_t focused) {
    // Only where the toolkit still counts the window as focused: otherwise it takes the
    // focus-in for the change it is and makes the window active itself.
    const QWindow *counted = QGuiApplication::focusWindow();
    if (!counted || counted->winId() != focused)
        return;
    QWidget *w = QWidget::find(focused);
    if (!w || !w->isWindow() || !w->isVisible() || QApplication::activeWindow() == w)
        return;
    // A dialog or menu open keeps the keyboard for itself, as the toolkit sees to.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    makeActive(w);
}

namespace Windowing {

void keepActiveWindowInStep() {
    ActiveWindowInStep::follow();
}

} // namespace Windowing
