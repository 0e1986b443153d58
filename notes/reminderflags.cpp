// Whether the workspace holds a reminder that has yet to fire.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "workspace/frmMain.h"

void frmMain::CheckHasReminders() {
    bool any = false;
    for (const ContainerEntry &entry : state().ContainerSlots) {
        if (entry.Index != -1 && entry.Obj && entry.Obj->GetReminder().IsReminder &&
            Visible(Container(entry.Index)))
            any = true;
    }
    HasReminders = any;
}
