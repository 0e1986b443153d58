#include "core/clsTick.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QThread>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

int64_t roundedCounts(double counts) {
    return static_cast<int64_t>(std::nearbyint(counts));
}

clsTick::Counter systemCounter() {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    clsTick::Counter c;
    c.frequency = 1000000000; // nanoseconds
    // 1 so that a count is never the "not set" value 0
    c.now = [clock] {
        return clock->nsecsElapsed() + 1;
    };
    c.sleep = [](int ms) {
        QThread::msleep(static_cast<unsigned long>(ms));
    };
    return c;
}

bool isMouseButtonEvent(const QEvent *e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

bool isInputEvent(const QEvent *e) {
    switch (e->type()) {
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return isMouseButtonEvent(e);
    }
}

// Makes the held input again when it is handed on. The toolkit's pointer events share their point
// with the pointer device's record of it, which every pointer event made later changes: a press
// kept as it came would be handed on where the drag let go.
using Remake = std::function<std::unique_ptr<QEvent>()>;

// The device an event came from, or the main pointer where that has gone since.
const QPointingDevice *deviceOr(const QPointer<const QPointingDevice> &device) {
    return device ? device.data() : QPointingDevice::primaryPointingDevice();
}

Remake remakeOf(const QEvent *e) {
    if (e->type() == QEvent::Wheel) {
        const auto *w = static_cast<const QWheelEvent *>(e);
        return
            [local = w->position(), global = w->globalPosition(), pixels = w->pixelDelta(),
             angle = w->angleDelta(), buttons = w->buttons(), modifiers = w->modifiers(),
             phase = w->phase(), inverted = w->inverted(), source = w->source(),
             time = w->timestamp(), device = QPointer<const QPointingDevice>(w->pointingDevice())] {
                auto again =
                    std::make_unique<QWheelEvent>(local, global, pixels, angle, buttons, modifiers,
                                                  phase, inverted, source, deviceOr(device));
                again->setTimestamp(time);
                return again;
            };
    }
    if (e->isPointerEvent()) {
        const auto *m = static_cast<const QMouseEvent *>(e);
        return [type = m->type(), local = m->position(), scene = m->scenePosition(),
                global = m->globalPosition(), button = m->button(), buttons = m->buttons(),
                modifiers = m->modifiers(), time = m->timestamp(),
                device = QPointer<const QPointingDevice>(m->pointingDevice())] {
            auto again = std::make_unique<QMouseEvent>(type, local, scene, global, button, buttons,
                                                       modifiers, deviceOr(device));
            again->setTimestamp(time);
            return again;
        };
    }
    std::shared_ptr<const QEvent> kept(e->clone());
    return [kept] {
        return std::unique_ptr<QEvent>(kept->clone());
    };
}

} // namespace

// Keeps a mouse click that arrives at the program's windows while the ticker lives, and all the
// input after it (the moves of a drag, its release, the keys typed next), and hands it back, in
// order, when the ticker is released. Each event keeps the time it was made: how long a press
// was held is measured by those times (InputTime), not by when the events are handed on.
class clsTick::HeldClicks : public QObject {
public:
    HeldClicks() {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~HeldClicks() override {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
        // Each in its turn among the events that wait, made just before it is handed on.
        for (Held &h : events) {
            if (!h.window)
                continue;
            QMetaObject::invokeMethod(
                h.window,
                [window = h.window, remake = std::move(h.remake)] {
                    if (!window)
                        return;
                    const std::unique_ptr<QEvent> e = remake();
                    QCoreApplication::sendEvent(window, e.get());
                },
                Qt::QueuedConnection);
        }
    }
    bool pending() const { return !events.empty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        // Input reaches a window first and is then handed to its widgets: hold it there.
        if (!watched->isWindowType() || !(pending() ? isInputEvent(e) : isMouseButtonEvent(e)))
            return false;
        events.push_back({static_cast<QWindow *>(watched), remakeOf(e)});
        return true;
    }

private:
    struct Held {
        QPointer<QWindow> window;
        Remake remake;
    };
    std::vector<Held> events;
};

clsTick::clsTick() : clsTick(systemCounter()) {}

clsTick::clsTick(Counter c) : counter(std::move(c)), held(std::make_unique<HeldClicks>()) {
    msPerCount = 1000.0 / static_cast<double>(counter.frequency);
    largestLag = roundedCounts(static_cast<double>(counter.frequency) / 20);
}

clsTick::~clsTick() = default;

int32_t clsTick::Add(double FramesPerSecond, int32_t id, bool NoFrameSkip) {
    if (id < 0 || !(FramesPerSecond > 0))
        return -1;
    Source s;
    s.id = id;
    s.interval = roundedCounts(static_cast<double>(counter.frequency) / FramesPerSecond);
    s.noFrameSkip = NoFrameSkip;
    sources.push_back(s);
    return static_cast<int32_t>(sources.size() - 1);
}

bool clsTick::start(double behindMs) {
    if (sources.empty())
        return false;
    startedAt = counter.now() - roundedCounts(std::max(0.0, behindMs) / msPerCount);
    if (startedAt == 0)
        startedAt = -1; // 0 stands for "not set"
    for (Source &s : sources)
        s.nextDue = startedAt;
    return true;
}

double clsTick::elapsedMs() const {
    return static_cast<double>(counter.now() - startedAt) * msPerCount;
}

bool clsTick::mouseButtonPending() const {
    return held->pending();
}

size_t clsTick::earliestSource() const {
    size_t best = 0;
    int64_t bestDue = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < sources.size(); ++i) {
        if (sources[i].nextDue < bestDue) {
            bestDue = sources[i].nextDue;
            best = i;
        }
    }
    return best;
}

int32_t clsTick::WaitForNext() {
    due = 1;
    if (held->pending())
        return 0;
    QCoreApplication::processEvents();
    // A click is only seen once the events have run.
    if (held->pending() || sources.empty())
        return 0;
    const size_t chosen = earliestSource();
    Source &s = sources[chosen];
    const int64_t now = counter.now();
    if (s.nextDue == 0)
        s.nextDue = now;
    const int64_t difference = s.nextDue - now;
    if (difference >= 0) {
        const auto wait =
            static_cast<int>(std::nearbyint(static_cast<double>(difference) * msPerCount));
        if (wait > 0)
            counter.sleep(wait);
        s.nextDue += s.interval;
    } else if (s.noFrameSkip || difference > -largestLag) {
        s.nextDue += s.interval; // catch up
    } else {
        // Every frame whose time has passed is dropped but this one, which stands for them
        // all; the next is due at the first frame time still to come.
        const int64_t passed = -difference / std::max<int64_t>(s.interval, 1) + 1;
        due = static_cast<int32_t>(std::min<int64_t>(passed, std::numeric_limits<int32_t>::max()));
        s.nextDue += passed * s.interval;
    }
    return static_cast<int32_t>(chosen);
}
