#pragma once
// A window that the program brings to the front counts as in front from the request on. The
// window manager maps and activates it a moment later; asked in that moment which window is in
// front, the manager still names the one before, and the program would take itself for left
// behind (a workspace would collapse as it comes).
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

class FrontRequest : public QObject {
public:
    // The program asks the manager to bring the window to the front.
    static void ask(QWindow *w);
    // The window asked for, while the manager still names the window that it named active at
    // the request (at most for two seconds: a manager may refuse); else nullptr.
    static QWindow *pending(xcb_window_t managerActive);

private:
    FrontRequest();
    static FrontRequest *find();

    QPointer<QWindow> window;
    xcb_window_t activeThen = XCB_NONE;
    QDeadlineTimer deadline;
};
