// The tag button beside the shrink button on a container's title strip: it refreshes a feed
// container's feed, and on any other container opens the "&Tags" menu of its shortcuts after
// bringing the container fully into view.
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

namespace {

constexpr double StripOnTopTop = 80; // the button's Top while the toolbar stands at the top

} // namespace

bool frmMain::IsOverTagButton(float X, float Y, int16_t Index) {
    const Surface *box = Container(Index);
    const Shape *button = shapeTags(Index);
    if (!box || !button || !(X > 370 && X < 520))
        return false;
    return Y < 200 || (Twips::top(button) != StripOnTopTop && Y > Twips::height(box) - 300);
}

bool frmMain::HoverContainerTagButton(int16_t Index, float X, float Y) {
    Surface *box = Container(Index);
    if (!box || !IsOverTagButton(X, Y, Index))
        return false;
    const clsContainer *obj = ContainerObj(Index);
    const QString hint =
        obj && obj->RSS ? QStringLiteral("Refresh RSS") : QStringLiteral("Select Tag...");
    if (box->toolTip() != hint)
        box->setToolTip(hint);
    if (box->cursor().shape() != Qt::PointingHandCursor)
        box->setCursor(Qt::PointingHandCursor);
    return true;
}

bool frmMain::ContainerTagButtonClick(int16_t Index, float X, float Y) {
    if (TagViewShown())
        UhideTags();
    if (!IsOverTagButton(X, Y, Index))
        return false;
    ProgramState &s = state();
    const clsContainer *obj = ContainerObj(Index);
    if (obj && obj->RSS) {
        s.CurrentContainer = Index;
        mnuRSSRefreshSelected_Click();
    } else {
        s.ShrinkBackHeld = false;
        ExpandOrUnfold(Index, false);
        FillTagsMenu(Index);
    }
    return true;
}
