// The lists of detached container windows in the tray menu and the "A&ttach..." menu.
#include "core/Tag.h"
#include "workspace/frmMain.h"

void frmMain::FillDetachedContainersMenu(bool tray) {
    // Emptied down to the placeholder; no container can be detached yet.
    if (tray) {
        mnuTrayDetached->clear();
        QAction *none = mnuTrayDetached->addAction(QStringLiteral("[No Detached Containers]"));
        setTag(none, 0);
        return;
    }
    for (int i = mnuDetachedContainer.size() - 1; i > 0; --i)
        mnuDetachedContainer.unload(i);
    mnuDetachedContainer(0)->setText(QStringLiteral("[No Detached Containers]"));
    setTag(mnuDetachedContainer(0), 0);
}
