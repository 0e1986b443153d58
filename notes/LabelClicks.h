#pragma once
// The labels of the reminder windows that act as buttons.
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace LabelClicks {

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

} // namespace LabelClicks
