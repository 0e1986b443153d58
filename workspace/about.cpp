// The About window and the online tour, from the workspace's menu.
#include "core/MainModule.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Version.h"
#include "core/frmSplash.h"
#include "core/msgboxmodule.h"
#include "persistence/DataFolder.h"
#include "platform/shell.h"
#include "shortcuts/LaunchErrors.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

// Answers two menu commands. The About command holds the automatic collapse while its window runs
// modally, and connects that window's two choices before it is shown. The tour command builds a
// page address from the configured web server and hands it to the shell, or shows an error box
// when there is no server.
void frmMain::mnuAbout_Click() {
    MainModule::EnableAutoCollapse(false);
    frmSplash about(this);
    connect(&about, &frmSplash::backupChosen, this, [this] {
        // For a backup the order matters: the workspace is saved before the data folder opens.
        SaveWorkspace(false, false);
        MainModule::OpenDataFolder();
    });
    connect(&about, &frmSplash::updateCheckChosen, this, [this] { CheckForUpdate(false); });
    about.ShowAsAbout();
    MainModule::CenterOnMainMonitor(&about);
    showModal(&about);
    MainModule::EnableAutoCollapse(true);
}

void frmMain::mnuTips_Click() {
    const QString server = Version::WebServerBase(state().WebServer);
    if (server.isEmpty()) {
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("There is no web server address to open the Online Tour from."), 16,
            QStringLiteral("Error"));
        return;
    }
    PreLaunch();
    // The page name is appended as it stands, so the base must already end in its slash.
    const QString tour = server + QStringLiteral("tavendrel_tour.html");
    LaunchErrors::reportOpenFailure(shell().execute({QString(), tour, QString(), QString(), 1}),
                                    tour);
}
