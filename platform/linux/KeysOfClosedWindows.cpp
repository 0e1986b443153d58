#include "platform/linux/KeysOfClosedWindows.h"

#include "platform/linux/BlockedPresses.h"
#include "platform/linux/XcbQueries.h"

#include <QApplication>
#include <QPlatformSurfaceEvent>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

const char *const Name = "keysOfClosedWindows";
constexpr std::size_t Remembered = 16;

bool takesKeys(const QWindow *w) {
    return w && w->isVisible() && !BlockedPresses::blocked(w);
}

} // namespace

void KeysOfClosedWindows::follow() {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !XcbQueries::connection() ||
        app->findChild<KeysOfClosedWindows *>(QLatin1String(Name), Qt::FindDirectChildrenOnly))
        return;
    app->installNativeEventFilter(new KeysOfClosedWindows());
}

KeysOfClosedWindows::KeysOfClosedWindows() : QObject(QCoreApplication::instance()) {
    setObjectName(QLatin1String(Name));
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeysOfClosedWindows::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::PlatformSurface || !watched->isWindowType())
        return false;
    const auto *surface = static_cast<const QPlatformSurfaceEvent *>(event);
    auto *window = static_cast<QWindow *>(watched);
    if (surface->surfaceEventType() != QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed ||
        !window->handle())
        return false;
    recent.push_back({static_cast<uint32_t>(window->winId()), window->transientParent()});
    if (recent.size() > Remembered)
        recent.pop_front();
    return false;
}

bool KeysOfClosedWindows::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release share their layout.
    auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
    if (const Closed *gone = closed(key->event)) {
        if (QWindow *to = keysGoTo(*gone))
            key->event = static_cast<xcb_window_t>(to->winId());
    } else if (QWindow *popup = hiddenPopup(key->event)) {
        if (QWindow *to = keysGoTo({key->event, popup->transientParent()}))
            key->event = static_cast<xcb_window_t>(to->winId());
    }
    return false;
}

// A popup (a text box's list of completions, a menu) that hid while the keys typed on were on
// their way to it: the toolkit would hand them to the hidden list, which takes them for its own
// (a completion chosen, the rest of a typed path lost).
QWindow *KeysOfClosedWindows::hiddenPopup(uint32_t id) {
    const auto windows = QGuiApplication::allWindows();
    for (QWindow *w : windows)
        if (w->type() == Qt::Popup && w->handle() && w->winId() == id)
            return w->isVisible() ? nullptr : w;
    return nullptr;
}

const KeysOfClosedWindows::Closed *KeysOfClosedWindows::closed(uint32_t id) const {
    for (const Closed &c : recent)
        if (c.id == id)
            // A window made since may have been given the same number.
            return BlockedPresses::ownWindow(id) ? nullptr : &c;
    return nullptr;
}

// The box that holds the keys now, else the window that has them, else the window the closed
// one was opened from, or the first of its openers still shown.
QWindow *KeysOfClosedWindows::keysGoTo(const Closed &gone) {
    if (QWindow *modal = QGuiApplication::modalWindow(); modal && modal->isVisible())
        return modal->handle() ? modal : nullptr;
    if (QWindow *focus = QGuiApplication::focusWindow(); takesKeys(focus))
        return focus;
    for (QWindow *w = gone.opener; w; w = w->transientParent())
        if (takesKeys(w) && w->handle())
            return w;
    const QWidget *active = QApplication::activeWindow();
    QWindow *window = active ? active->windowHandle() : nullptr;
    return takesKeys(window) && window->handle() ? window : nullptr;
}
