// The recent-shortcuts menu: at most ten entries, newest first, each a label caption with the
// shortcut's index in its Tag; a placeholder entry while it is empty.
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <limits>

namespace {

constexpr int MostRecent = 10;
const QString Placeholder = QStringLiteral("[No Recent Shortcuts]");

int entryCount(const ControlArray<QAction> &menu) {
    int count = 0;
    for (int i = 0; i < menu.size(); ++i)
        if (menu.isLoaded(i))
            count = i + 1;
    return count;
}

bool tagNames(const QAction *entry, int16_t shortcut) {
    bool ok = false;
    const int tagged = tagOf(entry).toInt(&ok);
    return ok && tagged == shortcut;
}

// The shortcut an entry's tag names, or -1 for an entry bound to none: an empty tag or any
// other text that is no number names no shortcut, slot 0 least of all.
int16_t taggedShortcut(const QAction *entry) {
    bool ok = false;
    const int tagged = tagOf(entry).toInt(&ok);
    return ok && tagged >= 0 && tagged <= std::numeric_limits<int16_t>::max()
               ? static_cast<int16_t>(tagged)
               : int16_t(-1);
}

} // namespace

void frmMain::AddToRecentShortcuts(int16_t s) {
    QAction *first = mnuRecentShortcut(0);
    const int count = entryCount(mnuRecentShortcut);
    for (int i = 0; i < count; ++i) {
        QAction *entry = mnuRecentShortcut(i);
        if (!entry || !tagNames(entry, s))
            continue;
        if (i == 0) {
            first->setText(Placeholder); // rewritten in place below
        } else {
            entry->setVisible(false);
            CompactRecentShortcutsMenu();
        }
        break;
    }
    if (first->text() != Placeholder) {
        int last = entryCount(mnuRecentShortcut);
        if (last < MostRecent)
            mnuRecentShortcut.load(last++);
        for (int j = last - 1; j >= 1; --j) {
            QAction *to = mnuRecentShortcut(j);
            const QAction *from = mnuRecentShortcut(j - 1);
            to->setText(from->text());
            setTag(to, tagOf(from));
            to->setVisible(true);
        }
    }
    const ShortcutLabel *label = lblShortcut(s);
    first->setText(label ? label->text() : QString());
    setTag(first, s);
    first->setVisible(true);
}

void frmMain::RemoveFromRecentShortcuts(int16_t Index) {
    const int count = entryCount(mnuRecentShortcut);
    for (int i = 0; i < count; ++i) {
        QAction *entry = mnuRecentShortcut(i);
        if (!entry || !tagNames(entry, Index))
            continue;
        if (i != 0) {
            entry->setVisible(false);
            CompactRecentShortcutsMenu();
            return;
        }
        for (int j = 1; j < count; ++j) {
            mnuRecentShortcut(j - 1)->setText(mnuRecentShortcut(j)->text());
            setTag(mnuRecentShortcut(j - 1), tagOf(mnuRecentShortcut(j)));
        }
        if (count == 1)
            entry->setText(Placeholder);
        else
            mnuRecentShortcut.unload(count - 1);
        return;
    }
}

void frmMain::CompactRecentShortcutsMenu() {
    struct Entry {
        QString caption;
        int16_t tag = -1;
    };
    QList<Entry> kept;
    const int count = entryCount(mnuRecentShortcut);
    for (int i = 0; i < count; ++i) {
        const QAction *entry = mnuRecentShortcut(i);
        if (entry && entry->isVisible() && kept.size() < MostRecent + 1)
            kept.append({entry->text(), taggedShortcut(entry)});
        if (i > 0)
            mnuRecentShortcut.unload(i);
    }
    for (int j = 0; j < kept.size(); ++j) {
        QAction *entry = mnuRecentShortcut.load(j);
        entry->setText(kept[j].caption);
        setTag(entry, kept[j].tag);
        entry->setVisible(true);
    }
}

void frmMain::mnuRecentShortcut_Click(int16_t Index) {
    const QAction *first = mnuRecentShortcut(0);
    const QAction *entry = mnuRecentShortcut(Index);
    if (!first || !entry || first->text() == Placeholder)
        return;
    // An entry that was bound to no shortcut at start (its shortcut renamed or moved since)
    // starts nothing.
    const int16_t shortcut = taggedShortcut(entry);
    if (!ShortcutParents::liveEntry(ShortcutParents::slotOf(lblShortcut(shortcut))))
        return;
    state().CurrentShortcut = shortcut;
    // A start from the menu is no press that may have become a drag.
    ClickShortcut = shortcut;
    StartShortcut(shortcut, false, QString(), false);
}
