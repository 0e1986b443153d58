// Moving a container by its title: the press remembers where it stood, a drag that starts
// 150 ms or later after the press carries a translucent outline with the pointer, and the
// release puts the container where the outline is. Ctrl toggles the selection and moves the
// other selected containers along; Ctrl+Z moves the last pressed container back.
#include "containers/ContainerHints.h"
#include "containers/ContainerMouse.h"
#include "containers/ContainerObjects.h"
#include "containers/ContainerSounds.h"
#include "containers/frmSelection.h"
#include "core/ControlProps.h"
#include "core/InputTime.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QCursor>
#include <cmath>

namespace {

using namespace ContainerMouse;

using ContainerMouse::DragDelayMs;
constexpr double ShrunkWidth = 700; // a container this narrow or narrower is a shrunk tile

// A bold title is itself the mark of a selected container, so changing the title's font weight for
// another purpose would change the selection.
bool selected(frmMain &main, int16_t Index) {
    const QLabel *title = main.ContainerLabel(Index);
    return title && FontBold(title);
}

// Where the workspace's surface begins on the screen, in twips.
QPointF surfaceOrigin(frmMain &main) {
    // Containers are placed relative to picBack, but the outline is placed on the screen.
    // openOutlineOver adds this origin and dropAtOutline subtracts it, so the two must use the
    // same sum.
    return {Twips::left(&main) + Twips::left(main.picBack),
            Twips::top(&main) + Twips::top(main.picBack)};
}

// The outline over the container exactly, before it follows the pointer.
void openOutlineOver(frmMain &main, int16_t Index) {
    // The box is used without a test, since ContainerLabel_MouseMove has already made sure that it
    // exists.
    Surface *box = main.Container(Index);
    main.ResetContainerIconsDrawn(Index);
    box->hide();
    frmSelection *outline = frmSelection::Load();
    // Names the hidden container for as long as the drag lasts. ContainerLabel_MouseUp sets it to
    // -1 before it drops the container and unloads the outline.
    outline->RestoreMe = Index;
    outline->setBackColor(MainModule::ContrastShade(main.ContainerFrame(Index)->BackColor()));
    const QPointF origin = surfaceOrigin(main);
    const QRectF g = Twips::geometry(box);
    outline->setGeometry(Twips::toPixels(origin.x() + g.x()), Twips::toPixels(origin.y() + g.y()),
                         Twips::toPixels(g.width()), Twips::toPixels(g.height()));
    if (!outline->isVisible())
        outline->show();
}

// The outline hangs centred below the pointer, lower for a shrunk tile.
void outlineFollows(frmMain &main, int16_t Index, QPoint pointer) {
    frmSelection *outline = frmSelection::Loaded();
    if (!outline)
        return;
    main.CursorPos = pointer;
    const Surface *box = main.Container(Index);
    // These are pixels, not twips. With the pointer at (500, 300) and an outline 200 pixels wide,
    // the outline goes to x = 400 and y = 280, or y = 260 for a shrunk tile.
    const int above = !box || Twips::width(box) <= ShrunkWidth ? 40 : 20;
    const int halfWidth = Twips::toPixels(Twips::width(outline) / 2);
    outline->move(pointer.x() - halfWidth, pointer.y() - above);
}

// The container takes the outline's place; the object keeps that drop point.
void dropAtOutline(frmMain &main, int16_t Index, const frmSelection &outline) {
    Surface *box = main.Container(Index);
    const QPointF origin = surfaceOrigin(main);
    // With the surface's origin at 3000 twips and the outline at 4500, the container lands at 1500
    // on the surface.
    const double left = Twips::left(&outline) - origin.x();
    const double top = Twips::top(&outline) - origin.y();
    Twips::move(box, left, top);
    box->show();
    clsContainer *obj = ContainerObj(Index);
    // Runs before the caller's AlignToGrid and CheckBoundaries, so the object holds the raw drop
    // point, rounded to whole twips. The -1 pair stands in for the sizes.
    if (obj)
        obj->SetSize(wholeTwips(left), wholeTwips(top), -1, -1);
    main.PlaceContainerToolbar(false, Index);
    if (!obj)
        return;
    obj->CloseToEdge = false;
    // CloseToEdge is simply cleared, but CloseToEdgeY also calls for a repaint. The background
    // comes first, because the icons are drawn over it.
    if (obj->CloseToEdgeY) {
        obj->CloseToEdgeY = false;
        main.RedrawBackground(main.ContainerFrame(Index));
        main.DrawContainerShortcutIcons(Index, false);
    }
}

} // namespace

// Container_MouseDown and ContainerIcon_MouseDown forward here too. The press stores what the
// later events read: the tick for the drag delay, the box's position in InsertX and InsertY, and
// the pointer's position in GrabX and GrabY.
void frmMain::ContainerLabel_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X,
                                       float Y) {
    Q_UNUSED(Shift);
    HideTooltip();
    if (TagViewShown())
        return;
    ProgramState &s = state();
    s.CurrentContainer = Index;
    s.ContainerFocused = true;
    Surface *box = Container(Index);
    // The menu handlers work on CurrentContainer, which is why it is set above. Returning here
    // keeps a right press from adding an undo entry or preparing a drag.
    if (Button == RightButton) {
        UnselectShortcuts(true, -1, -1);
        const clsContainer *obj = ContainerObj(Index);
        if (obj && obj->GetReminder().IsReminder)
            ShowReminderMenu(Index);
        else if (obj)
            ShowContainerMenu(Index);
        return;
    }
    if (!box)
        return;
    s.MouseDownTick = InputTime::now();
    // Stored as float because ContainerLabel_MouseUp compares it for equality with the box's
    // position cast the same way; an unmoved box then matches exactly.
    s.InsertX = static_cast<float>(Twips::left(box));
    s.InsertY = static_cast<float>(Twips::top(box));
    // Taken at the press, while the old position is still known, whether or not a drag follows.
    AddUndoEntry(Index, s.InsertX, s.InsertY);
    AddToZorderCollection(box, false);
    GrabX = X;
    GrabY = Y;
    SelX = pressTwips(X);
    SelY = pressTwips(Y);
    PlayContainerSound("container_mousedown.wav");
}

void frmMain::ContainerLabel_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X,
                                       float Y) {
    Q_UNUSED(Shift);
    if (TagViewShown())
        return;
    const ProgramState &s = state();
    if (Button == 0) {
        ContainerHints::Hover(*this, Index);
        return;
    }
    // A drag needs the left button, a SelX other than -1, no DblClickDelay, the elapsed delay and
    // a pointer away from the grab point. After a press at 1000 ms, moves before 1150 ms are
    // ignored.
    if (Button != LeftButton || SelX == -1 || s.DblClickDelay ||
        InputTime::since(s.MouseDownTick) < DragDelayMs || (X == GrabX && Y == GrabY))
        return;
    Surface *box = Container(Index);
    // A shrunk container is dragged by its icon, any other by its title.
    QWidget *pressed = Visible(ContainerIcon(Index)) ? static_cast<QWidget *>(ContainerIcon(Index))
                                                     : ContainerLabel(Index);
    if (!box || !pressed)
        return;
    // Tested after the delay and the movement, so a plain click on a locked workspace brings up no
    // hint.
    if (mnuLock->isChecked()) {
        ShowLockedHint(box, true, false);
        return;
    }
    // The first move of a drag opens the outline; later moves find SelectionShown set and just
    // carry it along.
    if (!s.SelectionShown)
        openOutlineOver(*this, Index);
    outlineFollows(*this, Index, screenPoint(pressed, X, Y));
}

// Two steps follow each other: an open outline is dropped, then a release with Ctrl alone settles
// the selection. A Ctrl-click without a drag goes through the second step alone.
void frmMain::ContainerLabel_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X,
                                     float Y) {
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (TagViewShown() || Button != LeftButton)
        return;
    PlayContainerSound("container_mouseup.wav");
    const ProgramState &s = state();
    Surface *box = Container(Index);
    if (!box)
        return;
    if (frmSelection *outline = s.SelectionShown ? frmSelection::Loaded() : nullptr) {
        outline->RestoreMe = -1;
        dropAtOutline(*this, Index, *outline);
        // With Ctrl the box stays exactly where it was dropped, so the distance handed to the
        // other selected containers is the one the pointer covered.
        if (Shift != CtrlAlone)
            AlignToGrid(box);
        const QRectF at = Twips::geometry(outline);
        // The rectangle is the outline's, in screen twips, not the box's on the surface. A true
        // result means the container was detached, and the save below is then skipped.
        const bool detached = CheckBoundaries(box, false, static_cast<float>(wholeTwips(at.x())),
                                              static_cast<float>(wholeTwips(at.y())),
                                              static_cast<float>(wholeTwips(at.width())),
                                              static_cast<float>(wholeTwips(at.height())));
        if (Shift == CtrlAlone && selected(*this, Index))
            MoveSelectedContainersAlong(Index,
                                        static_cast<float>(std::abs(Twips::left(box) - s.InsertX)),
                                        static_cast<float>(std::abs(Twips::top(box) - s.InsertY)));
        else if (!detached)
            SaveContainers(true);
        // The outline's geometry is read above, so it can be unloaded no earlier than here.
        frmSelection::Unload();
    }
    if (Shift != CtrlAlone)
        return;
    // An unselected container becomes selected, dragged or not. A selected one is unselected just
    // when it still stands where it was pressed, so a group moved with Ctrl stays selected for
    // another drag.
    if (!selected(*this, Index))
        SelectContainer(Index);
    else if (static_cast<float>(Twips::left(box)) == s.InsertX &&
             static_cast<float>(Twips::top(box)) == s.InsertY)
        UnselectContainer(Index);
}

void frmMain::Container_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
    ContainerLabel_MouseDown(Index, Button, Shift, X, Y);
}

void frmMain::Container_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    // The tests run from the most specific to the general: a tag button, then a shrunk container,
    // and finally the plain strip, which shrinks back a container expanded by hovering elsewhere.
    if (Visible(shapeTags(Index)) && HoverContainerTagButton(Index, X, Y))
        return;
    if (HoverShrunkContainer(Index, X, Y))
        return;
    if (Index != state().HoverExpandedContainer)
        ShrinkBackContainer(false);
    Surface *box = Container(Index);
    if (!box)
        return;
    if (box->cursor().shape() != Qt::ArrowCursor)
        box->setCursor(Qt::ArrowCursor);
    box->setToolTip(QString());
}

void frmMain::Container_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    // A feed container's second title-strip button refreshes it.
    const clsContainer *obj = ContainerObj(Index);
    // The bounds are twips within the strip and exclusive: a release at X = 400, Y = 100
    // refreshes, one at X = 370 does not. CurrentContainer is set because the menu handler takes
    // no index.
    if (Button == LeftButton && obj && obj->RSS && X > 370 && X < 520 && Y < 200) {
        state().CurrentContainer = Index;
        mnuRSSRefreshSelected_Click();
        return;
    }
    if (Button != LeftButton)
        return;
    if (Visible(shapeTags(Index)) && ContainerTagButtonClick(Index, X, Y))
        return;
    if (!IsOverShrinkButton(X, Y, Index))
        return;
    ShrinkExpandContainer(Index, true);
    ResetContainerIconsDrawn(Index);
}

void frmMain::ContainerIcon_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X,
                                      float Y) {
    ContainerLabel_MouseDown(Index, Button, Shift, X, Y);
}

void frmMain::ContainerIcon_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X,
                                      float Y) {
    if (Button == 0)
        ShrinkBackContainer(false);
    ContainerLabel_MouseMove(Index, Button, Shift, X, Y);
}

void frmMain::ContainerIcon_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X,
                                    float Y) {
    // A left release is a click when no modifier is held and the pointer is exactly at the grab
    // point. Otherwise the title's handler finishes the drag or the Ctrl selection.
    const bool click = Shift == 0 && X == GrabX && (Button != LeftButton || Y == GrabY);
    if (!click) {
        ContainerLabel_MouseUp(Index, Button, Shift, X, Y);
        return;
    }
    // With DblClickToStartAll on, a single click leaves the tile as it is.
    if (!state().DblClickToStartAll)
        ShrinkExpandContainer(Index, true);
}

void frmMain::ContainerLabel_DblClick(int16_t Index) {
    SetDblClickDelay();
    // "+" marks a folded container. The one unfolded this way before is folded again and this one
    // takes its place, so one container at a time is remembered. The sign is read before
    // FoldUnfoldContainer acts on it.
    if (lblFoldUnfold(Index) && lblFoldUnfold(Index)->text() == QLatin1String("+")) {
        AutoFoldContainer(TempUnfoldedContainer);
        TempUnfoldedContainer = Index;
    }
    FoldUnfoldContainer(Index, true);
}

// Expects the dragged container at its new place and InsertX and InsertY still at the press. From
// 1000 to 1600 gives right = true and DX = 600, so a box at 2000 goes to 2600; from 1000 to 700 it
// goes to 1700.
void frmMain::MoveSelectedContainersAlong(int16_t Index, float DX, float DY) {
    const ProgramState &s = state();
    const Surface *dragged = Container(Index);
    if (!dragged)
        return;
    const bool right = s.InsertX < Twips::left(dragged);
    const bool down = s.InsertY < Twips::top(dragged);
    for (const ContainerEntry &entry : s.ContainerSlots) {
        const int16_t n = entry.Index;
        // Skips unused slots and the dragged container, which has already moved and would
        // otherwise move twice.
        Surface *box = n == -1 || n == Index ? nullptr : Container(n);
        if (!box || !Visible(box) || !selected(*this, n))
            continue;
        const QRectF g = Twips::geometry(box);
        const double left = right ? g.x() + DX : g.x() - DX;
        const double top = down ? g.y() + DY : g.y() - DY;
        Twips::move(box, left, top);
        CheckBoundaries(box, true, static_cast<float>(left), static_cast<float>(top),
                        static_cast<float>(g.width()), static_cast<float>(g.height()));
    }
}

void frmMain::MoveCursorToContainer(int16_t Index) {
    const Surface *box = Container(Index);
    // topLevelAt() returns null when no window of this application is under the pointer.
    if (!box || !QApplication::topLevelAt(QCursor::pos()))
        return; // the pointer is over another program's window
    QCursor::setPos(Twips::toPixels(Twips::left(box) + Twips::left(this) + Twips::width(box) - 700),
                    Twips::toPixels(Twips::top(box) + Twips::top(this) + 170));
}

void frmMain::AddUndoEntry(int16_t Index, float Left, float Top) {
    // When the array is full the oldest entry is dropped: the others shift down by one and the new
    // entry takes the last place. Undo thus reaches back over as many presses as UndoMoves has
    // room for.
    if (UndoCount == static_cast<int16_t>(UndoMoves.size())) {
        std::move(UndoMoves.begin() + 1, UndoMoves.end(), UndoMoves.begin());
        --UndoCount;
    }
    UndoMoves[static_cast<size_t>(UndoCount)] = {Left, Top, Index};
    ++UndoCount;
}

void frmMain::UndoContainerMove() {
    if (UndoCount == 0)
        return;
    // UndoCount is one past the newest entry, so it is lowered before the entry is read. With 3
    // entries, index 2 is used and 2 entries remain.
    --UndoCount;
    const UndoEntry &entry = UndoMoves[static_cast<size_t>(UndoCount)];
    // An entry of a container deleted or detached since is used up without effect.
    if (Surface *box = Container(entry.Index); box && Visible(box)) {
        Twips::move(box, entry.Left, entry.Top);
        SaveContainers(true);
    }
}
