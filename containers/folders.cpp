// Folder containers: the folder a new one is bound to.
#include "platform/folders.h"
#include "workspace/frmMain.h"

QString frmMain::AskContainerFolderPath() {
    const QString chosen = ShowBrowseForFolder(
        QStringLiteral("Set container's folder path to easily copy and move files in and out of "
                       "the folder:"),
        this);
    if (chosen.trimmed().isEmpty())
        return QString();
    return chosen.endsWith(Folders::Separator) ? chosen : chosen + Folders::Separator;
}
