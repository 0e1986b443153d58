#pragma once
// Dialogs and message boxes open on the work area of the workspace's screen, their window
// manager's frame included: a title bar above the screen could not be taken to move them.
class QWidget;

namespace DialogPlace {

// From now on, each time the window shows, its frame is kept inside that work area.
void keepOnWorkspaceScreen(QWidget *dialog);

} // namespace DialogPlace
