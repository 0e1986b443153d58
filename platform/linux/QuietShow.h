#pragma once
// Shows one of the program's windows without the window manager handing it the keyboard. Some
// managers give every window they map the focus, whatever the window says of the person's last
// input (_NET_WM_USER_TIME 0 asks for none, and is asked too); every manager leaves the focus
// alone for a window whose hints say that it takes no input. So the window says so until the
// manager has mapped it, and takes input again from then on: the program's own request to
// activate it waits until then, and still brings it in front.
// A notice (a window that shows by itself while the person works elsewhere) says so until the
// person presses a pointer button on it, and then comes to the front with the keys. A notice that
// is a modal box keeps no window from its input until then: the person types on where they were.
// A press on a window that it is to hold counts as a press on the notice, and from then on it
// holds its windows as a modal box does.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

class QWidget;

class QuietShow : public QObject, public QAbstractNativeEventFilter {
public:
    // Shows and raises the window.
    static void show(QWidget *w);
    // Shows and raises the window as a notice.
    static void showAsNotice(QWidget *w);
    // The window, which is being shown now (its widget's show event), shows as a notice.
    static void showingNow(QWidget *w);
    // The window shows as a notice that has not been pressed on yet.
    static bool isNotice(const QWidget *w);
    // The notice not pressed on yet that is to hold the window as a modal box does, or nullptr.
    static QWidget *holding(const QWindow *w);
    // The notice was pressed on at that time of the X server (or a window it holds was).
    static void pressOn(QWidget *notice, uint32_t time);
    // The window is being shown quietly and the window manager has not mapped it yet: what the
    // toolkit says of it (shown, exposed) may still be what it said before it was hidden.
    static bool awaitingMap(const QWidget *w);
    // The property of a notice that was pressed on: the X server's time of the press.
    static constexpr const char *PressTimeProperty = "noticePressTime";
    ~QuietShow() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QuietShow(QWidget *w, xcb_connection_t *c, xcb_window_t id);
    static QuietShow *start(QWidget *w);
    static void showRaised(QWidget *w);
    void pressed(uint32_t time);
    void takeNoInput();
    // The modal window holds none of the program's windows from its input while it is a notice.
    void holdNoWindows();
    void holdWindowsAgain();
    bool wouldHold(const QWindow *w) const;
    // The window takes input again (as it did before).
    void end();

    QWidget *window;
    xcb_connection_t *connection;
    xcb_window_t id;
    bool tookInput = true;
    // Whether the toolkit was asked to show the window without activating it before.
    bool askedNoFocus = false;
    bool restoresNoFocus = false;
    // A notice: no input until the person presses on it.
    bool untilPressed = false;
    bool mapped = false;
    bool ended = false;
    // The modality and the owner that the window has as a box, held back while it is a notice.
    bool holdsNone = false;
    Qt::WindowModality modality = Qt::NonModal;
    QPointer<QWindow> owner;
};
