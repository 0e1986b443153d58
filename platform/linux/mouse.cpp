/*
 * Discards mouse input that is still waiting, and passes the following of pointer entries on to
 * PointerEntries.
 */
#include "platform/mouse.h"

#include "platform/linux/MouseInputDrop.h"
#include "platform/linux/PointerEntries.h"
#include "platform/linux/XcbQueries.h"

#include <QCoreApplication>
#include <QEvent>

namespace Mouse {

// Qt's own queue is emptied first, where the null receiver stands for every object. The X side
// follows only with a connection.
void dropPendingInput() {
    // Mouse events posted to the program's objects and not delivered yet.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseMove})
        QCoreApplication::removePostedEvents(nullptr, type);
    if (xcb_connection_t *c = XcbQueries::connection())
        MouseInputDrop::start(c, XcbQueries::rootWindow(c));
}

void followEntries(QWidget *w, std::function<void(QPoint)> entered) {
    PointerEntries::follow(w, std::move(entered));
}

} // namespace Mouse
