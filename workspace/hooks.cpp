#include "workspace/MdlHook.h"

#include "core/ProgramState.h"

namespace MdlHook {

void HookMainWindow() {
    state().MainWindowHooked = true;
}

void UnhookMainWindow() {
    state().MainWindowHooked = false;
}

} // namespace MdlHook
