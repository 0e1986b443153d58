// The lists of detached container windows in the tray menu and the "A&ttach..." menu.
#include "workspace/frmMain.h"

void frmMain::FillDetachedContainersMenu(bool tray) {
    if (!tray)
        return; // the workspace menu's list comes with that menu
    // Emptied down to its placeholder; no container can be detached yet.
    mnuTrayDetached->clear();
    QAction *none = mnuTrayDetached->addAction(QStringLiteral("[No Detached Containers]"));
    none->setProperty("Tag", QStringLiteral("0"));
}
