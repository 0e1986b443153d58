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

void frmMain::ClearTagsMenu() {
    // The menu's filling with the workspace's tags is not built yet; emptying it is.
    for (int i = 0; i < mnuTagsItem.size(); ++i)
        if (QAction *item = mnuTagsItem(i))
            item->setChecked(false);
    for (int i = mnuTagsItem.size() - 1; i > 0; --i)
        mnuTagsItem.unload(i);
    if (QAction *first = mnuTagsItem(0))
        first->setText(QStringLiteral("[No Tags]"));
}
