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

    // The program's window of that X window id, or nullptr: a top-level one, or one that another
    // program holds embedded (as the tray icon is held).
    static QWindow *ownWindow(uint32_t id);
    // Whether the open modal window keeps the window from its input, as the toolkit has it: every
    // window but the modal one and those that belong to it.
    static bool blocked(const QWindow *w);

private:
    explicit BlockedPresses(std::function<void(QWindow *)> pressed);

    std::function<void(QWindow *)> whenPressed;
    uint8_t inputExtension = 0; // the major opcode of the input extension, 0 without it
    uint32_t lastPress = 0;     // the X server's time of the last press told
};
