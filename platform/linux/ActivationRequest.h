#pragma once
// One of the program's windows becomes the active one because the person asked for it: the
// program was just started, or a box opened from the window was just closed. Window managers
// give a window the keyboard only as they see fit (openbox never gives it to a window that stays
// out of the taskbar), so once the manager has the window in its hands (it shows it) the program
// asks it to make the window the active one, with the time of the person's request: the time of
// the click or key that started the program where its launcher told it (the startup
// notification id), else the time of the request. A window that is hidden as it is asked for is
// asked for once it is shown again, if it is within the answer's time. Until the manager has
// answered, the window counts as coming to the front; the request deletes itself when done.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

class ActivationRequest : public QObject {
public:
    // `requestTime`: the X server's time of the person's request, 0 for now. A request for the
    // window still waiting is replaced.
    static void ask(QWidget *w, uint32_t requestTime);
    // A request that follows something the window manager does first (it lets a closed window
    // go, and may hand the keyboard to another window): it carries no time, so that the
    // manager takes the time it handles it, after what it did.
    static void askWhenHandled(QWidget *w);
    static ActivationRequest *find(const QWidget *w);
    // A request for the window that waited for it to take input is asked now.
    static void askIfWaiting(QWidget *w);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void replace(QWidget *w, uint32_t requestTime, bool withTime);
    ActivationRequest(QWidget *w, uint32_t requestTime, bool withTime);
    // Asked once the window is mapped, unless the desktop has been shown since.
    void askUnlessDesktopShown();
    void askOnce();
    void end();

    QPointer<QWidget> window;
    uint32_t time;
    bool timed; // false: the manager's time when it handles the request
    bool desktopShownAtRequest;
    bool asked = false;
    QTimer answerDeadline;
};
