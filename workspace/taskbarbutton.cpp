// The workspace's taskbar button ("Show in Taskbar"), which stays while the workspace is
// collapsed: its use brings the workspace out in front, as a click on the tray icon does.
#include "core/ForceFore.h"
#include "workspace/frmMain.h"

void frmMain::showFromTaskbar() {
    if (!Maximized)
        Undock(true);
    showNormal();
    ForceFore::ForceForeground(this);
}
