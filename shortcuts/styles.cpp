// The style reset of the selected shortcuts: the parent's text colour followed again, the
// workspace's font size, not bold, and for web shortcuts the default web icon again.
#include "core/ProgramState.h"
#include "core/Surface.h"
#include "core/msgboxmodule.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmEditLink.h"
#include "workspace/frmMain.h"

// Works on the selection alone, from the back of the list (the oldest) to the front. It runs over
// its own copy of the list, so the loop does not depend on later changes to the state's. A number
// without a shortcut object behind it is skipped.
void frmMain::ResetSelectedShortcutStyles(frmEditLink *EditLinkForm) {
    ProgramState &s = state();
    const QList<int16_t> selected = s.SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        ShortcutLabel *label = lblShortcut(*it);
        clsShortcut *obj = ShortcutParents::shortcutOf(label);
        if (!obj)
            continue;
        const Surface *parent = ShortcutParents::surfaceOf(label);
        label->setForeColor(parent ? parent->ForeColor() : 0);
        // The label shows the parent's colour at once, but the object gets -1 rather than that
        // colour, which would otherwise stay fixed as the shortcut's own.
        obj->Color = -1;
        QFont f = label->font();
        // Qt needs a point size above zero, so an unset or negative workspace size gives 10.
        f.setPointSizeF(s.WorkspaceFontSize > 0 ? s.WorkspaceFontSize : 10);
        f.setBold(false);
        label->setFont(f);
        obj->FontBold = false;
        if (obj->ShortcutType == 1) {
            DeleteIconFromCache(ShortcutParents::slotOf(label));
            obj->Icon.clear();
        }
        // Height and icon place depend on the label's font, so both follow setFont, in the order
        // resizing uses.
        SetNewLinkHeight(*it);
        MoveLinkIcon(*it, false);
    }
    if (!EditLinkForm || selected.isEmpty())
        return;
    const ShortcutLabel *newest = lblShortcut(selected.first());
    if (newest)
        EditLinkForm->ShowResetStyle(static_cast<float>(newest->font().pointSizeF()),
                                     newest->ForeColor());
}

void frmMain::mnuLinkReset_Click() {
    ProgramState &s = state();
    ShortcutLabel *current = lblShortcut(s.CurrentShortcut);
    // The reset reads the selection, so the current shortcut has to join it first. It stays
    // selected when the question is answered with No.
    if (current && !GetSelection(current))
        SetSelection(current, true);
    if (msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Reset selected shortcuts style to default values?"), 52,
            QStringLiteral("Tavendrel")) != msgboxmodule::Answer::Yes)
        return;
    ResetSelectedShortcutStyles(nullptr);
    SaveWorkspace(true, false);
    if (current && ShortcutParents::isFrame(current->parentWidget()))
        HoldShrinkBack();
}
