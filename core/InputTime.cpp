#include "core/InputTime.h"

#include "core/ProgramState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QInputEvent>
#include <QObject>

namespace {

bool isTimedInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

// Notes the time of every input event as it reaches its window or widget. Installed before the
// application's other filters, it sees the input after them: input that another filter holds back
// (as an effect does) counts when it is handed on, with the time it was made.
class InputTimes : public QObject {
public:
    InputTimes() { QCoreApplication::instance()->installEventFilter(this); }
    uint32_t latest = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        Q_UNUSED(watched);
        if (!isTimedInput(e->type()))
            return false;
        // An event the program makes itself may carry no time: it counts as made with the input
        // before it.
        if (const quint64 t = static_cast<const QInputEvent *>(e)->timestamp(); t != 0)
            latest = static_cast<uint32_t>(t);
        return false;
    }
};

} // namespace

namespace InputTime {

void watch() {
    CoreState &s = state();
    if (!s.InputTimes && QCoreApplication::instance())
        s.InputTimes = std::make_unique<InputTimes>();
}

int64_t now() {
    watch();
    const auto *times = static_cast<const InputTimes *>(state().InputTimes.get());
    return times ? times->latest : 0;
}

int64_t since(int64_t then) {
    // The X server's time is 32 bits of milliseconds and starts again from 0 every 49.7 days.
    return static_cast<uint32_t>(static_cast<uint32_t>(now()) - static_cast<uint32_t>(then));
}

} // namespace InputTime
