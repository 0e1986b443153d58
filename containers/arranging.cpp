// Arranging selected containers by the current one: switching the places of two, giving the
// others its size, and lining up their left or top edges with it.
#include "containers/ContainerLook.h"
#include "containers/ContainerObjects.h"
#include "containers/ContainerSelection.h"
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "workspace/frmMain.h"

#include <cmath>

namespace {

using ContainerLook::folded;

// Every selected container but the current one, which stays where it is and unselected.
std::vector<int16_t> othersOf(frmMain &main) {
    // The copied list is built before the caller changes a frame, in slot order. It is empty when
    // nothing else is selected, and the callers' loops then do nothing.
    const int16_t current = state().CurrentContainer;
    // Selection is read from the bold title, so the current container is unselected before
    // Selected() runs; this also gives its strip back its own colours.
    main.UnselectContainer(current);
    std::vector<int16_t> others;
    for (int16_t n : ContainerSelection::Selected(main))
        if (n != current)
            others.push_back(n);
    return others;
}

} // namespace

void frmMain::mnuConSwitchPlaces_Click() {
    const int16_t current = state().CurrentContainer;
    // The current container counts as one of the two, so the user needs to Ctrl+click only the
    // other. It stays selected when the message below refuses.
    SelectContainer(current);
    if (GetSelectedContainersCount() != 2) {
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("You must have two (and only two) containers selected.\r\n\r\n* Select "
                           "containers by holding down the Ctrl key and clicking the container "
                           "name label (or icon, when the container is shrunk)."),
            48, QStringLiteral("Tavendrel"));
        return;
    }
    // Selected() holds two different slots here, so at least one is not the current one and the
    // loop finds a partner.
    int16_t partner = -1;
    for (int16_t n : ContainerSelection::Selected(*this))
        if (n != current) {
            partner = n;
            break;
        }
    Surface *mine = Container(current);
    Surface *theirs = Container(partner);
    clsContainer *myObj = ContainerObj(current);
    clsContainer *theirObj = ContainerObj(partner);
    if (!mine || !theirs || !myObj || !theirObj)
        return;
    // Both places are read before either frame moves; otherwise the second frame would be sent to
    // the place the first had just taken.
    const int32_t partnerLeft = wholeTwips(Twips::left(theirs));
    const int32_t partnerTop = wholeTwips(Twips::top(theirs));
    const int32_t currentLeft = wholeTwips(Twips::left(mine));
    const int32_t currentTop = wholeTwips(Twips::top(mine));
    // Each object is given the same whole twips as its frame, so the saved place and the shown one
    // agree. -1 is passed for the two measures that a switch leaves alone.
    theirObj->SetSize(currentLeft, currentTop, -1, -1);
    Twips::move(theirs, currentLeft, currentTop);
    Twips::move(mine, partnerLeft, partnerTop);
    myObj->SetSize(partnerLeft, partnerTop, -1, -1);
    ResetContainerIconsDrawn(current);
    ResetContainerIconsDrawn(partner);
    SaveContainers(true);
}

void frmMain::mnuSetContainerSize_Click() {
    const int16_t current = state().CurrentContainer;
    const clsContainer *model = ContainerObj(current);
    if (!model || !ContainerLabel(current))
        return;
    if (msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Resize selected containers to match '") +
                ContainerLabel(current)->text() + QStringLiteral("' size?"),
            36, QStringLiteral("Tavendrel")) != msgboxmodule::Answer::Yes)
        return;
    for (int16_t n : othersOf(*this)) {
        ResetContainerIconsDrawn(n);
        // The size comes from the current container's object, not its frame, which is only 320
        // twips high while folded.
        const ContainerRect size = model->GetSize();
        Surface *box = Container(n);
        // A container standing as its icon keeps its frame as it is; only its object takes the new
        // size.
        if (!Visible(ContainerIcon(n))) {
            // A folded frame takes the width alone, so it stays a title strip while its object
            // still receives the full height.
            if (folded(*this, n))
                Twips::setWidth(box, size.W);
            else
                Twips::setGeometry(box, Twips::left(box), Twips::top(box), size.W, size.H);
            SetObjectRelativeSize(n);
            DoRoundGradResizeSym(n, true);
        }
        // Height comes before width here, the reverse of setGeometry.
        ContainerObj(n)->SetSize(-1, -1, size.H, size.W);
    }
    SaveContainers(true);
}

void frmMain::mnuSetContainerTop_Click() {
    const Surface *reference = Container(state().CurrentContainer);
    if (!reference)
        return;
    // The frames take this value unrounded; the objects get it in whole twips.
    const double top = Twips::top(reference);
    for (int16_t n : othersOf(*this)) {
        ResetContainerIconsDrawn(n);
        Twips::setTop(Container(n), top);
        ContainerObj(n)->SetSize(-1, wholeTwips(top), -1, -1);
    }
    SaveContainers(true);
}

void frmMain::mnuSetContainerLeft_Click() {
    const Surface *reference = Container(state().CurrentContainer);
    if (!reference)
        return;
    const double left = Twips::left(reference);
    for (int16_t n : othersOf(*this)) {
        ResetContainerIconsDrawn(n);
        Twips::setLeft(Container(n), left);
        // Left is the first argument of SetSize and top the second, so only the left edge changes
        // here.
        ContainerObj(n)->SetSize(wholeTwips(left), -1, -1, -1);
    }
    SaveContainers(true);
}
