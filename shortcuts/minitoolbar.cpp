// The shortcuts' floating mini toolbar: shown above its anchor shortcut, kept on that
// shortcut's screen, and closed on request.
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmMiniToolbar.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

// Used only for a label that stands outside the container bodies; over a body the toolbar is
// raised by the label's own height instead.
constexpr double AboveLooseLabel = 370;
constexpr double WideWidth = 1995;
constexpr double LockedWidth = 270;

// A toolbar above a shortcut at the top of a screen would stand off it.
void keepOnScreen(QWidget *toolbar, const QWidget *anchor) {
    // screenAt returns null when the label's top left corner lies on no screen, for example when
    // it was dragged past an edge. The primary screen then takes over.
    QScreen *screen = QGuiApplication::screenAt(anchor->mapToGlobal(QPoint(0, 0)));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QRect r = toolbar->frameGeometry();
    // The inner max keeps the upper bound from falling below the lower one when the toolbar is
    // larger than the free area, because std::clamp needs ordered bounds. Such a toolbar sits at
    // the left or top edge. With room from 0 to 1919 and a toolbar 133 wide, left is held between
    // 0 and 1786.
    r.moveLeft(std::clamp(r.left(), room.left(), std::max(room.left(), room.right() - r.width())));
    r.moveTop(std::clamp(r.top(), room.top(), std::max(room.top(), room.bottom() - r.height())));
    toolbar->move(r.topLeft());
}

} // namespace

void frmMain::ShowMiniToolbar(int32_t color, bool AnchorAtCurrent) {
    ProgramState &s = state();
    if (s.SelectedShortcuts.isEmpty())
        return;
    const int16_t anchor = AnchorAtCurrent ? s.CurrentShortcut : GetTopmostSelectedShortcut();
    ShortcutLabel *label = lblShortcut(anchor);
    const clsShortcut *obj = ShortcutParents::shortcutOf(label);
    if (!obj)
        return;
    const bool locked = mnuLock->isChecked();
    if (locked)
        ShowLockedHint(label, true, true);
    frmMiniToolbar *toolbar = frmMiniToolbar::Loaded();
    if (!toolbar)
        toolbar = new frmMiniToolbar(this);
    Twips::setWidth(toolbar, locked ? LockedWidth : WideWidth);
    // A Color of -1 means the shortcut has no colour of its own, so the caller's colour is used.
    toolbar->setLinkColor(obj->Color != -1 ? obj->Color : color);
    const double x = std::nearbyint(Twips::left(label));
    const int16_t n = ShortcutParents::frameIndex(label->parentWidget());
    // A label's position counts from its parent, so a label in a container needs the container's
    // offset as well: window at 1000, container at 2000 and label at 100 give 3100.
    if (n != -1 && Container(n)) {
        HoldShrinkBack();
        Twips::move(toolbar, Twips::left(this) + Twips::left(Container(n)) + x,
                    Twips::top(this) + Twips::top(Container(n)) + Twips::top(label) -
                        Twips::height(label));
    } else {
        Twips::move(toolbar, Twips::left(this) + x,
                    Twips::top(this) + Twips::top(label) - AboveLooseLabel);
    }
    // Has to follow the move, since it corrects the position the toolbar has by then.
    keepOnScreen(toolbar, label);
    MainModule::SetTopMost(toolbar, true, 3); // only while "[OnTop]" is on
    toolbar->CollapseHold.take();
    toolbar->show();
    toolbar->raise();
}

void frmMain::CloseMiniToolbar() {
    if (frmMiniToolbar *toolbar = frmMiniToolbar::Loaded())
        toolbar->close();
}
