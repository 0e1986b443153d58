// The feed of a detached window: its refresh and its automatic refresh.
#include "detached/frmContainer.h"

void frmContainer::RefreshFeed() {
    // Not built yet: the window's own reader downloads its feed into the window's feed view.
}

void frmContainer::SetAutoRefresh(int16_t minutes) {
    Q_UNUSED(minutes);
    // Not built yet: the auto-refresh menu's check marks and the window's refresh tick.
}
