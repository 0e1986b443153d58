// The program's own tooltips on the workspace: a tip is armed when the pointer moves over a
// control, shown by the tooltip window once the pointer has rested there for half a second,
// and not armed again for the same control until the pointer has passed over the bare surface.
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmTip.h"
#include "workspace/ScreenEdges.h"
#include "workspace/SlidOut.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int TipRestingDistance = 2; // pixels the pointer may drift while it counts as resting
constexpr int BelowControl = 10;      // pixels the rectangle of a title or label reaches lower

int32_t pixels(double twips) {
    return static_cast<int32_t>(std::nearbyint(twips / Twips::PerPixel));
}

ScreenRect screenRectOf(const QWidget *w) {
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return {at.x(), at.y(), at.x() + w->width(), at.y() + w->height()};
}

// Slid out of its strip the workspace stands on top under the pointer, though another program
// keeps the keyboard; in the background otherwise it keeps its tips to itself.
bool tipsShow(const frmMain *m) {
    return MainModule::ForegroundFormHwnd() == m ||
           (state().CollapseEdge == 0 && SlidOut::marked(m) &&
            MainModule::ScreenEdgeOfForm(m) != ScreenEdge::None);
}

} // namespace

void frmMain::ScheduleTooltip(const QString &text, QWidget *control, int32_t colour) {
    ProgramState &s = state();
    if (!control || s.TipShown || Visible(PicJumpToLink) || control == TipTarget)
        return;
    const QString name = control->objectName();
    ScreenRect r = screenRectOf(control);
    if (name == QLatin1String("ContainerLabel") && control->parentWidget()) {
        // The title's rectangle is its container's width from the container's top edge.
        const QWidget *box = control->parentWidget();
        r = screenRectOf(box);
        r.Bottom = pixels(Twips::fromPixels(r.Top) + Twips::height(control)) + BelowControl;
    } else if (name == QLatin1String("lblShortcut")) {
        r.Bottom += BelowControl;
    }
    s.TipRect = r;
    s.HoverPoint = QCursor::pos();
    s.TipColor = colour;
    s.TipText = text;
    TipPending = control;
    TimerTip.stop();
    TimerTip.start();
}

void frmMain::TimerTip_Timer() {
    ProgramState &s = state();
    const QPoint cursor = QCursor::pos();
    if (!Visible(PicJumpToLink) && std::abs(cursor.x() - s.HoverPoint.x()) <= TipRestingDistance &&
        std::abs(cursor.y() - s.HoverPoint.y()) <= TipRestingDistance) {
        TipTarget = TipPending;
        if (tipsShow(this))
            MainModule::ShowTipWindow(nullptr);
    }
    TimerTip.stop();
}

void frmMain::HideTooltip() {
    TimerTip.stop();
    if (!state().TipShown)
        return;
    if (frmTip *tip = frmTip::Loaded())
        tip->Unload();
    state().TipShown = false;
}

void frmMain::ClearTipTarget() {
    if (TipTarget)
        TipTarget = nullptr;
}
