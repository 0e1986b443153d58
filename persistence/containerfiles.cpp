// The container files and the running workspace: each file read back into a container, and
// every written container collected into the bytes of its file.
#include "core/ProgramState.h"
#include "persistence/ContainerFile.h"
#include "persistence/Persistence.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QFileInfo>

void frmMain::readContainerFiles() {
    ProgramState &s = state();
    DataFolderFiles disk = Persistence::dataFolderFiles();
    if (QDir(disk.containersFolder()).isEmpty(QDir::Files))
        return;
    for (int k = 0;; ++k) {
        const QString path = disk.containerFile(k);
        if (!QFileInfo(path).isFile())
            return;
        const std::optional<QByteArray> bytes = DataFolderFiles::readWhole(path);
        if (!bytes) {
            s.SavingRefusedBy = QStringLiteral("Cannot read: ") + QDir::toNativeSeparators(path);
            continue;
        }
        // No container can be made on the workspace yet: the file is kept as it was read.
        s.KeptContainerFiles.push_back(*bytes);
    }
}

std::vector<QByteArray> frmMain::containerFileBytes() {
    return state().KeptContainerFiles;
}
