// The workspace's own drag arriving at a container body or at the bare workspace: what a drag
// passing over them does, and the drop of a shortcut label or a picture frame there.
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

namespace {

// A dropped label lands this far right of and above (drop point - grab offset).
constexpr double LandingRight = 320;
constexpr double LandingUp = 100;

// The container whose body is ContainerFrame(Index): the slot its box names.

bool isPictureFrame(const QWidget *control) {
    return control && control->objectName() == QLatin1String("PicContainer");
}

} // namespace

void frmMain::ContainerFrame_DragOver(int16_t Index, QWidget *Source, float X, float Y,
                                      int16_t State) {
    Q_UNUSED(Source);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Q_UNUSED(State);
    const clsContainer *obj = ShortcutParents::containerOfBody(*this, Index);
    // The hint is given only over a container that has a CopyPath and is not RSS, the same case in
    // which the drop below answers with a message.
    if (obj && !obj->CopyPath.isEmpty() && !obj->RSS)
        ScheduleTooltip(QStringLiteral("You can only move and copy actual files\r\n(not "
                                       "Tavendrel shortcuts) to/from other\r\nfolder containers"),
                        ContainerFrame(Index), -1);
    FoldBackOthers(Index);
    ShowAllShortcutIcons();
    ClearTipTarget();
}

void frmMain::picBack_DragOver(QWidget *Source, float X, float Y, int16_t State) {
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Q_UNUSED(State);
    state().ShrinkBackHeld = false;
    ClearTipTarget();
    // -1 stands for no container, so none is exempted here, while a drag over a body passes its
    // own index.
    FoldBackOthers(-1);
    if (auto *label = qobject_cast<ShortcutLabel *>(Source))
        if (ShortcutIcon *icon = picShortcut(label->index()); icon && icon->isHidden())
            icon->show();
}

// Refusals come first: a null source, a locked workspace, a body without a container object and a
// container with a CopyPath all return before the control is touched. After that a picture frame
// is only placed, while a label also gets its landing offset and the follow-up work for a label
// that stayed or changed parent.
void frmMain::ContainerFrame_DragDrop(int16_t Index, QWidget *Source, float X, float Y) {
    if (!Source)
        return;
    if (mnuLock->isChecked()) {
        ShowLockedHint(Source, true, false);
        return;
    }
    Surface *body = ContainerFrame(Index);
    const clsContainer *obj = ShortcutParents::containerOfBody(*this, Index);
    if (!body || !obj)
        return;
    // Any container with a CopyPath refuses the drop, but an RSS one does so without a message.
    if (!obj->CopyPath.isEmpty()) {
        if (!obj->RSS)
            msgboxmodule::MsgBoxOnTopNoCollapse(
                QStringLiteral("You can't drop shortcuts and pictures inside folder containers. "
                               "You can however copy files from/to other folder containers or "
                               "the Windows Explorer"),
                48, QStringLiteral("Tavendrel"));
        return;
    }
    // Must come before moveInto: surfaceOf reads the current parent, and after the move it would
    // give the new body instead of the surface the control left.
    RedrawBackground(ShortcutParents::surfaceOf(Source));
    // Also read before moveInto, after which the comparison would always be true.
    const bool SameParent = Source->parentWidget() == body;
    ShortcutParents::moveInto(Source, body);
    Source->raise();
    state().CurrentContainer = Index;
    // X and Y are the drop point and GrabX and GrabY the place where the control was held. A drop
    // at 3000, 1500 held at 200, 60 puts the control at 2800, 1440; a label then goes on to 3120,
    // 1340.
    Twips::move(Source, X - GrabX, Y - GrabY);
    auto *label = qobject_cast<ShortcutLabel *>(Source);
    if (!label)
        return; // a picture frame stays where it was put
    Twips::move(label, Twips::left(label) + LandingRight, Twips::top(label) - LandingUp);
    // Within the same body only the position has changed, so font, colour and the icon's parent
    // are left alone. A label from elsewhere needs all of these, which DropShortcutOnContainer
    // sees to.
    if (SameParent) {
        CheckBoundaries(label, false, -1, -1, -1, -1);
        if (GetSelection(label)) {
            ArrangeSelectionBelow(label, true);
            SetSelection(label, true);
        }
        MoveLinkIcon(label->index(), false);
    } else {
        DropShortcutOnContainer(body, label);
    }
}

void frmMain::picBack_DragDrop(QWidget *Source, float X, float Y) {
    if (!Source)
        return;
    if (mnuLock->isChecked()) {
        ShowLockedHint(Source, true, false);
        return;
    }
    RedrawBackground(ShortcutParents::surfaceOf(Source));
    // From here the label's icon still has its old parent; DropShortcutOnContainer relies on that
    // to find the container the shortcut came from.
    ShortcutParents::moveInto(Source, picBack);
    Source->raise();
    Twips::move(Source, X - GrabX, Y - GrabY);
    auto *label = qobject_cast<ShortcutLabel *>(Source);
    if (!label) {
        // A picture frame is saved here because it returns before DropShortcutOnContainer, which
        // does the saving for an unselected label.
        if (isPictureFrame(Source))
            SaveWorkspace(true, false);
        return;
    }
    Twips::move(label, Twips::left(label) + LandingRight, Twips::top(label) - LandingUp);
    DropShortcutOnContainer(picBack, label);
    ShowAllShortcutIcons();
}
