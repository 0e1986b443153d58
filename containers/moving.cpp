// Placing dropped and moved controls: the grid and the parent's boundaries.
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <cmath>

namespace {

// Positive values go to the nearest multiple of 100 (50 rounds up), negative ones towards 0.
int32_t snapped(double twips) {
    const auto value = static_cast<int32_t>(std::nearbyint(twips));
    const int32_t r = value % 100;
    return r < 50 ? value - r : value + (100 - r);
}

} // namespace

void frmMain::AlignToGrid(QWidget *Ctrl) {
    if (!Ctrl || !mnuAlign->isChecked())
        return;
    Twips::move(Ctrl, snapped(Twips::left(Ctrl)), snapped(Twips::top(Ctrl)));
}

bool frmMain::CheckBoundaries(QWidget *Ctrl, bool AttachingContainerBack, float X, float Y, float W,
                              float H) {
    Q_UNUSED(AttachingContainerBack);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Q_UNUSED(W);
    Q_UNUSED(H);
    QWidget *parent = Ctrl ? Ctrl->parentWidget() : nullptr;
    if (!parent)
        return false;
    const bool isLabel = qobject_cast<ShortcutLabel *>(Ctrl) != nullptr;
    const bool onWorkspace = parent == picBack;
    const bool inBody = ShortcutParents::isFrame(parent);
    const double labelExtra = isLabel ? 50 : 0;
    const double stripBottom = Twips::top(picMoveMe) + Twips::height(picMoveMe);
    const double top = Twips::top(Ctrl);
    if (top < 0 || (onWorkspace && top <= stripBottom + 150) || (inBody && top <= 190)) {
        if (onWorkspace)
            Twips::setTop(Ctrl, stripBottom + 150 + labelExtra);
        else if (inBody)
            Twips::setTop(Ctrl, 190 + labelExtra);
    }
    if (Twips::left(Ctrl) < 0)
        Twips::setLeft(Ctrl, 100);
    const double parentWidth = Twips::width(parent);
    if (Twips::left(Ctrl) > parentWidth - 700)
        Twips::setLeft(Ctrl, parentWidth - Twips::width(Ctrl) - 100);
    const double parentHeight = Twips::height(parent);
    if (Twips::top(Ctrl) > parentHeight - (isLabel ? 200 : 500))
        Twips::setTop(Ctrl, parentHeight - Twips::height(Ctrl) - 100);
    return false;
}
