// Folder containers: bound to a folder on disk, they list its entries on a refresh, open it in
// the file browser and take copies of files dropped or pasted into them. A folder dropped on
// the workspace may become an ordinary container filled with some of its entries.
#include "platform/folders.h"
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/FileCopy.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "platform/shell.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QFileInfo>

namespace {

constexpr int16_t FolderLimit = 250;
constexpr int16_t DroppedFolderLimit = 10;
constexpr uint16_t CopyFlags = FileCopy::FOF_SIMPLEPROGRESS | FileCopy::FOF_RENAMEONCOLLISION;

} // namespace

QString frmMain::AskContainerFolderPath() {
    const QString chosen = ShowBrowseForFolder(
        QStringLiteral("Set container's folder path to easily copy and move files in and out of "
                       "the folder:"),
        this);
    if (chosen.trimmed().isEmpty())
        return QString();
    return chosen.endsWith(Folders::Separator) ? chosen : chosen + Folders::Separator;
}

void frmMain::RefreshFolderContainer(int16_t Index) {
    const clsContainer *obj = ContainerObj(Index);
    if (!obj || obj->CopyPath.isEmpty())
        return;
    const QString folder = obj->CopyPath;
    if (Visible(ContainerIcon(Index)))
        ShrinkExpandContainer(Index, true);
    if (TagViewContainer != -1)
        SetTagMarkColor(false, TagViewContainer);
    UnselectShortcuts(true, -1, -1);
    RedrawBackground(ContainerFrame(Index));
    // Only the shortcuts go: the files they stand for stay where they are.
    const auto &slots = state().ShortcutSlots;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        const QLabel *label = slots[slot].Index == -1 ? nullptr : lblShortcut(slots[slot].Index);
        if (label && ShortcutParents::frameIndex(label->parentWidget()) == Index)
            DeleteShortcut(static_cast<int16_t>(slot));
    }
    if (!AddFolderItems(FolderLimit, Index, folder))
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("There's a limit of 250 shortcuts per container (much less is "
                           "recommended!)"),
            48, QStringLiteral("Error"));
}

void frmMain::mnuRefreshFolder_Click() {
    RefreshFolderContainer(state().CurrentContainer);
}

void frmMain::mnuOpenFolder_Click() {
    PreLaunch();
    const clsContainer *obj = ContainerObj(state().CurrentContainer);
    if (!obj)
        return;
    const QString path = obj->CopyPath;
    // Only a folder is opened: a path that names a file now is never run.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    shell().execute({QStringLiteral("open"), path, QString(), QString(), 1});
}

int32_t frmMain::CopyFileToFolderContainer(const QString &path) {
    const clsContainer *obj = ContainerObj(state().CurrentContainer);
    FileCopy::SHFILEOPSTRUCT op;
    op.wFunc = FileCopy::FO_COPY;
    op.pFrom = path + QChar(0) + QChar(0);
    op.pTo = (obj ? obj->CopyPath : QString()) + QChar(0) + QChar(0);
    op.fFlags = CopyFlags;
    op.lpszProgressTitle = QStringLiteral("File Copy in Progress..");
    const int32_t result = FileCopy::ShellFileOperation(op);
    if (op.fAnyOperationsAborted)
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Copy Operation Failed"), 16,
                                            QStringLiteral("Error"));
    else if (result != 0 && op.LastError != 0)
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Copy Failed: ") +
                                                QString::number(op.LastError),
                                            16, QStringLiteral("Error"));
    return result;
}

bool frmMain::CreateContainerFromFolder(const QString &path) {
    if (!QFileInfo(path).isDir())
        return false;
    if (msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Create a container with some of the items in ") + path +
                QStringLiteral("?\r\n\r\nSelect No to create a shortcut to the folder instead."),
            68, QStringLiteral("Tavendrel")) != msgboxmodule::Answer::Yes)
        return false;
    const QString title = path.size() <= 3 ? path : MainModule::FileNameOfPath(path);
    if (!CreateContainer(title, path))
        return true; // refused at the limit, which said so: no shortcut either
    const auto n = static_cast<int16_t>(state().ContainerCount - 1);
    if (!AddFolderItems(DroppedFolderLimit, n, path))
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Not all items were added.\r\n\r\n- You can manually add any "
                           "additional items using Drag & Drop.\r\n- Resize the container to "
                           "arrange the new shortcuts within."),
            64, QStringLiteral("Tavendrel"));
    SaveContainers(true);
    return true;
}
