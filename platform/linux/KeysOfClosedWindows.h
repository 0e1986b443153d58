#pragma once
// Keys the X server sent to one of the program's windows that has closed for good since. A key
// typed while a dialog still had the keyboard is on its way to that dialog's window; when the
// dialog's own answer closes and deletes it before the toolkit has read the key (the answer's
// work takes a while), the toolkit finds no window for it and drops it. Such a key was typed
// after the answer: it goes where the keys go now, as if the dialog had closed at once. So does a
// key on its way to a popup that has hidden since.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <cstdint>
#include <deque>

class KeysOfClosedWindows : public QObject, public QAbstractNativeEventFilter {
public:
    // From now on; nothing off an X server. A second call changes nothing.
    static void follow();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeysOfClosedWindows();

    struct Closed {
        uint32_t id;
        // The window it was opened from: where its keys go when no other window has them.
        QPointer<QWindow> opener;
    };
    const Closed *closed(uint32_t id) const;
    static QWindow *hiddenPopup(uint32_t id);
    static QWindow *keysGoTo(const Closed &gone);

    // The last ones closed: a key still on its way is read within moments.
    std::deque<Closed> recent;
};
