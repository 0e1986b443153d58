#pragma once
// The pointer's coming onto one of the program's windows, as the X server tells it: moved onto
// the window, the window mapped or moved under it, or a hold on the pointer ending over it. The
// toolkit passes such a coming on as a move only where the pointer stands elsewhere than at the
// place of the last move it reported (it drops a move to that same place, and the moves the
// pointer made over other programs' windows never reached it), and with the input extension it
// drops the entry that ends a hold taken on the root window (as window managers take theirs).
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>

#include <xcb/xcb.h>

#include <functional>

class QWidget;

class PointerEntries : public QObject, public QAbstractNativeEventFilter {
public:
    // Calls `entered` with the pointer's place on the screen at each coming onto the window,
    // for as long as the window lives; nothing off an X server.
    static void follow(QWidget *w, std::function<void(QPoint)> entered);
    ~PointerEntries() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    PointerEntries(QWidget *w, uint8_t inputExtension, std::function<void(QPoint)> entered);
    bool isOwnWindow(xcb_window_t window) const;
    void report(uint32_t time, QPoint at);

    QWidget *window;
    uint8_t inputExtension; // the major opcode of the input extension, 0 without it
    std::function<void(QPoint)> entered;
    bool reported = false;
    uint32_t lastTime = 0; // the server's time of the last coming told
};
