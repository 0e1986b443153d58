// The folder browser, with the workspace's automatic collapse held while it is open.
#include "core/MainModule.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

QString frmMain::ShowBrowseForFolder(const QString &strTitle, QWidget *hwnd) {
    MainModule::EnableAutoCollapse(false);
    const QString chosen = CommonDialog::ShowFolderDialog(hwnd, strTitle);
    MainModule::EnableAutoCollapse(true);
    return chosen;
}
