// Saving the workspace.
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

void frmMain::SaveWorkspace(bool temp, bool Exiting) {
    Q_UNUSED(temp);
    Q_UNUSED(Exiting);
    if (state().LoadingWorkspace || state().ExitWithoutSaving)
        return;
    // The settings and container files are not written yet.
}

void frmMain::SaveContainers(bool temp) {
    Q_UNUSED(temp);
    // The container files are not written yet.
}
