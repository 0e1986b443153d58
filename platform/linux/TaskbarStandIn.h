#pragma once
// A parked window stands outside the window manager's hands, and so outside its taskbar. While
// one that has a taskbar button is parked, a window of its own that the manager holds minimised
// (never seen) keeps the button: with the window's title and icon, where the window's own button
// was. The person's use of the button (the manager restores or activates the stand-in) is
// handed to the program, which brings the window out; the stand-in goes as the window leaves
// its parked place or is hidden.
#include <QObject>

#include <functional>
#include <memory>

class QWidget;
class QWindow;

class TaskbarStandIn : public QObject {
public:
    // From now on the window's button stays while it is parked; `use` is called when the
    // person uses it.
    static void keepFor(QWidget *w, std::function<void()> use);
    // The window's taskbar button came or went.
    static void update(QWidget *w);
    ~TaskbarStandIn() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TaskbarStandIn(QWidget *w, std::function<void()> use);
    bool wanted() const;
    void follow();
    void standInChanged();

    QWidget *window;
    std::function<void()> use;
    std::unique_ptr<QWindow> standIn;
    bool asked = false; // the program is being asked for the window
};
