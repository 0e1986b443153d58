#pragma once
// The mouse input that waits to be handled, and the pointer's coming onto a window.
#include <QPoint>

#include <functional>

class QWidget;

namespace Mouse {

// Drops the moves, presses and releases of the three buttons that wait to be handled, whether
// the window system or the toolkit still holds them; clicks made from now on count. Nothing is
// handled meanwhile: keys, timers and paints wait in their order as before.
void dropPendingInput();

// Calls `entered` with the pointer's place on the screen (pixels) each time the pointer comes
// onto the window, for as long as the window lives: moved onto it, the window shown or moved
// under it, or a hold on the pointer (a menu's, the window manager's) ending over it. The toolkit
// reports no move for such a coming where the pointer comes to the place of the last move it
// reported, and no entry where a hold of the window manager's ends. Called after the toolkit has
// handled the events that came with it. Nothing off an X server.
void followEntries(QWidget *w, std::function<void(QPoint)> entered);

} // namespace Mouse
