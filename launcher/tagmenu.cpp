// The "&Tags" menu of a container and leaving the workspace's tag view.
#include "workspace/frmMain.h"

void frmMain::FillTagsMenu(int16_t Index) {
    // Not built yet: the menu of the container's tags pops up at the cursor.
    TagViewContainer = Index;
}

void frmMain::UhideTags() {
    // Not built yet: what the workspace tag view hid is shown again.
    if (FrameLinkGroup)
        FrameLinkGroup->hide();
}
