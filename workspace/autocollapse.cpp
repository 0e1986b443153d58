#include "workspace/AutoCollapse.h"

#include "core/ProgramState.h"
#include "core/Timers.h"
#include "workspace/frmMain.h"

namespace MainModule {

void EnableAutoCollapse(bool enabled) {
    frmMain *main = state().MainForm.get();
    if (!main || main->mnuSuspendSlideOut->isChecked())
        return;
    enableTimer(main->TimerHide, enabled);
}

} // namespace MainModule
