// Resizing a container by the grip in its body's bottom-right corner: the press opens the
// outline over the container, the drag stretches its bottom-right corner to the pointer, and
// the release gives the container the outline's size within the workspace and never less
// than its minimum. Also the body's own press and double-click.
#include "containers/ContainerLook.h"
#include "containers/ContainerMouse.h"
#include "containers/frmSelection.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/TextColour.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

namespace {

using namespace ContainerMouse;

constexpr double Grip = 300;
constexpr double ContainerMinimumSize = 1500;
using ContainerLook::EdgeMargin;
constexpr double StripAtBottomTop = 20; // the body's Top while the title strip is at the bottom
using Colours::Red;

using ContainerLook::folded;

bool onGrip(const Surface *body, float X, float Y) {
    const double w = Twips::width(body);
    const double h = Twips::height(body);
    return X > w - Grip && X < w && Y > h - Grip;
}

// The outline over the container, not yet shown; the drag shows and stretches it.
void openOutline(frmMain &main, int16_t Index) {
    const Surface *box = main.Container(Index);
    frmSelection *outline = frmSelection::Load();
    outline->setBackColor(MainModule::ContrastShade(main.ContainerFrame(Index)->BackColor()));
    const QRectF g = Twips::geometry(box);
    outline->setGeometry(Twips::toPixels(g.x() + Twips::left(&main) + 20),
                         Twips::toPixels(Twips::top(&main) + 20 + g.y()),
                         Twips::toPixels(g.width()), Twips::toPixels(g.height()));
}

// Within the work surface, and never below the minimum, which a short red flash tells.
void fitSize(frmMain &main, int16_t Index) {
    Surface *box = main.Container(Index);
    QRectF g = Twips::geometry(box);
    if (g.x() + g.width() > Twips::width(main.picBack))
        g.setWidth(Twips::width(main.picBack) - g.x() - EdgeMargin);
    if (g.y() + g.height() > Twips::height(main.picBack))
        g.setHeight(Twips::height(main.picBack) - g.y() - EdgeMargin);
    if (g.height() < ContainerMinimumSize || g.width() < ContainerMinimumSize) {
        g.setHeight(std::max(g.height(), ContainerMinimumSize));
        g.setWidth(std::max(g.width(), ContainerMinimumSize));
        setTag(&main.TimerRestoreOldColor, Index);
        box->setBackColor(Red);
        enableTimer(main.TimerRestoreOldColor, true);
    }
    Twips::setGeometry(box, g.x(), g.y(), g.width(), g.height());
}

} // namespace

bool frmMain::BeginContainerResize(int16_t Index, float X, float Y) {
    const Surface *body = ContainerFrame(Index);
    Surface *box = Container(Index);
    if (!body || !box || folded(*this, Index) || Twips::top(body) == StripAtBottomTop ||
        !onGrip(body, X, Y))
        return false;
    if (mnuLock->isChecked()) {
        ShowLockedHint(box, true, false);
        return true;
    }
    Resizing = true;
    if (!state().SelectionShown)
        openOutline(*this, Index);
    return true;
}

bool frmMain::DragContainerResize(int16_t Index, int16_t Button, float X, float Y) {
    Surface *body = ContainerFrame(Index);
    if (!body || Twips::top(body) == StripAtBottomTop || (Button != 0 && !Resizing))
        return false;
    if (folded(*this, Index) || (!onGrip(body, X, Y) && !Resizing)) {
        body->unsetCursor();
        return false;
    }
    if (body->cursor().shape() != Qt::SizeFDiagCursor)
        body->setCursor(Qt::SizeFDiagCursor);
    if (Button != LeftButton)
        return true; // over the grip the pointer only tells what a press would do
    CursorPos = screenPoint(body, X, Y);
    if (frmSelection *outline = frmSelection::Loaded()) {
        const QPoint corner = outline->pos();
        if (!outline->isVisible())
            outline->show();
        outline->setGeometry(corner.x(), corner.y(), std::max(1, CursorPos.x() - corner.x()),
                             std::max(1, CursorPos.y() - corner.y()));
    }
    return true;
}

bool frmMain::EndContainerResize(int16_t Index) {
    const Surface *body = ContainerFrame(Index);
    Surface *box = Container(Index);
    if (!body || !box || Twips::top(body) == StripAtBottomTop || folded(*this, Index) || !Resizing)
        return false;
    const double W0 = Twips::width(box);
    const double H0 = Twips::height(box);
    box->unsetCursor();
    Resizing = false;
    const frmSelection *outline = frmSelection::Loaded();
    if (!outline) {
        // Nothing to take the size from: the container stays as it was, drawn afresh.
        Twips::resize(box, W0, H0);
        SetObjectRelativeSize(Index);
        DoRoundGradResizeSym(Index, true);
        return true;
    }
    Twips::resize(box, Twips::width(outline), Twips::height(outline));
    frmSelection::Unload();
    fitSize(*this, Index);
    ApplyContainerSize(Index);
    UnselectShortcuts(true, Index, -1);
    ArrangeSelectionBelow(lblShortcut(GetTopmostSelectedShortcut()), false);
    DrawContainerShortcutIcons(Index, false);
    return true;
}

void frmMain::ContainerFrame_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X,
                                       float Y) {
    SelX = pressTwips(X);
    SelY = pressTwips(Y);
    if (TagViewShown())
        return;
    HideLauncherBox();
    if (BeginContainerResize(Index, X, Y)) {
        SelX = -1;
        return;
    }
    ProgramState &s = state();
    s.InsertX = X;
    s.InsertY = Y;
    if (Surface *box = Container(Index))
        AddToZorderCollection(box, false);
    s.CurrentContainer = Index;
    s.ContainerFocused = true;
    if (Button != RightButton)
        return;
    // A drag or rubber band in progress is abandoned for the menu.
    frmSelection::Unload();
    ContainerLabel_MouseDown(Index, Button, Shift, X, Y);
}

void frmMain::ContainerFrame_DblClick(int16_t Index) {
    Q_UNUSED(Index);
    ProgramState &s = state();
    s.ShrinkBackHeld = false;
    ShrinkBackContainer(true);
    MainModule::FlushMouseMessages();
    SetDblClickDelay();
    s.SuspendAutoExpand = true;
    restartTimer(TimerSuspendAutoExpand);
}
