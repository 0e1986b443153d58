/*
 * Moves a window with the pointer by filtering the mouse events of the widgets given to dragBy. A
 * left press stores an offset in grab, a move with the button held applies it, and the release
 * clears it.
 */
#include "notes/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

WindowDrag::WindowDrag(QWidget *dragged) : QObject(dragged), window(dragged) {}

void WindowDrag::dragBy(QWidget *part) {
    part->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject *watched, QEvent *event) {
    Q_UNUSED(watched);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    const QPoint pointer = mouse->globalPosition().toPoint();
    // With the window at (100, 50), a press at (130, 90) stores (30, 40); a move to (150, 95) then
    // puts the window at (120, 55).
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
        grab = pointer - window->pos();
    else if (type == QEvent::MouseMove && grab && (mouse->buttons() & Qt::LeftButton))
        window->move(pointer - *grab);
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        grab.reset();
    // Not consumed: the watched widget still handles its own clicks.
    return false;
}
