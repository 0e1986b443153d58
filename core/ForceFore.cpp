#include "core/ForceFore.h"

#include "platform/windowing.h"

#include <QApplication>
#include <QWidget>

namespace ForceFore {

bool ForceForeground(QWidget *window) {
    if (!window)
        return false;
    // Brought forward by the program itself: an earlier click away from it no longer counts,
    // and a desktop shown (every window hidden) no longer hides it.
    Windowing::forgetPressesOutside();
    Windowing::stopShowingDesktop();
    if (QApplication::activeWindow() == window)
        return true;
    Windowing::bringingToFront(window);
    window->show();
    window->raise();
    window->activateWindow();
    return window->isVisible();
}

} // namespace ForceFore
