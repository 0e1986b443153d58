// Attaching a detached window's container back into the workspace.
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <QAction>
#include <QLabel>

#include <algorithm>

namespace {

// The attached container comes back whole inside the workspace where it fits: the boundary
// check moves up only one whose top lies near the bottom edge, however far its body reaches
// below. It moves in by the check's margin, and never above the caption strip, which the check
// keeps it below.
void keepWholeInside(const frmMain &m, QWidget *box) {
    const QWidget *surface = box->parentWidget();
    const double width = Twips::width(box), height = Twips::height(box);
    if (Twips::left(box) + width > Twips::width(surface))
        Twips::setLeft(box, std::max(100.0, Twips::width(surface) - width - 100));
    if (Twips::top(box) + height > Twips::height(surface)) {
        const double belowStrip = Twips::top(m.picMoveMe) + Twips::height(m.picMoveMe) + 150;
        Twips::setTop(box, std::max(belowStrip, Twips::height(surface) - height - 100));
    }
}

} // namespace

void frmContainer::AttachMe(bool snapshot) {
    frmMain &m = *state().MainForm;
    const int16_t n = G_GroupIndex;
    clsContainer *c = containerObject();
    Surface *box = m.Container(n);
    if (!c || !box)
        return;
    const QRectF w = Twips::geometry(this);
    const QRectF main = Twips::geometry(&m);
    if (w.left() > main.left() && w.top() > main.top() && w.right() < main.right() &&
        w.bottom() < main.bottom())
        Twips::move(box, w.left() - main.left(), w.top() - main.top());
    box->show();
    if (c->DetachedFolded)
        m.FoldUnfoldContainer(n, true);
    c->Detached = false;
    m.CheckBoundaries(box, true, -1, -1, -1, -1);
    keepWholeInside(m, box);
    m.UhideTags();
    m.Undock(false);
    Windowing::bringForward(&m);
    if (snapshot)
        m.SaveContainers(true);
}

void frmContainer::lblClose_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    if (Button != 1) {
        GroupBorder_MouseUp(Button, Shift, X, Y);
        return;
    }
    if (lblRSSLastUpdate->text() == QLatin1String("Downloading..."))
        return;
    if (mnuEnableFadeOut->isChecked()) {
        TimerFadeOutTag = QStringLiteral("Unload");
        enableTimer(TimerFadeOut, true);
        return;
    }
    AttachMe();
    Unload();
}

void frmContainer::mnuAttach_Click() {
    lblClose_MouseUp(1, 0, 0, 0);
}
