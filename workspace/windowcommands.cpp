// The workspace's window commands: maximise and restore, centre, and the translucency toggle.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

// The caption's double click and the menu item share one toggle, steered by Maximized: one call
// saves the window's rectangle in the Restore fields and fills the work area, the next puts that
// rectangle back, and the menu text names the opposite action each time. Centring and translucency
// stand apart from it and meet in the opacity call.
void frmMain::lblCaption_DblClick() {
    if (Maximized) {
        Twips::setGeometry(this, RestoreLeft, RestoreTop, RestoreWidth, RestoreHeight);
        Maximized = false;
        mnuMaximize->setText(QStringLiteral("Ma&ximize"));
        return;
    }
    // The desktop less the panel, on the main monitor.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // Must be read before the resize below, or the work area itself would be saved as the
    // rectangle to restore.
    const QRectF now = Twips::geometry(this);
    RestoreLeft = wholeTwips(now.x());
    RestoreTop = wholeTwips(now.y());
    RestoreWidth = wholeTwips(now.width());
    RestoreHeight = wholeTwips(now.height());
    Windowing::setParked(this, false);
    Twips::setGeometry(this, Twips::fromPixels(work.x()), Twips::fromPixels(work.y()),
                       Twips::fromPixels(work.width()), Twips::fromPixels(work.height()));
    Maximized = true;
    mnuMaximize->setText(QStringLiteral("Restor&e"));
}

void frmMain::mnuMaximize_Click() {
    lblCaption_DblClick();
}

void frmMain::mnuCenterWorkspace_Click() {
    Windowing::setParked(this, false);
    MainModule::CenterOnMainMonitor(this);
    setBackColor(MainModule::ContrastShade(picBack->BackColor()));
    MainModule::SetWindowOpacity(state().Translucent, nullptr);
}

void frmMain::mnuCenterWorkspace2_Click() {
    mnuCenterWorkspace_Click();
}

void frmMain::ToggleTransparent() {
    // Passes the opposite of the current state, where the centre command passes it unchanged.
    MainModule::SetWindowOpacity(!state().Translucent, nullptr);
}
