// The workspace window's design: its controls, menu items and timers as the form holds them
// before anything is loaded.
#include "workspace/frmMain.h"

#include "core/EventHook.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/AutoCollapse.h"
#include "workspace/Keys.h"
#include "workspace/MdlHook.h"
#include "workspace/MenuTicks.h"
#include "workspace/ScreenEdges.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Qt's parent-child ownership holds the surface, so it is destroyed with `parent` and callers keep
// plain pointers.
Surface *makeSurface(QWidget *parent, const char *name) {
    auto *s = new Surface(parent);
    s->setObjectName(QLatin1String(name));
    return s;
}

// The action belongs to `parent`, not to a menu, and shows nowhere until a menu adds it. That lets
// createPositionMenu and createTrayMenu place items that createMenuItems made earlier.
QAction *makeItem(QObject *parent, const QString &caption, bool checkable = false) {
    auto *a = new QAction(caption, parent);
    a->setCheckable(checkable);
    return a;
}

// The program's icon: a dark work surface with the strip of a collapsed workspace at its edge.
QIcon programIcon() {
    QPixmap pm(32, 32);
    // A new pixmap's pixels are undefined, so they are cleared before the rectangles are drawn;
    // what the rectangles leave uncovered stays transparent.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(QRect(2, 4, 28, 24), QColor(0x29, 0x29, 0x29));
    p.fillRect(QRect(2, 4, 6, 24), QColor(0x00, 0x00, 0x40));
    p.fillRect(QRect(11, 9, 15, 5), QColor(0x07, 0x29, 0x29).lighter(250));
    p.fillRect(QRect(11, 17, 15, 5), QColor(0x07, 0x29, 0x29).lighter(250));
    return QIcon(pm);
}

// Windows mouse-event arguments: button 1 left, 2 right, 4 middle; shift 1, 2 Ctrl, 4 Alt.
int16_t buttonsOf(Qt::MouseButtons b) {
    // The values add up, so left and right held together give 3. A press passes its single button
    // and a move passes the whole set of held buttons; both convert to the same flags type.
    return static_cast<int16_t>((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                                (b & Qt::MiddleButton ? 4 : 0));
}

// The values combine as sums: Shift with Ctrl gives 3, Ctrl with Alt gives 6, and no modifier
// gives 0.
int16_t shiftOf(Qt::KeyboardModifiers m) {
    return static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) |
                                (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}

// The workspace window as the core's dialogs, boxes, effects and gradients see it.
class MainFormLink : public WorkspaceLink {
public:
    // Keeps a reference and owns nothing, so the link must not outlive the form. The form's
    // destructor replaces it for that reason.
    explicit MainFormLink(frmMain &main) : form(main) {}
    QWidget *window() const override { return &form; }
    void enableAutoCollapse(bool enabled) override { MainModule::EnableAutoCollapse(enabled); }
    void setTopMost(QWidget *window, bool onTop, int32_t flags) override {
        MainModule::SetTopMost(window, onTop, flags);
    }
    QRect monitor() const override {
        return {MainModule::MonitorLeft(&form), MainModule::MonitorTop(&form),
                MainModule::MonitorWidth(&form), MainModule::MonitorHeight(&form)};
    }
    // The membership test has to come first: a missing "ArrayIndex" property converts to 0, which
    // would pass for slot 0. Null tells the caller that the control has no container body.
    const QWidget *containerBody(const QWidget *control) const override {
        if (!frmMain::IsControlArrayMember(control))
            return nullptr;
        return form.ContainerFrame(control->property("ArrayIndex").toInt());
    }
    // Translates the Qt key to a virtual-key code and feeds it to the form's own key handler, as
    // if the key had been pressed on the workspace. A key that translates to 0 is dropped.
    void keyDown(int qtKey, Qt::KeyboardModifiers modifiers) override {
        if (const int16_t code = MainModule::VirtualKeyOf(qtKey, modifiers, 0))
            form.Form_KeyDown(code, shiftOf(modifiers));
    }
    void hookWheel(QWidget *window, bool hook) override {
        if (hook)
            MdlHook::HookWheel(window);
        else
            MdlHook::UnhookWheel(window);
    }

private:
    frmMain &form;
};

} // namespace

// The order of the create calls matters. createControls makes `picBack`, the parent of the
// surfaces that follow, and createMenuItems makes `mnuSuspendSlideOut` and `mnuExitApp`, which the
// position and tray menus then add. The link and the key preview come last, so that outside calls
// and keys meet a form whose controls exist.
frmMain::frmMain() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    Windowing::setKind(this, Windowing::WindowKind::Workspace);
    setObjectName(QStringLiteral("frmMain"));
    setAcceptDrops(true);
    setMouseTracking(true); // the collapsed strip reacts to the pointer resting on it
    // Slid out by the pointer the workspace is not the active window, and its tips show all the
    // same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setWindowIcon(programIcon());
    createControls();
    createMenuItems();
    createShortcutControls();
    createFeedControls();
    createLibraryControls();
    createPositionMenu();
    createTrayMenu();
    createMainMenu();
    setupTimers();
    setupNotes();
    state().workspace = std::make_unique<MainFormLink>(*this);
    MainModule::InstallKeyPreview(this);
}

// Takes the form apart in the reverse sense of the constructor: first the hooks that feed events
// in, then the keyboard focus, and last the link through which the core reaches the form. The
// child widgets are still alive throughout this body; Qt deletes them afterwards, in the base
// class destructor.
frmMain::~frmMain() {
    // Nothing may hand events to a workspace that is going.
    if (state().MainWindowForm == this)
        MdlHook::UnhookMainWindow();
    MainModule::RemoveKeyPreview(this);
    // A note that had the keyboard leaves it now, while the workspace its handler reaches is
    // whole, not while its controls are being destroyed. The workspace is going: a handler's
    // save would write it half taken apart, so what runs from here on is the leaving's.
    state().ExitingProgram = true;
    // clearFocus delivers the focus-out event before it returns, so the handler has finished by
    // the next statement.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // A plain WorkspaceLink takes the place of MainFormLink, whose reference to this form would
    // otherwise dangle. Code that calls the link later still finds an object there.
    state().workspace = std::make_unique<WorkspaceLink>();
}

// The delete stands here because it needs the complete frmMain type to run the destructor; code
// that merely holds the pointer can do with a forward declaration.
void DestroyMainForm::operator()(frmMain *form) const {
    delete form;
}

// Positions and sizes are in twips, converted by the Twips helpers. `picBack` is made first
// because the other surfaces here are its children or lie inside one of them.
void frmMain::createControls() {
    picBack = makeSurface(this, "picBack");
    picMoveMe = makeSurface(picBack, "picMoveMe");
    Twips::setGeometry(picMoveMe, 675, 0, 8000, 255);
    lblCaption = new QLabel(picMoveMe);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setTextFormat(Qt::PlainText);
    lblCaption->setAlignment(Qt::AlignCenter);
    // Without a background of its own, the label lets whatever is painted on `picMoveMe` show
    // behind the text.
    lblCaption->setAttribute(Qt::WA_TranslucentBackground);
    Twips::setGeometry(lblCaption, 0, 0, 8000, 255);

    // The buttons are 16 pixels square, expressed in twips because setGeometry takes twips. At 15
    // twips to a pixel that is 240, so the feed button, starting at 60, would end at 300.
    const double button = Twips::fromPixels(16);
    PicRSSRefreshALL = makeSurface(picBack, "PicRSSRefreshALL");
    Twips::setGeometry(PicRSSRefreshALL, 60, 15, button, button);
    PicLockToolbar = makeSurface(picBack, "PicLockToolbar");
    PicUnLockToolbar = makeSurface(picBack, "PicUnLockToolbar");
    PicDock = makeSurface(picBack, "PicDock");
    // The three share left 0 for now, so this settles their size and top edge but not their place
    // along the strip.
    for (Surface *s : {PicLockToolbar, PicUnLockToolbar, PicDock})
        Twips::setGeometry(s, 0, 15, button, button);
    // The lock button starts visible and the unlock button hidden, which matches a workspace open
    // for editing.
    PicUnLockToolbar->hide();
    PicDock->setToolTip(
        QStringLiteral("Right Click: Position Menu | Left Click: Collapse Now (Esc)"));
    // Must follow the creation of `PicDock` and `lblCaption`, since the hooks are installed on
    // those two objects.
    hookControlEvents();
    createCaptionButtonPictures();
    createLockControls();

    createContainerControls();
    createPictureControls();
    hookSurfaceMouse();
    hookMarginMouse();
    FrameLinkGroup = makeSurface(picBack, "FrameLinkGroup");
    FrameLinkGroup->hide();
    createLauncherControls();
}

void frmMain::hookControlEvents() {
    // Turns Qt mouse events into the argument form the handlers take. The type is tested before
    // the cast, because only a mouse event may be read as QMouseEvent. True marks the event as
    // dealt with; false leaves it to the control's normal handling.
    EventHook::install(PicDock, [this](QEvent *e) {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease)
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        // Qt gives the position in pixels, with fractions. Multiplying by the twips of one pixel
        // keeps the fraction: at 15 twips to a pixel, 4.5 becomes 67.5.
        const auto x = static_cast<float>(Twips::fromPixels(1) * m->position().x());
        const auto y = static_cast<float>(Twips::fromPixels(1) * m->position().y());
        if (e->type() == QEvent::MouseButtonPress)
            PicDock_MouseDown(buttonsOf(m->button()), shiftOf(m->modifiers()), x, y);
        else
            PicDock_MouseUp(buttonsOf(m->button()), shiftOf(m->modifiers()), x, y);
        return true;
    });
    EventHook::install(lblCaption, [this](QEvent *e) {
        if (e->type() != QEvent::MouseButtonDblClick)
            return false;
        lblCaption_DblClick();
        return true;
    });
}

// The items are children of the form and get their click connections here, once. A menu that adds
// one of them later must not connect it again, or a single click would run the handler twice.
void frmMain::createMenuItems() {
    mnuLock = makeItem(this, QStringLiteral("Lock Editing"), true);
    mnuSuspendSlideOut = makeItem(this, QStringLiteral("&Suspend Auto-Collapse"), true);
    mnuExitMainWin = makeItem(this, QStringLiteral("E&xit"));
    mnuExitApp = makeItem(this, QStringLiteral("Exit"));
    mnuAbout = makeItem(this, QStringLiteral("&About"));
    mnuTips = makeItem(this, QStringLiteral("&Online Tour"));
    // Element 0 is a placeholder caption, so the recent list has something to show before it holds
    // a shortcut.
    mnuRecentShortcut.setElement0(makeItem(this, QStringLiteral("[No Recent Shortcuts]")));
    mnuSave = makeItem(this, QStringLiteral("&Save Workspace"));
    connect(mnuSave, &QAction::triggered, this, &frmMain::mnuSave_Click);
    createContainerMenuItems();
    connect(mnuExitMainWin, &QAction::triggered, this, &frmMain::mnuExitMainWin_Click);
    connect(mnuExitApp, &QAction::triggered, this, &frmMain::mnuExitApp_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    connect(mnuTips, &QAction::triggered, this, &frmMain::mnuTips_Click);
    // The click handler decides the check mark itself, as its other callers rely on.
    MenuTicks::connectClick(mnuSuspendSlideOut, this, &frmMain::mnuSuspendSlideOut_Click);
}

void frmMain::createPositionMenu() {
    mnuDock = new QMenu(QStringLiteral("&Position"), this);
    mnuDockTop = mnuDock->addAction(QStringLiteral("&Top"));
    mnuDockLeft = mnuDock->addAction(QStringLiteral("&Left"));
    mnuDockRight = mnuDock->addAction(QStringLiteral("&Right"));
    mnuDockBottom = mnuDock->addAction(QStringLiteral("&Bottom"));
    mnuDock->addSeparator();
    mnuDockNow = mnuDock->addAction(QStringLiteral("Collapse &Now (Esc)"));
    mnuMaximize = mnuDock->addAction(QStringLiteral("Ma&ximize"));
    // Setting the shortcut makes the menu show F7 beside the caption. The narrow context on the
    // next line keeps the action from also firing on the key, which would toggle the window twice.
    mnuMaximize->setShortcut(QKeySequence(Qt::Key_F7));
    mnuMaximize->setShortcutContext(Qt::WidgetShortcut); // carried out by the key handler
    mnuCenterWorkspace2 = mnuDock->addAction(QStringLiteral("&Center Workspace"));
    // Shared with createMenuItems, which made it and connected its click; its check mark is
    // therefore the same wherever the item appears.
    mnuDock->addAction(mnuSuspendSlideOut);
    connect(mnuDockTop, &QAction::triggered, this, &frmMain::mnuDockTop_Click);
    connect(mnuDockLeft, &QAction::triggered, this, &frmMain::mnuDockLeft_Click);
    connect(mnuDockRight, &QAction::triggered, this, &frmMain::mnuDockRight_Click);
    connect(mnuDockBottom, &QAction::triggered, this, &frmMain::mnuDockBottom_Click);
    connect(mnuDockNow, &QAction::triggered, this, &frmMain::mnuDockNow_Click);
    connect(mnuMaximize, &QAction::triggered, this, &frmMain::mnuMaximize_Click);
    connect(mnuCenterWorkspace2, &QAction::triggered, this, &frmMain::mnuCenterWorkspace2_Click);
}

void frmMain::createTrayMenu() {
    mnuTray = new QMenu(this);
    mnuTrayDetached = mnuTray->addMenu(QStringLiteral("&Detached Containers"));
    // Stands in until the list of detached windows is filled, so the submenu does not open empty.
    mnuTrayDetached->addAction(QStringLiteral("[No Detached Containers]"));
    mnuCenterWorkspace = mnuTray->addAction(QStringLiteral("&Center Workspace"));
    mnuHideAlterDesk = mnuTray->addAction(QStringLiteral("&Hide Workspace"));
    // Already connected to mnuExitApp_Click in createMenuItems, so it is just added here and has
    // no connect line below.
    mnuTray->addAction(mnuExitApp);
    connect(mnuCenterWorkspace, &QAction::triggered, this, &frmMain::mnuCenterWorkspace_Click);
    connect(mnuHideAlterDesk, &QAction::triggered, this, &frmMain::mnuHideAlterDesk_Click);
}

// Gives each timer its interval in milliseconds and ties its timeout to the handler of the same
// name. The container, note and reminder timers are not set up here.
void frmMain::setupTimers() {
    setupTimer(TimerHide, 1000);
    setupTimer(TimerShow, 250);
    setupTimer(TimerResizeWallpaper, 300);
    setupTimer(TimerDblClickLabelDelay, 500);
    setupTimer(TimerTip, 500, true);
    connect(&TimerTip, &QTimer::timeout, this, &frmMain::TimerTip_Timer);
    connect(&TimerHide, &QTimer::timeout, this, &frmMain::TimerHide_Timer);
    connect(&TimerShow, &QTimer::timeout, this, &frmMain::TimerShow_Timer);
    connect(&TimerResizeWallpaper, &QTimer::timeout, this, &frmMain::TimerResizeWallpaper_Timer);
    connect(&TimerDblClickLabelDelay, &QTimer::timeout, this,
            &frmMain::TimerDblClickLabelDelay_Timer);
}

// Stores the colour as given and schedules a repaint; paintEvent converts it to a QColor when it
// draws. Several changes in a row can thus end in one repaint.
void frmMain::setBackColor(int32_t bgr) {
    backColor = bgr;
    update();
}

// Fills the whole client area, but the child surfaces paint over it, so the colour shows just
// where `picBack` leaves a margin.
void frmMain::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(backColor));
}

void frmMain::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Ignoring the event keeps Qt from hiding the window by itself. Whether the window goes is left to
// Unload, so a user who decides not to quit still has it on the screen.
void frmMain::closeEvent(QCloseEvent *event) {
    // Closing the window is leaving the program.
    event->ignore();
    Unload();
}

void frmMain::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // ActivationChange arrives both when the window gains activation and when it loses it;
    // isActiveWindow singles out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    else if (event->type() == QEvent::WindowStateChange)
        // After whatever changed the state has finished (showMinimized shows the window last).
        QMetaObject::invokeMethod(this, &frmMain::Form_Resize, Qt::QueuedConnection);
}

// Passes the one button that caused the press, where mouseMoveEvent passes the set of buttons
// held.
void frmMain::mousePressEvent(QMouseEvent *event) {
    const QPointF p = event->position();
    Form_MouseDown(buttonsOf(event->button()), shiftOf(event->modifiers()),
                   static_cast<float>(Twips::fromPixels(1) * p.x()),
                   static_cast<float>(Twips::fromPixels(1) * p.y()));
}

// A move has no button of its own, so `button()` would give none even during a drag; `buttons()`
// reports what is held. With mouse tracking on, moves also arrive with nothing pressed and pass 0.
void frmMain::mouseMoveEvent(QMouseEvent *event) {
    const QPointF p = event->position();
    Form_MouseMove(buttonsOf(event->buttons()), shiftOf(event->modifiers()),
                   static_cast<float>(Twips::fromPixels(1) * p.x()),
                   static_cast<float>(Twips::fromPixels(1) * p.y()));
}

// Creates the form on first use and returns the same one afterwards. The pointer is stored once
// the constructor has returned, so nothing that runs inside the constructor may call MainForm():
// it would still find the pointer empty and start building a second window.
frmMain &MainForm() {
    auto &main = state().MainForm;
    if (!main)
        main.reset(new frmMain());
    return *main;
}
