// Shrinking, expanding and hover expansion.
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

void frmMain::ShrinkBackContainer(bool Animate) {
    Q_UNUSED(Animate);
    // Nothing is expanded from its icon while containers cannot shrink.
    state().HoverExpandedContainer = -1;
}

void frmMain::HoldShrinkBack() {
    state().ShrinkBackHeld = true;
}
