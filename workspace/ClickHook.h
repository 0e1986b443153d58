#pragma once
// A control's Click, as the forms raise it: the left button pressed and released on it. Such
// controls show the pointer of clickable things.
#include "core/EventHook.h"

#include <QMouseEvent>
#include <QWidget>
#include <functional>

inline void onClick(QWidget *control, std::function<void()> click) {
    control->setCursor(Qt::PointingHandCursor);
    EventHook::install(control, [control, click = std::move(click)](QEvent *e) {
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() != Qt::LeftButton || !control->rect().contains(m->position().toPoint()))
            return false;
        click();
        return true;
    });
}
