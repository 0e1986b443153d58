#pragma once
// Program-wide state of the workspace window: docking, the insert point and the window hook.
#include <cstdint>

struct WorkspaceState {
    int16_t DockEdge = 0;     // screen-edge code the workspace belongs to
    int16_t CollapseEdge = 0; // edge it is collapsed against now; 0 shown
    float InsertX = 0;        // twips: where new items appear
    float InsertY = 0;
    bool MainWindowHooked = false;
};
