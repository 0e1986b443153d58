#pragma once
// The presses of the left button on the program's windows that a box of the program blocks:
// while a modal box is open the toolkit drops every other window's input, the tray icon's too,
// and the program hears of such a press only here.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

class QWindow;

class BlockedPresses : public QObject, public QAbstractNativeEventFilter {
public:
    // From now on `pressed` is called with the blocked window of each such press, once the
    // press has been handled; nothing off an X server. A second call changes nothing.
    static void follow(std::function<void(QWindow *)> pressed);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    explicit BlockedPresses(std::function<void(QWindow *)> pressed);

    std::function<void(QWindow *)> whenPressed;
    uint8_t inputExtension = 0; // the major opcode of the input extension, 0 without it
    uint32_t lastPress = 0;     // the X server's time of the last press told
};
