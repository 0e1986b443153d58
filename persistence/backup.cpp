// "&Backup": the settings file and the container files, with a note on restoring them, packed
// into one archive in the data folder, which is then shown.
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "persistence/clsZip.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace {

QString inDataFolder(const QString &name) {
    return state().DataFolder + Folders::Separator + name;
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
    if (!SaveWorkspace(false, false)) {
        msgboxmodule::MsgBoxOnTop(QStringLiteral("The workspace could not be saved.\r\n\r\n") +
                                      state().LastSaveError,
                                  48, QStringLiteral("Error"));
    } else {
        lblCaption->setText(QStringLiteral("Workspace Backup: Creating Zip file, please wait..."));
        lblCaption->repaint();
        if (BackupToZip())
            shell().execute({QStringLiteral("open"), state().DataFolder, QString(), QString(), 1});
    }
    ResetCaption();
    MainModule::EnableAutoCollapse(true);
}

bool frmMain::BackupToZip() {
    QStringList files = containerFiles();
    files.append(inDataFolder(QStringLiteral("Tavendrel.ini")));
    clsZip zip;
    zip.ZipFileName = inDataFolder(QStringLiteral("Tavendrel_Backup.zip"));
    if (zip.AddFilesToZip(files, {{QStringLiteral("Readme_1st.txt"), readmeBytes()}}))
        return true;
    msgboxmodule::MsgBoxOnTop(QStringLiteral("Error ") + QString::number(zip.ErrorNumber()) +
                                  QStringLiteral(" (") + zip.ErrorDescription() +
                                  QStringLiteral(") in procedure AddFilesToZip of Modulo di "
                                                 "classe clsZip"),
                              48, QStringLiteral("Error"));
    return false;
}
