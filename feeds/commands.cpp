// The workspace's feed commands.
#include "workspace/frmMain.h"

void frmMain::mnuAddRSS_Click() {
    // The add-feeds dialog is not built yet.
}

void frmMain::mnuRSSSearch_Click() {
    // The headline search is not built yet.
}

void frmMain::mnuRSSRefreshAll_Click() {
    // Downloading the feeds is not built yet.
}

void frmMain::mnuRSSViewer_Click() {
    // The built-in article viewer is not built yet.
}

int32_t frmMain::HeadlineCount(int16_t Index) {
    Q_UNUSED(Index);
    return 0; // the feed readers are not built yet: no container holds headlines
}
