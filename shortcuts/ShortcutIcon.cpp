#include "shortcuts/ShortcutIcon.h"

#include <QMouseEvent>

ShortcutIcon::ShortcutIcon(QWidget *parent) : Surface(parent) {
    setObjectName(QStringLiteral("picShortcut"));
    setBackColor(0x000000C0);
    hide();
}

int16_t ShortcutIcon::index() const {
    return static_cast<int16_t>(property("ArrayIndex").toInt());
}

void ShortcutIcon::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT dblClick(index());
}
