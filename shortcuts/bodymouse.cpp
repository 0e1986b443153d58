// The pointer over a container body and its release there, as far as resizing and hover
// expansion need them; the rubber band inside a body comes with the selection's own work.
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "workspace/frmMain.h"

void frmMain::ContainerFrame_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X,
                                       float Y) {
    Q_UNUSED(Shift);
    if (DragContainerResize(Index, Button, X, Y))
        return;
    // Leaving a shortcut for the bare body cancels its pending picture preview.
    if (Button == 0 && tagOf(&TimerShowPicPreview) != QLatin1String("-1"))
        setTag(&TimerShowPicPreview, -1);
    if (Index != state().HoverExpandedContainer)
        ShrinkBackContainer(true);
}

void frmMain::ContainerFrame_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X,
                                     float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    HoldShrinkBack();
    if (Button != 1)
        return;
    EndContainerResize(Index);
}
