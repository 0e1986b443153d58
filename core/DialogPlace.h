#pragma once
// Dialogs and message boxes open centred on their owner (unless their opener placed them) and
// on the work area of the workspace's screen, their window manager's frame included: a title
// bar above the screen could not be taken to move them.
class QWidget;

namespace DialogPlace {

// From now on, each time the window shows, it is centred so and its frame kept inside that
// work area.
void keepOnWorkspaceScreen(QWidget *dialog);
// The window's opener has placed it itself: it is only kept inside the work area.
void placedByOpener(QWidget *dialog);

} // namespace DialogPlace
