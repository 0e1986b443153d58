#pragma once
// Hands a control's events to a handler of its owner, as the forms' event procedures receive
// them. The handler returns true when it consumed the event. The hook lives as long as the
// control.
#include <QObject>
#include <functional>

class EventHook : public QObject {
public:
    using Handler = std::function<bool(QEvent *)>;
    static void install(QObject *target, Handler handler) {
        target->installEventFilter(new EventHook(target, std::move(handler)));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        return watched == parent() && handler(event);
    }

private:
    EventHook(QObject *target, Handler h) : QObject(target), handler(std::move(h)) {}
    Handler handler;
};
