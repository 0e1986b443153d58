#pragma once
// Program-wide state of the workspace window: docking, the insert point and the window hook.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>

class frmMain;
class frmToolbar;

struct WorkspaceState {
    int16_t DockEdge = 0;     // screen-edge code the workspace belongs to
    int16_t CollapseEdge = 0; // edge it is collapsed against now; 0 shown
    float InsertX = 0;        // twips: where new items appear
    float InsertY = 0;
    bool MainWindowHooked = false;
    frmMain *MainWindowForm = nullptr; // the receiver of the workspace's window events
    // The window procedures: one event filter on the application while any window is hooked
    std::unique_ptr<QObject> WindowProcedures;
    // The floating toolbar while it is loaded, and the steps of its fades, kept between ticks
    QPointer<frmToolbar> Toolbar;
    int32_t ToolbarFadeInAlpha = 0;
    int32_t ToolbarFadeOutStep = 0;
};
