// Sorting the selected shortcuts by their shown captions and gathering them in columns below
// the first of the order, which takes the highest and leftmost place the selection held.
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

void frmMain::SortShortcuts(bool Ascending) {
    ProgramState &s = state();
    if (s.SelectedShortcuts.isEmpty())
        return;
    SortSelectionByCaption(static_cast<int>(s.SelectedShortcuts.size()), Ascending);
    const ShortcutLabel *topmost = lblShortcut(GetTopmostSelectedShortcut());
    const int16_t first = s.SelectedShortcuts.last();
    ShortcutLabel *anchor = lblShortcut(first);
    if (!anchor || !topmost)
        return;
    // One twip above the highest, so that the anchor is strictly the highest now.
    Twips::move(anchor, GetLeftmostSelectedX(), Twips::top(topmost) - 1);
    s.CurrentShortcut = first;
    MoveLinkIcon(first, false);
    ArrangeSelectionBelow(anchor, false);
}

void frmMain::mnuAtoZ_Click() {
    SortShortcuts(true);
}

void frmMain::mnuZtoA_Click() {
    SortShortcuts(false);
}
