// The notification-area icon: a click shows the workspace, a right-click opens its menu.
#include "core/ForceFore.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/BoxInFront.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWindow>
#include <cmath>

namespace {

// The mouse messages the icon reports, as the shell passes them.
constexpr int LeftButtonUp = 514;
constexpr int RightButtonDown = 516;

float notificationAsX(int message) {
    return static_cast<float>(Twips::fromPixels(message));
}

// The toolkit's window of the icon, which the tray host holds embedded.
bool isTrayIconWindow(const QWindow *window) {
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("QSystemTrayIconSys") && w->windowHandle() == window)
            return true;
    return false;
}

void comeOutOfTray(frmMain &main) {
    if (!main.Maximized)
        main.Undock(true);
    MainModule::SetDropShadow(&main, true);
    main.showNormal(); // also when the window manager minimised it
    // In front, as the hotkey leaves it: the click went to the tray host, and a workspace left
    // behind it would be collapsed again by the next heartbeat, before the pointer could reach it.
    main.activateWindow();
    ForceFore::ForceForeground(&main);
}

} // namespace

void frmMain::ShowTrayIcon() {
    if (!state().TrayIconEnabled)
        return;
    if (!TrayIconData) {
        TrayIconData = new QSystemTrayIcon(this);
        TrayIconData->setToolTip(QStringLiteral("Click to Show Tavendrel | Right-Click for menu"));
        connect(TrayIconData, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger)
                        PicTray_MouseMove(0, 0, notificationAsX(LeftButtonUp), 0);
                    else if (reason == QSystemTrayIcon::Context)
                        PicTray_MouseMove(0, 0, notificationAsX(RightButtonDown), 0);
                });
        // While a box is open the toolkit drops the icon's clicks, yet the person may need the
        // icon just then: to bring back the box that a window manager took away.
        Windowing::heedPressesWhileBlocked([this](QWindow *window) {
            if (isTrayIconWindow(window))
                PicTray_MouseMove(0, 0, notificationAsX(LeftButtonUp), 0);
        });
        // A box the desktop's showing took out of sight stays out until the person asks for it.
        Windowing::leaveBoxesWithTheDesktop();
    }
    ShellTrayAdd();
}

void frmMain::ShellTrayAdd() {
    if (!TrayIconData)
        return;
    TrayIconData->setIcon(windowIcon());
    TrayIconData->show(); // absent while no tray host runs
}

void frmMain::ShellTrayRemove() {
    delete TrayIconData;
    TrayIconData = nullptr;
}

void frmMain::PicTray_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(Y);
    const auto notification = static_cast<int>(std::nearbyint(X / Twips::PerPixel));
    if (notification == LeftButtonUp) {
        if (state().LoadingWorkspace)
            return;
        if (QWidget *box = BoxInFront::waitedOn()) {
            BoxInFront::bringBack(*this, box);
            return;
        }
        // A workspace that has just hidden itself here (minimised without a taskbar button)
        // shows once the window manager has let it go.
        Windowing::showWhenReleased(this, [self = QPointer<frmMain>(this)] {
            if (self)
                comeOutOfTray(*self);
        });
    } else if (notification == RightButtonDown) {
        activateWindow();
        FillDetachedContainersMenu(true);
        mnuTray->popup(QCursor::pos());
    }
}

void frmMain::mnuHideAlterDesk_Click() {
    if (isVisible())
        hide();
}
