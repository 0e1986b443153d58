// The detached window's own frame: its load and unload, the layout that follows its size, the
// rounded outline, the zones along its sides that move and size it, the pointer's comings onto
// the collapsed window, and the wheel.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Gradient.h"
#include "core/MainModule.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Regions.h"
#include "core/Shape.h"
#include "core/Surface.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "core/clsShortcut.h"
#include "detached/frmContainer.h"
#include "detached/frmContainerLabel.h"
#include "feeds/UserControl1.h"
#include "feeds/clsReader.h"
#include "workspace/MdlHook.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

namespace {

constexpr float SizingZone = 160; // twips: the sizing band inside each side
constexpr float TitleEnd = 300;   // twips: the title band runs from the zone to here
// In twips, for both width and height. Form_Resize enforces it and followDrag converts it to
// pixels.
constexpr double FrameMinimumSize = 1500;

// The hit codes of the sizing zones.
enum Hit : uint8_t {
    // Codes must differ from 0, which zoneHitCode returns for a point in no zone.
    HitLeft = 10,
    HitRight = 11,
    HitTop = 12,
    HitTopLeft = 13,
    HitTopRight = 14,
    HitBottom = 15,
    HitBottomLeft = 16,
    HitBottomRight = 17
};

} // namespace

void frmContainer::Form_Load() {
    setWindowTitle(QStringLiteral("TavendrelContainer"));
    RemoveTransparency();
    CanFade = true;
    LinkArray.clear();
    // One blank entry stands in LinkArray while LinkCount is 0, so loops over shortcuts must go by
    // LinkCount and not by the array's size.
    LinkArray.emplace_back();
    LinkCount = 0;
    TabShown = false;
    MainModule::SetDropShadow(this, false);
    DisableTabStops();
    // Paired with UnhookWheel in Form_Unload.
    MdlHook::HookWheel(this);
    // Coming onto the collapsed window's strip arms its slide-out as a move over it does.
    MouseCodes::comingsAsMoves(this, [this](int16_t Button, int16_t Shift, float X, float Y) {
        if (IsCollapsed)
            Form_MouseMove(Button, Shift, X, Y);
    });
}

// Controls are placed only when the size has changed, but the outline, the gradient and the
// shortcuts are redone on each call. The sizes are cast to float to match LastWidth and
// LastHeight, so that an unchanged size compares equal.
void frmContainer::Form_Resize() {
    const auto width = static_cast<float>(Twips::width(this));
    const auto height = static_cast<float>(Twips::height(this));
    if (width != LastWidth || height != LastHeight) {
        LastWidth = width;
        LastHeight = height;
        // A window of 1200 by 2000 becomes 1500 by 2000. The next call sees a width other than the
        // 1200 just stored and therefore does the layout.
        if (width < FrameMinimumSize || height < FrameMinimumSize) {
            // Resized again at once; that resize lays the window out.
            Twips::resize(this, std::max<double>(width, FrameMinimumSize),
                          std::max<double>(height, FrameMinimumSize));
            return;
        }
        Twips::resize(GroupBorder, width, height);
        // Offsets count from the right side of the border, and lblClose goes first because the two
        // below are placed from it. At a width of 4500 it stands at 4150 and they at 3860; lblName
        // gets 3000, and 0 at the minimum width.
        Twips::setWidth(lblName, Twips::width(GroupBorder) - 1500);
        Twips::setLeft(lblClose, Twips::width(GroupBorder) - 350);
        Twips::setLeft(lblNewNote, Twips::left(lblClose) - 290);
        Twips::setLeft(ShapeNewNote, Twips::left(lblClose) - 290);
        const clsContainer *c = containerObject();
        // The list and its update line are laid out only for a feed container. The note below is
        // sized in any case.
        if (c && c->RSS) {
            Twips::resize(LstRSS, width - 250, height - 620);
            LstRSS->RSS_Resize();
            LstRSS->SetScrolls();
            Twips::move(lblRSSLastUpdate, 130, height - 250);
        }
        Twips::resize(txtNote, width - 200, height - 620);
    }
    MainModule::SetRoundedRegion(this, 5, 0, 3, 3);
    MainModule::SetRoundedRegion(GroupBorder, 5, 2, 3, 3);
    Gradient::PaintGradient(GroupBorder);
    for (int k = 0; k < LinkCount; ++k)
        LayoutShortcut(static_cast<int16_t>(k));
}

// Top and bottom are tested before the sides so that corners win. In a window 3000 wide, X 2900
// and Y 100 give HitTopRight, since 2900 lies beyond 2840. A point exactly at 160 is already
// outside the left or top zone.
int frmContainer::zoneHitCode(float X, float Y) const {
    const auto width = static_cast<float>(Twips::width(this));
    const auto height = static_cast<float>(Twips::height(this));
    if (Y < SizingZone)
        return X < SizingZone ? HitTopLeft : X > width - SizingZone ? HitTopRight : HitTop;
    if (Y > height - SizingZone)
        return X < SizingZone ? HitBottomLeft : X > width - SizingZone ? HitBottomRight : HitBottom;
    if (X < SizingZone)
        return HitLeft;
    if (X > width - SizingZone)
        return HitRight;
    return 0;
}

// The side lying at a screen edge offers no sizing: a window at the left edge shows the arrow at X
// 50, Y 1000. The shape matters beyond looks, because Form_MouseMove starts no drag while the
// border shows the arrow.
Qt::CursorShape frmContainer::zoneCursor(float X, float Y) const {
    const int16_t edge = MainModule::ScreenEdgeOfForm(this);
    const auto width = static_cast<float>(Twips::width(this));
    const auto height = static_cast<float>(Twips::height(this));
    if (Y < SizingZone && edge != ScreenEdge::Top)
        return X < SizingZone           ? Qt::SizeFDiagCursor
               : X > width - SizingZone ? Qt::SizeBDiagCursor
                                        : Qt::SizeVerCursor;
    if (Y > height - SizingZone && edge != ScreenEdge::Bottom)
        return X < SizingZone           ? Qt::SizeBDiagCursor
               : X > width - SizingZone ? Qt::SizeFDiagCursor
                                        : Qt::SizeVerCursor;
    if ((X < SizingZone && edge != ScreenEdge::Left) ||
        (X > width - SizingZone && edge != ScreenEdge::Right))
        return Qt::SizeHorCursor;
    return Qt::ArrowCursor;
}

void frmContainer::Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    // A running drag takes the moves for itself; hovering and cursor changes wait until endDrag.
    if (drag != Drag::None) {
        followDrag();
        return;
    }
    if (DetachedFeed && !LastFeedUpdate.isEmpty()) {
        const QString text = state().MainForm->FeedLastUpdateText(LastFeedUpdate);
        if (!text.isEmpty() && lblRSSLastUpdate->text() != text)
            lblRSSLastUpdate->setText(text);
    }
    frmMain::ClearShortcutUnderlines(-1, lblShortcut);
    if (IsCollapsed) {
        // Hovering over the strip: it may reveal the window.
        GroupBorder->setCursor(Qt::ArrowCursor);
        // Hovering reveals nothing while DontUndockAgain is set or the window is to open on a
        // click.
        if (DontUndockAgain || mnuUndockOnClick->isChecked())
            return;
        if (state().UndockImmediately) {
            Undock();
        } else if (!ShowArmed) {
            // The point is taken once per arming; TimerShow_Timer clears ShowArmed and checks
            // whether the pointer has rested near it.
            ArmPoint = QCursor::pos();
            ShowArmed = true;
            enableTimer(TimerShow, true);
        }
        return;
    }
    if (Button == 1) {
        // The cursor set by an earlier move without a button decides here, so a press where no
        // sizing was offered starts nothing.
        if (GroupBorder->cursor().shape() == Qt::ArrowCursor)
            return;
        // Tested before the zones, so in the title band, Y from 160 up to 300, a drag moves the
        // window even close to its left or right side.
        if (Y >= SizingZone && Y < TitleEnd) {
            beginDrag(Drag::Move, 0);
            return;
        }
        const int hit = zoneHitCode(X, Y);
        if (hit != 0)
            beginDrag(Drag::Size, hit);
        else
            SaveWindowRect();
        return;
    }
    const Qt::CursorShape shape = zoneCursor(X, Y);
    if (GroupBorder->cursor().shape() != shape)
        GroupBorder->setCursor(shape);
}

void frmContainer::beginDrag(Drag kind, int hitCode) {
    drag = kind;
    dragHit = hitCode;
    // From the press on: the pointer may have gone some way before the first move arrives.
    dragStart = pressPoint;
    // The press's own grab keeps the pointer on the control pressed, wherever it goes.
    dragGeometry = geometry();
}

// Each call starts from the geometry saved by beginDrag and the whole distance since the press, so
// rounding or skipped moves never add up.
void frmContainer::followDrag() {
    const QPoint d = QCursor::pos() - dragStart;
    QRect g = dragGeometry;
    if (drag == Drag::Title || drag == Drag::Move) {
        g.translate(d);
        setGeometry(g);
        return;
    }
    const int minimum = Twips::toPixels(FrameMinimumSize);
    switch (dragHit) {
    case HitLeft:
    case HitTopLeft:
    case HitBottomLeft:
        // QRect's right() is left + width - 1, hence the + 1. With left 100, right 399 and a
        // minimum of 100, the left side stops at 300, leaving exactly 100 pixels. The cap keeps
        // the right side in place when the pointer goes further.
        g.setLeft(std::min(g.left() + d.x(), g.right() - minimum + 1));
        break;
    case HitRight:
    case HitTopRight:
    case HitBottomRight:
        // Not capped here; Form_Resize brings a window that has become too small back to the
        // minimum.
        g.setRight(g.right() + d.x());
        break;
    default:
        break;
    }
    // Corner codes appear in both switches, so a corner drag changes one horizontal and one
    // vertical side.
    switch (dragHit) {
    case HitTop:
    case HitTopLeft:
    case HitTopRight:
        g.setTop(std::min(g.top() + d.y(), g.bottom() - minimum + 1));
        break;
    case HitBottom:
    case HitBottomLeft:
    case HitBottomRight:
        g.setBottom(g.bottom() + d.y());
        break;
    default:
        break;
    }
    setGeometry(g);
}

void frmContainer::endDrag() {
    // The release's place counts, whatever moves arrived on the way.
    followDrag();
    // The kind is cleared after followDrag, which needs it, and before the finishing call, which
    // may dock the window and must not find a drag still running.
    const Drag ended = drag;
    drag = Drag::None;
    if (ended == Drag::Title)
        finishTitleDrag();
    else if (ended == Drag::Size)
        SaveWindowRect();
}

void frmContainer::SaveWindowRect() {
    clsContainer *c = containerObject();
    if (!c)
        return;
    // The size takes height before width. The pair not meant in a call is passed as -1.
    c->SetDetachedSize(-1, -1, static_cast<int32_t>(std::nearbyint(Twips::height(this))),
                       static_cast<int32_t>(std::nearbyint(Twips::width(this))));
    // While a tab is out, only the size is stored here, not the place.
    if (!TabShown)
        c->SetDetachedSize(static_cast<int32_t>(std::nearbyint(Twips::left(this))),
                           static_cast<int32_t>(std::nearbyint(Twips::top(this))), -1, -1);
}

// With MouseKeys 8 the wheel changes the font size by one point, of the note if it is visible,
// otherwise of the feed list. Without it the wheel scrolls the list.
void frmContainer::MouseWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos) {
    Q_UNUSED(Xpos);
    Q_UNUSED(Ypos);
    if (Visible(txtNote) && MouseKeys == 8) {
        // Qt reports -1 for a font sized in pixels, so such a font ends at 0 or below and is left
        // alone.
        const double size = txtNote->font().pointSizeF() + (Rotation <= 0 ? -1 : 1);
        if (size <= 0)
            return;
        QFont f = txtNote->font();
        f.setPointSizeF(size);
        txtNote->setFont(f);
        // The workspace's own note of this container gets the same size, keeping both copies
        // alike.
        if (QPlainTextEdit *note = state().MainForm->ContainerNote(G_GroupIndex)) {
            QFont nf = note->font();
            nf.setPointSizeF(size);
            note->setFont(nf);
        }
        return;
    }
    if (!Visible(LstRSS))
        return;
    if (MouseKeys == 8) {
        const int size = LstRSS->FontSize() + (Rotation <= 0 ? -1 : 1);
        if (size > 0)
            LstRSS->ChangeFontSize(static_cast<int16_t>(size));
        return;
    }
    if (!LstRSS->VScrollEnabled())
        return;
    // Scrolls a page at a time and stops at the ends: from 90 with a step of 20 and a maximum of
    // 100 it goes to 100. A positive rotation lowers the value.
    const int32_t step = LstRSS->VScrollLargeChange();
    if (Rotation <= 0)
        LstRSS->setVScrollVal(std::min(LstRSS->VScrollVal() + step, LstRSS->VScrollMax()));
    else
        LstRSS->setVScrollVal(std::max(LstRSS->VScrollVal() - step, LstRSS->VScrollMin()));
}

void frmContainer::MouseHWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos) {
    Q_UNUSED(MouseKeys);
    Q_UNUSED(Xpos);
    Q_UNUSED(Ypos);
    if (!LstRSS->HScrollEnabled())
        return;
    const int32_t step = LstRSS->HScrollLargeChange();
    // The sign works the other way round from the vertical wheel: a negative rotation lowers the
    // value, anything else raises it.
    if (Rotation < 0)
        LstRSS->setHScrollVal(std::max(LstRSS->HScrollVal() - step, LstRSS->HScrollMin()));
    else
        LstRSS->setHScrollVal(std::min(LstRSS->HScrollVal() + step, LstRSS->HScrollMax()));
}

void frmContainer::Form_Unload() {
    // A second call does nothing, so the feed, the wheel hook and the tab are given up once.
    if (formUnloadRan)
        return;
    formUnloadRan = true;
    for (ShortcutEntry &entry : LinkArray)
        entry.Obj = std::make_unique<clsShortcut>();
    if (Visible(LstRSS) && DetachedFeed) {
        DetachedFeed->Clear();
        DetachedFeed.reset();
    }
    MdlHook::UnhookWheel(this);
    // Done before the tab goes: dockNow still finds the container and stores the docked place in
    // it.
    if (TabShown)
        dockNow();
    UnloadFormLabel();
}
