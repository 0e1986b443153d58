// Container commands.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

int16_t frmMain::CountContainerShortcuts(int16_t Index) {
    int16_t count = 0;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        const QLabel *label = entry.Index == -1 ? nullptr : lblShortcut(entry.Index);
        if (entry.Obj && label && ShortcutParents::frameIndex(label->parentWidget()) == Index &&
            Visible(label))
            ++count;
    }
    return count;
}

void frmMain::TimerRestoreOldColor_Timer() {
    // The container may have gone since the flash began.
    const int n = tagOf(&TimerRestoreOldColor).toInt();
    if (Surface *box = Container(n); box && ContainerFrame(n))
        box->setBackColor(ContainerFrame(n)->BackColor());
    TimerRestoreOldColor.stop();
}
