// The program's own tooltips.
#include "workspace/frmMain.h"

void frmMain::HideTooltip() {
    // A pending tip is dropped; the tooltip window itself is not part of the program yet.
    TimerTip.stop();
}

void frmMain::ScheduleTooltip(const QString &TipText, QWidget *Control, int32_t Color) {
    // The tooltip window is not built yet: nothing is armed.
    Q_UNUSED(TipText);
    Q_UNUSED(Control);
    Q_UNUSED(Color);
}
