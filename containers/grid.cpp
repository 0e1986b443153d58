// The 100-twip grid that dropped and created objects snap to while "&Align" is checked.
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <cmath>

namespace {

// Positive values go to the nearest multiple of 100 (50 rounds up), negative ones towards 0.
int32_t snapped(double twips) {
    const auto value = static_cast<int32_t>(std::nearbyint(twips));
    const int32_t r = value % 100;
    return r < 50 ? value - r : value + (100 - r);
}

} // namespace

void frmMain::AlignToGrid(QWidget *ctl) {
    if (!ctl || !mnuAlign->isChecked())
        return;
    Twips::move(ctl, snapped(Twips::left(ctl)), snapped(Twips::top(ctl)));
}
