// The hint that editing is locked, as far as the containers need it: the container concerned
// flashes red. The lock picture beside the object comes with the editing lock's own work.
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Timers.h"
#include "workspace/frmMain.h"

namespace {

constexpr int32_t Red = 0x000000FF;

// The container an object belongs to: itself, the strip it lies on or the body it lies in.
int containerOf(const QWidget *object) {
    for (const QWidget *w = object; w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("Container") && w->property("ArrayMember").toBool())
            return w->property("ArrayIndex").toInt();
    }
    return -1;
}

} // namespace

void frmMain::ShowLockedHint(QWidget *Object, bool Flash, bool Shifted) {
    Q_UNUSED(Shifted);
    if (!Flash || !Object)
        return;
    const int n = containerOf(Object);
    Surface *box = n == -1 ? nullptr : Container(n);
    if (!box)
        return;
    setTag(&TimerRestoreOldColor, n);
    box->setBackColor(Red);
    enableTimer(TimerRestoreOldColor, true);
}

void frmMain::BrieflyUnlock() {
    // The editing lock's timer that locks it again is not built yet: the lock stays as it is.
}
