// The horizontal wheel on the workspace's feed views, and the arrow keys Left and Right that
// turn into it: one large step of the current feed container's horizontal bar.
#include "containers/ContainerObjects.h"
#include "workspace/frmMain.h"

void frmMain::MouseHWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos) {
    Q_UNUSED(MouseKeys);
    Q_UNUSED(Xpos);
    Q_UNUSED(Ypos);
    const clsContainer *obj = ContainerObj(state().CurrentContainer);
    if (!obj || !obj->RSS)
        return;
    UserControl1 *v = LstRSS(obj->RSSListIndex);
    if (!v || !v->HScrollEnabled())
        return;
    const int32_t lo = v->HScrollMin(), hi = v->HScrollMax();
    const int32_t step = v->HScrollLargeChange();
    const int32_t next =
        Rotation < 0 ? std::max(lo, v->HScrollVal() - step) : std::min(hi, v->HScrollVal() + step);
    v->setHScrollVal(next);
}
