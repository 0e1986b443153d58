#include "platform/linux/PointerEntries.h"

#include "platform/linux/XcbQueries.h"

#include <QCoreApplication>
#include <QWidget>

#include <cmath>
#include <cstddef>

namespace {

// The input extension's entry into a window, as xcb hands it over: the event as the server sent
// it, with xcb's full sequence number inserted after its first 32 bytes.
struct InputEnter {
    uint8_t head[16]; // as every event of the extension begins (XcbQueries::InputEventHead)
    uint16_t sourceid;
    uint8_t mode;
    uint8_t detail;
    uint32_t root;
    uint32_t event;
    uint32_t child;
    uint32_t full_sequence;
    int32_t root_x; // 16.16 fixed point
    int32_t root_y;
};
static_assert(offsetof(InputEnter, event) == 24 && offsetof(InputEnter, root_x) == 36);

constexpr uint16_t InputEnterType = 7;

// How a crossing came about (the core protocol's numbers, which the input extension keeps and
// adds to): the pointer moved or the windows under it changed, or a hold on the pointer ended.
constexpr uint8_t ModeNormal = 0;
constexpr uint8_t ModeUngrab = 2;
constexpr uint8_t ModePassiveUngrab = 5;
// The pointer came from a window inside this one: it stood on the window already.
constexpr uint8_t DetailInferior = 2;

constexpr uint8_t typeOf(const xcb_generic_event_t *event) {
    return event->response_type & 0x7f;
}

constexpr bool isComing(uint8_t mode, uint8_t detail) {
    return (mode == ModeNormal || mode == ModeUngrab || mode == ModePassiveUngrab) &&
           detail != DetailInferior;
}

int pixelOf(int32_t fixed) {
    return static_cast<int>(std::floor(fixed / 65536.0));
}

} // namespace

void PointerEntries::follow(QWidget *w, std::function<void(QPoint)> entered) {
    xcb_connection_t *c = XcbQueries::connection();
    if (!w || !c || !QCoreApplication::instance())
        return;
    auto *entries = new PointerEntries(w, XcbQueries::inputExtensionOpcode(c), std::move(entered));
    QCoreApplication::instance()->installNativeEventFilter(entries);
}

PointerEntries::PointerEntries(QWidget *w, uint8_t opcode, std::function<void(QPoint)> callback)
    : QObject(w), window(w), inputExtension(opcode), entered(std::move(callback)) {}

PointerEntries::~PointerEntries() {
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool PointerEntries::isOwnWindow(xcb_window_t id) const {
    // Made anew each time the window's kind changes: the one it has now.
    return id != XCB_NONE && static_cast<xcb_window_t>(window->internalWinId()) == id;
}

bool PointerEntries::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != QByteArrayLiteral("xcb_generic_event_t"))
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if (typeOf(event) == XCB_ENTER_NOTIFY) {
        const auto *enter = static_cast<const xcb_enter_notify_event_t *>(message);
        if (isOwnWindow(enter->event) && isComing(enter->mode, enter->detail))
            report(enter->time, QPoint(enter->root_x, enter->root_y));
    } else if (typeOf(event) == XCB_GE_GENERIC && inputExtension != 0) {
        const auto *head = static_cast<const XcbQueries::InputEventHead *>(message);
        const auto *enter = static_cast<const InputEnter *>(message);
        if (head->extension == inputExtension && head->event_type == InputEnterType &&
            isOwnWindow(enter->event) && isComing(enter->mode, enter->detail))
            report(head->time, QPoint(pixelOf(enter->root_x), pixelOf(enter->root_y)));
    }
    // The toolkit goes on handling every event as before.
    return false;
}

void PointerEntries::report(uint32_t time, QPoint at) {
    // The server tells a coming to the toolkit both in the core protocol and in the input
    // extension, at the same time.
    if (reported && time == lastTime)
        return;
    reported = true;
    lastTime = time;
    // After the toolkit has handled the events it holds: what the window does on an entry may
    // hide and show it, which must not happen inside the toolkit's reading of the events.
    QMetaObject::invokeMethod(
        this, [this, at] { entered(at); }, Qt::QueuedConnection);
}
