// The container menu's shortcut entries: "&New" shortcuts in the current container, the paste
// entry, "&Start all" and the items of its "&Shortcuts" list.
#include "workspace/frmMain.h"

void frmMain::mnuConPasteFiles_Click() {
    // Not built yet: the clipboard's files become shortcuts in (or copies into the folder of)
    // the container.
}

void frmMain::mnuStartAll_Click() {
    // Not built yet: every shortcut of the current container is started.
}

void frmMain::mnuConItem_Click(int16_t Index) {
    Q_UNUSED(Index);
    // Not built yet: the container's first shortcut with the item's caption is started.
}
