// Keyboard focus on a shortcut: selected, current and remembered by its parent.
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

void frmMain::FocusShortcut(int16_t Index) {
    ShortcutLabel *label = lblShortcut(Index);
    if (!label)
        return;
    SetSelection(label, true);
    PressLeft = ShortcutParents::wholeTwips(Twips::left(label));
    PressTop = ShortcutParents::wholeTwips(Twips::top(label));
    ClickShortcut = Index;
    state().CurrentShortcut = Index;
    if (QWidget *parent = label->parentWidget())
        setTag(parent, Index);
}
