/*
 * Builds a single strip of thirteen buttons as a child of the workspace window and runs its whole
 * life on timers. Load creates it at zero opacity and starts the fade-in, while a second timer
 * watches the pointer and starts the fade-out once it is outside the strip and its margin. A
 * button click, a release on the tip line, a key or the end of the fade-out all lead to Unload,
 * which hides the window and defers its deletion. Button numbers, not positions, tie pictures,
 * tips and commands together, and the fade counters live in the program state.
 */
#include "workspace/frmToolbar.h"

#include "core/EventHook.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/ButtonPictures.h"
#include "workspace/ClickHook.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <QPainter>
#include <cmath>

namespace {

// Thirteen slots of ButtonSize: 13 * 240 = 3120, so another button means a wider strip.
constexpr double Width = 3120; // twips
constexpr double Height = 435;
constexpr double ButtonSize = 240;
constexpr double ToolbarFadeStep = 12.8;
constexpr int RestingOpacity = 220;
constexpr double LeaveRight = 250; // twips: the way back to the click stays inside
constexpr double LeaveDown = 350;
const QColor BorderColour(0x60, 0x60, 0x60);

// The buttons from left to right.
constexpr int16_t Order[] = {0, 11, 10, 1, 2, 3, 4, 5, 6, 12, 7, 8, 9};

// Indexed by button number, not by slot: number 10, "New RSS", stands third from the left.
const char *const Tips[] = {
    "New Container | Ctrl+C",         "New Note | Ctrl+N",          "New Reminder | Ctrl+R",
    "New Picture Slideshow | Ctrl+P", "New File Shortcut | Ctrl+F", "New Dir Shortcut | Ctrl+D",
    "New Web URL | Ctrl+W",           "Settings & Appearance | F4", "Save Workspace | F8",
    "Toggle Transparency | F9",       "New RSS | Ctrl+E",           "New Folder Container | Ctrl+K",
    "Container Library | F6"};

// Turns a button number into its left edge in twips: number 10 is in slot 2, so 2 * 240 = 480. A
// number missing from Order gives 0.
double leftOf(int16_t index) {
    for (int slot = 0; slot < 13; ++slot)
        if (Order[slot] == index)
            return slot * ButtonSize;
    return 0;
}

void setOpacity(QWidget *w, int alpha) {
    w->setWindowOpacity(alpha / 255.0);
}

} // namespace

// A window of the workspace's own, which the window manager keeps above it: one that does not
// take the focus would otherwise be put below the top-most workspace that has it.
frmToolbar::frmToolbar()
    : QWidget(state().MainForm.get(),
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("frmToolbar"));
    // Closing the window does not delete it; Unload does that through deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The keys typed after the click that showed it belong to the workspace.
    setAttribute(Qt::WA_ShowWithoutActivating);
    Windowing::setKind(this, Windowing::WindowKind::FloatingToolbar);
    Twips::resize(this, Width, Height);
    lblTip = new QLabel(QStringLiteral("Floating Toolbar"), this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setTextFormat(Qt::PlainText);
    lblTip->setAlignment(Qt::AlignCenter);
    QFont tipFont(QStringLiteral("Verdana"));
    tipFont.setPointSizeF(6.75);
    tipFont.setBold(true);
    lblTip->setFont(tipFont);
    QPalette tipColours = lblTip->palette();
    tipColours.setColor(QPalette::WindowText, Qt::white);
    lblTip->setPalette(tipColours);
    Twips::setGeometry(lblTip, 0, 0, 3135, 195);
    // The release of any mouse button here closes the toolbar without running a command.
    EventHook::install(lblTip, [this](QEvent *e) {
        if (e->type() == QEvent::MouseButtonRelease)
            lblTip_MouseUp();
        return e->type() == QEvent::MouseButtonRelease;
    });

    ImgToolbar.setFactory([this](int) { return new Surface(this); });
    ImgToolbar.setElement0(new Surface(this));
    for (int16_t i = 0; i < 13; ++i) {
        Surface *button = ImgToolbar.load(i);
        button->setObjectName(QStringLiteral("ImgToolbar"));
        button->setBackColor(0);
        button->setPicture(ButtonPictures::Toolbar(i));
        // Without tracking, Qt sends moves only while a mouse button is held, and the frame and
        // tip would not follow a hovering pointer.
        button->setMouseTracking(true);
        Twips::setGeometry(button, leftOf(i), i == 0 ? 200 : 195, ButtonSize, ButtonSize);
        EventHook::install(button, [this, i](QEvent *e) {
            if (e->type() == QEvent::MouseMove)
                ImgToolbar_MouseMove(i);
            return false;
        });
        onClick(button, [this, i] { ImgToolbar_Click(i); });
    }
    // The frame that marks the button under the pointer, in a shade the black form shows.
    ShapeSel = new Shape(this);
    ShapeSel->setObjectName(QStringLiteral("ShapeSel"));
    ShapeSel->setFillStyle(Shape::Transparent);
    ShapeSel->setBorderStyle(Shape::SolidBorder);
    ShapeSel->setBorderColor(MainModule::ContrastShade(0));
    // Starts around slot 0, from -10 to 255 twips against the button's 0 to 240. Later moves
    // change only its left edge.
    Twips::setGeometry(ShapeSel, -10, 180, 265, 280);

    setupTimer(TimerFadeIn, 10);
    setupTimer(TimerFadeOut, 5);
    setupTimer(TimerHideToolbar, 50);
    connect(&TimerFadeIn, &QTimer::timeout, this, &frmToolbar::TimerFadeIn_Timer);
    connect(&TimerFadeOut, &QTimer::timeout, this, &frmToolbar::TimerFadeOut_Timer);
    connect(&TimerHideToolbar, &QTimer::timeout, this, &frmToolbar::TimerHideToolbar_Timer);
    // The watch runs from construction, but its first timeout needs the event loop, so the caller
    // can still place the window before the pointer is tested.
    TimerHideToolbar.start();
}

frmToolbar *frmToolbar::Load() {
    ProgramState &s = state();
    if (frmToolbar *loaded = s.Toolbar.data())
        return loaded;
    auto *toolbar = new frmToolbar();
    // Stored before Form_Load, so Loaded() already finds the toolbar during that step.
    s.Toolbar = toolbar;
    toolbar->Form_Load();
    return toolbar;
}

frmToolbar *frmToolbar::Loaded() {
    return state().Toolbar.data();
}

void frmToolbar::Form_Load() {
    MainModule::SetTopMost(this, true, 3);
    MainModule::SetDropShadow(this, false);
    setOpacity(this, 0);
    TimerFadeIn.start();
}

void frmToolbar::Unload() {
    if (unloading)
        return;
    // The object lives on until the event loop deletes it, so a second call can still arrive; the
    // flag makes it do nothing.
    unloading = true;
    Form_Unload();
    TimerFadeIn.stop();
    TimerFadeOut.stop();
    TimerHideToolbar.stop();
    hide();
    // Cleared at once, so a Load before the deferred deletion builds a new toolbar instead of
    // returning this one.
    if (state().Toolbar == this)
        state().Toolbar = nullptr;
    deleteLater(); // it may be in the middle of one of its own handlers
}

void frmToolbar::Form_Unload() {
    // A dialog opened from the toolbar holds the collapse by itself until it closes.
    CollapseHold.release();
}

QString frmToolbar::TipOf(int16_t Index) {
    return Index >= 0 && Index < 13 ? QString::fromLatin1(Tips[Index]) : QString();
}

void frmToolbar::ImgToolbar_MouseMove(int16_t Index) {
    // Keeps the 10 twips of overhang on the left: button 10 at 480 puts the frame at 470.
    Twips::setLeft(ShapeSel, Twips::left(ImgToolbar(Index)) - 10);
    lblTip->setText(TipOf(Index));
}

void frmToolbar::ImgToolbar_Click(int16_t Index) {
    // The toolbar is hidden and its collapse hold released before the command runs. The object is
    // still valid here because its deletion is deferred.
    Unload();
    ProgramState &s = state();
    s.InsertX -= 250;
    s.InsertY -= 350;
    runCommand(Index);
}

void frmToolbar::runCommand(int16_t Index) {
    frmMain &m = MainForm();
    QAction *item = nullptr;
    // The cases are button numbers as in Tips, so a new button needs an entry in Order, in Tips
    // and here, and the literal 13s raised.
    switch (Index) {
    case 0:
        item = m.mnuNew;
        break;
    case 1:
        item = m.mnuNewNote;
        break;
    case 2:
        item = m.mnuAddReminder;
        break;
    case 3:
        item = m.mnuAddPicture;
        break;
    case 4:
        item = m.mnuAddFileLink;
        break;
    case 5:
        item = m.mnuAddFolderLink;
        break;
    case 6:
        item = m.mnuAddLink;
        break;
    case 7:
        m.ShowSettingsDialog(1, false);
        return;
    case 8:
        item = m.mnuSave;
        break;
    case 9:
        m.ToggleTransparent();
        return;
    case 10:
        item = m.mnuAddRSS;
        break;
    case 11:
        item = m.mnuNewFolderLink;
        break;
    case 12:
        item = m.mnuContainerLibrary;
        break;
    default:
        return;
    }
    if (item)
        item->trigger();
}

void frmToolbar::lblTip_MouseUp() {
    Unload();
}

void frmToolbar::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
    // The workspace gets the key first; then the toolbar closes, whichever key it was.
    MainForm().Form_KeyDown(KeyCode, Shift);
    Unload();
}

void frmToolbar::TimerFadeIn_Timer() {
    int32_t &alpha = state().ToolbarFadeInAlpha;
    const double next = alpha + ToolbarFadeStep;
    // Rounding makes each step 13: 0, 13, 26 and so on to 221 after 17 ticks. The 18th tick
    // reaches 233.8, settles the opacity at 220 and clears the counter for the next fade-in.
    if (next >= RestingOpacity + 1) {
        TimerFadeIn.stop();
        alpha = 0;
        setOpacity(this, RestingOpacity);
        return;
    }
    alpha = static_cast<int32_t>(std::nearbyint(next));
    setOpacity(this, alpha);
}

void frmToolbar::TimerFadeOut_Timer() {
    int32_t &step = state().ToolbarFadeOutStep;
    const double next = step + ToolbarFadeStep;
    // The counter reaches 247 after 19 ticks, an opacity of 9 out of 255; the 20th gives 259.8 and
    // unloads.
    if (next >= 256) {
        TimerFadeOut.stop();
        step = 0;
        Unload();
        return;
    }
    step = static_cast<int32_t>(std::nearbyint(next));
    setOpacity(this, 256 - step);
}

void frmToolbar::TimerHideToolbar_Timer() {
    // Polled in screen coordinates, since the margin to the left and below lies outside the
    // window, where it gets no mouse events.
    QRect area = frameGeometry();
    area.setBottom(area.bottom() + Twips::toPixels(LeaveDown));
    area.setLeft(area.left() - Twips::toPixels(LeaveRight));
    if (!area.contains(QCursor::pos()))
        enableTimer(TimerFadeOut, true);
}

void frmToolbar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(BorderColour);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // it is shrunk to keep them visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
