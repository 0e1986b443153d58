// The icon box beside a label: a left press starts the drag of its label from the icon, a right
// release opens the shortcut menu, and a label dropped on another shortcut's icon switches places
// with that shortcut.
#include "containers/ContainerObjects.h"
#include "containers/ContainerState.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

namespace {

using MouseCodes::LeftButton;
using MouseCodes::NoModifier;
using MouseCodes::RightButton;

ShortcutLabel *draggedLabel(frmMain &main, QWidget *Source) {
    auto *label = qobject_cast<ShortcutLabel *>(Source);
    if (!label || label->objectName() != QLatin1String("lblShortcut") ||
        main.lblShortcut(label->index()) != label)
        return nullptr;
    return label;
}

bool inFolderContainer(const QWidget *label) {
    const clsContainer *obj = ContainerObj(ShortcutParents::frameIndex(label->parentWidget()));
    return obj && !obj->CopyPath.isEmpty();
}

} // namespace

void frmMain::picShortcut_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X,
                                    float Y) {
    Q_UNUSED(Shift);
    if (TagViewShown())
        return;
    state().CurrentShortcut = Index;
    if (Button != LeftButton)
        return;
    ShortcutLabel *label = lblShortcut(Index);
    ShortcutIcon *icon = picShortcut(Index);
    if (!label || !icon)
        return;
    PressLeft = wholeTwips(Twips::left(label));
    PressTop = wholeTwips(Twips::top(label));
    // The press point in twips, as a label press keeps it: the drops subtract it from theirs.
    GrabX = X;
    GrabY = Y;
    if (!inFolderContainer(label))
        Twips::move(label, Twips::left(icon), Twips::top(label));
    BeginShortcutDrag(Index);
}

void frmMain::picShortcut_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button != RightButton)
        return;
    if (Shift == NoModifier)
        UnselectShortcuts(true, -1, -1);
    ShowShortcutMenu(Index);
}

void frmMain::SwapShortcutPlaces(ShortcutLabel *Source, ShortcutLabel *Target) {
    const int16_t s = Source->index();
    const int16_t t = Target->index();
    ShortcutIcon *sourceIcon = picShortcut(s);
    ShortcutIcon *targetIcon = picShortcut(t);
    if (!sourceIcon || !targetIcon)
        return;
    QWidget *targetParent = Target->parentWidget();
    QWidget *sourceParent = Source->parentWidget();
    sourceIcon->hide();
    targetIcon->hide();
    ShortcutParents::moveInto(Target, sourceParent);
    ShortcutParents::moveInto(targetIcon, sourceParent);
    ShortcutParents::moveInto(Source, targetParent);
    ShortcutParents::moveInto(sourceIcon, targetParent);
    Twips::move(Source, Twips::left(Target), Twips::top(Target));
    MoveLinkIcon(s, false);
    // The target takes the place the dragged label was pressed at (its own, on its own icon).
    Twips::move(Target, PressLeft, PressTop);
    MoveLinkIcon(t, false);
    sourceIcon->show();
    targetIcon->show();
    for (const ShortcutIcon *icon : {targetIcon, sourceIcon}) {
        const int16_t container = ShortcutParents::frameIndex(icon->parentWidget());
        if (container != -1)
            ResetContainerIconsDrawn(container);
    }
    // The new places are kept at once: a crash before the next save would lose them.
    SaveWorkspace(true, false);
}

void frmMain::picShortcut_DragOver(int16_t Index, QWidget *Source, float X, float Y,
                                   int16_t State) {
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Q_UNUSED(State);
    ShortcutIcon *icon = picShortcut(Index);
    if (!icon)
        return;
    if (ShortcutLabel *dragged = draggedLabel(*this, Source)) {
        const clsShortcut *under = ShortcutParents::shortcutOf(lblShortcut(Index));
        const clsShortcut *moving = ShortcutParents::shortcutOf(dragged);
        if (under && moving)
            ScheduleTooltip(QStringLiteral("Switch places (") + under->FullCaption +
                                QStringLiteral(" <-> ") + moving->FullCaption + QStringLiteral(")"),
                            icon, -1);
    }
    const int16_t container = ShortcutParents::frameIndex(icon->parentWidget());
    if (container == -1 ||
        (container != state().HoverExpandedContainer && container != TempUnfoldedContainer))
        FoldBackOthers(-1);
}

void frmMain::picShortcut_DragDrop(int16_t Index, QWidget *Source, float X, float Y) {
    Q_UNUSED(X);
    Q_UNUSED(Y);
    ShortcutIcon *icon = picShortcut(Index);
    ShortcutLabel *target = lblShortcut(Index);
    if (!icon || !target)
        return;
    if (mnuLock->isChecked()) {
        ShowLockedHint(icon, true, false);
        return;
    }
    HideTooltip();
    if (ShortcutLabel *dragged = draggedLabel(*this, Source))
        SwapShortcutPlaces(dragged, target);
}
