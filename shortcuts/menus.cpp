// Commands of the shortcut menu, the mini toolbar and the moves between parents, as far as the
// click and the launch call them.
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "shortcuts/frmEditLink.h"
#include "workspace/frmMain.h"

void frmMain::ArrangeSelectionBelow(QWidget *Anchor, bool SortFirst) {
    Q_UNUSED(SortFirst);
    // The selection is not stacked below its anchor yet; what moved is kept as a snapshot.
    if (qobject_cast<ShortcutLabel *>(Anchor))
        SaveWorkspace(true, false);
}

void frmMain::ShowShortcutMenu(int16_t Index) {
    Q_UNUSED(Index);
    // The shortcut menu is not part of the workspace yet.
}

void frmMain::ShowMiniToolbar(int32_t color, bool AnchorAtCurrent) {
    Q_UNUSED(color);
    Q_UNUSED(AnchorAtCurrent);
    // The mini toolbar is not part of the workspace yet.
}

void frmMain::EditShortcutProperties(const QString &ErrorText, bool IsNew, int16_t Index) {
    Q_UNUSED(IsNew);
    ProgramState &s = state();
    if (Index != -1)
        s.CurrentShortcut = Index;
    const ShortcutEntry *entry = nullptr;
    if (s.CurrentShortcut >= 0 && s.CurrentShortcut < static_cast<int>(s.ShortcutSlots.size()))
        entry = &s.ShortcutSlots[size_t(s.CurrentShortcut)];
    auto *dialog = new frmEditLink(this);
    dialog->Display(entry && entry->Obj ? *entry->Obj : clsShortcut(), ErrorText);
    showModal(dialog);
    delete dialog;
}
