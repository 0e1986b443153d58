// The effects played over containers as they fold, shrink, expand and go.
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

// The effect window comes with the window effects' own work; until then every effect ends at
// once in the state it would end in, and nothing is prepared.
frmExplode *frmMain::PrepareContainerEffect(int16_t Index) {
    Q_UNUSED(Index);
    return nullptr;
}

void frmMain::ExplodeContainer(frmExplode *window, int16_t Index) {
    Q_UNUSED(window);
    RevealContainer(Index);
    state().DontShrink = false;
    state().AnimatedContainer = -1;
}

void frmMain::ImplodeContainer(frmExplode *window, int16_t Index) {
    Q_UNUSED(window);
    RevealContainer(Index);
    state().JustShrunkContainer = Index;
    state().AnimatedContainer = -1;
}

void frmMain::PlayShrinkEffect(frmExplode *window, int16_t Index) {
    Q_UNUSED(window);
    if (Surface *box = Container(Index))
        box->show();
    state().AnimatedContainer = -1;
}

void frmMain::BlastOverContainer(int16_t Index, int16_t Interval, bool Anyways) {
    Q_UNUSED(Index);
    Q_UNUSED(Interval);
    Q_UNUSED(Anyways);
    state().AnimatedContainer = -1;
}

void frmMain::RevealContainer(int16_t Index) {
    const clsContainer *obj = ContainerObj(Index);
    Surface *box = Container(Index);
    if (box && !(obj && obj->Detached))
        box->show();
}
