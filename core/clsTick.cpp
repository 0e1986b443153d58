#include "core/clsTick.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QWindow>
#include <cmath>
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

} // namespace

// Keeps the mouse-button input that arrives at the program's windows while the ticker lives and
// hands it back, in order, when the ticker is released.
class clsTick::HeldClicks : public QObject {
public:
    HeldClicks() {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~HeldClicks() override {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
        for (Held &h : events)
            if (h.window)
                QCoreApplication::postEvent(h.window, h.event.release());
    }
    bool pending() const { return !events.empty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        // Input reaches a window first and is then handed to its widgets: hold it there.
        if (!isMouseButtonEvent(e) || !watched->isWindowType())
            return false;
        events.push_back({static_cast<QWindow *>(watched), std::unique_ptr<QEvent>(e->clone())});
        return true;
    }

private:
    struct Held {
        QPointer<QWindow> window;
        std::unique_ptr<QEvent> event;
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

bool clsTick::start() {
    if (sources.empty())
        return false;
    const int64_t now = counter.now();
    for (Source &s : sources)
        s.nextDue = now;
    return true;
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
    if (held->pending())
        return 0;
    QCoreApplication::processEvents();
    if (sources.empty())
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
        s.nextDue = now + s.interval; // drop the missed frames
    }
    return static_cast<int32_t>(chosen);
}
