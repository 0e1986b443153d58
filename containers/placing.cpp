// Placing dropped and moved controls: the grid and the parent's boundaries, and a container
// dropped wholly outside the workspace, which leaves it for a window of its own.
#include "containers/frmSelection.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <algorithm>
#include <cmath>

namespace {

// Positive values go to the nearest multiple of 100 (50 rounds up), negative ones towards 0.
int32_t snapped(double twips) {
    const auto value = static_cast<int32_t>(std::nearbyint(twips));
    const int32_t r = value % 100;
    return r < 50 ? value - r : value + (100 - r);
}

// Moved back below the caption strip of the workspace, or below the title of a container.
void keepBelowTheTop(frmMain &main, QWidget *Ctrl, QWidget *parent) {
    const bool isLabel = Ctrl->objectName() == QLatin1String("lblShortcut");
    const bool onWorkspace = parent == main.picBack;
    const bool inBody = ShortcutParents::isFrame(parent);
    const double stripBottom = Twips::top(main.picMoveMe) + Twips::height(main.picMoveMe);
    const double top = Twips::top(Ctrl);
    if (!(top < 0 || (onWorkspace && top <= stripBottom + 150) || (inBody && top <= 190)))
        return;
    const double extra = isLabel ? 50 : 0;
    if (onWorkspace)
        Twips::setTop(Ctrl, stripBottom + 150 + extra);
    else if (inBody && Ctrl->objectName() == QLatin1String("PicContainer"))
        Twips::setTop(Ctrl, 100);
    else if (inBody)
        Twips::setTop(Ctrl, 190 + extra);
}

// The screen rectangle lies wholly beside, above or below the workspace window.
bool outsideTheWorkspace(const QWidget *workspace, double X, double Y, double W, double H) {
    const QRectF w = Twips::geometry(workspace);
    return w.x() > X + W || w.x() + w.width() < X || w.y() + w.height() < Y || w.y() > Y + H;
}

// The start of a span of `length` on a room of `room`, with `before` more of it below its start:
// its far end comes back into the room, and no further than leaves `before` in it; a start that
// lies in the room otherwise stays.
double intoRange(double start, double before, double length, double room) {
    const double pulledBack = std::min(start, room - length);
    return std::max({0.0, std::min(start, before), pulledBack});
}

} // namespace

void frmMain::AlignToGrid(QWidget *ctl) {
    if (!ctl || !mnuAlign->isChecked())
        return;
    Twips::move(ctl, snapped(Twips::left(ctl)), snapped(Twips::top(ctl)));
}

void frmMain::mnuAlign_Click() {
    mnuAlign->setChecked(!mnuAlign->isChecked());
    SaveWorkspace(true, false);
}

void frmMain::KeepInside(QWidget *ctl, double besideLeft) {
    const QWidget *parent = ctl ? ctl->parentWidget() : nullptr;
    if (!parent)
        return;
    Twips::move(ctl,
                intoRange(Twips::left(ctl), besideLeft, Twips::width(ctl), Twips::width(parent)),
                intoRange(Twips::top(ctl), 0, Twips::height(ctl), Twips::height(parent)));
}

bool frmMain::CheckBoundaries(QWidget *Ctrl, bool AttachingContainerBack, float X, float Y, float W,
                              float H) {
    QWidget *parent = Ctrl ? Ctrl->parentWidget() : nullptr;
    if (!parent)
        return false;
    keepBelowTheTop(*this, Ctrl, parent);
    if (Twips::left(Ctrl) < 0)
        Twips::setLeft(Ctrl, 100);
    const double parentWidth = Twips::width(parent);
    if (Twips::left(Ctrl) > parentWidth - 700)
        Twips::setLeft(Ctrl, parentWidth - Twips::width(Ctrl) - 100);
    const double parentHeight = Twips::height(parent);
    const double limit = Ctrl->objectName() == QLatin1String("lblShortcut") ? 200 : 500;
    if (Twips::top(Ctrl) > parentHeight - limit)
        Twips::setTop(Ctrl, parentHeight - Twips::height(Ctrl) - 100);

    const ProgramState &s = state();
    if (s.LoadingWorkspace)
        return false;
    if (Ctrl->objectName() != QLatin1String("Container") || AttachingContainerBack ||
        !s.DragToDetach || !outsideTheWorkspace(this, X, Y, W, H))
        return false;
    frmSelection::Unload();
    DetachContainer(static_cast<int16_t>(Ctrl->property("ArrayIndex").toInt()), X, Y);
    return true;
}
