#pragma once
// Two meanings of switching a timer on: enabling it leaves a running timer alone (its next
// tick stays where it was), restarting it begins its interval again.
#include <QTimer>

inline void enableTimer(QTimer &t, bool enabled) {
    if (!enabled)
        t.stop();
    else if (!t.isActive())
        t.start();
}

inline void restartTimer(QTimer &t) {
    t.start();
}

inline void setupTimer(QTimer &t, int intervalMs, bool singleShot = false) {
    t.setInterval(intervalMs);
    t.setSingleShot(singleShot);
}
