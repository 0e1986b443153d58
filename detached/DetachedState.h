#pragma once
// Program-wide state of the detached windows: the running count that loading shows, and the
// window that the last click on a docking tab revealed.
#include <QPointer>
#include <QWidget>
#include <cstdint>

class frmMain;

struct DetachedState {
    int32_t DetachedLoadCount = 0; // containers detached while loading, from program start
    QPointer<QWidget> TabRevealedWindow;
    int64_t DetachedWindowsMade = 0; // numbers the windows in the order they are made
};

// The workspace window the detached windows belong to.
frmMain &workspace();
