// Container layout: the title strip on top or at the bottom, the body, the note and the feed
// view placed from the container's size; the hidden toolbar; the rounded outline.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Regions.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <cmath>

namespace {

// A width or height below zero is refused, as the controls refuse it, and the layout goes on.
void setWidthIfValid(QWidget *w, double width) {
    // A container 1000 twips wide asks for a title of 1000 - 1240 = -240 twips, so the title keeps
    // the width it had.
    if (w && width >= 0)
        Twips::setWidth(w, width);
}

void setHeightIfValid(QWidget *w, double height) {
    if (w && height >= 0)
        Twips::setHeight(w, height);
}

void setLeft(QWidget *w, double left) {
    if (w)
        Twips::setLeft(w, left);
}

void setTop(QWidget *w, double top) {
    if (w)
        Twips::setTop(w, top);
}

// The feed view and its label of a feed container, or nullptr for any other container.
struct FeedViewParts {
    UserControl1 *view = nullptr;
    QLabel *lastUpdate = nullptr;
};

// RSSListIndex, not the container's own index, numbers the view and its label. Callers test the
// two pointers separately, so other containers pass through the same code untouched.
FeedViewParts feedPartsOf(frmMain &main, int16_t Index) {
    const clsContainer *obj = ContainerObj(Index);
    if (!obj || !obj->RSS)
        return {};
    return {main.LstRSS(obj->RSSListIndex), main.lblRSSLastUpdate(obj->RSSListIndex)};
}

} // namespace

// The order matters: the body is sized from the box first, then the note and the feed view are
// measured from the body. The toolbar ends up on top, so a caller that wants it at the bottom
// calls PlaceContainerToolbar(true, Index) afterwards.
void frmMain::SetObjectRelativeSize(int16_t Index) {
    Surface *box = Container(Index);
    Surface *body = ContainerFrame(Index);
    if (!box || !body)
        return;
    // For a box of 4000 by 3000 twips the title becomes 2760 wide, the fold button stands at 3690,
    // the pin at 3440, its indicator at 3485, and the body is 4000 by 2710.
    const double width = Twips::width(box);
    const double height = Twips::height(box);
    setWidthIfValid(ContainerLabel(Index), width - 1240);
    setLeft(lblFoldUnfold(Index), width - 310);
    setLeft(lblPinNote(Index), width - 560);
    setLeft(shapeNoteIndicator(Index), width - 515);
    setWidthIfValid(body, width);
    setHeightIfValid(body, height - 290);
    // The size is read back from the body, so when a negative body size was refused the note
    // follows the size the body kept. A body of 4000 by 2710 gives a note of 3850 by 2310.
    setWidthIfValid(ContainerNote(Index), Twips::width(body) - 150);
    setHeightIfValid(ContainerNote(Index), Twips::height(body) - 400);
    PlaceContainerToolbarOnTop(Index);

    const FeedViewParts feed = feedPartsOf(*this, Index);
    if (!feed.view)
        return;
    // The number in the box's tag, not Index, picks the body measured here; if there is no such
    // body the feed view keeps its size.
    const Surface *feedBody = ContainerFrame(tagOf(box).toInt());
    if (!feedBody)
        return;
    setWidthIfValid(feed.view, Twips::width(feedBody) - 130);
    setHeightIfValid(feed.view, Twips::height(feedBody) - 400);
    feed.view->RSS_Resize();
    // Nudging the bars makes the view draw its headlines for the new size.
    const int32_t v = feed.view->VScrollVal();
    feed.view->setVScrollVal(v - 10);
    feed.view->setVScrollVal(v + 10);
    const int32_t h = feed.view->HScrollVal();
    feed.view->setHScrollVal(h - 10);
    feed.view->setHScrollVal(h + 10);
}

// The bottom layout moves the body but leaves its height as it was, so after a resize
// SetObjectRelativeSize has to run first. In a box 3000 high the title and the fold button go to
// 2715.
void frmMain::PlaceContainerToolbar(bool AtBottom, int16_t Index) {
    if (!AtBottom) {
        PlaceContainerToolbarOnTop(Index);
        return;
    }
    Surface *box = Container(Index);
    Surface *body = ContainerFrame(Index);
    if (!box || !body)
        return;
    const double height = Twips::height(box);
    setHeightIfValid(ContainerNote(Index), Twips::height(body) - 150);
    setTop(body, 20);
    setTop(ContainerLabel(Index), height - 285);
    setTop(lblFoldUnfold(Index), height - 285);
    setTop(lblPinNote(Index), height - 275);
    setTop(shapeNoteIndicator(Index), height - 270);
    setTop(shapeShrink(Index), height - 265);
    // Read back from shapeShrink, so this has to follow the line that moves it.
    setTop(shapeTags(Index), Twips::top(shapeShrink(Index)));
    const FeedViewParts feed = feedPartsOf(*this, Index);
    if (feed.lastUpdate)
        Twips::move(feed.lastUpdate, 100, 50);
    // The label sits at 50, above the view, which starts at 300 and takes the rest of the body's
    // height.
    if (feed.view) {
        setHeightIfValid(feed.view, Twips::height(body) - 300);
        setTop(feed.view, 300);
    }
}

void frmMain::PlaceContainerToolbarOnTop(int16_t Index) {
    Surface *body = ContainerFrame(Index);
    if (!body)
        return;
    setTop(body, 300);
    setTop(ContainerNote(Index), 60);
    setTop(lblFoldUnfold(Index), 60);
    setTop(ContainerLabel(Index), 40);
    setTop(lblPinNote(Index), 60);
    setTop(shapeNoteIndicator(Index), 60);
    setTop(shapeShrink(Index), 80);
    setTop(shapeTags(Index), 80);
    setHeightIfValid(ContainerNote(Index), Twips::height(body) - 400);
    const FeedViewParts feed = feedPartsOf(*this, Index);
    // In a body 2710 high the label goes to 2410 and the view spans 60 to 2370, which leaves 40
    // twips between them.
    if (feed.lastUpdate)
        Twips::move(feed.lastUpdate, 100, Twips::height(body) - 300);
    if (feed.view) {
        setHeightIfValid(feed.view, Twips::height(body) - 400);
        setTop(feed.view, 60);
    }
}

void frmMain::ApplyContainerSize(int16_t Index) {
    SetObjectRelativeSize(Index);
    PlaceContainerToolbar(false, Index);
    DoRoundGradResizeSym(Index, true);
    // SetSize takes left, top, height, width, with the height before the width. The position is
    // passed as -1 here, just as dropAtOutline passes -1 for the two sizes.
    if (clsContainer *obj = ContainerObj(Index); obj && Container(Index))
        obj->SetSize(-1, -1, wholeTwips(Twips::height(Container(Index))),
                     wholeTwips(Twips::width(Container(Index))));
}

// Records the choice in HideToolbar as the reverse of visible, but neither saves it nor ticks the
// menu entry; mnuContainerHideToolbar_Click does both.
void frmMain::ShowContainerToolbar(bool visible, int16_t Index) {
    if (!Container(Index))
        return;
    ContainerLabel(Index)->setVisible(visible);
    lblPinNote(Index)->setVisible(visible);
    if (visible)
        UpdateNoteIndicator(Index);
    else
        shapeNoteIndicator(Index)->hide();
    lblFoldUnfold(Index)->setVisible(visible);
    if (clsContainer *obj = ContainerObj(Index))
        obj->HideToolbar = !visible;
}

void frmMain::mnuContainerHideToolbar_Click() {
    ProgramState &s = state();
    const int16_t current = s.CurrentContainer;
    const clsContainer *obj = ContainerObj(current);
    if (!obj || !Container(current))
        return;
    SelectContainer(current);
    // The old HideToolbar serves as the new visibility: true shows the strip and turns the flag to
    // false. The tick on the next line therefore reads the flag after the change.
    ShowContainerToolbar(obj->HideToolbar, current);
    mnuContainerHideToolbar->setChecked(obj->HideToolbar);
    // Forgetting the container here keeps the next double-click on a folded title from passing it
    // to AutoFoldContainer.
    if (TempUnfoldedContainer == current)
        TempUnfoldedContainer = -1;
    for (size_t n = 0; n < s.ContainerSlots.size(); ++n) {
        const auto index = static_cast<int16_t>(n);
        if (!LiveContainer(index) || s.ContainerSlots[n].Index == current)
            continue;
        if (FontBold(ContainerLabel(index)) && lblFoldUnfold(index)->text() == QLatin1String("-"))
            ShowContainerToolbar(false, index);
    }
    UnselectShortcuts(true, -1, -1);
    SaveContainers(true);
}

void frmMain::RoundContainerCorners(int16_t Index) {
    MainModule::SetRoundedRegion(Container(Index), 5, 0, 3, 3);
    MainModule::SetRoundedRegion(ContainerFrame(Index), 5, 2, 3, 3);
}

// With replace, the icons go through MoveLinkIcon, those hidden by a tag included; without it,
// hidden ones are skipped and the rest redrawn.
void frmMain::DrawContainerShortcutIcons(int16_t Index, bool replace) {
    const PointerOverride busy(Qt::BusyCursor);
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        // An Index of -1 marks an unused slot. The entry does not name its container, so the
        // label's parent widget decides whether it belongs to this one.
        const QLabel *label = entry.Index == -1 ? nullptr : lblShortcut(entry.Index);
        if (!entry.Obj || !label || ShortcutParents::frameIndex(label->parentWidget()) != Index)
            continue;
        if (entry.Obj->TagHidden && !replace)
            continue;
        if (replace)
            MoveLinkIcon(entry.Index, false);
        else
            RedrawShortcutIcon(entry.Index);
    }
}

void frmMain::ResetContainerIconsDrawn(int16_t slot) {
    if (clsContainer *obj = ContainerObj(slot); obj && obj->IconsDrawn)
        obj->IconsDrawn = false;
}
