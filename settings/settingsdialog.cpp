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

void frmMain::mnuProgramSettings_Click() {
    ShowSettingsDialog(0, false);
}

void frmMain::mnuProgramAppearance_Click() {
    ShowSettingsDialog(1, false);
}
