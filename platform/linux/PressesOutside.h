#pragma once
// The presses of the pointer's buttons anywhere on the screen, as the X server tells them to
// every program that asks (the input extension's raw events on the root window): some window
// managers leave a window active when the person clicks on the desktop, and the program learns
// from these that the person turned away from its windows all the same.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

class PressesOutside : public QObject, public QAbstractNativeEventFilter {
public:
    // Starts following the presses, once; nothing off an X server or without the extension.
    static void follow();
    // The one that follows them, or nullptr.
    static PressesOutside *find();

    // True after a press on none of the program's windows, until a press on one of them, until
    // the window manager names an active window after the press (a press on a taskbar's button
    // has the manager activate a window at once, often before the program hears of the press),
    // or until it names another active window than the one it named then.
    bool turnedAway(xcb_window_t managerActive);
    void forget() { pressedOutside = false; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    PressesOutside(xcb_connection_t *c, xcb_window_t root, uint8_t inputExtension);
    bool selectRawPresses();
    bool onOwnWindow() const;
    void pressed();
    // The manager's changes of its active window, heard in their order among the presses.
    void followActiveWindow();
    void activeWindowChanged();

    xcb_connection_t *connection;
    xcb_window_t root;
    uint8_t inputExtension; // the major opcode of the input extension
    bool pressedOutside = false;
    xcb_window_t activeAtPress = XCB_NONE;
    xcb_atom_t activeName = XCB_NONE;
};
