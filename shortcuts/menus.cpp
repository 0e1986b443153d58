// Commands of later shortcut work, as far as the click, the launch, the drags and the add
// commands call them: the mini toolbar, the properties dialog, drops on
// another shortcut or its icon box, and the drag of a folder container's shortcut out as files.
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "shortcuts/frmEditLink.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

void frmMain::EditShortcutProperties(const QString &ErrorText, bool IsNew, int16_t Index) {
    ProgramState &s = state();
    if (Index != -1)
        s.CurrentShortcut = Index;
    const int16_t current = s.CurrentShortcut;
    const ShortcutEntry *entry = nullptr;
    if (current >= 0 && current < static_cast<int>(s.ShortcutSlots.size()))
        entry = &s.ShortcutSlots[size_t(current)];
    auto *dialog = new frmEditLink(this);
    dialog->Display(entry && entry->Obj ? *entry->Obj : clsShortcut(), ErrorText);
    MainModule::EnableAutoCollapse(false);
    showModal(dialog);
    MainModule::EnableAutoCollapse(true);
    const bool cancelled = dialog->CancelDialog;
    delete dialog;
    // The fields are not edited here yet; a new shortcut the dialog was cancelled for goes.
    if (IsNew && cancelled)
        DeleteShortcut(current);
    SaveWorkspace(true, false);
}

void frmMain::lblShortcut_DragOver(int16_t Index, QWidget *Source, float X, float Y,
                                   int16_t State) {
    Q_UNUSED(Index);
    Q_UNUSED(Source);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Q_UNUSED(State);
    // "Open with" by a drop on another shortcut is not part of the workspace yet.
}

void frmMain::lblShortcut_DragDrop(int16_t Index, QWidget *Source, float X, float Y) {
    Q_UNUSED(Index);
    Q_UNUSED(Source);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // "Open with" by a drop on another shortcut is not part of the workspace yet.
}

void frmMain::picShortcut_DragOver(int16_t Index, QWidget *Source, float X, float Y,
                                   int16_t State) {
    Q_UNUSED(Index);
    Q_UNUSED(Source);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Q_UNUSED(State);
    // Switching places by a drop on an icon box is not part of the workspace yet.
}

void frmMain::picShortcut_DragDrop(int16_t Index, QWidget *Source, float X, float Y) {
    Q_UNUSED(Index);
    Q_UNUSED(Source);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Switching places by a drop on an icon box is not part of the workspace yet.
}

void frmMain::lblShortcut_OLEDrag(int16_t Index) {
    Q_UNUSED(Index);
    // Dragging a folder container's shortcuts out as files is not part of the workspace yet.
}
