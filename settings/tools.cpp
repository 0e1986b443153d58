// The four tools under the settings dialog's pages: the data folder, discarding the recent
// changes through a restart, an empty workspace and the default settings.
#include "core/ProgramState.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "persistence/DataFolder.h"
#include "persistence/Persistence.h"
#include "platform/shell.h"
#include "settings/frmSettings.h"
#include "workspace/frmMain.h"

#include <QFileInfo>

namespace {

// The restarter lies beside the program.
QString restarterPath() {
    return state().AppPath + QStringLiteral("/Kestrune");
}

} // namespace

void frmSettings::tool_MouseDown(int16_t Index, int16_t, int16_t, float, float) {
    ProgramState &s = state();
    frmMain &main = MainForm();
    switch (Index) {
    case 0:
        MainModule::OpenDataFolder();
        reject();
        break;
    case 1: {
        const QString restarter = restarterPath();
        if (!QFileInfo(restarter).isFile()) {
            msgboxmodule::MsgBoxOnTop(QStringLiteral("Can't find: ") + restarter +
                                          QStringLiteral(". Please reinstall the program."),
                                      48, Version::Title);
            return;
        }
        if (msgboxmodule::MsgBoxOnTop(
                QStringLiteral("Ignore all recent changes and restart the program?"), 52,
                Version::Title) != msgboxmodule::Answer::Yes)
            return;
        Persistence::discardSnapshots();
        const int started = shell().execute({QString(), restarter, QString(), QString(), 1});
        // The snapshots are gone already: the program ends unsaved in any case, so that the
        // next start reads the last full save.
        if (started <= 32)
            msgboxmodule::MsgBoxOnTop(QStringLiteral("The program could not be restarted: ") +
                                          restarter +
                                          QStringLiteral("\r\n\r\nPlease start it again yourself."),
                                      48, Version::Title);
        s.ExitWithoutSaving = true;
        // The workspace is unloaded once the dialog is (ShowSettingsDialog), which ends the
        // program.
        EndsProgram = true;
        reject();
        break;
    }
    case 2:
        if (msgboxmodule::MsgBoxOnTop(
                QStringLiteral(
                    "Are you sure you want to delete all objects and start from scratch?"),
                52, QStringLiteral("Clear Workspace")) != msgboxmodule::Answer::Yes)
            return;
        main.ClearWorkspace();
        reject();
        break;
    case 3:
        lblTab_MouseDown(0, 1, 0, 0, 0);
        if (msgboxmodule::MsgBoxOnTop(QStringLiteral("Load the default settings?"), 52,
                                      QStringLiteral("Default Settings")) ==
            msgboxmodule::Answer::Yes) {
            main.InitDefaultSettings();
            LoadControlsFromSettings();
        }
        break;
    default:
        break;
    }
}
