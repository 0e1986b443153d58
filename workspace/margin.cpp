// The mouse on the window's own thin margin around the work surface and on the caption
// strip: the margin slides a collapsed workspace out and resizes a shown one from its borders
// (never from the border at the docked edge); the caption strip moves the window. Either
// begins once the pointer has moved far enough with the button held, so that a click leaves
// the window where it is. The window manager runs the resize and move loops where it can;
// elsewhere the window follows the pointer itself while it holds the mouse.
#include "core/EventHook.h"
#include "core/ForceFore.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "platform/mouse.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QCursor>
#include <QDragMoveEvent>
#include <QWindow>

namespace {

constexpr float ResizeZone = 160; // twips along each side and around each corner
constexpr float LeftZone = 60;

// The border a press at X, Y resizes from; none for a press elsewhere.
Qt::Edges pressZone(float X, float Y, float W, float H, int16_t edge) {
    Qt::Edges zone;
    if (Y <= ResizeZone && edge != ScreenEdge::Top)
        zone = Qt::TopEdge;
    else if (Y > H - ResizeZone && edge != ScreenEdge::Bottom)
        zone = Qt::BottomEdge;
    if (zone) {
        if (X < ResizeZone)
            zone |= Qt::LeftEdge;
        else if (X > W - ResizeZone)
            zone |= Qt::RightEdge;
        return zone;
    }
    if (X > W - ResizeZone)
        return Qt::RightEdge;
    if (X < LeftZone)
        return Qt::LeftEdge;
    return {};
}

// The pointer that shows the border under it.
Qt::CursorShape zonePointer(float X, float Y, float W, float H, int16_t edge) {
    const bool left = X < ResizeZone;
    const bool right = X > W - ResizeZone;
    if (Y < ResizeZone && edge != ScreenEdge::Top)
        return left ? Qt::SizeFDiagCursor : right ? Qt::SizeBDiagCursor : Qt::SizeVerCursor;
    if (Y > H - ResizeZone && edge != ScreenEdge::Bottom)
        return left ? Qt::SizeBDiagCursor : right ? Qt::SizeFDiagCursor : Qt::SizeVerCursor;
    if (left || right)
        return Qt::SizeHorCursor;
    return Qt::ArrowCursor;
}

void setWindowPointer(QWidget *w, Qt::CursorShape shape) {
    if (w->cursor().shape() != shape)
        w->setCursor(shape);
}

} // namespace

void frmMain::hookMarginMouse() {
    // The caption text hands its press to the strip it lies on.
    for (QWidget *strip : {static_cast<QWidget *>(picMoveMe), static_cast<QWidget *>(lblCaption)})
        EventHook::install(strip, [this, strip](QEvent *e) {
            if (e->type() != QEvent::MouseButtonPress)
                return false;
            const auto *m = static_cast<QMouseEvent *>(e);
            const QPointF at = strip->mapTo(picMoveMe, m->position().toPoint());
            picMoveMe_MouseDown(MouseCodes::buttonsOf(m), MouseCodes::shift(m->modifiers()),
                                static_cast<float>(at.x() * Twips::PerPixel),
                                static_cast<float>(at.y() * Twips::PerPixel));
            return true;
        });
    // Coming onto the collapsed strip is a move over it, also where the toolkit reports none:
    // the pointer back at the place of the last move it reported (the nudge of a slide-out
    // happens off the strip, out of its sight), or a menu's hold on the pointer ending over it.
    Mouse::followEntries(this, [this](QPoint at) {
        if (state().CollapseEdge == 0)
            return;
        const QPointF p = mapFromGlobal(QPointF(at));
        Form_MouseMove(MouseCodes::buttons(QGuiApplication::mouseButtons()),
                       MouseCodes::shift(QGuiApplication::keyboardModifiers()),
                       static_cast<float>(p.x() * Twips::PerPixel),
                       static_cast<float>(p.y() * Twips::PerPixel));
    });
    EventHook::install(this, [this](QEvent *e) {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            const auto *d = static_cast<QDragMoveEvent *>(e);
            Form_OLEDragOver(1, MouseCodes::shift(d->modifiers()),
                             static_cast<float>(d->position().x() * Twips::PerPixel),
                             static_cast<float>(d->position().y() * Twips::PerPixel));
            return false;
        }
        case QEvent::MouseMove:
            return windowDrag.stage != WindowDrag::None &&
                   followWindowDrag(static_cast<QMouseEvent *>(e));
        case QEvent::MouseButtonRelease:
            if (windowDrag.stage == WindowDrag::None)
                return false;
            endWindowDrag();
            return true;
        default:
            return false;
        }
    });
}

void frmMain::Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    if (state().CollapseEdge != 0) {
        // Clicked, the workspace takes the keyboard as any window clicked does: the window
        // manager, which never held the parked strip, gives it none by itself.
        if (Undock(false))
            ForceFore::ForceForeground(this);
        return;
    }
    if (Button != 1)
        return;
    const Qt::Edges zone =
        pressZone(X, Y, static_cast<float>(Twips::width(this)),
                  static_cast<float>(Twips::height(this)), MainModule::ScreenEdgeOfForm(this));
    if (zone)
        BeginWindowDrag(zone, mapToGlobal(QPoint(Twips::toPixels(X), Twips::toPixels(Y))));
}

void frmMain::Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    const ProgramState &s = state();
    if (Maximized || s.SelectionShown)
        return;
    if (s.CollapseEdge != 0) {
        if (s.UndockImmediately) {
            Undock(false);
            if (s.GrabFocus)
                ForceFore::ForceForeground(this);
        } else if ((Button == 1 || !s.UndockOnClick) && !SlideOutArmed) {
            SlideOutPressed = Button == 1;
            CursorPos = QCursor::pos();
            SlideOutArmed = true;
            enableTimer(TimerShow, true);
        }
        setWindowPointer(this, Qt::ArrowCursor);
        return;
    }
    if (Button != 0) {
        setWindowPointer(this, Qt::ArrowCursor);
        return;
    }
    setWindowPointer(this, zonePointer(X, Y, static_cast<float>(Twips::width(this)),
                                       static_cast<float>(Twips::height(this)),
                                       MainModule::ScreenEdgeOfForm(this)));
}

void frmMain::Form_OLEDragOver(int16_t Button, int16_t Shift, float X, float Y) {
    Form_MouseMove(Button, Shift, X, Y);
}

void frmMain::picMoveMe_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    if (Button != 1) {
        ShowMainMenu(false);
        return;
    }
    BeginWindowDrag({}, picMoveMe->mapToGlobal(QPoint(Twips::toPixels(X), Twips::toPixels(Y))));
    // Wherever it is dropped, the workspace counts as shown.
    state().CollapseEdge = 0;
}

void frmMain::BeginWindowDrag(Qt::Edges Edges, QPoint PressAt) {
    if (QWidget *grabber = mouseGrabber())
        grabber->releaseMouse();
    windowDrag = {WindowDrag::Pressed, Edges, PressAt, geometry()};
    grabMouse();
}

void frmMain::endWindowDrag() {
    windowDrag.stage = WindowDrag::None;
    releaseMouse();
}

// From here on the window manager drags the window, where one does.
bool frmMain::handWindowDragToManager() {
    releaseMouse();
    if (Windowing::startManagerDrag(this, windowDrag.edges, windowDrag.pressAt)) {
        windowDrag.stage = WindowDrag::None;
        return true;
    }
    grabMouse();
    return false;
}

bool frmMain::followWindowDrag(const QMouseEvent *e) {
    if (windowDrag.stage == WindowDrag::Pressed) {
        // The release went elsewhere.
        if (!e->buttons().testFlag(Qt::LeftButton)) {
            endWindowDrag();
            return true;
        }
        const QPoint moved = e->globalPosition().toPoint() - windowDrag.pressAt;
        if (moved.manhattanLength() < QApplication::startDragDistance() ||
            handWindowDragToManager())
            return true;
        windowDrag.stage = WindowDrag::Following;
    }
    const QPoint delta = e->globalPosition().toPoint() - windowDrag.pressAt;
    QRect g = windowDrag.start;
    const Qt::Edges edges = windowDrag.edges;
    if (!edges) {
        g.translate(delta);
    } else {
        if (edges & Qt::LeftEdge)
            g.setLeft(g.left() + delta.x());
        if (edges & Qt::RightEdge)
            g.setRight(g.right() + delta.x());
        if (edges & Qt::TopEdge)
            g.setTop(g.top() + delta.y());
        if (edges & Qt::BottomEdge)
            g.setBottom(g.bottom() + delta.y());
    }
    setGeometry(g);
    return true;
}
