/*
 * Chooses the data folder's path by portable mode; opening uses the path held in the state
 * instead.
 */
#include "persistence/DataFolder.h"

#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "platform/shell.h"
#include "workspace/frmMain.h"

namespace MainModule {

QString GetDataFolder() {
    if (state().PortableMode)
        return state().AppPath;
    // No separator is added, so the special folder's path must already end in one.
    return GetSpecialFolder(26) + QStringLiteral("Tavendrel");
}

void OpenDataFolder() {
    shell().execute({QStringLiteral("open"), state().DataFolder, QString(), QString(), 1});
    MainForm().PreLaunch();
}

} // namespace MainModule
