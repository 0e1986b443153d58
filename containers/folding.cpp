// Folding a container to its title strip and unfolding it again, upward when it would not fit
// below its title; the container unfolded for the moment and its automatic fold-back; the
// focus an opened container takes.
#include "containers/ContainerLook.h"
#include "containers/ContainerObjects.h"
#include "containers/ContainerSounds.h"
#include "core/ControlProps.h"
#include "core/ForceFore.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "feeds/FeedContainers.h"
#include "feeds/clsReader.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <cmath>

namespace {

using ContainerLook::folded;
using ContainerLook::Folded;
using ContainerLook::FoldedHeight;
using ContainerLook::StripOnTopShrinkTop;
using ContainerLook::Unfolded;

// The caption is also the record of the state: ContainerLook::folded compares it with Folded, so
// changing it here changes what the other methods take the container to be.
void setFoldButton(frmMain &main, int16_t Index, const QString &caption, const char *tip) {
    QLabel *fold = main.lblFoldUnfold(Index);
    fold->setText(caption);
    fold->setToolTip(QLatin1String(tip));
}

void setLastUpdateVisible(frmMain &main, const clsContainer *obj, bool visible) {
    if (obj && obj->RSS)
        if (QLabel *lastUpdate = main.lblRSSLastUpdate(obj->RSSListIndex))
            lastUpdate->setVisible(visible);
}

// Reduces the container to its strip while it is hidden, so the steps in between are not seen. The
// full size must reach the object before the height is cut, because unfold() takes its height from
// there.
void fold(frmMain &main, int16_t Index) {
    ProgramState &s = state();
    Surface *box = main.Container(Index);
    clsContainer *obj = ContainerObj(Index);
    if (Index == s.HoverExpandedContainer)
        main.ResetContainerIconsDrawn(Index);
    s.ContainerFocused = false;
    main.ReleaseKeyboardFrom(box); // its hidden text would take the keys typed next
    box->hide();
    setFoldButton(main, Index, Folded, "Unfold | Dbl-Click Container Label");
    setLastUpdateVisible(main, obj, false);
    // After the height is set to FoldedHeight below, this would store the folded height and the
    // container could not regain its full one.
    main.StoreContainerGeometry(Index);
    // An upward unfolding moved the strip; a folded container needs it back at the top.
    if (Twips::top(main.shapeShrink(Index)) != StripOnTopShrinkTop)
        main.PlaceContainerToolbar(false, Index);
    // Returns a container that was unfolded upward to the top it had before, which unfold() stored
    // in the object.
    if (obj)
        Twips::setTop(box, obj->GetSize().Y);
    Twips::setHeight(box, FoldedHeight);
    Twips::setHeight(main.ContainerFrame(Index), Twips::height(box));
    if (Index == s.HoverExpandedContainer)
        s.HoverExpandedContainer = -1;
    main.DoRoundGradResizeSym(Index, false);
    box->show();
    main.TempUnfoldedContainer = -1;
    main.RestoreKeyboardShortcutFocus();
}

// Restores the stored height, and shifts the container up if its lower edge would pass the bottom
// of its parent.
void unfold(frmMain &main, int16_t Index) {
    Surface *box = main.Container(Index);
    clsContainer *obj = ContainerObj(Index);
    state().ContainerFocused = true;
    box->hide();
    setFoldButton(main, Index, Unfolded, "Fold | Dbl-Click Container Label");
    const ContainerRect stored = obj ? obj->GetSize() : ContainerRect{};
    // With a parent 9000 high, a top of 7000 and a stored height of 3000, the lower edge would be
    // at 10000, so it opens upward.
    const bool upward = Twips::top(box) + stored.H > Twips::height(box->parentWidget());
    // Set or cleared at each unfolding. While set, StoreContainerGeometry leaves the shifted top
    // out of the object.
    if (obj)
        obj->CloseToEdgeY = upward;
    Twips::setHeight(box, stored.H);
    main.SetObjectRelativeSize(Index);
    if (upward) {
        main.PlaceContainerToolbar(true, Index);
        // The folded top is saved before the move, as fold() needs it to put the strip back.
        const double top = std::nearbyint(Twips::top(box));
        obj->SetSize(-1, static_cast<int32_t>(top), -1, -1);
        // Continuing the example, 7000 - 3000 + 350 gives a top of 4350 and a lower edge at 7350.
        // A container too tall for the space above stops at 0.
        Twips::setTop(box, std::max(0.0, std::nearbyint(top - stored.H + 350)));
    }
    main.DoRoundGradResizeSym(Index, true);
    setLastUpdateVisible(main, obj, true);
    box->show();
    // Icons are drawn at the first unfolding and not again while the flag stays set.
    if (obj && !obj->IconsDrawn) {
        main.DrawContainerShortcutIcons(Index, false);
        obj->IconsDrawn = true;
    }
}

} // namespace

// A container without a fold button counts as not folded.
bool ContainerLook::folded(frmMain &main, int16_t Index) {
    const QLabel *fold = main.lblFoldUnfold(Index);
    return fold && fold->text() == Folded;
}

// A toggle: it reverses whatever state the caption shows, so callers that want one particular
// state must check first.
void frmMain::FoldUnfoldContainer(int16_t Index, bool EnableAnimation) {
    ProgramState &s = state();
    if (!Container(Index) || !ContainerFrame(Index) || !lblFoldUnfold(Index))
        return;
    HideLauncherBox();
    s.CurrentContainer = Index;
    HideTooltip();
    if (!s.LoadingWorkspace)
        AddToZorderCollection(Container(Index), false);
    if (!folded(*this, Index))
        fold(*this, Index);
    else
        unfold(*this, Index);
    // Played after the change, because BlastOverContainer measures the container as it is then.
    if (EnableAnimation && s.ExplodeEffect && s.FoldUnfoldEffect)
        BlastOverContainer(Index, 20, false);
    // The state is read again, since the toggle above has just reversed it; only an opened
    // container may take the focus.
    if (!folded(*this, Index) && (s.FocusOnExpand || s.GrabFocus))
        FocusOpenedContainer(Index);
}

// Keys go to the container itself for a feed, to the note if one is showing, and otherwise to the
// container and then to its remembered shortcut.
void frmMain::FocusOpenedContainer(int16_t Index) {
    Surface *box = Container(Index);
    if (!box)
        return;
    ForceFore::ForceForeground(this);
    const clsContainer *obj = ContainerObj(Index);
    if (obj && obj->RSS) {
        if (QLabel *lastUpdate = lblRSSLastUpdate(obj->RSSListIndex)) {
            const clsReader *reader = MainModule::Reader(obj->RSSListIndex);
            // A download under way keeps its mark.
            if (!FeedDownloads::Pending(obj->RSSListIndex))
                lastUpdate->setText(FeedLastUpdateText(reader ? reader->LastUpdate : QString()));
            lastUpdate->show();
        }
        Windowing::giveKeys(box);
        return;
    }
    if (QPlainTextEdit *note = ContainerNote(Index); Visible(note)) {
        Windowing::giveKeys(note);
        return;
    }
    Windowing::giveKeys(box);
    bool ok = false;
    // A tag that is not a number, or is -1, names no shortcut, and the container keeps the keys.
    const int remembered = tagOf(ContainerFrame(Index)).toInt(&ok);
    if (ok && remembered != -1)
        FocusShortcut(static_cast<int16_t>(remembered));
}

// Folds only the container that was unfolded for the moment. fold() sets TempUnfoldedContainer
// back to -1, so a repeated call returns here and does not toggle the container open again.
void frmMain::AutoFoldContainer(int16_t Index) {
    if (TempUnfoldedContainer == -1 || !state().FoldOnClick || Index != TempUnfoldedContainer)
        return;
    const clsContainer *obj = ContainerObj(Index);
    if (obj && obj->Detached)
        return;
    FoldUnfoldContainer(TempUnfoldedContainer, false);
}

void frmMain::AutoUnfoldContainer(int16_t Index) {
    if (!folded(*this, Index))
        return;
    // The earlier one must go first: folding resets TempUnfoldedContainer, which would wipe out
    // the new index if it were already set.
    AutoFoldContainer(TempUnfoldedContainer);
    FoldUnfoldContainer(Index, true);
    TempUnfoldedContainer = Index;
}

// Puts back the hover-expanded and the briefly unfolded container, sparing Index if it is either
// of them; -1 spares neither.
void frmMain::FoldBackOthers(int16_t Index) {
    const ProgramState &s = state();
    if (Index == -1) {
        ShrinkBackContainer(true);
        AutoFoldContainer(TempUnfoldedContainer);
        return;
    }
    if (Index != s.HoverExpandedContainer)
        ShrinkBackContainer(true);
    if (Index != TempUnfoldedContainer)
        AutoFoldContainer(TempUnfoldedContainer);
}

void frmMain::lblFoldUnfold_Click(int16_t Index) {
    FoldUnfoldContainer(Index, true);
}

void frmMain::lblFoldUnfold_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X,
                                    float Y) {
    Q_UNUSED(Index);
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // The sound hangs on the mouse release, so folding through FoldUnfoldContainer alone does not
    // play it.
    PlayContainerSound("fold.wav");
}

// Passes over hidden containers, those whose icon is showing and those with HideToolbar set.
// Animation is off, so no effect window opens for each one.
void frmMain::mnuFoldAll_Click() {
    const PointerOverride busy(Qt::WaitCursor);
    for (const int16_t n : LiveContainers())
        if (Visible(Container(n)) && !Visible(ContainerIcon(n)) && !ContainerObj(n)->HideToolbar)
            FoldUnfoldContainer(n, false);
}
