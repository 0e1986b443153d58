// Drags passing over a container's title and shrink icon, and the hint of the containers that
// take no drop.
#include "containers/ContainerObjects.h"
#include "workspace/frmMain.h"

void frmMain::ContainerLabel_DragOver(int16_t Index, QWidget *Source, float X, float Y,
                                      int16_t State) {
    Q_UNUSED(Source);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Q_UNUSED(State);
    // The title's hints are not built yet; a drag resting on it opens the container.
    const clsContainer *obj = ContainerObj(Index);
    if (obj && !obj->RSS && !obj->GetReminder().IsReminder)
        DelayExpandOnDrag(Index);
}

void frmMain::ContainerIcon_DragOver(int16_t Index, QWidget *Source, float X, float Y,
                                     int16_t State) {
    ContainerLabel_DragOver(Index, Source, X, Y, State);
}

void frmMain::ShowCannotDropTip(int16_t Index) {
    Q_UNUSED(Index);
    // The program's own tooltip window is not built yet: the refusal shows no tip.
}
