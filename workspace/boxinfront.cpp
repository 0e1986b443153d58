#include "workspace/BoxInFront.h"

#include "core/ForceFore.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QWindow>

namespace {

bool minimised(const QWidget *w) {
    return w->isMinimized() || Windowing::minimizedByManager(w);
}

// Shown and not minimised, whatever the toolkit and the manager each hold of it.
void restore(QWidget *w) {
    if (!w->isVisible() || w->isMinimized())
        w->showNormal();
    Windowing::restoreFromManager(w);
}

} // namespace

namespace BoxInFront {

QWidget *waitedOn() {
    return QApplication::activeModalWidget();
}

bool inFront(const frmMain &main, const QWidget *box) {
    const QWindow *active = Windowing::activeWindow();
    return !Windowing::showingDesktop() && main.isVisible() && !minimised(&main) &&
           box->isVisible() && !minimised(box) && active && active == box->windowHandle();
}

void bringBack(frmMain &main, QWidget *box) {
    Windowing::stopShowingDesktop();
    restore(&main);
    if (!main.Maximized)
        main.Undock(true);
    // The dialogs it was opened from (a box over Settings) come back with it, in their order.
    QList<QWidget *> chain;
    for (QWidget *w = box; w && w != &main;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        chain.prepend(w);
    for (QWidget *w : chain) {
        restore(w);
        w->raise();
    }
    ForceFore::ForceForeground(box);
}

} // namespace BoxInFront
