// Picture slideshows.
#include "workspace/frmMain.h"

void frmMain::AdvanceAutoSlideShows() {
    // No slideshow can run yet.
}
