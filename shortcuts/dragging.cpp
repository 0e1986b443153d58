// Moving a pressed label with the pointer inside its parent: from the first move the press is
// a drag and no longer a click. With Ctrl alone the other selected labels of the parent follow;
// a label that leaves its container body, or a loose label that enters a container, is handed
// over to a drag between parents.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "shortcuts/InWindowDrag.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <cmath>

namespace {

using MouseCodes::CtrlAlone;
using MouseCodes::NoModifier;

// The label's top-left corner has left the body it lies in.
bool outsideItsBody(const QWidget *label) {
    const QWidget *body = label->parentWidget();
    const double left = Twips::left(label);
    const double top = Twips::top(label);
    return left < 0 || left > Twips::width(body) || top < 0 || top > Twips::height(body);
}

// The first shown container on the workspace whose box strictly holds the label's top-left
// corner (title strip included, a shrunk one at its shrunk size); -1 for none.
int16_t containerUnder(const frmMain &form, const QWidget *label) {
    const double left = Twips::left(label);
    const double top = Twips::top(label);
    for (const int16_t n : LiveContainers()) {
        const QWidget *box = form.Container(n);
        if (!Visible(box) || box->parentWidget() != form.picBack)
            continue;
        const QRectF r = Twips::geometry(box);
        if (left > r.left() && left < r.left() + r.width() && top > r.top() &&
            top < r.top() + r.height())
            return n;
    }
    return -1;
}

// The dragged label L lies over the rows of icon box I and across the strip from I's left
// edge to the left edge of I's own label M.
bool covers(const QWidget *L, const QWidget *M, const QWidget *I) {
    const double lLeft = Twips::left(L);
    const double lTop = Twips::top(L);
    return lLeft + Twips::width(L) > Twips::left(I) && lLeft < Twips::left(M) &&
           lTop + Twips::height(L) > Twips::top(I) && Twips::top(I) + Twips::height(I) > lTop;
}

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
    if (Button != 1 && Button != 2) {
        if (Button == 0)
            HoverShortcut(Index, Shift);
        return;
    }
    if (SelX == -1 || (X == GrabX && Y == GrabY))
        return;
    ClickShortcut = -1;
    PressMoved = true;
    if (mnuLock->isChecked()) {
        ShowLockedHint(label, true, false);
        return;
    }
    if (TagViewShown())
        return;
    if (Shift != CtrlAlone)
        coverPass(Index);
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
    if (Shift == CtrlAlone)
        return; // a group moves inside its parent only
    if (ShortcutParents::isFrame(label->parentWidget())) {
        if (outsideItsBody(label))
            BeginShortcutDrag(Index);
    } else if (containerUnder(*this, label) != -1) {
        BeginShortcutDrag(Index);
    }
}

void frmMain::coverPass(int16_t Index) {
    const ShortcutLabel *dragged = lblShortcut(Index);
    if (!dragged)
        return;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        if (entry.Index == -1 || entry.Index == Index || !entry.Obj)
            continue;
        const ShortcutLabel *other = lblShortcut(entry.Index);
        ShortcutIcon *box = picShortcut(entry.Index);
        if (!other || !box || !ShortcutParents::sameParent(other, dragged))
            continue;
        if (entry.Obj->Path.isEmpty() || entry.Obj->TagHidden)
            continue;
        if (!covers(dragged, other, box)) {
            box->show();
        } else if (ShortcutParents::sameParent(box, other)) {
            // The icon goes onto the parent itself, under the label that now covers it.
            box->hide();
            DrawShortcutIcon(entry, ShortcutParents::surfaceOf(other), wholeTwips(Twips::left(box)),
                             wholeTwips(Twips::top(box)));
        }
    }
}

void frmMain::BeginShortcutDrag(int16_t Index) {
    ShortcutLabel *label = lblShortcut(Index);
    const ShortcutEntry *entry = ShortcutParents::liveEntry(ShortcutParents::slotOf(label));
    if (!label || !entry)
        return;
    const QPixmap icon = GetFileIconPicture(ShortcutIconSource(*entry, true), LargeIcon);
    const int16_t body = ShortcutParents::frameIndex(label->parentWidget());
    const clsContainer *obj = ContainerObj(body);
    if (obj && !obj->CopyPath.isEmpty()) {
        RedrawBackground(ContainerFrame(body));
        lblShortcut_OLEDrag(Index);
    } else {
        // The grab point is under the pointer wherever the move left the label.
        const QPointF pointer =
            label->mapToGlobal(QPointF(GrabX / Twips::PerPixel, GrabY / Twips::PerPixel));
        InWindowDrag::begin(*this, label, icon, pointer);
    }
    Twips::move(label, PressLeft, PressTop);
    MoveLinkIcon(Index, false);
}
