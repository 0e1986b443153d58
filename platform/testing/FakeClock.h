#pragma once
// A clock that stands still until the test moves it.
#include "platform/clock.h"

class FakeClock : public Clock {
public:
    QDateTime now() override { return time; }
    int64_t tickCount() override { return ticks; }
    void advance(int64_t ms) {
        ticks += ms;
        time = time.addMSecs(ms);
    }

    QDateTime time = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    int64_t ticks = 1000000;
};
