// Picture slideshows.
#include "workspace/frmMain.h"

void frmMain::AdvanceAutoSlideShows() {
    // No slideshow can run yet.
}

void frmMain::ShowSlideShowButtons(bool Show) {
    Q_UNUSED(Show);
    // The slideshow buttons are not built yet.
}

void frmMain::mnuAddPicture_Click() {
    // Pictures on the workspace are not built yet.
}
