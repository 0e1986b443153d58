#include "platform/linux/FrontLift.h"

#include "platform/linux/TopBand.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

const char *const FrontLiftName = "frontLift";

} // namespace

void FrontLift::lift(QWidget *w) {
    if (!w->findChild<FrontLift *>(QLatin1String(FrontLiftName), Qt::FindDirectChildrenOnly))
        new FrontLift(w);
}

FrontLift::FrontLift(QWidget *w) : QObject(w), window(w) {
    setObjectName(QLatin1String(FrontLiftName));
    TopBand::of(w).lift(true);
    qGuiApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FrontLift::focusMoved);
}

bool FrontLift::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window && event->type() == QEvent::Hide)
        end();
    else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
             leftFor(static_cast<QWidget *>(watched)->window()->windowHandle()))
        end();
    return false;
}

// Menus and tips take nothing from the window.
bool FrontLift::leftFor(const QWindow *other) const {
    return other && other != window->windowHandle() && other->type() != Qt::Popup &&
           other->type() != Qt::ToolTip;
}

// The focus that stays with the window it was with when the window came up (as it does where
// the window manager does not activate a new window) is no sign of the window being left;
// another program taking the focus is.
void FrontLift::focusMoved(QWindow *now) {
    if (now == window->windowHandle())
        wasActive = true;
    else if (!now || (wasActive && leftFor(now)))
        end();
}

void FrontLift::end() {
    qGuiApp->removeEventFilter(this);
    disconnect(qGuiApp, nullptr, this, nullptr);
    TopBand::of(window).lift(false);
    deleteLater();
}
