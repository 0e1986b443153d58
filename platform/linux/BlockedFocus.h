#pragma once
// The keyboard focus that the window manager moves onto one of the program's windows while a
// modal box blocks it. The toolkit answers such a focus by asking for the box to be made active,
// and a manager that shows the desktop (every window minimised or hidden) then gives the box and
// the workspace back at once, the person's "show desktop" undone. While the desktop is shown that
// focus is let pass unanswered: the tray icon and the hotkey bring the box back.
#include <QAbstractNativeEventFilter>
#include <QObject>

class BlockedFocus : public QObject, public QAbstractNativeEventFilter {
public:
    // From now on; nothing off an X server. A second call changes nothing.
    static void follow();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    BlockedFocus();

    uint32_t protocols = 0; // WM_PROTOCOLS
    uint32_t takeFocus = 0; // WM_TAKE_FOCUS
};
