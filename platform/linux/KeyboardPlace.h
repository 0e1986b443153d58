#pragma once
// Where a person's keys go among the program's windows: the one place that decides it whenever
// one of them shows, hides, closes, detaches or attaches, so that neither the toolkit's next
// control in its chain nor a window manager's choice (nor the time it takes to answer) does.
//
// Inside a window the program follows (the workspace, each detached window), the keys have a
// home of their own: the window itself, where its key handler takes them (a typed letter opens
// the launcher, the command keys act). A text box of the window (a note, the launcher's field,
// the rename box) takes them only from a click into it or from a command that names it (`give`).
// Whatever else moves them (the control that has them is hidden, the window comes to the front
// again, the toolkit hands them to the next control of its chain), they go back to the control
// the person or a command put them in last, while it is shown, or else home.
//
// Between windows:
// - a window the person asks for (the start, a detach, an attach) comes with the keys
//   (`bringForward`);
// - a box or dialog takes them from the program's window the person is at, and gives them back
//   there when it closes; one that comes up while the person is at another program, or by
//   itself while they work (a save that failed, a timer's question), shows as a notice, as an
//   alarm does: it takes no keys until it is pressed on, or the window it holds is.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

class KeyboardPlace : public QObject {
public:
    // The window's keys are kept from now on, with `home` as their home.
    static void follow(QWidget *window, QWidget *home);
    // A command puts the keys in the control: they are there once its window is in front.
    static void give(QWidget *control);
    // The keys at the control, or at a control inside it, go home.
    static void sendHome(QWidget *from);
    // The person asked for the window: it comes to the front with the keys.
    static void bringForward(QWidget *window);
    // From now on (once, on an X server) every box gives the keys back as it closes.
    static void followBoxes();
    // The next box shown comes up by itself, unless it is shown for a key or a click given in a
    // loop of events run meanwhile; gives what was expected before, for `endUnasked`.
    static int expectUnasked();
    static void endUnasked(int before);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyboardPlace();
    static KeyboardPlace *find();
    static KeyboardPlace &instance();

    void windowEvent(QWidget *window, QEvent::Type type);
    bool focusIn(QWidget *w, Qt::FocusReason reason);
    void hidden(QWidget *w);
    void activated(QWidget *window);
    void keyBeforeActivation(QObject *receiver);
    void moveTo(QWidget *to);
    void focusWindowMoved(QWindow *now);
    bool personsInput(QObject *receiver, QEvent *event);
    void boxClosing();
    bool keyToClosedBox(QObject *receiver, QEvent *event);
    bool boxComesUnasked();
    void pressedBehind(QWidget *window);
    bool chosenByPressBehind(QWidget *window);

    // The control a command is giving the keys to, while it does.
    QPointer<QWidget> giving;
    bool boxesFollowed = false;
    // The program's window that has the keyboard, as the toolkit heard last.
    QPointer<QWindow> focusWindow;
    // The window of the key or click the program is handling, and the level of the event loop
    // it came in (0: none is being handled).
    QPointer<QWidget> inputWindow;
    int inputLevel = 0;
    // A followed window pressed on while another window had the keyboard, and the control that
    // held its keys before the press: the toolkit lets the press choose a new one in silence.
    QPointer<QWidget> pressedWindow;
    QPointer<QWidget> focusBeforePress;
    // The box that closed last, and the window the keys went to from it.
    QPointer<QWindow> closedBox;
    QPointer<QWidget> closedBoxKeysTo;
    // The level of the event loop that expects the next box to come up by itself (-1: none).
    int unaskedLevel = -1;
};
