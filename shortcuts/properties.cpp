// Opening the properties dialog for the current shortcut, and what follows its closing: a new
// command shortcut that was cancelled goes, one that stays may become its container's shrink
// icon, and the snapshot is written whatever closed the dialog.
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmEditLink.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QCheckBox>
#include <memory>

void frmMain::EditShortcutProperties(const QString &ErrorText, bool IsNew, int16_t Index) {
    ProgramState &s = state();
    if (Index != -1)
        s.CurrentShortcut = Index;
    const int16_t current = s.CurrentShortcut;
    ShortcutLabel *label = lblShortcut(current);
    if (!label || !ShortcutParents::shortcutOf(label))
        return;
    // The dialog shows this shortcut, and its edits go to the selection: a selection that
    // leaves it out is not the user's choice for it, so the shortcut stands alone then.
    if (!GetSelection(label)) {
        UnselectShortcuts(true, -1, -1);
        SetSelection(label, true);
    }
    MainModule::EnableAutoCollapse(false);
    // This opening's own dialog: an error inside it opens another one, which never frees this.
    const auto dialog = std::make_unique<frmEditLink>(*this, this);
    dialog->Display(ErrorText);
    if (IsNew) {
        dialog->ChkCommand->setChecked(true);
        dialog->ChkCommand_Click();
    }
    showModal(dialog.get());
    if (IsNew) {
        if (dialog->CancelDialog)
            DeleteShortcut(current);
        else if (ShortcutParents::isFrame(lblShortcut(current)->parentWidget()))
            SetShrinkIconFromShortcut(current);
    }
    MainModule::EnableAutoCollapse(true);
    SaveWorkspace(true, false);
}
