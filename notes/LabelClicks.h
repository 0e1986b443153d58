#pragma once
// The labels of the reminder windows that act as buttons, and their titles that drag the window.
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

namespace LabelClicks {

inline bool leftPress(const QEvent *event) {
    return event->type() == QEvent::MouseButtonPress &&
           static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
}

// The label a left button was released on, the pointer still inside it; else nullptr.
inline QLabel *clicked(QObject *watched, const QEvent *event) {
    if (event->type() != QEvent::MouseButtonRelease)
        return nullptr;
    const auto *m = static_cast<const QMouseEvent *>(event);
    auto *label = qobject_cast<QLabel *>(watched);
    if (!label || m->button() != Qt::LeftButton || !label->rect().contains(m->position().toPoint()))
        return nullptr;
    return label;
}

// The window moves with the pointer, as its caption would.
inline void dragWindow(QWidget *window) {
    if (QWindow *handle = window->windowHandle())
        handle->startSystemMove();
}

} // namespace LabelClicks
