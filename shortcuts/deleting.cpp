// Removing one shortcut from the workspace: its recent-menu entry, its downloaded site icon,
// its object, its controls and its slot. Nothing is asked and nothing saved here.
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "platform/folders.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QFile>

namespace {

const QString Placeholder = QStringLiteral("[No Recent Shortcuts]");

int recentEntries(const ControlArray<QAction> &menu) {
    int count = 0;
    for (int i = 0; i < menu.size(); ++i)
        if (menu.isLoaded(i))
            count = i + 1;
    return count;
}

// The first entry naming the shortcut leaves the recent-shortcuts menu.
void leaveRecentMenu(frmMain &main, int16_t Index) {
    ControlArray<QAction> &menu = main.mnuRecentShortcut;
    const int count = recentEntries(menu);
    for (int i = 0; i < count; ++i) {
        QAction *entry = menu(i);
        bool ok = false;
        if (!entry || tagOf(entry).toInt(&ok) != Index || !ok)
            continue;
        if (i != 0) {
            entry->setVisible(false);
            main.CompactRecentShortcutsMenu();
            return;
        }
        for (int j = 1; j < count; ++j) {
            menu(j - 1)->setText(menu(j)->text());
            setTag(menu(j - 1), tagOf(menu(j)));
        }
        if (count == 1)
            entry->setText(Placeholder);
        else
            menu.unload(count - 1);
        return;
    }
}

} // namespace

void frmMain::DeleteShortcut(int16_t Index) {
    ShortcutLabel *label = lblShortcut(Index);
    ShortcutIcon *icon = picShortcut(Index);
    if (!label)
        return;
    ProgramState &s = state();
    leaveRecentMenu(*this, Index);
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
