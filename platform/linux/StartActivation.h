#pragma once
// The first window of a program that the person has just started comes to the front. Window
// managers give a new window the keyboard only as they see fit (openbox never gives it to a
// window that stays out of the taskbar), so once the manager has taken the window into its hands
// the program asks it to make the window the active one, with the time of the person's request:
// the time of the click or key that started the program where its launcher told it (the
// startup notification id), else the time of the request. Until the manager has answered, the
// window counts as coming to the front; it deletes itself when done.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

class StartActivation : public QObject {
public:
    // `launchTime`: the X server's time of the person's request, 0 when not known.
    static void start(QWidget *w, uint32_t launchTime);
    static StartActivation *find(const QWidget *w);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StartActivation(QWidget *w, uint32_t launchTime);
    void askOnce();
    void end();

    QPointer<QWidget> window;
    uint32_t time;
    bool asked = false;
    QTimer answerDeadline;
};
