#pragma once
// The one clock of the program: the time of day and a millisecond tick count. Tests set it.
#include <QDateTime>
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
    virtual int64_t tickCount() = 0; // milliseconds since an arbitrary start
};

Clock &programClock();
