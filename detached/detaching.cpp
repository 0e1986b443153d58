// Detaching a container into a window of its own.
#include "workspace/frmMain.h"

void frmMain::DetachContainer(int16_t Index, float X, float Y) {
    Q_UNUSED(Index);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Detached windows are not part of the program yet: the container stays in the workspace.
}

void frmMain::DetachNewNote(int16_t Index) {
    Q_UNUSED(Index);
    // Detached windows are not built yet: a new note stays in the workspace whatever
    // "[DetachNotes]" says.
}

void frmMain::mnuAttachAll_Click() {
    // Detached windows are not built yet: there is nothing to attach.
}
