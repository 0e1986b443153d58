// Removing shortcuts: the "Remove Shortcuts" command with its questions (and, in folder
// containers, the offer to move each file to the trash), and the removal of one shortcut from
// the workspace: its recent-menu entry, its downloaded site icon, its object, its controls and
// its slot. DeleteShortcut asks nothing and saves nothing; its callers do.
#include "containers/ContainerObjects.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/msgboxmodule.h"
#include "platform/folders.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

using MainModule::CRLF;

// The folder container whose body holds the label; nullptr for any other place.
const clsContainer *folderContainerOf(const frmMain &main, const QWidget *label) {
    // A null label, a parent that is no container body, or a box whose Tag is not a number all end
    // as nullptr. The slot comes from the box's Tag, not from the frame index.
    const int16_t n = label ? ShortcutParents::frameIndex(label->parentWidget()) : -1;
    const QWidget *box = n >= 0 ? main.Container(n) : nullptr;
    bool ok = false;
    const int slot = box ? tagOf(box).toInt(&ok) : -1;
    const clsContainer *obj = ok ? ContainerObj(slot) : nullptr;
    return obj && !obj->CopyPath.isEmpty() ? obj : nullptr;
}

// Needs a selection with at least one entry, which DeleteSelectedShortcuts checks first. The entry
// at the front of the list alone decides between the disk wording and the plain one; the rest may
// lie elsewhere, hence "and/or".
QString removeQuestion(const frmMain &main, const QList<int16_t> &selected) {
    const QString n = QString::number(selected.size());
    if (folderContainerOf(main, main.lblShortcut(selected.first())))
        return QStringLiteral("Delete selected files from disk and/or remove other selected "
                              "shortcuts?") +
               CRLF + CRLF +
               QStringLiteral("You will need to confirm each file before it will be deleted "
                              "from disk") +
               CRLF + CRLF + n + QStringLiteral(" File(s) and shortcut(s) Selected");
    if (selected.size() == 1) {
        const clsShortcut *obj = ShortcutParents::shortcutOf(main.lblShortcut(selected.first()));
        return QStringLiteral("Remove '") + (obj ? obj->FullCaption : QString()) +
               QStringLiteral("'?");
    }
    return QStringLiteral("Remove Selected Shortcuts?") + CRLF + CRLF + n +
           QStringLiteral(" Shortcuts Selected");
}

// A site icon this program downloaded: a file directly in the data folder's icon cache, named
// as the cache names its files.
bool isCachedSiteIcon(const QString &icon) {
    // Hex digits must be upper case and the braces present, so an icon the user chose, such as
    // "folder.ico", does not match.
    static const QRegularExpression cacheName(QStringLiteral(
        "^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}\\.ico$"));
    const QFileInfo file(icon);
    // isFile() follows links, so a link to a file has to be ruled out separately.
    if (!cacheName.match(file.fileName()).hasMatch() || !file.isFile() || file.isSymLink())
        return false;
    // Both folders are compared with their links resolved, so a data folder reached through a link
    // still matches. The path is empty when the cache folder does not exist. A file in a subfolder
    // of the cache fails, as its own folder is what is compared.
    const QString cache =
        QFileInfo(state().DataFolder + Folders::Separator + QStringLiteral("iconcache"))
            .canonicalFilePath();
    return !cache.isEmpty() && QFileInfo(file.absolutePath()).canonicalFilePath() == cache;
}

bool iconSharedWithOthers(int16_t slot, const QString &icon) {
    const ProgramState &s = state();
    for (size_t i = 0; i < s.ShortcutSlots.size(); ++i) {
        const ShortcutEntry &other = s.ShortcutSlots[i];
        if (int(i) != slot && other.Index >= 0 && other.Obj && other.Obj->Icon == icon)
            return true;
    }
    return false;
}

} // namespace

// The result steers the loop in DeleteSelectedShortcuts: 0 and 1 (the answer No) let the shortcut
// be removed, 999 ends the loop, and any other value from DeleteFileFromDisk keeps this shortcut
// and goes on.
int32_t frmMain::ConfirmDeleteFileFromDisk(const QString &path) {
    const QString file = MainModule::ResolveDriveRelative(path);
    const QFileInfo info(file);
    // exists() is false for a link whose target is gone; the second test still lets such a link be
    // deleted.
    if (!info.exists() && !info.isSymLink()) {
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Could not delete the file: ") + path,
                                            48, QStringLiteral("Error"));
        return 999;
    }
    const int answer = msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral("Delete: '") + path + QStringLiteral("' from disk?") + CRLF + CRLF +
            QStringLiteral("- The shortcut itself will still be removed if you choose No. Select "
                           "Cancel to abort the operation."),
        307, MainModule::FolderOfPath(path));
    if (answer == msgboxmodule::Answer::Yes)
        return DeleteFileFromDisk(file);
    if (answer == msgboxmodule::Answer::No)
        return 1;
    return 999;
}

void frmMain::DeleteSelectedShortcuts() {
    ProgramState &s = state();
    const QList<int16_t> selected = s.SelectedShortcuts;
    if (selected.isEmpty())
        return;
    const QString question = removeQuestion(*this, selected);
    // With ConfirmDelete off only this question is skipped; files in folder containers are still
    // confirmed one by one below.
    if (s.ConfirmDelete &&
        msgboxmodule::MsgBoxOnTopNoCollapse(question, 52,
                                            question.contains(QLatin1String("Delete"))
                                                ? QStringLiteral("Delete Files")
                                                : QStringLiteral("Remove Shortcuts")) !=
            msgboxmodule::Answer::Yes) {
        SaveWorkspace(true, false);
        return;
    }
    HideLauncherBox();
    // The earliest selected first; the list is a copy, DeleteShortcut changes the selection.
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        const int16_t index = *it;
        ShortcutLabel *label = lblShortcut(index);
        const clsShortcut *obj = ShortcutParents::shortcutOf(label);
        if (!obj)
            continue;
        // Read before the removal: DeleteShortcut unloads the label, or moves element 0 to
        // picBack, and the container could no longer be found from it.
        const int16_t container = ShortcutParents::frameIndex(label->parentWidget());
        if (folderContainerOf(*this, label)) {
            const int32_t answer = ConfirmDeleteFileFromDisk(obj->Path);
            // Shortcuts handled earlier in the loop stay removed, and the save after the loop
            // records that.
            if (answer == 999)
                break;
            if (answer != 0 && answer != 1)
                continue; // the failure was reported; file and shortcut stay
            DeleteShortcut(index);
        } else {
            DeleteShortcut(index);
            if (container >= 0)
                SetEmptyShrinkIcon(container);
        }
    }
    CloseMiniToolbar();
    SaveWorkspace(true, false);
}

// The order matters: the slot is looked up while the label is loaded, the cached icon is dealt
// with while the object still names it, and the selection is cleared before the controls go.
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
    // Element 0 is the model makeShortcutLabel and makeShortcutIcon copy from, so it is hidden,
    // not unloaded. It goes back to picBack because Qt destroys child widgets together with their
    // parent.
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
    if (slot >= 0 && static_cast<size_t>(slot) < s.ShortcutSlots.size()) {
        // The slot is free for the next new shortcut: its object and controls are gone.
        s.ShortcutSlots[static_cast<size_t>(slot)].Index = -1;
        // FreeShortcutSlot searches upwards from this mark, so it must not lie above a free slot.
        // With the mark at 12, freeing slot 5 lowers it to 5, while freeing slot 20 leaves it at
        // 12.
        s.FirstFreeShortcut = std::min(s.FirstFreeShortcut, slot);
    }
    ResetCaption();
}

void frmMain::DeleteIconFromCache(int16_t slot) {
    const ShortcutEntry *entry = ShortcutParents::liveEntry(slot);
    if (!entry || !entry->Obj)
        return;
    const QString icon = entry->Obj->Icon;
    // If two shortcuts name the same cached icon, removing the first leaves the file; removing the
    // second deletes it, as the first slot no longer counts.
    if (isCachedSiteIcon(icon) && !iconSharedWithOthers(slot, icon))
        QFile::remove(icon);
}
