#pragma once
// A window dragged by the program while the left button is held on one of its parts: it follows
// the pointer from the press to the release, and only until then. (A move handed to the window
// manager at the press starts only once the button is up, and then follows the pointer until
// the next click.)
#include <QObject>
#include <QPoint>
#include <optional>

class QWidget;

class WindowDrag : public QObject {
public:
    explicit WindowDrag(QWidget *dragged);
    // A left press on the part (the window itself, or a control whose presses reach it) drags
    // the window.
    void dragBy(QWidget *part);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window;
    std::optional<QPoint> grab; // the pointer's offset from the window's corner while dragging
};
