#pragma once
// Drops the mouse input the X server sent before a marker that it sends after it: the marker,
// an event the program sends itself through the server, comes after everything the server had
// for the program when it was sent. Until it arrives the mouse events the toolkit already took
// in are dropped too. It deletes itself once the marker has passed.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

#include <xcb/xcb.h>

class MouseInputDrop : public QObject, public QAbstractNativeEventFilter {
public:
    // Starts dropping and sends the marker; a drop whose marker never comes ends after a while.
    static void start(xcb_connection_t *c, xcb_window_t root);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MouseInputDrop(xcb_connection_t *c, xcb_window_t root);
    ~MouseInputDrop() override;
    bool isMouse(const xcb_generic_event_t *event) const;
    void finish();

    xcb_connection_t *connection;
    xcb_window_t marker = XCB_NONE;
    uint8_t inputExtension = 0; // the major opcode of the input extension's events, 0 without
    QTimer giveUp;
    bool finished = false;
};
