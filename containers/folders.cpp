// Folder containers: the folder a new one is bound to, copies into it, and a container made
// from a folder.
#include "platform/folders.h"
#include "containers/ContainerObjects.h"
#include "core/FileCopy.h"
#include "core/MainModule.h"
#include "core/msgboxmodule.h"
#include "workspace/frmMain.h"

#include <QFileInfo>

QString frmMain::AskContainerFolderPath() {
    const QString chosen = ShowBrowseForFolder(
        QStringLiteral("Set container's folder path to easily copy and move files in and out of "
                       "the folder:"),
        this);
    if (chosen.trimmed().isEmpty())
        return QString();
    return chosen.endsWith(Folders::Separator) ? chosen : chosen + Folders::Separator;
}

int32_t frmMain::CopyFileToFolderContainer(const QString &path) {
    // A stand-in until the folder containers' own copy with its progress window is built: the
    // copy is not renamed when the name is taken, and nothing can cancel it.
    const clsContainer *obj = ContainerObj(state().CurrentContainer);
    if (!obj)
        return -1;
    FileCopy::SHFILEOPSTRUCT op;
    op.wFunc = FileCopy::FO_COPY;
    op.pFrom = path;
    op.pTo = obj->CopyPath;
    op.fFlags = FileCopy::FOF_SIMPLEPROGRESS;
    op.lpszProgressTitle = QStringLiteral("File Copy in Progress..");
    const int32_t result = FileCopy::ShellFileOperation(op);
    if (result != 0 && op.LastError != 0)
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Copy Failed: ") +
                                                QString::number(op.LastError),
                                            16, QStringLiteral("Error"));
    return result;
}

bool frmMain::CreateContainerFromFolder(QString &path) {
    // A stand-in until the folder containers are built: the container made from a folder.
    if (!QFileInfo(path).isDir())
        return false;
    const int answer = msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral("Create a container with some of the items in ") + path +
            QStringLiteral("?\r\n\r\nSelect No to create a shortcut to the folder instead."),
        68, QStringLiteral("Tavendrel"));
    if (answer != msgboxmodule::Answer::Yes)
        return false;
    if (!CreateContainer(MainModule::FileNameOfPath(path), path))
        return true; // refused beyond the limit, which said so
    const auto n = static_cast<int16_t>(state().ContainerCount - 1);
    if (!AddFolderItems(10, n, path))
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Not all items were added.\r\n\r\n- You can manually add any "
                           "additional items using Drag & Drop.\r\n- Resize the container to "
                           "arrange the new shortcuts within."),
            64, QStringLiteral("Tavendrel"));
    SaveContainers(true);
    return true;
}
