#pragma once
// A box or dialog of the program that closes gives the keyboard back to the program's window it
// was opened from, its owner (the window that was active as it opened), and there to the control
// that had it. Window managers hand the keyboard of a closed window to a window of their own
// choosing: openbox never to a window that stays out of the taskbar, and the keys typed next
// went to another program. So the owner is asked for as soon as the box's window is gone (not
// before: a manager that still holds a modal box hands an activation of its owner to the box),
// whatever the manager did with the keyboard meanwhile; an owner that is hidden then, to be shown
// again as the box closes, is asked for once it is shown. A box opened while another program was in
// front leaves the keyboard to the manager; one that shows by itself (an alarm) gives it back to
// the window the person came to it from.
#include <QObject>
#include <QPointer>
#include <QWindow>

class ReturnToOwner : public QObject {
public:
    // From now on, for every modal window and every window whose kind gives the keyboard back;
    // once.
    static void follow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReturnToOwner();
    static ReturnToOwner *find();
    void focusMoved(QWindow *now);

    // The program's window that has the keyboard, as the toolkit heard last.
    QPointer<QWindow> focused;
};
