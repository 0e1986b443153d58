// Clearing the workspace: every shortcut, picture and container goes and the slot arrays start
// again from slot 0. No file is written or deleted: the files keep the old workspace until the
// next save, so a restart that ignores the changes (or a crash) brings it back.
#include "core/ProgramState.h"
#include "detached/frmContainer.h"
#include "persistence/KeptItems.h"
#include "workspace/frmMain.h"

#include <QMenu>
#include <QSet>

namespace {

// The controls that keep their visibility; every other one is hidden.
const QSet<QString> &keptVisible() {
    static const QSet<QString> names{QStringLiteral("picBack"),
                                     QStringLiteral("LblLinkGroup"),
                                     QStringLiteral("PicLockToolbar"),
                                     QStringLiteral("PicUnLockToolbar"),
                                     QStringLiteral("picMoveMe"),
                                     QStringLiteral("PicDock"),
                                     QStringLiteral("lblCaption"),
                                     QStringLiteral("PicRSSRefreshALL"),
                                     QStringLiteral("txtDescription"),
                                     QStringLiteral("txtHeadline"),
                                     QStringLiteral("ShapeTipBorder"),
                                     QStringLiteral("PicJumpToLink"),
                                     QStringLiteral("PicJumpToLinkTop"),
                                     QStringLiteral("lblClosePicJumpTo"),
                                     QStringLiteral("PicJumpToIcon"),
                                     QStringLiteral("lblJumpToLink"),
                                     QStringLiteral("lblJumpToTip"),
                                     QStringLiteral("cboSearch"),
                                     QStringLiteral("lblGo")};
    return names;
}

// A control is a named widget of the window itself: other windows it owns, menus and the
// inner parts of the controls that keep their visibility are not controls of their own.
bool isControl(const QWidget *w, const frmMain &main) {
    if (w->isWindow() || qobject_cast<const QMenu *>(w) || w->objectName().isEmpty() ||
        w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    for (const QWidget *p = w->parentWidget(); p && p != &main; p = p->parentWidget()) {
        if (p->isWindow())
            return false;
        if (p != main.picBack && keptVisible().contains(p->objectName()))
            return false;
    }
    return true;
}

} // namespace

void frmMain::ClearWorkspace() {
    ProgramState &s = state();
    ClearTagsMenu();
    // By position: a deletion may change the arrays it walks.
    for (size_t i = 0; i < s.ShortcutSlots.size(); ++i) {
        ShortcutEntry &entry = s.ShortcutSlots[i];
        if (entry.Index == -1)
            continue;
        if (entry.Obj)
            entry.Obj->Icon.clear(); // its cached site icon stays for the old workspace
        DeleteShortcut(entry.Index);
    }
    for (size_t i = 0; i < s.PictureSlots.size(); ++i)
        if (const int16_t k = s.PictureSlots[i].Index; k != -1)
            DeletePicture(k);
    HasReminders = false;
    AttachAllDetached();
    // A window whose container is not marked detached is closed too: none may act on a slot
    // that a new container takes. Unloading never asks or deletes.
    for (frmContainer *w : frmContainer::loadedWindows())
        w->Unload();
    for (size_t i = 0; i < s.ContainerSlots.size(); ++i) {
        ContainerEntry &entry = s.ContainerSlots[i];
        if (entry.Index == -1)
            continue;
        if (entry.Obj && entry.Obj->RSS)
            entry.Obj->ShrinkPath.clear(); // its cached feed icon stays for the old workspace
        DeleteContainer(entry.Index, false);
    }
    for (QWidget *w : findChildren<QWidget *>())
        if (isControl(w, *this) && !keptVisible().contains(w->objectName()))
            w->hide();
    s.ContainerSlots.clear();
    s.ContainerSlots.resize(1);
    s.ContainerSlots[0].Obj = std::make_unique<clsContainer>();
    s.ShortcutSlots.clear();
    s.ShortcutSlots.resize(1);
    s.PictureSlots.clear();
    s.PictureSlots.resize(1);
    // What the files held and no object took belonged to the old workspace too.
    keptItems().clear();
    s.ContainersDeleted += static_cast<int>(s.KeptContainerFiles.size());
    s.KeptContainerFiles.clear();
    s.CurrentContainer = 0;
    s.ContainerCount = 0;
    s.PictureCount = 0;
    s.ShortcutCount = 0;
    s.NewestShortcut = -1;
    s.AnimatedContainer = -1;
}
