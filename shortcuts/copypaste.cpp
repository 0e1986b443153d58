// Shortcuts through the clipboard: Copy hands the selected file shortcuts to other programs as
// files (and keeps their stored "@" form for this program's own paste), Copy Path their stored
// path as text; a paste turns text into a note and a file list into shortcuts, in a folder
// container after copying each file into its folder.
#include "containers/ContainerObjects.h"
#include "core/CopyPasteFiles.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/DropLimits.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

void frmMain::mnuCopy_Click() {
    ProgramState &s = state();
    SetSelection(lblShortcut(s.CurrentShortcut), true);
    QStringList files;
    QStringList stored;
    for (auto it = s.SelectedShortcuts.crbegin(); it != s.SelectedShortcuts.crend(); ++it) {
        const clsShortcut *obj = ShortcutParents::shortcutOf(lblShortcut(*it));
        if (!obj || obj->ShortcutType != 2 || obj->Command)
            continue;
        // Other programs get the real path; they do not know the "@" form.
        files.append(MainModule::ResolveDriveRelative(obj->Path));
        stored.append(obj->Path);
    }
    if (CopyPasteFiles::CopyFilesToClipboard(files, stored))
        UnselectShortcuts(true, -1, -1);
    else
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Error copying files the clipboard"), 16,
                                            QStringLiteral("Error"));
}

void frmMain::mnuCopyPath_Click() {
    const clsShortcut *obj = ShortcutParents::shortcutOf(lblShortcut(state().CurrentShortcut));
    if (!obj)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(obj->Path);
}

void frmMain::mnuPaste_Click() {
    // Decided by what the clipboard holds now, as the workspace menu decides its caption.
    const QString text = CopyPasteFiles::TextToPaste();
    if (!text.isEmpty()) {
        PasteTextFromClipboard(text, QStringLiteral("Clipboard Text"));
        SaveWorkspace(true, false);
        return;
    }
    PasteFiles(picBack);
}

// `Target` is picBack or a ContainerFrame(n).
void frmMain::PasteFiles(QWidget *Target) {
    ProgramState &s = state();
    QStringList files;
    if (CopyPasteFiles::PasteFilesFromClipboard(files) == 0)
        return;
    UnselectShortcuts(true, -1, -1);
    const int16_t container = ShortcutParents::frameIndex(Target);
    const clsContainer *obj = container >= 0 ? ContainerObj(s.CurrentContainer) : nullptr;
    const QString folder = obj ? obj->CopyPath : QString();
    bool AllAdded = true;
    // The rest of a list larger than the limit is left out.
    for (qsizetype i = 0; i < DropLimits::Handled(files.size(), container < 0) && RoomForShortcut();
         ++i) {
        const QString &P = files[i];
        if (CheckShortcutExists(Target, P)) {
            AllAdded = false;
            continue;
        }
        QString path = P;
        if (!folder.isEmpty()) {
            path = folder + MainModule::FileNameOfPath(P);
            if (!QFileInfo(folder).isDir())
                continue;
            const QFileInfo there(path);
            if (there.exists() || there.isSymLink()) {
                AllAdded = false;
                continue;
            }
            if (CopyFileToFolderContainer(MainModule::ResolveDriveRelative(P)) != 0)
                continue;
        }
        AddFile(path, Target, s.InsertX, s.InsertY);
        const auto N = s.NewestShortcut;
        ShortcutLabel *label = lblShortcut(N);
        SetSelection(label, true);
        if (container >= 0) {
            QFont f = label->font();
            f.setPointSizeF(GetSiblingFontSize(container, N));
            label->setFont(f);
            SetNewLinkHeight(N);
        }
        MoveLinkIcon(N, false);
    }
    if (DropLimits::Reached(files.size(), container < 0))
        DropLimits::ReportLimit(container < 0);
    SortShortcuts(true);
    if (!AllAdded)
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Duplicate items were not added"), 48,
                                            QStringLiteral("Tavendrel"));
    // A paste changes the workspace like every other edit: the snapshot keeps it.
    SaveWorkspace(true, false);
}
