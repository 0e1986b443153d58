// Docking at a screen edge, collapsing and sliding out.
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

void frmMain::PreLaunch() {
    // Nothing to give way to while the workspace never collapses.
}

bool frmMain::Undock(bool IgnoreCenter) {
    Q_UNUSED(IgnoreCenter);
    if (state().CollapseEdge == 0)
        return false;
    state().CollapseEdge = 0;
    return true;
}
