// A folder container's shortcuts dragged out to other programs as files: the dragged shortcut
// and the other selected shortcuts of its container are offered as a list of files; when the
// drag has ended the container drops the shortcuts whose files were moved away. The window
// never deletes a file here, whatever the drop answered: a target that moves files moves them
// itself.
#include "core/ProgramState.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

constexpr int16_t FileShortcut = 2;

// Only what names a file or folder can be handed out as one: not a web address, not a command.
bool offeredAsFile(const clsShortcut &s) {
    return s.ShortcutType == FileShortcut && !s.Command && !s.Path.isEmpty();
}

} // namespace

void frmMain::lblShortcut_OLEStartDrag(int16_t Index, QMimeData &Data,
                                       Qt::DropActions &AllowedEffects) {
    Data.clear();
    AllowedEffects = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    const ShortcutLabel *dragged = lblShortcut(Index);
    const clsShortcut *own = ShortcutParents::shortcutOf(dragged);
    if (!own || !offeredAsFile(*own))
        return;
    // Each file once, however its shortcuts spell it.
    QStringList files{QDir::cleanPath(MainModule::ResolveDriveRelative(own->Path))};
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj)
            continue;
        const ShortcutLabel *label = lblShortcut(entry.Index);
        if (!label || label->parentWidget() == picBack ||
            !ShortcutParents::sameParent(label, dragged) || entry.Obj->Path == own->Path ||
            !GetSelection(label) || !offeredAsFile(*entry.Obj))
            continue;
        const QString file = QDir::cleanPath(MainModule::ResolveDriveRelative(entry.Obj->Path));
        if (!files.contains(file))
            files.append(file);
    }
    QList<QUrl> urls;
    for (const QString &file : files)
        urls.append(QUrl::fromLocalFile(file));
    Data.setUrls(urls);
}

void frmMain::lblShortcut_OLECompleteDrag(int16_t Index, Qt::DropAction Effect) {
    Q_UNUSED(Effect); // a move is seen in the folder, not taken on the target's word
    const ShortcutLabel *label = lblShortcut(Index);
    if (!label)
        return;
    const int16_t container = ShortcutParents::frameIndex(label->parentWidget());
    if (container != -1)
        SyncFolderAfterDrag(container);
}

void frmMain::SyncFolderAfterDrag(int16_t Index) {
    const QWidget *body = ContainerFrame(Index);
    if (!body)
        return;
    bool removed = false;
    const size_t count = state().ShortcutSlots.size();
    for (size_t slot = 0; slot < count; ++slot) {
        const ShortcutEntry &entry = state().ShortcutSlots[slot];
        if (entry.Index == -1 || !entry.Obj)
            continue;
        const int16_t i = entry.Index;
        const ShortcutLabel *label = lblShortcut(i);
        const clsShortcut &obj = *entry.Obj;
        // A command names no file: it is never taken for one that has gone.
        if (!label || label->parentWidget() != body || obj.ShortcutType != FileShortcut ||
            obj.Command)
            continue;
        if (!QFileInfo::exists(MainModule::ResolveDriveRelative(obj.Path))) {
            DeleteShortcut(i);
            removed = true;
        } else if (ShortcutIcon *icon = picShortcut(i);
                   icon && icon->isHidden() && !obj.Path.isEmpty()) {
            icon->show();
            MoveLinkIcon(i, false);
        }
    }
    if (removed)
        SaveWorkspace(true, false);
}

void frmMain::lblShortcut_OLEDrag(int16_t Index) {
    ShortcutLabel *label = lblShortcut(Index);
    const ShortcutEntry *entry = ShortcutParents::liveEntry(ShortcutParents::slotOf(label));
    if (!label || !entry)
        return;
    auto *offered = new QMimeData;
    Qt::DropActions allowed;
    lblShortcut_OLEStartDrag(Index, *offered, allowed);
    if (offered->urls().isEmpty()) {
        delete offered;
        return;
    }
    auto *drag = new QDrag(this);
    drag->setMimeData(offered);
    drag->setPixmap(GetFileIconPicture(ShortcutIconSource(*entry, true), LargeIcon));
    // The drag is the window system's to delete: another program asks it for the files only
    // after the drop, and on X11 that is after exec() has returned. Once it is deleted the
    // target has finished with the files, and the folder shows what it did. The label's own
    // press is still being handled when exec() returns: the sync waits for the event loop.
    auto finished = std::make_shared<bool>(false);
    auto effect = std::make_shared<Qt::DropAction>(Qt::IgnoreAction);
    QPointer<ShortcutLabel> dragged = label;
    const auto complete = [this, dragged, Index, finished, effect] {
        if (*finished)
            return;
        *finished = true;
        if (dragged && lblShortcut(Index) == dragged)
            lblShortcut_OLECompleteDrag(Index, *effect);
    };
    connect(drag, &QObject::destroyed, this, complete, Qt::QueuedConnection);
    *effect = drag->exec(allowed, Qt::CopyAction);
    // Nothing took the drop: no program will ask for the files, and the drag may outlive it.
    if (*effect == Qt::IgnoreAction)
        QTimer::singleShot(0, this, complete);
}
