#include "core/ForceFore.h"

#include <QApplication>
#include <QWidget>

namespace ForceFore {

bool ForceForeground(QWidget *window) {
    if (!window)
        return false;
    if (QApplication::activeWindow() == window)
        return true;
    window->show();
    window->raise();
    window->activateWindow();
    return window->isVisible();
}

} // namespace ForceFore
