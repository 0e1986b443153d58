#pragma once
// A window shown in front of the program's top-most windows, which would otherwise hide it
// as it appears: it stands in the top-most band until the person leaves it (presses the mouse
// on another of the program's windows, activates another window after it) or it is hidden,
// then goes back to its own band.
#include <QObject>

class QWidget;
class QWindow;

class FrontLift : public QObject {
public:
    static void lift(QWidget *w);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FrontLift(QWidget *w);
    bool leftFor(const QWindow *other) const;
    void focusMoved(QWindow *now);
    void end();

    QWidget *window;
    bool wasActive = false;
};
