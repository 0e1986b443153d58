// The feed view's mouse and keys: the hover underline, the headline tip panel of a docked view
// and the pop-up tooltip of a detached one, presses and releases on headlines and on the bare
// canvas, keyboard selection, zoom and the two option labels.
#include "containers/ContainerObjects.h"
#include "core/EventHook.h"
#include "core/Label_UNL.h"
#include "core/MainModule.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmTip.h"
#include "detached/frmContainer.h"
#include "feeds/FeedContainers.h"
#include "feeds/StripHtml.h"
#include "feeds/UserControl1.h"
#include "feeds/clsReader.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <QMouseEvent>
#include <cmath>

namespace {

using MouseCodes::LeftButton;
// The move handler compares ShiftKey with the whole shift argument, so Shift together with Ctrl
// (3) does not count as Shift. The release handler masks with 7 first and then wants exactly 2, so
// Ctrl+Shift is not Ctrl either.
constexpr int16_t ShiftKey = 1;
constexpr int16_t CtrlKey = 2;

// A line is known as this placeholder by its exact text. A left release on it starts a download
// instead of opening an article, so this wording must match the text put into the line.
const QString DownloadPlaceholder = QStringLiteral("Download headlines [F5]");
constexpr qsizetype MaxTipHeadline = 1000;

// Passes a control's mouse to a handler taking (button, shift, x, y) in twips.
using MouseHandler = std::function<void(int16_t, int16_t, float, float)>;

// Empty handlers are allowed: the event is then reported as handled with nothing done, as for a
// release on PicBack. A mouse event that is no press, move or release lands in the default branch
// and counts as a double click.
void hookMouse(QWidget *w, MouseHandler down, MouseHandler move, MouseHandler up,
               std::function<void()> dblClick) {
    // Without tracking, Qt sends moves only while a button is held, and hovering would go
    // unnoticed.
    w->setMouseTracking(true);
    EventHook::install(w, [w, down, move, up, dblClick](QEvent *e) {
        if (!MouseCodes::isMouseEvent(e))
            return false;
        // Only the control's own events: those of its children reach their own hooks.
        const auto *m = static_cast<QMouseEvent *>(e);
        const int16_t b = MouseCodes::buttonsOf(m), sh = MouseCodes::shift(m->modifiers());
        const float x = MouseCodes::twipsX(m), y = MouseCodes::twipsY(m);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (down)
                down(b, sh, x, y);
            break;
        case QEvent::MouseMove:
            if (move)
                move(b, sh, x, y);
            break;
        case QEvent::MouseButtonRelease:
            if (up)
                up(b, sh, x, y);
            break;
        default:
            if (dblClick)
                dblClick();
            break;
        }
        Q_UNUSED(w);
        return true;
    });
}

// The press is claimed but does nothing; the click runs on the release, whichever button it was,
// if the label is enabled and the pointer still lies inside it. Pressing and sliding off therefore
// cancels. Other events return false, which leaves moves to the second hook on lblSetAllAsRead.
void onEnabledLabelClick(QLabel *label, std::function<void()> click) {
    EventHook::install(label, [label, click](QEvent *e) {
        if (e->type() != QEvent::MouseButtonRelease)
            return e->type() == QEvent::MouseButtonPress;
        const auto *m = static_cast<QMouseEvent *>(e);
        if (label->isEnabled() && label->rect().contains(m->position().toPoint()))
            click();
        return true;
    });
}

// Null while there is no main window, so callers test the result before using it.
frmMain *mainForm() {
    return state().MainForm.get();
}

} // namespace

// Meant to run once per view: a second call would add the two menu actions again and connect the
// timer twice.
void UserControl1::hookControls() {
    hookMouse(
        &PicFeed, [this](int16_t b, int16_t s, float x, float y) { PicFeed_MouseDown(b, s, x, y); },
        [this](int16_t b, int16_t s, float x, float y) { PicFeed_MouseMove(b, s, x, y); },
        [this](int16_t b, int16_t s, float x, float y) { PicFeed_MouseUp(b, s, x, y); },
        [this] { PicFeed_DblClick(); });
    hookMouse(
        &PicBack, [this](int16_t b, int16_t s, float x, float y) { PicBack_MouseDown(b, s, x, y); },
        [this](int16_t b, int16_t s, float x, float y) { PicBack_MouseMove(b, s, x, y); }, {},
        [this] { PicBack_DblClick(); });
    onEnabledLabelClick(&lblZoomOut, [this] { lblZoomOut_Click(); });
    onEnabledLabelClick(&lblZoomIn, [this] { lblZoomIn_Click(); });
    onEnabledLabelClick(&lblArticleTooltip, [this] { lblArticleTooltip_Click(); });
    onEnabledLabelClick(&lblBuiltInViewer, [this] { lblBuiltInViewer_Click(); });
    onEnabledLabelClick(&lblSetAllAsRead, [this] { lblSetAllAsRead_Click(); });
    lblSetAllAsRead.setMouseTracking(true);
    // Returning false even for the move it uses lets the event go on to the label's own handling
    // and its click hook.
    EventHook::install(&lblSetAllAsRead, [this](QEvent *e) {
        if (e->type() == QEvent::MouseMove)
            lblSetAllAsRead_MouseMove();
        return false;
    });
    for (QScrollBar *bar : {&VScroll1, &HScroll1})
        EventHook::install(bar, [this](QEvent *e) {
            if (e->type() == QEvent::FocusIn)
                Scroll_GotFocus();
            return false;
        });
    // The timer repeats by itself; TimerTip_Timer stops it first thing, so each start gives one
    // tip attempt after 400 ms.
    TimerTip.setSingleShot(false);
    TimerTip.setInterval(400);
    connect(&TimerTip, &QTimer::timeout, this, &UserControl1::TimerTip_Timer);
    mnuCreateNote = mnuRightClick.addAction(QStringLiteral("Create &Note..."));
    mnuOpenInBrowser = mnuRightClick.addAction(QStringLiteral("Open on &Website <Ctrl>"));
    connect(mnuCreateNote, &QAction::triggered, this, &UserControl1::mnuCreateNote_Click);
    connect(mnuOpenInBrowser, &QAction::triggered, this, &UserControl1::mnuOpenInBrowser_Click);
}

void UserControl1::hookLine(HeadlineLabel *label) {
    label->setMouseTracking(true);
    EventHook::install(label, [this, label](QEvent *e) {
        // The index is read from the property at each event rather than captured, so a label that
        // is given another number reports the new one.
        const auto index = static_cast<int16_t>(label->property("ArrayIndex").toInt());
        // Leave is not a mouse event in Qt's sense and carries no position, so it has to be taken
        // before the mouse test below.
        if (e->type() == QEvent::Leave) {
            LblHeadline_MouseLeave(index);
            return false;
        }
        if (!MouseCodes::isMouseEvent(e))
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        const int16_t b = MouseCodes::buttonsOf(m), sh = MouseCodes::shift(m->modifiers());
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            LblHeadline_MouseDown(index, b, sh, MouseCodes::twipsX(m), MouseCodes::twipsY(m));
            break;
        case QEvent::MouseMove:
            // The label's move reports X in pixels.
            LblHeadline_MouseMove(index, b, sh, static_cast<float>(m->position().x()),
                                  MouseCodes::twipsY(m));
            break;
        case QEvent::MouseButtonRelease:
            LblHeadline_MouseUp(index, b, sh, MouseCodes::twipsX(m), MouseCodes::twipsY(m));
            break;
        default:
            break;
        }
        return true;
    });
}

// ---- What the view reads of its host ----

frmContainer *UserControl1::DetachedHost() const {
    // A groupIndex of -1 marks a view outside the main window. The cast also gives null when the
    // stored instance is gone or is another kind of window, so null does not prove that the view
    // is docked.
    return groupIndex == -1 ? qobject_cast<frmContainer *>(frmContainerInstance.data()) : nullptr;
}

// A detached view reads the feed owned by its window, a docked one the shared reader at
// feedReaderIndex. The result can be null in both cases, and it is looked up anew at each call, so
// callers test it and do not keep it.
const clsReader *UserControl1::Reader() const {
    if (const frmContainer *w = DetachedHost())
        return w->DetachedFeed.get();
    if (groupIndex == -1 || feedReaderIndex == -1)
        return nullptr;
    return MainModule::Reader(feedReaderIndex);
}

bool UserControl1::HasHeadlines() const {
    const clsReader *r = Reader();
    return r && r->Count() > 0;
}

// A detached window is activated and given the keys, and the program's current container stays as
// it was. For a docked view ContainerFocused and CurrentContainer are set before the box gets the
// keys, so whatever reacts to the focus change already finds the right container.
void UserControl1::FocusHost() {
    if (frmContainer *w = DetachedHost()) {
        w->activateWindow();
        Windowing::giveKeys(w);
        return;
    }
    frmMain *main = mainForm();
    if (!main || groupIndex < 0)
        return;
    ProgramState &s = state();
    s.ContainerFocused = true;
    s.CurrentContainer = groupIndex;
    if (Surface *box = main->Container(groupIndex)) {
        Windowing::giveKeys(box);
        main->AddToZorderCollection(box, false);
    }
}

// ---- Underline and tips ----

void UserControl1::setCanvasPointer(bool headline) {
    if (headline)
        PicFeed.setCursor(Qt::PointingHandCursor);
    else
        PicFeed.unsetCursor();
}

void UserControl1::ShowUnderline(int16_t Index) {
    const HeadlineLabel *l = line(Index);
    if (!l)
        return;
    const double y = Twips::top(l) + Twips::height(l);
    // The left edge cancels out, so the underline ends at the label's width plus 400 twips
    // wherever the label starts. With left 120 and width 3000 it is 3280 wide and ends at 3400.
    // Its height is one pixel.
    Twips::setGeometry(&LineUnderline, Twips::left(l), y, Twips::width(l) + 400 - Twips::left(l),
                       Twips::PerPixel);
    LineUnderline.show();
    LineUnderline.raise();
}

// Hides the main window's tip panel as well as the line. All docked views share that panel, so
// this also closes a tip that another view has put up.
void UserControl1::HideLineUnderline() {
    if (frmMain *main = mainForm(); main && main->PicFeedTip && main->PicFeedTip->isVisible())
        main->PicFeedTip->hide();
    if (LineUnderline.isVisible())
        LineUnderline.hide();
}

// Fills and places the shared panel of a docked view. Index serves as both label and headline
// number, so it must be valid for both; X is in twips from the container's left edge. FromMouse
// changes only the hint text.
void UserControl1::ShowHeadlineTip(int16_t Index, double X, bool FromMouse) {
    frmMain *main = mainForm();
    const clsReader *reader = Reader();
    const HeadlineLabel *l = line(Index);
    if (!main || !main->PicFeedTip || !reader || !l || Index < 0 || Index >= reader->Count())
        return;
    Surface *panel = main->PicFeedTip;
    const QString hint = FromMouse ? QStringLiteral("Ctrl+Click to open on site")
                                   : QStringLiteral("Ctrl+Enter to open on site");
    if (main->lblTipShiftOpen->text() != hint)
        main->lblTipShiftOpen->setText(hint);
    // A line of megabytes is shown by its start, as the line itself shows it.
    main->txtHeadline->setCaption(QString::number(Index + 1) + QStringLiteral(". ") +
                                  l->text().left(MaxTipHeadline));
    QString description = reader->NewsFeed()[static_cast<size_t>(Index)].Description;
    QString stripped = MainModule::StripHtml(description);
    // The cut to 200 characters comes before the trim, so the shown text can be shorter than 200.
    // A description that strips to nothing is shown as three dots.
    QString shown = MainModule::TrimWhitespace(stripped.left(200));
    main->txtDescription->setCaption(shown.isEmpty() ? QStringLiteral("...") : shown);
    const QWidget *box = main->Container(groupIndex);
    if (!box)
        return;
    const double canvasW = Twips::width(main->picBack), canvasH = Twips::height(main->picBack);
    const double panelW = Twips::width(panel), panelH = Twips::height(panel);
    const double L = std::nearbyint(Twips::left(box) + X);
    // The label's top is measured on the scrolled canvas, so the scroll value is taken off to get
    // the place where the line is seen.
    const double T = std::nearbyint(Twips::top(l) + Twips::top(box) + 870 - VScroll1.value());
    // A panel that would cross the right edge is moved in to 150 twips from it: canvas 12000,
    // panel 4000, L 9000 gives 7850. One that would cross the bottom goes above the line: canvas
    // 8000, panel 1500, T 7000 gives 5050.
    Twips::move(panel, L + panelW > canvasW ? canvasW - panelW - 150 : L,
                T + panelH > canvasH ? T - panelH - 450 : T);
    if (!panel->isVisible())
        panel->show();
    panel->raise();
}

// Serves detached views; a docked view has no host window here and returns. The feed may have
// changed during the wait, so the reader and the remembered line are checked again.
void UserControl1::TimerTip_Timer() {
    TimerTip.stop();
    frmContainer *w = DetachedHost();
    const clsReader *reader = Reader();
    if (!w || !reader || reader->Count() < 1)
        return;
    const QPoint at = QCursor::pos();
    ProgramState &s = state();
    const QPoint hover = s.HoverPoint;
    // The tip appears only if the pointer has rested: with the hover point at x 500, a pointer at
    // 502 still counts and one at 503 cancels.
    if (std::abs(at.x() - hover.x()) > 2 || std::abs(at.y() - hover.y()) > 2)
        return;
    if (iTimerTipLabel < 0 || iTimerTipLabel >= reader->Count())
        return;
    s.TipRect = ScreenRect{hover.x() - 20, hover.y() - 5, hover.x() + 40, hover.y() + 10};
    s.TipColor = 0x00E1FDFF;
    QString description = reader->NewsFeed()[static_cast<size_t>(iTimerTipLabel)].Description;
    QString stripped = MainModule::StripHtml(description);
    s.TipText = MainModule::TrimWhitespace(QString::number(iTimerTipLabel + 1) +
                                           QStringLiteral(". ") + stripped.left(200)) +
                QStringLiteral("...");
    // The call receives just the window, so the rectangle, colour and text have to be in the
    // program state before it.
    MainModule::ShowTipWindow(w);
}

// ---- Headlines ----

void UserControl1::LblHeadline_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X,
                                         float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Y);
    const HeadlineLabel *l = line(Index);
    if (!l)
        return;
    // While the feed downloads, the first line is a notice rather than a headline: it gets no hand
    // pointer, underline or tip.
    if (Index == 0 && l->text() == MainModule::DownloadingHeadline) {
        if (LineUnderline.isVisible())
            LineUnderline.hide();
        return;
    }
    setCanvasPointer(true);
    // A visible underline is not moved here. The leave event of the previous line hides it, and
    // the first move on the next line draws it anew.
    if (!LineUnderline.isVisible())
        ShowUnderline(Index);
    frmContainer *w = DetachedHost();
    if (!w && !HasHeadlines())
        return;
    frmMain *main = mainForm();
    // With this line's panel already up, further moves end here, which saves stripping and laying
    // out the description at each mouse move.
    if (!w && main && Index == iTipLabel && main->PicFeedTip && main->PicFeedTip->isVisible())
        return;
    iTipLabel = Index;
    // A tip needs either the article tooltip option or Shift held alone.
    if (Shift != ShiftKey && !articleTooltip)
        return;
    if (!w) {
        ShowHeadlineTip(Index, Twips::left(l) + Twips::PerPixel * X + 600, true);
        return;
    }
    ProgramState &s = state();
    // A pop-up already shown stays while the pointer moves within its line. Reaching another line
    // unloads it and clears the remembered line; a later move, once TipShown is false, starts the
    // wait for the new one.
    if (s.TipShown) {
        if (Index != iTimerTipLabel) {
            TimerTip.stop();
            if (frmTip *tip = frmTip::Loaded())
                tip->Unload();
            iTimerTipLabel = -1;
        }
        return;
    }
    // Each move restarts the wait and renews the hover point, so the 400 ms count from the last
    // movement.
    TimerTip.stop();
    s.HoverPoint = QCursor::pos();
    iTimerTipLabel = Index;
    TimerTip.start();
}

void UserControl1::LblHeadline_MouseLeave(int16_t Index) {
    Q_UNUSED(Index);
    HideLineUnderline();
}

// Remembers the pressed line in iUnderlinedLabel, which the release, both context menu commands
// and the arrow key selection then work from.
void UserControl1::LblHeadline_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X,
                                         float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    iUnderlinedLabel = Index;
    HideLineUnderline();
    FocusHost();
}

// Acts on the line remembered by the press. The menu's Open on Website also comes through here,
// passing button 1 and shift 2 to imitate a Ctrl+click.
void UserControl1::LblHeadline_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X,
                                       float Y) {
    Q_UNUSED(X);
    Q_UNUSED(Y);
    HideLineUnderline();
    // During the double-click delay the release is dropped, so the tail of a double click does not
    // open an article.
    if (state().DblClickDelay || iUnderlinedLabel == -1)
        return;
    HeadlineLabel *pressed = line(iUnderlinedLabel);
    if (!pressed)
        return;
    frmContainer *w = DetachedHost();
    if (Button == LeftButton) {
        const QString text = pressed->text();
        if (text == DownloadPlaceholder) {
            if (w) {
                w->lblRSSRefresh_MouseUp(LeftButton, 0, 0, 0);
            } else if (frmMain *main = mainForm()) {
                // The line's text changes before the download is requested, and a further click on
                // it then matches the downloading notice and does nothing. The request itself is a
                // left release handed to the container at 400, 100.
                ChangeHeadLine(MainModule::DownloadingHeadline, 0);
                main->Container_MouseUp(groupIndex, LeftButton, 0, 400, 100);
            }
        } else if (text != MainModule::DownloadingHeadline) {
            // A detached view opens the web site with or without Ctrl. In a docked view a plain
            // click leaves the choice to OpenFeed, which uses the built-in viewer if that option
            // is on.
            if ((Shift & 7) == CtrlKey || w)
                OpenFeed(iUnderlinedLabel, true);
            else
                OpenFeed(Index, false);
            HideLineUnderline();
        }
        return;
    }
    // Any button but the left docks a detached window back to where it came from; in a docked view
    // it opens the headline menu, provided there are headlines.
    if (w) {
        w->DockMe(w->ContainerDockedWhere);
        return;
    }
    if (feedReaderIndex != -1 && HasHeadlines())
        mnuRightClick.popup(QCursor::pos());
}

// ---- Keyboard selection ----

void UserControl1::RSSKeyDown() {
    // Steps down and wraps: with five lines, 4 goes to 0, and -1 (nothing chosen) also goes to 0.
    // An empty view gives last = -1 and ends at 0, where SelectHeadline finds no label to mark.
    const int last = lineCount() - 1;
    iUnderlinedLabel = static_cast<int16_t>(iUnderlinedLabel < last ? iUnderlinedLabel + 1 : 0);
    if (iUnderlinedLabel < 0)
        iUnderlinedLabel = 0;
    SelectHeadline(iUnderlinedLabel);
}

// From the first line, or from none, it wraps to the last one and scrolls to the bottom
// beforehand. With no lines the index becomes -1.
void UserControl1::RSSKeyUp() {
    if (iUnderlinedLabel > 0) {
        --iUnderlinedLabel;
    } else {
        setVScrollVal(VScrollMax());
        iUnderlinedLabel = static_cast<int16_t>(lineCount() - 1);
    }
    SelectHeadline(iUnderlinedLabel);
}

bool UserControl1::IsSelectedHeadline(int16_t Index) const {
    const HeadlineLabel *l = line(Index);
    // The selection mark is the label's Tag property; a label that never had one reads as 0, not
    // selected.
    return l && l->property("Tag").toString().toInt() == 1;
}

void UserControl1::UnselectHeadline() {
    if (iSelectedLabel == -1 || !IsSelectedHeadline(iSelectedLabel))
        return;
    HeadlineLabel *l = line(iSelectedLabel);
    l->setProperty("Tag", QStringLiteral("0"));
    // An italic headline keeps its bold type and loses just the mark. For the others the label is
    // fitted again because plain text is narrower than bold.
    if (!l->font().italic()) {
        QFont f = l->font();
        f.setBold(false);
        l->setFont(f);
        FitHeadline(iSelectedLabel);
    }
}

// The order matters. Scrolling comes first because the tip's place depends on the scroll value,
// and iSelectedLabel must keep the old line until the direction test and UnselectHeadline have
// used it.
void UserControl1::SelectHeadline(int16_t Index) {
    state().HighlightedHeadline = Index;
    HeadlineLabel *l = line(Index);
    if (l) {
        const double top = Twips::top(l), h = Twips::height(l);
        const HeadlineLabel *first = line(0);
        const double firstH = first ? Twips::height(first) : 0;
        // With scroll 0, bar height 4000 and a first line of 300, the limit is 3760: a line ending
        // at 3700 is in view, one ending at 4000 is not and asks for scroll 3820. Moving up
        // scrolls even when the line is in view.
        const bool inView = top + h < VScroll1.value() + Twips::height(&VScroll1) + 60 - firstH;
        if (!inView || Index < iSelectedLabel) {
            if (VScrollMax() > top + 60)
                setVScrollVal(static_cast<int32_t>(std::nearbyint(h + top - 180)));
            else
                setVScrollVal(VScrollMax());
        }
    }
    if (articleTooltip)
        ShowHeadlineTip(Index, 1590, false);
    if (frmMain *main = mainForm()) {
        main->raise();
        main->activateWindow();
    }
    UnselectHeadline();
    iSelectedLabel = Index;
    if (l) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setProperty("Tag", QStringLiteral("1"));
        ShowUnderline(Index);
        FitHeadline(Index);
    }
    // For the first line this replaces whatever scroll value was chosen above.
    if (Index == 0)
        setVScrollVal(121);
}

// ---- Link labels ----

void UserControl1::lblZoomIn_Click() {
    ChangeFontSize(static_cast<int16_t>(fontSize + 1));
}

void UserControl1::lblZoomOut_Click() {
    // The underline was placed from the label's old size and would no longer fit the smaller text.
    HideLineUnderline();
    ChangeFontSize(static_cast<int16_t>(fontSize - 1));
}

void UserControl1::lblArticleTooltip_Click() {
    setArticleTooltip(!articleTooltip);
}

void UserControl1::lblBuiltInViewer_Click() {
    setBuiltInViewer(!builtInViewer);
}

void UserControl1::lblSetAllAsRead_MouseMove() {
    // The hint borrows the detached window's last-update label; a docked view shows nothing.
    if (frmContainer *w = DetachedHost()) {
        w->lblRSSLastUpdate->setText(QStringLiteral("Set all as read"));
        w->lblRSSLastUpdate->adjustSize();
    }
}

// ---- The bare canvas and the viewport ----

void UserControl1::CanvasRightPress() {
    // Shared by the right press and both double clicks. It holds off automatic expanding, shrinks
    // and folds containers in the main window, and finally docks a detached window.
    FocusHost();
    ProgramState &s = state();
    s.ShrinkBackHeld = false;
    frmMain *main = mainForm();
    if (main) {
        s.SuspendAutoExpand = true;
        main->TimerSuspendAutoExpand.start();
        main->ShrinkBackContainer(true);
        main->AutoFoldContainer(groupIndex);
    }
    if (frmContainer *w = DetachedHost())
        w->DockMe(w->ContainerDockedWhere);
}

void UserControl1::CanvasOtherPress() {
    FocusHost();
    // A window whose ContainerDockedWhere is 0 is left alone.
    if (frmContainer *w = DetachedHost(); w && w->ContainerDockedWhere != 0)
        w->Undock();
}

void UserControl1::PicFeed_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // The middle button counts with the left one here.
    if (Button == 2)
        CanvasRightPress();
    else
        CanvasOtherPress();
}

void UserControl1::PicBack_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    PicFeed_MouseDown(Button, Shift, X, Y);
}

// A double click is followed by one more release, which may land on a headline after the layout
// has moved. The delay set here makes LblHeadline_MouseUp ignore it.
void UserControl1::PicFeed_DblClick() {
    CanvasRightPress();
    if (frmMain *main = mainForm())
        main->SetDblClickDelay();
    MainModule::FlushMouseMessages();
}

void UserControl1::PicBack_DblClick() {
    CanvasRightPress();
}

void UserControl1::PicFeed_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Sets again, for a docked view, the hold that a right press on the canvas cleared.
    if (!DetachedHost())
        state().ShrinkBackHeld = true;
}

void UserControl1::PicFeed_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Coming from a headline, the canvas still has the hand pointer, so it is taken back on each
    // move. After that, containers shrink back unless this view's own container is the one
    // expanded by hovering.
    setCanvasPointer(false);
    if (DetachedHost())
        return;
    if (frmMain *main = mainForm(); main && groupIndex != state().HoverExpandedContainer)
        main->ShrinkBackContainer(true);
}

void UserControl1::PicBack_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
    PicFeed_MouseMove(Button, Shift, X, Y);
}

void UserControl1::Scroll_GotFocus() {
    // Using a scroll bar makes its container the current one, just as a press on the canvas does.
    FocusHost();
}
