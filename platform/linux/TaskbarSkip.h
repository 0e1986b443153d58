#pragma once
// Whether one of the program's windows is left out of the desktop's taskbar and pager, asked of
// the window manager itself (_NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER): taskbars
// that list every window but panels and menus give the others a button by its kind alone.
#include "platform/linux/HeldStates.h"

class TaskbarSkip : public HeldStates {
public:
    // The window's choice, made on the first call (the window has its button until then).
    static TaskbarSkip &of(QWidget *w);

private:
    explicit TaskbarSkip(QWidget *w);
};
