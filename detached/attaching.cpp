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
