// The container menu's "&Detach": the current container and every other selected one leave the
// workspace for windows of their own.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

void frmMain::mnuDetachContainer_Click() {
    SelectContainer(state().CurrentContainer);
    PointerOverride busy(Qt::WaitCursor);
    for (int16_t n : LiveContainers()) {
        const QLabel *title = ContainerLabel(n);
        if (!Visible(Container(n)) || !title || !FontBold(title))
            continue;
        UnselectContainer(n);
        DetachSelectedContainer(n);
    }
}
