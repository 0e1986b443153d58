// "&Backup": the settings file and the container files, with a note on restoring them, packed
// into one archive in the data folder, which is then shown.
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "persistence/clsZip.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "shortcuts/LaunchErrors.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace {

QString inDataFolder(const QString &name) {
    return state().DataFolder + Folders::Separator + name;
}

QString archivePath() {
    return inDataFolder(QStringLiteral("Tavendrel_Backup.zip"));
}

// Made in memory: nothing is written beside the archive, so nothing is left to delete.
QByteArray readmeBytes() {
    return QStringLiteral(
               "To Restore:\r\n"
               "1) EXIT TAVENDREL and open the settings folder.\r\n"
               "2) Delete Tavendrel.ini (in case it's there) and extract Tavendrel.ini from the "
               "zip file into the settings folder.\r\n"
               "3) Open the Containers subfolder, delete any existing files and extract all of "
               "the .con files from the zip into the Containers subfolder.\r\n")
        .toLocal8Bit();
}

// The container files in plain character order, whatever order the folder keeps them in.
QStringList containerFiles() {
    const QDir folder(inDataFolder(QStringLiteral("Containers")));
    QStringList names = folder.entryList({QStringLiteral("*.con")}, QDir::Files | QDir::Hidden);
    std::sort(names.begin(), names.end());
    QStringList paths;
    for (const QString &name : names) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        paths.append(folder.filePath(name));
    }
    return paths;
}

// The backup is done whether or not its folder shows: when nothing shows it, the box says
// where the archive is and why the folder did not open.
void tellWhereTheArchiveIs(int result, const QString &folder) {
    if (result > 32)
        return;
    msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("The backup archive is saved as:\r\n") +
                                            archivePath() + QStringLiteral("\r\n\r\n") +
                                            LaunchErrors::of(result, false, folder).text,
                                        64, QStringLiteral("Tavendrel"));
}

void showDataFolder() {
    const QString folder = state().DataFolder;
    ShellRequest open{QStringLiteral("open"), folder, QString(), QString(), 1};
    open.failedLater = [folder](int result) {
        tellWhereTheArchiveIs(result, folder);
    };
    tellWhereTheArchiveIs(shell().execute(open), folder);
}

} // namespace

void frmMain::mnuBackup_Click() {
    const int answer = msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral("Backup Tavendrel's settings?\r\n\r\n"
                       "The workspace and containers settings files (Tavendrel.ini and "
                       "/Containers/*.con) will be compressed into a zip file."),
        36, QStringLiteral("Tavendrel"));
    if (answer != msgboxmodule::Answer::Yes)
        return;
    MainModule::EnableAutoCollapse(false);
    bool packed = false;
    if (!SaveWorkspace(false, false)) {
        msgboxmodule::MsgBoxOnTop(QStringLiteral("The workspace could not be saved.\r\n\r\n") +
                                      state().LastSaveError,
                                  48, QStringLiteral("Error"));
    } else {
        lblCaption->setText(QStringLiteral("Workspace Backup: Creating Zip file, please wait..."));
        lblCaption->repaint();
        packed = BackupToZip();
    }
    ResetCaption();
    // After the title strip is back: a box about the folder may stay open a while.
    if (packed)
        showDataFolder();
    MainModule::EnableAutoCollapse(true);
}

bool frmMain::BackupToZip() {
    QStringList files = containerFiles();
    files.append(inDataFolder(QStringLiteral("Tavendrel.ini")));
    clsZip zip;
    zip.ZipFileName = archivePath();
    if (zip.AddFilesToZip(files, {{QStringLiteral("Readme_1st.txt"), readmeBytes()}}))
        return true;
    msgboxmodule::MsgBoxOnTop(QStringLiteral("Error ") + QString::number(zip.ErrorNumber()) +
                                  QStringLiteral(" (") + zip.ErrorDescription() +
                                  QStringLiteral(") in procedure AddFilesToZip of Modulo di "
                                                 "classe clsZip"),
                              48, QStringLiteral("Error"));
    return false;
}
