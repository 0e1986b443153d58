// Pressing and releasing a shortcut label: the press makes the shortcut current and applies
// the selection rules; the release settles a moved label, starts the shortcut (the click) or
// opens the shortcut menu.
#include "core/InputTime.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

namespace {

using MouseCodes::LeftButton;
using MouseCodes::RightButton;
constexpr int16_t MiddleButton = 4;
using MouseCodes::CtrlAlone;
using MouseCodes::NoModifier;
constexpr int64_t QuickRelease = 250; // ms

int64_t sincePress() {
    return InputTime::since(state().MouseDownTick);
}

} // namespace

void frmMain::lblShortcut_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X,
                                    float Y) {
    ProgramState &s = state();
    if (TimerTip.isActive())
        TimerTip.stop();
    SelX = wholeTwips(X);
    if (s.DblClickDelay)
        return;
    ShortcutLabel *label = lblShortcut(Index);
    if (!label)
        return;
    const QWidget *parent = label->parentWidget();
    if (ShortcutParents::isFrame(parent)) {
        s.ContainerFocused = true;
        s.CurrentContainer = ShortcutParents::frameIndex(parent);
    } else {
        s.ContainerFocused = false;
    }
    HideLauncherBox();
    if (s.DblClickToStart && Shift == NoModifier && !GetSelection(label))
        UnselectShortcuts(true, -1, -1);
    s.CurrentShortcut = Index;
    ClickShortcut = Index;
    PressMoved = false;
    GrabX = X;
    GrabY = Y;
    PressLeft = wholeTwips(Twips::left(label));
    PressTop = wholeTwips(Twips::top(label));
    s.MouseDownTick = InputTime::now();

    if (Button == LeftButton) {
        if (Shift == NoModifier && !s.DblClickToStart) {
            // A press on a selected shortcut keeps the group, so that it can be dragged.
            if (!GetSelection(label) && !s.SelectedShortcuts.isEmpty())
                UnselectShortcuts(false, -1, -1);
        } else if (Shift == CtrlAlone || s.DblClickToStart) {
            const bool select = !GetSelection(label);
            SetSelection(label, select);
            if (select && Shift == CtrlAlone) {
                const Surface *colours = ShortcutParents::surfaceOf(label);
                ShowMiniToolbar(colours ? colours->ForeColor() : 0, true);
            }
            ResetCaption();
        }
    } else if (Button == RightButton || Button == MiddleButton) {
        if (Shift == NoModifier && !GetSelection(label))
            UnselectShortcuts(true, -1, -1);
    }
}

void frmMain::lblShortcut_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
    ProgramState &s = state();
    HideTooltip();
    if (s.DblClickDelay || (Button != LeftButton && Button != RightButton))
        return;
    ShortcutLabel *label = lblShortcut(Index);
    ShortcutIcon *icon = picShortcut(Index);
    if (!label || !icon)
        return;
    if (Button == RightButton)
        Twips::move(label, PressLeft, PressTop);
    if (icon->isHidden()) {
        MoveLinkIcon(Index, false);
        icon->show();
    }
    SelX = -1;
    RedrawBackground(ShortcutParents::surfaceOf(label));

    // Whether the press moved is its own mark: a start in between (a speed-launch digit, Enter)
    // names its shortcut in ClickShortcut and must not turn the drag into a click.
    if (PressMoved) {
        if (mnuLock->isChecked()) {
            // Nothing moved under the lock; a quick press still counts as a click, and the
            // layout is left as it stands.
            if (sincePress() >= QuickRelease)
                return;
            ClickShortcut = Index;
            PressMoved = false;
        } else {
            if (TagViewShown())
                return;
            ShowAllShortcutIcons();
            CheckBoundaries(label, false, -1, -1, -1, -1);
            if (Shift != CtrlAlone) {
                AlignToGrid(label);
                if (s.SelectedShortcuts.size() > 1)
                    ArrangeSelectionBelow(label, true);
            }
            MoveLinkIcon(Index, false);
        }
    }

    if (Shift == NoModifier) {
        if (sincePress() < QuickRelease && s.SelectedShortcuts.size() == 1) {
            ClickShortcut = Index;
            PressMoved = false;
            Twips::move(label, PressLeft, PressTop);
            MoveLinkIcon(Index, false);
        }
        if (Button == LeftButton && !s.DblClickToStart && !PressMoved)
            StartShortcut(Index, false, QString(), false);
    } else if (Shift == CtrlAlone) {
        MoveSelectedShortcutsAlong(Index, X, Y, true);
    }
    if (Button == RightButton)
        ShowShortcutMenu(Index);
}

void frmMain::MoveSelectedShortcutsAlong(int16_t Index, float X, float Y, bool Finish) {
    const ShortcutLabel *pressed = lblShortcut(Index);
    if (!pressed)
        return;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        if (entry.Index == -1 || entry.Index == Index)
            continue;
        ShortcutLabel *label = lblShortcut(entry.Index);
        if (!label || !GetSelection(label) || !ShortcutParents::sameParent(label, pressed))
            continue;
        if (Finish) {
            CheckBoundaries(label, false, -1, -1, -1, -1);
            MoveLinkIcon(entry.Index, false);
        } else {
            Twips::move(label, Twips::left(label) + X - GrabX, Twips::top(label) + Y - GrabY);
            PlaceLinkIcon(entry.Index);
        }
    }
}
