#include "core/ForceFore.h"

#include "platform/windowing.h"

#include <QApplication>
#include <QWidget>

namespace ForceFore {

bool ForceForeground(QWidget *window) {
    if (!window)
        return false;
    // Brought forward by the program itself: an earlier click away from it no longer counts.
    Windowing::forgetPressesOutside();
    if (QApplication::activeWindow() == window)
        return true;
    window->show();
    window->raise();
    window->activateWindow();
    return window->isVisible();
}

} // namespace ForceFore
