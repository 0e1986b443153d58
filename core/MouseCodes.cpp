/*
 * Feeds pointer entries into a form's ordinary move handler, in that handler's codes and units.
 */
#include "core/MouseCodes.h"

#include "platform/mouse.h"

#include <QGuiApplication>
#include <QWidget>

namespace MouseCodes {

void comingsAsMoves(QWidget *w, MoveHandler moved) {
    Mouse::followEntries(w, [w, moved = std::move(moved)](QPoint at) {
        // Mapped at each entry, so a window moved since still gets its own coordinates.
        const QPointF p = w->mapFromGlobal(QPointF(at));
        moved(buttons(QGuiApplication::mouseButtons()), shift(QGuiApplication::keyboardModifiers()),
              static_cast<float>(p.x() * Twips::PerPixel),
              static_cast<float>(p.y() * Twips::PerPixel));
    });
}

} // namespace MouseCodes
