#include "platform/linux/UnfocusedBoxKeys.h"

#include "platform/linux/XcbQueries.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

const char *const Name = "unfocusedBoxKeys";

// The toolkit's own activation without a word to the X server, which hands the box the keys
// already: the window manager's activation would come after the keys on their way.
void countAsActive(QWidget *box) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(box);
    QT_WARNING_POP
}

} // namespace

void UnfocusedBoxKeys::follow() {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !XcbQueries::connection() ||
        app->findChild<UnfocusedBoxKeys *>(QLatin1String(Name), Qt::FindDirectChildrenOnly))
        return;
    app->installNativeEventFilter(new UnfocusedBoxKeys());
}

UnfocusedBoxKeys::UnfocusedBoxKeys() : QObject(QCoreApplication::instance()) {
    setObjectName(QLatin1String(Name));
}

bool UnfocusedBoxKeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t" || QApplication::activeWindow())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    QWidget *box = QApplication::activeModalWidget();
    const QWindow *window = box ? box->windowHandle() : nullptr;
    const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
    if (window && window->handle() && box->isVisible() && key->event == window->winId())
        countAsActive(box);
    return false;
}
