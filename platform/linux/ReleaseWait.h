#pragma once
// A window the program has just hidden stays in the window manager's hands until the manager
// has handled the hide: it lets the window go (hands it back to the root window) then. Shown
// again before that, the window would ask to be shown inside the frame the manager is about to
// destroy, and the manager would lose it: it would show it no more. A window to show again
// waits until the manager has let it go (a busy manager may take seconds), and is shown then.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class ReleaseWait : public QObject {
public:
    // Runs `show` once the manager no longer holds the hidden window: at once when it holds it
    // no longer (or the window is shown), else later; a wait for the window still going on is
    // replaced.
    static void showWhenReleased(QWidget *w, std::function<void()> show);

private:
    ReleaseWait(QWidget *w, std::function<void()> show);
    static ReleaseWait *find(const QWidget *w);
    // Whether the manager still holds the hidden window.
    static bool held(const QWidget *w);
    void check();
    void finish();

    QPointer<QWidget> window;
    std::function<void()> showing;
    QTimer poll;
    QTimer giveUp;
};
