/*
 * Gives local wall-clock time, and milliseconds counted from the object's construction.
 */
#pragma once
#include "platform/clock.h"

#include <QElapsedTimer>

class LinuxClock : public Clock {
public:
    /* Calling elapsed() on an unstarted timer is undefined. */
    LinuxClock() { started.start(); }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    int64_t tickCount() override { return started.elapsed(); }

private:
    QElapsedTimer started;
};
