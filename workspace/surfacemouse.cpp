// The mouse on the bare work surface: a right press opens the workspace menu, a drag draws a
// rubber band that selects loose shortcuts and whole containers (or, in draw mode, the
// rectangle of a new container), and a plain click shows the floating toolbar.
#include "containers/ContainerObjects.h"
#include "containers/frmSelection.h"
#include "core/ControlProps.h"
#include "core/EventHook.h"
#include "core/MainModule.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"
#include "workspace/frmToolbar.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

constexpr double LeftOfClick = 250; // twips: where the floating toolbar stands from the click
constexpr double AboveClick = 350;
constexpr double LowestToolbarClick = 360;

// The surface's top-left corner on the screen, in twips: the band is drawn, and tested,
// under the pointer.
QPointF surfaceOrigin(const frmMain &m) {
    const QPoint p = m.picBack->mapToGlobal(QPoint(0, 0));
    return {Twips::fromPixels(p.x()), Twips::fromPixels(p.y())};
}

// The band's rectangle on the screen, in twips: what it shows is what it selects.

bool strictlyInside(const QRectF &band, double left, double top, double width, double height) {
    return left > band.left() && left + width < band.left() + band.width() && top > band.top() &&
           top + height < band.top() + band.height();
}

} // namespace

void frmMain::hookSurfaceMouse() {
    picBack->setMouseTracking(true);
    // A click on the bare workspace takes the keyboard from a note: the keys typed next are the
    // workspace's own (the launcher, the speed-launch digits, the commands).
    picBack->setFocusPolicy(Qt::ClickFocus);
    // A collapsed workspace leaves its events to the window, whose strip slides it out.
    EventHook::install(picBack, [this](QEvent *e) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            const auto *d = static_cast<QDragMoveEvent *>(e);
            const QPointF at = picBack->mapTo(this, d->position().toPoint());
            Form_MouseMove(1, MouseCodes::shift(d->modifiers()),
                           static_cast<float>(Twips::fromPixels(1) * at.x()),
                           static_cast<float>(Twips::fromPixels(1) * at.y()));
            return false;
        }
        if (!MouseCodes::isMouseEvent(e) || e->type() == QEvent::MouseButtonDblClick ||
            state().CollapseEdge != 0)
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        const int16_t button = MouseCodes::buttonsOf(m);
        const int16_t shift = MouseCodes::shift(m->modifiers());
        const float x = MouseCodes::twipsX(m);
        const float y = MouseCodes::twipsY(m);
        if (e->type() == QEvent::MouseButtonPress)
            picBack_MouseDown(button, shift, x, y);
        else if (e->type() == QEvent::MouseMove)
            picBack_MouseMove(button, shift, x, y);
        else
            picBack_MouseUp(button, shift, x, y);
        return true;
    });
}

bool frmMain::DrawMode() const {
    return picBack->testAttribute(Qt::WA_SetCursor) && picBack->cursor().shape() == Qt::CrossCursor;
}

void frmMain::picBack_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    ProgramState &s = state();
    setTag(picBack, -1);
    s.ContainerFocused = false;
    SelX = wholeTwips(X);
    SelY = wholeTwips(Y);
    HideLauncherBox();
    if (Button != 2)
        return;
    UnselectShortcuts(true, -1, -1);
    if (DrawMode()) {
        picBack->setCursor(Qt::ArrowCursor);
        ResetCaption();
    }
    frmSelection::Unload();
    ShowMainMenu(TagViewShown());
}

void frmMain::picBack_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    ProgramState &s = state();
    if (!s.SelectionShown) {
        if (!DrawMode())
            picBack->setCursor(Qt::ArrowCursor);
        s.HighlightedHeadline = -1;
        if (PicFeedTip && Visible(PicFeedTip))
            PicFeedTip->hide();
        s.InsertX = X;
        s.InsertY = Y;
        ShrinkBackContainer(true);
    }
    if (Button == 1) {
        if ((X == SelX && Y == SelY) || TagViewShown() || SelX == -1)
            return;
        frmSelection *band = frmSelection::Loaded();
        if (!band) {
            band = frmSelection::Load();
            band->setBackColor(DrawMode() ? s.ContainerForColor
                                          : MainModule::ContrastShade(picBack->ForeColor()));
            band->setGeometry(QRect(
                picBack->mapToGlobal(QPoint(Twips::toPixels(X), Twips::toPixels(Y))), QSize(1, 1)));
            band->show();
            return;
        }
        StretchBand(X, Y);
        return;
    }
    frmSelection::Unload();
    ShowSlideShowButtons(false);
    ClearShortcutUnderlines(-1, lblShortcut);
    if (tagOf(&TimerShowPicPreview) != QLatin1String("-1"))
        setTag(&TimerShowPicPreview, -1);
    ClearTipTarget();
}

void frmMain::StretchBand(float X, float Y) {
    frmSelection *band = frmSelection::Loaded();
    if (!band)
        return;
    const QPointF origin = surfaceOrigin(*this);
    // Up or left of the press the pointer is the band's corner; else the press is.
    const double top = Y <= SelY ? Y : SelY;
    const double height = std::abs(SelY - Y);
    const double left = X <= SelX ? X : SelX;
    const double width = std::abs(SelX - X);
    band->setGeometry(Twips::toPixels(origin.x() + left), Twips::toPixels(origin.y() + top),
                      std::max(1, Twips::toPixels(width)), std::max(1, Twips::toPixels(height)));
}

void frmMain::picBack_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Button);
    ProgramState &s = state();
    if (s.HoverExpandedContainer == -1 && s.AnimatedContainer == -1 && Shift != 2 &&
        (Shift & 7) != 1) {
        if (UnselectShortcuts(true, -1, -1) || UnselectContainers() || TagViewShown()) {
            // A click that clears a selection or lands in the tag view shows no toolbar.
        } else if (!labelOpaque(lblCaption) && s.FloatingToolbar && Y > LowestToolbarClick) {
            SelY -= static_cast<int32_t>(AboveClick);
            SelX += static_cast<int32_t>(LeftOfClick);
            ShowFloatingToolbar(static_cast<float>(X + LeftOfClick),
                                static_cast<float>(Y - AboveClick));
        }
    }
    if (s.ShrinkBackHeld) {
        s.ShrinkBackHeld = false;
        ShrinkBackContainer(true);
    }
    if (const frmSelection *band = frmSelection::Loaded()) {
        const QRectF rect = band->twipsRect();
        if (DrawMode())
            DrawNewContainer(rect);
        else
            SelectInBand(rect, Shift);
        frmSelection::Unload();
    }
}

void frmMain::SelectInBand(const QRectF &Band, int16_t Shift) {
    const ProgramState &s = state();
    const bool toggle = (Shift & 7) == 2;
    const QPointF origin = surfaceOrigin(*this);
    for (const ShortcutEntry &entry : s.ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj || entry.Obj->FullCaption.isEmpty())
            continue;
        ShortcutLabel *label = lblShortcut(entry.Index);
        if (!label || label->parentWidget() != picBack)
            continue;
        // Only the first 20 twips of a label's width need to lie inside.
        if (!strictlyInside(Band, origin.x() + Twips::left(label), origin.y() + Twips::top(label),
                            20, Twips::height(label)))
            continue;
        SetSelection(label, !(toggle && GetSelection(label)));
    }
    if (!s.SelectedShortcuts.isEmpty())
        ShowMiniToolbar(picBack->ForeColor(), false);
    for (const int16_t n : LiveContainers()) {
        Surface *box = Container(n);
        if (!Visible(box) || box->parentWidget() != picBack)
            continue;
        const QRectF r = Twips::geometry(box);
        if (!strictlyInside(Band, origin.x() + r.x(), origin.y() + r.y(), r.width(), r.height()))
            continue;
        if (toggle && FontBold(ContainerLabel(n)))
            UnselectContainer(n);
        else
            SelectContainer(n);
    }
}

void frmMain::ShowFloatingToolbar(float X, float Y) {
    if (SelX != X || SelY != Y)
        return;
    SelX = -1;
    frmToolbar *toolbar = frmToolbar::Load();
    toolbar->CollapseHold.take();
    // Where the click was, on the screen that holds it.
    const QPoint place(Twips::toPixels(Twips::left(this) + X),
                       Twips::toPixels(Twips::top(this) + Y));
    const QPoint click = place + QPoint(-Twips::toPixels(LeftOfClick), Twips::toPixels(AboveClick));
    const QScreen *screen = QGuiApplication::screenAt(click);
    QRect rect(place, toolbar->size());
    if (screen) {
        const QRect area = screen->availableGeometry();
        rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() - rect.width() + 1));
        rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() - rect.height() + 1));
    }
    toolbar->move(rect.topLeft());
    toolbar->show();
    toolbar->raise(); // the click that asked for it may have raised the workspace over it
}
