// Removing one shortcut from the workspace: its recent-menu entry, its downloaded site icon,
// its object, its controls and its slot. Nothing is asked and nothing saved here.
#include "core/ProgramState.h"
#include "platform/folders.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QFile>

void frmMain::DeleteShortcut(int16_t Index) {
    ShortcutLabel *label = lblShortcut(Index);
    ShortcutIcon *icon = picShortcut(Index);
    if (!label)
        return;
    ProgramState &s = state();
    RemoveFromRecentShortcuts(Index);
    if (s.CurrentShortcut == Index)
        s.CurrentShortcut = 0;
    const int16_t slot = ShortcutParents::slotOf(label);
    DeleteIconFromCache(slot);
    ShortcutEntry *entry = ShortcutParents::liveEntry(slot);
    if (entry)
        entry->Obj.reset();
    label->setText(QString());
    label->hide();
    if (icon) {
        icon->Cls();
        icon->hide();
    }
    SetSelection(label, false);
    if (Index != 0) {
        lblShortcut.unload(Index);
        picShortcut.unload(Index);
    } else {
        label->setParent(picBack);
        label->hide();
        if (icon) {
            icon->setParent(picBack);
            icon->hide();
        }
    }
    if (slot >= 0 && static_cast<size_t>(slot) < s.ShortcutSlots.size())
        s.ShortcutSlots[static_cast<size_t>(slot)].Index = -1;
    ResetCaption();
}

void frmMain::DeleteIconFromCache(int16_t slot) {
    const ShortcutEntry *entry = ShortcutParents::liveEntry(slot);
    if (!entry || !entry->Obj)
        return;
    const QString cache =
        state().DataFolder + Folders::Separator + QStringLiteral("iconcache") + Folders::Separator;
    if (entry->Obj->Icon.contains(cache))
        QFile::remove(entry->Obj->Icon);
}
