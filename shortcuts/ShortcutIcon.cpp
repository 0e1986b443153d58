/*
 * Hands the button events of the box to its ShortcutMouse as signals carrying the box's index;
 * without a ShortcutMouse, presses, moves and releases get Surface's own handling.
 */
#include "shortcuts/ShortcutIcon.h"

#include "core/MouseCodes.h"
#include "shortcuts/ShortcutMouse.h"

#include <QMouseEvent>

ShortcutIcon::ShortcutIcon(QWidget *parent, ShortcutMouse *receiver)
    : Surface(parent), mouse(receiver) {
    setObjectName(QStringLiteral("picShortcut"));
    setBackColor(0x000000C0);
    hide();
}

void ShortcutIcon::mousePressEvent(QMouseEvent *event) {
    if (!mouse) {
        Surface::mousePressEvent(event);
        return;
    }
    // Noted before the signal goes out, since a later double-click asks hadLastPress whether this
    // box also took the press before it.
    mouse->notePress(this);
    Q_EMIT mouse->iconDown(index(), MouseCodes::buttonsOf(event),
                           MouseCodes::shift(event->modifiers()), MouseCodes::twipsX(event),
                           MouseCodes::twipsY(event));
}

void ShortcutIcon::mouseMoveEvent(QMouseEvent *event) {
    // A move with a button down is left accepted, which keeps Qt from passing it on to the parent.
    if (!mouse || event->buttons() == Qt::NoButton)
        Surface::mouseMoveEvent(event);
}

void ShortcutIcon::mouseReleaseEvent(QMouseEvent *event) {
    if (!mouse) {
        Surface::mouseReleaseEvent(event);
        return;
    }
    Q_EMIT mouse->iconUp(index(), MouseCodes::buttonsOf(event),
                         MouseCodes::shift(event->modifiers()), MouseCodes::twipsX(event),
                         MouseCodes::twipsY(event));
}

void ShortcutIcon::mouseDoubleClickEvent(QMouseEvent *event) {
    if (mouse && !mouse->hadLastPress(this)) {
        mousePressEvent(event); // the first press was elsewhere: this one is a click's
        return;
    }
    if (mouse && event->button() == Qt::LeftButton)
        Q_EMIT mouse->iconDblClick(index());
}
