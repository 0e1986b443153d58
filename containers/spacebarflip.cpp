// Spacebar flip: Space brings the next container of the chosen kind forward, Shift+Space the
// one before; a press that finds none shrinks back the one shown and starts over.
#include "containers/ContainerObjects.h"
#include "containers/ContainerSelection.h"
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

namespace {

bool takesPart(frmMain &main, int16_t Index, const clsContainer &obj) {
    switch (state().SpacebarFlipMode) {
    case 0:
        return true;
    case 1:
        return obj.RSS;
    case 2:
        return Visible(main.ContainerNote(Index)) || obj.GetReminder().IsReminder;
    case 3:
        return obj.SpacebarFlip;
    default:
        return false;
    }
}

int16_t lastSlot() {
    return static_cast<int16_t>(std::max<size_t>(state().ContainerSlots.size(), 1) - 1);
}

} // namespace

bool frmMain::SpacebarFlipNext(int16_t Limit, int16_t Step) {
    ProgramState &s = state();
    const auto &slots = s.ContainerSlots;
    for (int k = SpacebarFlipIndex; Step > 0 ? k <= Limit : k >= Limit; k += Step) {
        if (k < 0 || static_cast<size_t>(k) >= slots.size())
            continue;
        const ContainerEntry &entry = slots[static_cast<size_t>(k)];
        if (entry.Index == -1 || !entry.Obj || !Visible(Container(entry.Index)) ||
            !takesPart(*this, entry.Index, *entry.Obj))
            continue;
        if (QWidget *panel = findChild<QWidget *>(QStringLiteral("PicFeedTip")))
            panel->hide();
        s.ContainerFocused = true;
        ExpandAndShowContainer(entry.Index);
        SpacebarFlipIndex = static_cast<int16_t>(k);
        return true;
    }
    ShrinkBackContainer(true);
    SpacebarFlipIndex = 0;
    return false;
}

void frmMain::SpacebarFlipForward() {
    const int16_t last = lastSlot();
    // A hit moves on past itself; no hit leaves the search at the first slot.
    if (SpacebarFlipNext(last, 1))
        SpacebarFlipIndex = SpacebarFlipIndex + 1 > last ? 0 : int16_t(SpacebarFlipIndex + 1);
}

void frmMain::SpacebarFlipBackward() {
    SpacebarFlipIndex = SpacebarFlipIndex <= 0 ? lastSlot() : int16_t(SpacebarFlipIndex - 1);
    SpacebarFlipNext(0, -1);
}

void frmMain::mnuConSpacebarFlip_Click() {
    SelectContainer(state().CurrentContainer);
    mnuConSpacebarFlip->setChecked(!mnuConSpacebarFlip->isChecked());
    const bool marked = mnuConSpacebarFlip->isChecked();
    for (int16_t n : ContainerSelection::Selected(*this))
        ContainerObj(n)->SpacebarFlip = marked;
    UnselectContainers();
    SaveContainers(true);
}
