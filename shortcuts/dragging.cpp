// Moving a pressed label with the pointer inside its parent: from the first move the press is
// a drag and no longer a click.
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

namespace {

constexpr int16_t NoModifier = 0;
constexpr int16_t CtrlAlone = 2;

} // namespace

void frmMain::lblShortcut_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X,
                                    float Y) {
    const ProgramState &s = state();
    if (s.DblClickDelay)
        return;
    ClearShortcutUnderlines(Index, lblShortcut);
    ShortcutLabel *label = lblShortcut(Index);
    if (!label)
        return;
    label->setCursor(s.DblClickToStart ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (Button != 1 && Button != 2)
        return; // the hover tip is not part of the workspace yet
    if (SelX == -1 || (X == GrabX && Y == GrabY))
        return;
    ClickShortcut = -1;
    if (mnuLock->isChecked() || TagViewShown())
        return;
    if (Shift == NoModifier) {
        if (ShortcutIcon *icon = picShortcut(Index); icon && !icon->isHidden())
            icon->hide();
        if (label->FontUnderline())
            label->setFontUnderline(false);
    }
    Twips::move(label, Twips::left(label) + X - GrabX, Twips::top(label) + Y - GrabY);
    if (Shift == CtrlAlone) {
        MoveSelectedShortcutsAlong(Index, X, Y, false);
        PlaceLinkIcon(Index);
    }
    label->raise();
    if (!GetSelection(label))
        SetSelection(label, true);
}
