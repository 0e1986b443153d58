// The program's own tooltips.
#include "workspace/frmMain.h"

void frmMain::HideTooltip() {
    // A pending tip is dropped; the tooltip window itself is not part of the program yet.
    TimerTip.stop();
}

void frmMain::ScheduleTooltip(const QString &text, QWidget *control, int32_t color) {
    Q_UNUSED(text);
    Q_UNUSED(control);
    Q_UNUSED(color);
    // The program's own tooltip window is not built yet: no tip is armed.
}

void frmMain::ClearTipTarget() {
    // The memory of the last tip's control comes with the tooltip window, not built yet.
}
