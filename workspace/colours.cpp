// A colour that differs from another one, for marks drawn on a container.
#include "core/MainModule.h"
#include "workspace/frmMain.h"

int32_t frmMain::PickDistinctColor(int32_t otherColor, int32_t color) {
    int32_t candidate = MainModule::LightenColor(color);
    while (candidate == otherColor) {
        const int32_t next = MainModule::LightenColor(candidate);
        if (next == candidate) // white cannot be lightened away from white
            break;
        candidate = next;
    }
    return candidate;
}
