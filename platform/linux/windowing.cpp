#include "platform/windowing.h"

#include <QWidget>

namespace Windowing {

void setWindowFlag(QWidget *w, Qt::WindowType flag, bool on) {
    if (w->windowFlags().testFlag(flag) == on)
        return;
    const bool wasVisible = w->isVisible();
    const QRect place = w->geometry();
    w->setWindowFlag(flag, on); // hides a shown window
    w->setGeometry(place);
    if (wasVisible)
        w->show();
}

void setStaysOnTop(QWidget *w, bool onTop) {
    setWindowFlag(w, Qt::WindowStaysOnTopHint, onTop);
    if (onTop && w->isVisible())
        w->raise();
}

} // namespace Windowing
