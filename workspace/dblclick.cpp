// The pause after a double-click: no drag and no launch from its second press.
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "workspace/frmMain.h"

void frmMain::SetDblClickDelay() {
    state().DblClickDelay = true;
    enableTimer(TimerDblClickLabelDelay, true);
}

void frmMain::TimerDblClickLabelDelay_Timer() {
    state().DblClickDelay = false;
    TimerDblClickLabelDelay.stop();
}
