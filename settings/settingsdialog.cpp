// Opening the settings dialog.
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

void frmMain::ShowSettingsDialog(int16_t ActiveTab, bool GlobalHotKeyBox) {
    Q_UNUSED(ActiveTab);
    Q_UNUSED(GlobalHotKeyBox);
    // The dialog itself is not built yet; what its opening guarantees around it is.
    MainModule::EnableAutoCollapse(false);
    if (!isVisible())
        show();
    MainModule::EnableAutoCollapse(true);
}
