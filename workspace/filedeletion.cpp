// Files and folders deleted from the disk: to the trash where it takes them, with the failure
// reported.
#include "core/FileCopy.h"
#include "core/msgboxmodule.h"
#include "workspace/frmMain.h"

int32_t frmMain::DeleteFileFromDisk(const QString &path) {
    FileCopy::SHFILEOPSTRUCT op;
    op.wFunc = FileCopy::FO_DELETE;
    op.pFrom = path;
    // ALLOWUNDO asks for the trash instead of outright deletion.
    op.fFlags = FileCopy::FOF_ALLOWUNDO | FileCopy::FOF_SIMPLEPROGRESS;
    op.lpszProgressTitle = QStringLiteral("Deleting...");
    const int32_t result = FileCopy::ShellFileOperation(op);
    if (result != 0) {
        // Without an error code no message appears; the nonzero result alone tells the caller of
        // the failure.
        if (op.LastError != 0)
            msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Delete Failed: ") +
                                                    QString::number(op.LastError),
                                                16, QStringLiteral("Error"));
    } else if (op.fAnyOperationsAborted) {
        // Here the user sees a failure but the caller still gets 0, so 0 does not prove that
        // everything was deleted.
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Operation Failed"), 16,
                                            QStringLiteral("Error"));
    }
    return result;
}
