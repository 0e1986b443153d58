#include "platform/linux/BlockedPresses.h"

#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>

#include <optional>

namespace {

const char *const Name = "blockedPresses";

// The input extension's press of a device, as the toolkit selects it on its windows: the head
// every such event has, then the root window and the window the press is for.
constexpr uint16_t InputButtonPress = 4;
struct InputPress {
    XcbQueries::InputEventHead head;
    uint32_t root;
    uint32_t event;
};

constexpr uint32_t LeftButton = 1;

// A press of the left button: the window it is for and the X server's time of it.
struct Press {
    xcb_window_t window;
    xcb_timestamp_t time;
};

// The press of the left button the event tells; nothing for any other event.
std::optional<Press> leftPress(const xcb_generic_event_t *event, uint8_t extension) {
    switch (event->response_type & 0x7f) {
    case XCB_BUTTON_PRESS: {
        const auto *press = reinterpret_cast<const xcb_button_press_event_t *>(event);
        if (press->detail == LeftButton)
            return Press{press->event, press->time};
        return std::nullopt;
    }
    case XCB_GE_GENERIC: {
        const auto *press = reinterpret_cast<const InputPress *>(event);
        if (extension != 0 && press->head.extension == extension &&
            press->head.event_type == InputButtonPress && press->head.detail == LeftButton)
            return Press{press->event, press->head.time};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

QWindow *BlockedPresses::ownWindow(uint32_t id) {
    for (QWindow *w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == id) // handle(): asking a window without one makes one
            return w;
    return nullptr;
}

bool BlockedPresses::blocked(const QWindow *w) {
    const QWindow *modal = QGuiApplication::modalWindow();
    return modal && w != modal && !modal->isAncestorOf(w, QWindow::IncludeTransients);
}

void BlockedPresses::follow(std::function<void(QWindow *)> pressed) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !XcbQueries::connection() ||
        app->findChild<BlockedPresses *>(QLatin1String(Name), Qt::FindDirectChildrenOnly))
        return;
    app->installNativeEventFilter(new BlockedPresses(std::move(pressed)));
}

BlockedPresses::BlockedPresses(std::function<void(QWindow *)> pressed)
    : QObject(QCoreApplication::instance()), whenPressed(std::move(pressed)),
      inputExtension(XcbQueries::inputExtensionOpcode(XcbQueries::connection())) {
    setObjectName(QLatin1String(Name));
}

bool BlockedPresses::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t" || !QGuiApplication::modalWindow())
        return false;
    const std::optional<Press> press =
        leftPress(static_cast<const xcb_generic_event_t *>(message), inputExtension);
    // One press may come once for each device that reports it: it counts once.
    if (!press || press->time == lastPress)
        return false;
    QWindow *window = ownWindow(press->window);
    if (!window || !blocked(window))
        return false;
    lastPress = press->time;
    // Told once the toolkit has done with the event (and dropped it).
    QMetaObject::invokeMethod(
        this,
        [this, w = QPointer<QWindow>(window)] {
            if (w)
                whenPressed(w);
        },
        Qt::QueuedConnection);
    return false;
}

namespace Windowing {

void heedPressesWhileBlocked(std::function<void(QWindow *)> pressed) {
    BlockedPresses::follow(std::move(pressed));
}

} // namespace Windowing
