// The workspace's tag view, which the feed button leaves before its menu opens.
#include "workspace/frmMain.h"

void frmMain::UhideTags() {
    // The tag view is not built yet: the workspace never shows one to leave.
}
