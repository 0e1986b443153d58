// The container menu's shortcut entries: "&New" shortcuts in the current container, the paste
// entry, "&Start all" and the items of its "&Shortcuts" list.
#include "workspace/frmMain.h"

void frmMain::mnuConFileShortcut_Click() {
    // Not built yet: a file chosen in the open-file dialog becomes a shortcut in the container.
}

void frmMain::mnuConDirectoryShortcut_Click() {
    // Not built yet: a folder chosen in the folder browser becomes a shortcut in the container.
}

void frmMain::mnuConWebURL_Click() {
    // Not built yet: the web-address dialog adds its addresses to the container.
}

void frmMain::mnuConCommand_Click() {
    // Not built yet: a command shortcut in the container, finished in its properties dialog.
}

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
