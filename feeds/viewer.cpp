// The article viewer and the headline search, which the feed commands open.
#include "workspace/frmMain.h"

void frmMain::ShowRSSViewer(const clsHeadLine &headline, bool quiet) {
    Q_UNUSED(headline);
    Q_UNUSED(quiet);
    // The built-in article viewer is not built yet: nothing opens.
}

void frmMain::mnuRSSSearch_Click() {
    // The headline search is not built yet: nothing opens.
}
