// The pointer over the bare work surface, as far as the containers need it: leaving a
// container for the bare surface shrinks back the one expanded for the moment. The rubber
// band, drawing new containers and the floating toolbar come with the surface's own work.
#include "core/EventHook.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

void frmMain::hookSurfaceMouse() {
    picBack->setMouseTracking(true);
    // The events go on to the window afterwards: its margin and collapsed strip need them.
    EventHook::install(picBack, [this](QEvent *e) {
        if (e->type() != QEvent::MouseMove && e->type() != QEvent::MouseButtonRelease)
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        const int16_t button = MouseCodes::buttonsOf(m);
        const int16_t shift = MouseCodes::shift(m->modifiers());
        if (e->type() == QEvent::MouseMove)
            picBack_MouseMove(button, shift, MouseCodes::twipsX(m), MouseCodes::twipsY(m));
        else
            picBack_MouseUp(button, shift, MouseCodes::twipsX(m), MouseCodes::twipsY(m));
        return false;
    });
}

void frmMain::picBack_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (!state().SelectionShown)
        ShrinkBackContainer(true);
    ClearTipTarget();
}

void frmMain::picBack_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    ProgramState &s = state();
    if (!s.ShrinkBackHeld)
        return;
    s.ShrinkBackHeld = false;
    ShrinkBackContainer(true);
}
