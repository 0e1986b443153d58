// The program's own tooltips.
#include "workspace/frmMain.h"

void frmMain::HideTooltip() {
    // A pending tip is dropped; the tooltip window itself is not part of the program yet.
    TimerTip.stop();
}
