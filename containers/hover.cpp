// Hover expansion: a shrunk container expands when the pointer rests on its shrink button and
// shrinks back when the pointer moves on; expansions for the moment by drags and commands;
// the guards that keep a container from shrinking or expanding at the wrong time.
#include "containers/ContainerLook.h"
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <cstdlib>

namespace {

constexpr int HoverRestingDistance = 10; // pixels the pointer may drift while it counts as resting
using ContainerLook::FoldedHeight;
using ContainerLook::StripOnTopShrinkTop;

// Each axis is measured alone: a drift of 10 by 10 pixels still counts as resting, 11 by 0 does
// not.
bool restedNear(QPoint armed) {
    const QPoint now = QCursor::pos();
    return std::abs(now.x() - armed.x()) <= HoverRestingDistance &&
           std::abs(now.y() - armed.y()) <= HoverRestingDistance;
}

// The timers carry the container's index in their tag; -1, or a tag that is no number, means none
// is armed.
int16_t armedContainer(const QTimer &timer) {
    bool ok = false;
    const int n = tagOf(&timer).toInt(&ok);
    return ok ? static_cast<int16_t>(n) : int16_t(-1);
}

using ContainerLook::shrunk;

} // namespace

// Shrinks the container recorded in HoverExpandedContainer, if there is one. Even when there is
// none, a call that is not held clears JustShrunkContainer, so that container may open on hover
// again.
void frmMain::ShrinkBackContainer(bool EnableAnimation) {
    ProgramState &s = state();
    if (s.ShrinkBackHeld)
        return;
    s.JustShrunkContainer = -1;
    const int16_t n = s.HoverExpandedContainer;
    if (n == -1)
        return;
    const clsContainer *obj = ContainerObj(n);
    if (!obj) {
        s.HoverExpandedContainer = -1; // deleted while it was expanded
        return;
    }
    // These cases leave the record in place, so a later call looks at the same container again.
    if (obj->Detached || n == s.AnimatedContainer || shrunk(*this, n) ||
        (TagViewShown() && obj->tag))
        return;
    ShrinkExpandContainer(n, EnableAnimation);
    // With an animation still under way the record is kept.
    if (s.AnimatedContainer == -1)
        s.HoverExpandedContainer = -1;
}

void frmMain::HoldShrinkBack() {
    state().ShrinkBackHeld = true;
}

void frmMain::ExpandOnHover(int16_t Index) {
    unsetCursor();
    ProgramState &s = state();
    if (s.SelectionShown || s.SuspendAutoExpand || !s.AutoExpand || Index == s.JustShrunkContainer)
        return;
    // The previous container goes first and without animation; after the lines below the record
    // would name the new one. It also resets JustShrunkContainer, so the guard above has to be
    // tested before.
    ShrinkBackContainer(false);
    if (shrunk(*this, Index)) {
        ShrinkExpandContainer(Index, true);
        s.HoverExpandedContainer = Index;
    }
}

// Returns true whenever the pointer is over the shrink button, whether or not an expansion was
// started. With a delay it arms TimerExpandContainer, without one it expands at once.
bool frmMain::HoverShrunkContainer(int16_t Index, float X, float Y) {
    Surface *box = Container(Index);
    if (!box || !IsOverShrinkButton(X, Y, Index))
        return false;
    const QString hint = QStringLiteral("Shrink/Expand");
    if (box->toolTip() != hint)
        box->setToolTip(hint);
    ProgramState &s = state();
    const bool willExpand = Index != s.JustShrunkContainer && s.AutoExpand && shrunk(*this, Index);
    if (!willExpand && box->cursor().shape() != Qt::PointingHandCursor)
        box->setCursor(Qt::PointingHandCursor);
    if (!s.AutoExpand || !shrunk(*this, Index) || s.AnimatedContainer != -1)
        return true;
    // Moves over the same button must not restart the timer, or a pointer that never quite stands
    // still would keep putting the expansion off.
    if (armedContainer(TimerExpandContainer) == Index)
        return true;
    s.HoverPoint = QCursor::pos();
    setTag(&TimerExpandContainer, Index);
    if (s.AutoExpandDelay != 0) {
        TimerExpandContainer.stop();
        TimerExpandContainer.start();
    } else {
        ExpandOnHover(Index);
        // Disarmed again, since no timer will run to do it and the check above would ignore the
        // next hover.
        setTag(&TimerExpandContainer, -1);
    }
    return true;
}

bool frmMain::IsOverShrinkButton(float X, float Y, int16_t Index) {
    const Surface *box = Container(Index);
    const Shape *button = shapeShrink(Index);
    if (!box || !button || X >= 230)
        return false;
    const bool stripAtBottom = Twips::top(button) != StripOnTopShrinkTop;
    // The top 200 twips always count, the bottom 300 only when the strip is at the bottom. In such
    // a box 1500 high, Y below 200 or above 1200 is over the button, provided X is below 230.
    return Y < 200 || (stripAtBottom && Y > Twips::height(box) - 300);
}

void frmMain::TimerExpandContainer_Timer() {
    const int16_t armed = armedContainer(TimerExpandContainer);
    // Disarmed before the distance is checked, so a pointer that has moved away can arm the same
    // container again.
    setTag(&TimerExpandContainer, -1);
    TimerExpandContainer.stop();
    if (armed != -1 && restedNear(state().HoverPoint))
        ExpandOnHover(armed);
}

void frmMain::TimerExpandUnfoldOnDrag_Timer() {
    TimerExpandUnfoldOnDrag.stop();
    const int16_t armed = armedContainer(TimerExpandUnfoldOnDrag);
    // A pointer that moved on since the last DelayExpandOnDrag opens nothing.
    if (armed == -1 || !restedNear(state().HoverPoint))
        return;
    setTag(&TimerExpandUnfoldOnDrag, -1);
    ExpandOrUnfold(armed, true);
}

void frmMain::TimerDontShrink_Timer() {
    state().DontShrink = false;
    TimerDontShrink.stop();
}

void frmMain::TimerSuspendAutoExpand_Timer() {
    state().SuspendAutoExpand = false;
    TimerSuspendAutoExpand.stop();
}

void frmMain::DelayExpandOnDrag(int16_t Index) {
    // HoverPoint is shared with the hover timer, so the later of the two to be armed sets the
    // point both are measured from.
    state().HoverPoint = QCursor::pos();
    setTag(&TimerExpandUnfoldOnDrag, Index);
    enableTimer(TimerExpandUnfoldOnDrag, true);
}

void frmMain::ExpandOrUnfold(int16_t Index, bool EnableAnimation) {
    if (shrunk(*this, Index))
        ExpandAndHold(Index, EnableAnimation);
    else
        AutoUnfoldContainer(Index);
}

// The earlier container is shrunk back before the record is overwritten with the new one.
// DontShrink is set before the expansion begins and stays set until TimerDontShrink_Timer clears
// it.
void frmMain::ExpandAndHold(int16_t Index, bool EnableAnimation) {
    ProgramState &s = state();
    ShrinkBackContainer(true);
    s.HoverExpandedContainer = Index;
    s.DontShrink = true;
    ShrinkExpandContainer(Index, EnableAnimation);
    enableTimer(TimerDontShrink, true);
}

void frmMain::ExpandAndShowContainer(int16_t Index) {
    Surface *box = Container(Index);
    if (!box)
        return;
    // However the jump ends, the pointer is shown again.
    const PointerOverride hidden(Qt::BlankCursor);
    QCursor::setPos(Twips::toPixels(Twips::left(this)), Twips::toPixels(Twips::top(this)));
    if (TempUnfoldedContainer != -1)
        FoldUnfoldContainer(TempUnfoldedContainer, true);
    // If Index itself was open through hovering, it can be shrunk here and is then expanded again
    // below.
    ShrinkBackContainer(false);
    ProgramState &s = state();
    if (shrunk(*this, Index)) {
        ShrinkExpandContainer(Index, false);
        // A shrunk container is recorded here and a folded one in TempUnfoldedContainer, so each
        // is later put back the way it was opened.
        s.HoverExpandedContainer = Index;
    } else if (Twips::height(box) == FoldedHeight) {
        FoldUnfoldContainer(Index, true);
        TempUnfoldedContainer = Index;
    }
    AddToZorderCollection(box, false);
    MoveCursorToContainer(Index);
    s.CurrentContainer = Index;
    s.ContainerFocused = true;
}
