// Commands of later shortcut work, as far as the click, the drags and the add commands call
// them: the mini toolbar, drops on an icon box, and the drag of a folder container's shortcut
// out as files.
#include "workspace/frmMain.h"

void frmMain::picShortcut_DragOver(int16_t Index, QWidget *Source, float X, float Y,
                                   int16_t State) {
    Q_UNUSED(Index);
    Q_UNUSED(Source);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Q_UNUSED(State);
    // Switching places by a drop on an icon box is not part of the workspace yet.
}

void frmMain::picShortcut_DragDrop(int16_t Index, QWidget *Source, float X, float Y) {
    Q_UNUSED(Index);
    Q_UNUSED(Source);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Switching places by a drop on an icon box is not part of the workspace yet.
}

void frmMain::lblShortcut_OLEDrag(int16_t Index) {
    Q_UNUSED(Index);
    // Dragging a folder container's shortcuts out as files is not part of the workspace yet.
}
