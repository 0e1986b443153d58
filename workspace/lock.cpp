// The editing lock: while "Lock Editing" is checked, containers, shortcuts and pictures are
// not dragged, dropped or resized by the mouse. A refused edit shows the lock icon beside the
// object for 3.5 seconds and flashes its container red; a click on the icon unlocks for 11
// seconds.
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/TextColour.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "platform/folders.h"
#include "workspace/ClickHook.h"
#include "workspace/frmMain.h"

#include <algorithm>

namespace {

using Colours::Red;
constexpr double AboveObject = 300; // twips
constexpr double BesideObject = 400;

// The container an object belongs to: itself, the strip it lies on or the body it lies in.
int containerOf(const QWidget *object) {
    for (const QWidget *w = object; w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("Container") && w->property("ArrayMember").toBool())
            return w->property("ArrayIndex").toInt();
    }
    return -1;
}

// Stands in the lock icon's parent before the icon: a parent destroys its children in order,
// so this one hands the icon back to the workspace before the icon's own turn comes.
class LockIconHome : public QObject {
public:
    LockIconHome(QWidget *parent, Surface *lockIcon, QWidget *workspace)
        : QObject(parent), icon(lockIcon), home(workspace) {}
    ~LockIconHome() override {
        if (icon && home && icon->parent() == parent()) {
            icon->hide();
            icon->setParent(home);
        }
    }

private:
    QPointer<Surface> icon;
    QPointer<QWidget> home;
};

} // namespace

void frmMain::createLockControls() {
    ImgLock = new Surface(picBack);
    ImgLock->setObjectName(QStringLiteral("ImgLock"));
    ImgLock->setToolTip(QStringLiteral("Unlock for 10 seconds"));
    ImgLock->hide();
    onClick(ImgLock, [this] { ImgLock_Click(); });
    PicLockToolbar->setToolTip(QStringLiteral("Click to Unlock the workspace for editing"));
    PicUnLockToolbar->setToolTip(QStringLiteral("Click to Lock the workspace for editing"));
    onClick(PicLockToolbar, [this] { PicLockToolbar_Click(); });
    onClick(PicUnLockToolbar, [this] { PicUnLockToolbar_Click(); });
    setupTimer(TimeLock, 3500);
    setupTimer(TimerBrieflyUnlock, 11000);
    connect(&TimeLock, &QTimer::timeout, this, &frmMain::TimeLock_Timer);
    connect(&TimerBrieflyUnlock, &QTimer::timeout, this, &frmMain::TimerBrieflyUnlock_Timer);
}

void frmMain::LockEditing() {
    PicUnLockToolbar->hide();
    PicLockToolbar->show();
    mnuLock->setChecked(true);
}

void frmMain::UnlockEditing() {
    mnuLock->setChecked(false);
    PicLockToolbar->hide();
    PicUnLockToolbar->show();
}

void frmMain::mnuLock_Click() {
    if (mnuLock->isChecked())
        UnlockEditing();
    else
        LockEditing();
    SaveWorkspace(true, false);
}

void frmMain::PicLockToolbar_Click() {
    UnlockEditing();
}

void frmMain::PicUnLockToolbar_Click() {
    LockEditing();
}

void frmMain::BrieflyUnlock() {
    if (!mnuLock->isChecked())
        return;
    PlayLockSound();
    UnlockEditing();
    enableTimer(TimerBrieflyUnlock, true);
}

void frmMain::TimerBrieflyUnlock_Timer() {
    PlayLockSound();
    LockEditing();
    TimerBrieflyUnlock.stop();
}

void frmMain::PlayLockSound() {
    sound().play(state().AppPath + Folders::Separator + QStringLiteral("lock.wav"));
}

void frmMain::ShowLockedHint(QWidget *Object, bool Flash, bool Shifted) {
    QWidget *parent = Object ? Object->parentWidget() : nullptr;
    if (!parent)
        return;
    if (ImgLock->parentWidget() != parent) {
        delete lockIconHome.data();
        lockIconHome = new LockIconHome(parent, ImgLock, picBack);
        ImgLock->setParent(parent);
    }
    ImgLock->raise();
    // Beside the object, but inside its parent, where it can be seen.
    ImgLock->resize(ImgLock->Picture().isNull() ? QSize(16, 16) : ImgLock->Picture().size());
    const double left = Twips::left(Object) + (Shifted ? BesideObject : 0);
    const double top = Twips::top(Object) - AboveObject;
    const double maxLeft = std::max(0.0, Twips::width(parent) - Twips::width(ImgLock));
    const double maxTop = std::max(0.0, Twips::height(parent) - Twips::height(ImgLock));
    Twips::move(ImgLock, std::clamp(left, 0.0, maxLeft), std::clamp(top, 0.0, maxTop));
    ImgLock->show();
    restartTimer(TimeLock);
    if (!Flash)
        return;
    const int n = containerOf(Object);
    Surface *box = n == -1 ? nullptr : Container(n);
    if (!box)
        return;
    setTag(&TimerRestoreOldColor, n);
    box->setBackColor(Red);
    enableTimer(TimerRestoreOldColor, true);
}

void frmMain::ImgLock_Click() {
    ImgLock->hide();
    BrieflyUnlock();
    const auto *parent = qobject_cast<const Surface *>(ImgLock->parentWidget());
    ShowMiniToolbar(parent ? parent->ForeColor() : picBack->ForeColor(), false);
}

void frmMain::TimeLock_Timer() {
    ImgLock->hide();
    TimeLock.stop();
}
