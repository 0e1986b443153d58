#pragma once
// Checkable menu items whose click handler reverses the item's tick itself, as the handler's
// other callers (a key, the loading of the workspace) need it to.
#include "workspace/frmMain.h"

#include <QAction>

namespace MenuTicks {

// The toolkit reverses a checkable item's tick before the item reports its click: that
// reversal is undone first, so that the handler finds the tick the menu showed and reverses
// it once.
inline void connectClick(QAction *item, frmMain *form, void (frmMain::*handler)()) {
    QObject::connect(item, &QAction::triggered, form, [item, form, handler](bool checked) {
        item->setChecked(!checked);
        (form->*handler)();
    });
}

} // namespace MenuTicks
