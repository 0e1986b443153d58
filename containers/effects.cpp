// The effects played over containers as they fold, shrink, expand and go: an effect window in
// the body's colour over the container, which the effect itself unloads when it ends.
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmExplode.h"
#include "workspace/frmMain.h"

#include <cmath>

namespace {

// The container's body must exist, as its colour is read unchecked. The connection lets the effect
// bring the container into view through RevealContainer when it signals that it is uncovered.
frmExplode *newEffect(frmMain &main, int16_t Index) {
    auto *window = new frmExplode();
    QObject::connect(window, &frmExplode::containerUncovered, &main, &frmMain::RevealContainer);
    window->ContainerIndex = Index;
    window->setBackColor(main.ContainerFrame(Index)->BackColor());
    return window;
}

void placeAt(frmExplode *window, const ExplodeRect &r) {
    Twips::setGeometry(window, r.Left, r.Top, r.Width, r.Height);
}

} // namespace

// The effect window has no parent and is placed on the screen, so the main window's position is
// added to the container's own: a window at 1000 and a container at 500 give 1500.
ExplodeRect frmMain::ContainerEffectRect(int16_t Index) {
    const QRectF g = Twips::geometry(Container(Index));
    return {wholeTwips(Twips::left(this) + g.x()), wholeTwips(Twips::top(this) + g.y()),
            wholeTwips(g.width()), wholeTwips(g.height())};
}

// Leaves the starting rectangle in the shared state, where ExplodeContainer and ImplodeContainer
// read it, so this must run before either. Preparing another effect overwrites it.
frmExplode *frmMain::PrepareContainerEffect(int16_t Index) {
    frmExplode *window = newEffect(*this, Index);
    ProgramState &s = state();
    s.ExplodeFrom = ContainerEffectRect(Index);
    s.AnimatedContainer = Index;
    return window;
}

void frmMain::ExplodeContainer(frmExplode *window, int16_t Index) {
    Q_UNUSED(Index);
    placeAt(window, state().ExplodeFrom);
    window->show();
    window->Explode(false);
}

void frmMain::ImplodeContainer(frmExplode *window, int16_t Index) {
    Q_UNUSED(Index);
    placeAt(window, state().ExplodeFrom);
    window->show();
    window->Implode();
}

// Plays at ExplodeTo, which has to be set beforehand. Index and colour are set again here,
// whatever the window was prepared with.
void frmMain::PlayShrinkEffect(frmExplode *window, int16_t Index) {
    state().AnimatedContainer = Index;
    if (Surface *box = Container(Index))
        box->show();
    window->ContainerIndex = Index;
    window->setBackColor(ContainerFrame(Index)->BackColor());
    window->FadeOut();
    placeAt(window, state().ExplodeTo);
    window->show();
    window->BlastEffect(30);
}

// Measures the container itself, so it needs no preparation. DeleteContainer hides the container
// before calling; a hidden widget still has its geometry.
void frmMain::BlastOverContainer(int16_t Index, int16_t Interval, bool Anyways) {
    frmExplode *window = newEffect(*this, Index);
    window->ExplodeAnyways = Anyways;
    state().AnimatedContainer = Index;
    placeAt(window, ContainerEffectRect(Index));
    window->FadeOut();
    window->show();
    window->BlastEffect(Interval);
}

void frmMain::RevealContainer(int16_t Index) {
    // A detached container is shown by its own window and stays hidden here.
    const clsContainer *obj = ContainerObj(Index);
    // The signal can come after the container was deleted, hence the test for null.
    Surface *box = Container(Index);
    if (box && !(obj && obj->Detached))
        box->show();
}
