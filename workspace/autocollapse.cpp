/*
 * Counts the holds on the workspace window itself and lets the heartbeat timer run only at zero;
 * without a workspace every call does nothing.
 */
#include "workspace/AutoCollapse.h"

#include "core/ProgramState.h"
#include "core/Timers.h"
#include "workspace/frmMain.h"

namespace MainModule {

void EnableAutoCollapse(bool enabled) {
    frmMain *main = state().MainForm.get();
    if (!main)
        return;
    // With two holds, one return leaves 1 and the timer off; a return at 0 is ignored.
    if (!enabled)
        ++main->AutoCollapseHolds;
    else if (main->AutoCollapseHolds > 0)
        --main->AutoCollapseHolds;
    ResumeAutoCollapse();
}

void ResumeAutoCollapse() {
    frmMain *main = state().MainForm.get();
    if (!main || main->mnuSuspendSlideOut->isChecked())
        return;
    enableTimer(main->TimerHide, main->AutoCollapseHolds == 0);
}

bool AutoCollapseHeld() {
    const frmMain *main = state().MainForm.get();
    return main && main->AutoCollapseHolds > 0;
}

} // namespace MainModule
