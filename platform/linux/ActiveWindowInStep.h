#pragma once
// The toolkit keeps two records of which of the program's windows has the keyboard: the window
// the X server focused, and the active widget window. Hiding the active window clears the second
// at once, the first only once the server's focus-out has gone a moment without a focus-in. A
// window shown again and focused within that moment (the hotkey right after the desktop was
// shown, a window hidden and shown to change its kind) has its focus-in taken for no change: it
// holds the keyboard, and yet no widget of it is active, keys reach none of them and a click
// into a text field gives it no keys. Each focus-in that finds the records apart brings the
// active window in step.
// The toolkit also takes a request to the window manager to activate one of its windows, which
// the program hears as it goes to the root window, for the activation itself: the window would
// count as active, keys and all, before the manager answered, and though it refused. Such a
// request is not the toolkit's to hear: a window becomes active only by the server's focus-in.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

class ActiveWindowInStep : public QObject, public QAbstractNativeEventFilter {
public:
    // Starts keeping them in step, once; nothing off an X server.
    static void follow();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    ActiveWindowInStep();
    static ActiveWindowInStep *find();
    void catchUp(xcb_window_t focused);

    xcb_atom_t activationRequest = XCB_NONE;
};
