// Shrinking a container to its icon tile and expanding it back to full size, moved inside the
// workspace when it would not fit there; the commands on every or the selected containers.
#include "containers/ContainerLook.h"
#include "containers/ContainerObjects.h"
#include "containers/ContainerSounds.h"
#include "core/ControlProps.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <cmath>

namespace {

using ContainerLook::EdgeMargin;
using ContainerLook::StripOnTopShrinkTop;
using ContainerLook::Unfolded;

struct ShrinkSize {
    int32_t width;
    int32_t height;
};
// Normal, Small, Tiny
constexpr ShrinkSize ShrinkSizes[] = {{700, 950}, {650, 870}, {410, 650}};

// Both sides must match exactly, because this comparison is what tells a tile from an expanded
// container when the two are toggled.
bool atShrinkSize(const Surface *box, ShrinkIconSize size) {
    return Twips::width(box) == size.X && Twips::height(box) == size.Y;
}

// Mode 0 explodes on expanding and implodes on shrinking, 1 only explodes and 2 only implodes;
// where neither test holds, PlayShrinkEffect runs instead.
bool explodes(uint8_t mode) {
    return mode == 0 || mode == 1;
}

bool implodes(uint8_t mode) {
    return mode == 0 || mode == 2;
}

// Drawing of the whole workspace held back while a container's icons are drawn for the
// first time, so that they appear at once.
class HeldDrawing {
public:
    HeldDrawing(QWidget *target, bool hold) : window(hold ? target : nullptr) {
        if (this->window)
            this->window->setUpdatesEnabled(false);
    }
    ~HeldDrawing() { release(); }
    // May be called more than once: the pointer is cleared, so after an early release the
    // destructor does nothing. The destructor still covers a scope left before that.
    void release() {
        if (window)
            window->setUpdatesEnabled(true);
        window = nullptr;
    }
    // A copy would switch the updates back on as soon as the first of the two went away.
    HeldDrawing(const HeldDrawing &) = delete;
    HeldDrawing &operator=(const HeldDrawing &) = delete;

private:
    QWidget *window;
};

// A container that would stand beyond the work surface's right or bottom edge is moved in;
// the stored rectangle keeps where the tile stood.
void fitIntoWorkspace(frmMain &main, int16_t Index, clsContainer &obj) {
    Surface *box = main.Container(Index);
    // A copy taken before SetSize changes the object. With a left of 9000, a stored width of 4000
    // and a parent 12000 wide, the right edge would be at 13000, so 9000 is stored and the box
    // moves to 8000 less EdgeMargin.
    const ContainerRect stored = obj.GetSize();
    const QWidget *parent = box->parentWidget();
    obj.CloseToEdge = Twips::left(box) + stored.W > Twips::width(parent);
    if (obj.CloseToEdge) {
        obj.SetSize(wholeTwips(Twips::left(box)), -1, -1, -1);
        Twips::setLeft(box, Twips::width(parent) - stored.W - EdgeMargin);
    }
    obj.CloseToEdgeY = Twips::top(box) + stored.H > Twips::height(parent);
    if (obj.CloseToEdgeY) {
        obj.SetSize(-1, wholeTwips(Twips::top(box)), -1, -1);
        Twips::setTop(box, Twips::height(parent) - stored.H - EdgeMargin);
    }
}

} // namespace

bool ContainerLook::shrunk(frmMain &main, int16_t Index) {
    return Visible(main.ContainerIcon(Index));
}

void frmMain::ShrinkExpandContainer(int16_t Index, bool EnableAnimation) {
    HideTooltip();
    state().CurrentContainer = Index;
    const Surface *box = Container(Index);
    const clsContainer *obj = ContainerObj(Index);
    if (!box || !ContainerFrame(Index) || !obj)
        return;
    // The size alone decides the direction: a container exactly as large as its own shrink size
    // expands, any other shrinks.
    if (atShrinkSize(box, obj->GetShrinkSize()))
        ExpandContainer(Index, EnableAnimation);
    else
        ShrinkContainer(Index, EnableAnimation);
}

// Index must name a container whose box, body and object exist, as ShrinkExpandContainer checks
// beforehand.
void frmMain::ExpandContainer(int16_t Index, bool EnableAnimation) {
    ProgramState &s = state();
    // Set by a double-click on a container's body; until it is cleared, a request to expand ends
    // here without a change.
    if (s.SuspendAutoExpand)
        return;
    Surface *box = Container(Index);
    clsContainer &obj = *ContainerObj(Index);
    // Prepared while the box still has its tile size and is not yet hidden. A null effect means no
    // animation, and the box is then simply shown at the end.
    frmExplode *effect =
        EnableAnimation && s.ExplodeEffect ? PrepareContainerEffect(Index) : nullptr;
    AutoFoldContainer(TempUnfoldedContainer);
    s.CurrentContainer = Index;
    AddToZorderCollection(box, false);
    PlayContainerSound("expand.wav");
    s.ContainerFocused = true;

    // Only the first expansion holds the drawing back, as IconsDrawn stays true afterwards.
    HeldDrawing held(this, !obj.IconsDrawn);
    box->hide();
    if (s.FocusOnExpand || s.GrabFocus)
        FocusOpenedContainer(Index);
    if (lblFoldUnfold(Index)->text() != Unfolded)
        lblFoldUnfold(Index)->setText(Unfolded);
    const ContainerRect stored = obj.GetSize();
    Twips::resize(box, stored.W, stored.H);
    // The box still has the tile's left and top here, and these are tested against the full stored
    // size.
    fitIntoWorkspace(*this, Index, obj);
    // The icon's visibility is what ContainerLook::shrunk reads, so hiding it also marks the
    // container as expanded.
    ContainerIcon(Index)->hide();
    SetObjectRelativeSize(Index);
    DoRoundGradResizeSym(Index, true);
    if (!obj.HideToolbar) {
        ContainerLabel(Index)->show();
        lblFoldUnfold(Index)->show();
    }
    PlaceContainerToolbar(false, Index);
    if (!obj.IconsDrawn) {
        if (!obj.RSS)
            DrawContainerShortcutIcons(Index, false);
        // An RSS container is marked too, although no shortcut icons were drawn for it.
        obj.IconsDrawn = true;
    }
    // Drawing must be on again before the effect starts, not just when the method returns.
    held.release();

    if (effect) {
        s.ExplodeTo = ContainerEffectRect(Index);
        if (explodes(s.ExplodeEffectMode)) {
            // Raised before the explosion begins, since ShrinkContainer turns back while it is
            // set.
            s.DontShrink = true;
            ExplodeContainer(effect, Index);
        } else {
            PlayShrinkEffect(effect, Index);
        }
    }
    if (s.ShrinkBackHeld) {
        // The hold is used up by this one expansion, and HoverExpandedContainer is set to this
        // container only after the shrink-back call.
        s.ShrinkBackHeld = false;
        ShrinkBackContainer(true);
    }
    s.HoverExpandedContainer = Index;
    if (!effect)
        box->show();
}

void frmMain::ShrinkContainer(int16_t Index, bool EnableAnimation) {
    ProgramState &s = state();
    // While a workspace loads, the stored rectangle is used as it is: no sound, no storing of
    // geometry and no icon drawing. Otherwise the sound plays and the focus flag drops even if
    // DontShrink then stops the shrinking.
    if (!s.LoadingWorkspace) {
        PlayContainerSound("shrink.wav");
        s.ContainerFocused = false;
        if (s.DontShrink)
            return;
    }
    Surface *box = Container(Index);
    Surface *body = ContainerFrame(Index);
    clsContainer &obj = *ContainerObj(Index);
    frmExplode *effect =
        EnableAnimation && s.ExplodeEffect ? PrepareContainerEffect(Index) : nullptr;
    if (!s.LoadingWorkspace) {
        // Its text would take the keys typed on the workspace, unseen.
        ReleaseKeyboardFrom(box);
        box->hide();
        if (Twips::top(shapeShrink(Index)) != StripOnTopShrinkTop)
            PlaceContainerToolbar(false, Index);
        s.JustShrunkContainer = Index;
        // Must come before the resizing below, or the tile's size would be stored as the full
        // size. A folded container does not have its full height now, so its present geometry is
        // not stored.
        if (lblFoldUnfold(Index)->text() == Unfolded)
            StoreContainerGeometry(Index);
        else
            lblFoldUnfold(Index)->setText(Unfolded); // keeps the geometry stored at its fold
        RestoreKeyboardShortcutFocus();
    }
    const ShrinkIconSize size = obj.GetShrinkSize();
    // Read after the storing above, so that it holds the geometry just saved.
    const ContainerRect stored = obj.GetSize();
    Twips::setGeometry(box, Twips::left(box), stored.Y, size.X, size.Y);
    // The body is 290 lower than the tile: 660 for a tile height of 950, 360 for one of 650.
    Twips::resize(body, Twips::width(box), Twips::height(box) - 290);
    ContainerLabel(Index)->hide();
    lblFoldUnfold(Index)->hide();
    TempUnfoldedContainer = -1;
    // A stored left of -120 becomes 0, so the tile does not start beyond the left edge.
    Twips::setLeft(box, std::max(0, stored.X));
    DoRoundGradResizeSym(Index, false);
    if (!s.LoadingWorkspace) {
        // A copy, because AddShrinkIcon changes its argument and assigns ShrinkPath itself.
        QString icon = obj.ShrinkPath;
        AddShrinkIcon(icon, Index);
    }
    ContainerIcon(Index)->show();
    ContainerIcon(Index)->raise();
    if (effect) {
        s.ExplodeTo = ContainerEffectRect(Index);
        if (implodes(s.ExplodeEffectMode))
            ImplodeContainer(effect, Index);
        else
            PlayShrinkEffect(effect, Index);
    }
    if (obj.Detached)
        return; // it stays hidden in the workspace while its window shows it
    if (!effect)
        box->show();
}

// The object's shrink size must already be the new one, since AddShrinkIcon reads it from there to
// place and draw the icon.
void frmMain::SetContainerShrinkSize(int16_t Index, int32_t width, int32_t height) {
    Surface *box = Container(Index);
    clsContainer *obj = ContainerObj(Index);
    if (!box || !obj)
        return;
    Twips::resize(box, width, height);
    Twips::resize(ContainerFrame(Index), width, height - 290);
    DoRoundGradResizeSym(Index, true);
    QString icon = obj->ShrinkPath;
    AddShrinkIcon(icon, Index);
}

void frmMain::mnuShrinkAll_Click() {
    const PointerOverride busy(Qt::WaitCursor);
    for (const int16_t n : LiveContainers())
        if (Visible(Container(n)) && lblFoldUnfold(n)->text() == Unfolded)
            ShrinkExpandContainer(n, false);
}

void frmMain::mnuSHSize_Click(int16_t Index) {
    if (Index < 0 || Index >= static_cast<int16_t>(std::size(ShrinkSizes)))
        return;
    const ShrinkSize size = ShrinkSizes[Index];
    // The current container is selected first, so the command also reaches it when nothing was
    // selected. The loop knows the selected ones by their bold titles.
    SelectContainer(state().CurrentContainer);
    for (const int16_t index : LiveContainers()) {
        if (!FontBold(ContainerLabel(index)))
            continue;
        clsContainer *obj = ContainerObj(index);
        // Taken before the new size is set, because a tile on screen still has the old one. A 700
        // by 950 tile set to Tiny matches it and becomes 410 by 650 at once; an expanded container
        // only takes the new size when it next shrinks.
        const ShrinkIconSize old = obj->GetShrinkSize();
        obj->SetShrinkSize(size.width, size.height);
        if (atShrinkSize(Container(index), old))
            SetContainerShrinkSize(index, size.width, size.height);
    }
    UnselectContainers();
    SaveContainers(true);
}

void frmMain::mnuConKeepExpanded_Click() {
    // With -1 neither field names a container any more, so the one opened by ExpandContainer is no
    // longer remembered as expanded by hovering or unfolded for a time.
    state().HoverExpandedContainer = -1;
    TempUnfoldedContainer = -1;
}
