// "Collapse Now", the suspension of the automatic collapse, the Position menu and the dock
// button on the caption strip.
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "workspace/AutoCollapse.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QCursor>

namespace {

// Moves the workspace so that it overlaps an edge by 100 twips; the heartbeat collapses it
// there. A failing move still leaves the snapshot to be taken.
void placeAtEdge(frmMain &main, double left, double top) {
    Twips::move(&main, left, top);
    main.SaveWorkspace(true, false);
}

void invertPicture(Surface *button) {
    QImage picture = button->Picture();
    if (picture.isNull())
        return;
    picture.invertPixels();
    button->setPicture(picture);
}

} // namespace

void frmMain::mnuDockNow_Click() {
    ProgramState &s = state();
    if (s.DockEdge == 0)
        return;
    if (mnuSuspendSlideOut->isChecked())
        mnuSuspendSlideOut_Click();
    s.CollapseEdge = s.DockEdge;
    ShrinkBackContainer(true);
    DockNow(false);
}

void frmMain::mnuSuspendSlideOut_Click() {
    if (!mnuSuspendSlideOut->isChecked()) {
        mnuSuspendSlideOut->setChecked(true);
        enableTimer(TimerHide, false);
        lblCaption->setText(QStringLiteral("AUTO-COLLAPSE SUSPENDED"));
        return;
    }
    mnuSuspendSlideOut->setChecked(false);
    MainModule::ResumeAutoCollapse(); // a dialog open meanwhile keeps its hold
    ResetCaption();
}

void frmMain::mnuDockTop_Click() {
    const double monL = MainModule::MonitorLeft(this);
    const double monW = MainModule::MonitorWidth(this);
    placeAtEdge(*this, monL + monW / 2 - Twips::width(this) / 2, -100);
}

void frmMain::mnuDockBottom_Click() {
    const double monL = MainModule::MonitorLeft(this);
    const double monW = MainModule::MonitorWidth(this);
    const double monH = MainModule::MonitorHeight(this);
    placeAtEdge(*this, monL + monW / 2 - Twips::width(this) / 2, monH - Twips::height(this) + 100);
}

void frmMain::mnuDockLeft_Click() {
    const double monH = MainModule::MonitorHeight(this);
    placeAtEdge(*this, MainModule::VirtualLeft() - 100.0, monH / 2 - Twips::height(this) / 2);
}

void frmMain::mnuDockRight_Click() {
    const double monH = MainModule::MonitorHeight(this);
    placeAtEdge(*this, MainModule::VirtualRight() - Twips::width(this) + 100,
                monH / 2 - Twips::height(this) / 2);
}

void frmMain::PicDock_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button == 1)
        invertPicture(PicDock);
}

void frmMain::PicDock_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button == 1) {
        invertPicture(PicDock);
        mnuDockNow_Click();
        PicDock->update();
        return;
    }
    mnuDock->setDefaultAction(mnuDockNow);
    mnuDock->popup(QCursor::pos());
}
