// Desktop shortcut files dropped into the workspace: once a shortcut was made from one, the
// file itself goes to the trash, when the setting asks for it.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "platform/folders.h"
#include "workspace/frmMain.h"

#include <QFileInfo>

void frmMain::DeleteDroppedDesktopShortcuts(const QStringList &made) {
    if (!state().DeleteDesktopShortcuts)
        return;
    const QString desktop = MainModule::GetSpecialFolder(Folders::Desktop);
    if (desktop.isEmpty())
        return;
    for (const QString &file : made) {
        // Only a link file lying on the desktop itself; one the drop already moved is gone.
        const QString kind = file.right(4).toLower();
        if (kind != QLatin1String(".lnk") && kind != QLatin1String(".url"))
            continue;
        if (MainModule::FolderOfPath(file) != desktop || !QFileInfo::exists(file))
            continue;
        DeleteFileFromDisk(file);
    }
}
