// The workspace window's design: its controls, menu items and timers as the form holds them
// before anything is loaded.
#include "workspace/frmMain.h"

#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Timers.h"
#include "core/Twips.h"

#include <QCloseEvent>
#include <QPainter>

namespace {

Surface *makeSurface(QWidget *parent, const char *name) {
    auto *s = new Surface(parent);
    s->setObjectName(QLatin1String(name));
    return s;
}

QAction *makeItem(QObject *parent, const QString &caption, bool checkable = false) {
    auto *a = new QAction(caption, parent);
    a->setCheckable(checkable);
    return a;
}

} // namespace

frmMain::frmMain() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmMain"));
    setAcceptDrops(true);
    createControls();
    createMenuItems();
    createShortcutControls();
    setupTimers();
}

frmMain::~frmMain() = default;

void frmMain::createControls() {
    picBack = makeSurface(this, "picBack");
    picMoveMe = makeSurface(picBack, "picMoveMe");
    Twips::setGeometry(picMoveMe, 675, 0, 8000, 255);
    lblCaption = new QLabel(picMoveMe);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setTextFormat(Qt::PlainText);
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setAttribute(Qt::WA_TranslucentBackground);
    Twips::setGeometry(lblCaption, 0, 0, 8000, 255);

    const double button = Twips::fromPixels(16);
    PicRSSRefreshALL = makeSurface(picBack, "PicRSSRefreshALL");
    Twips::setGeometry(PicRSSRefreshALL, 60, 15, button, button);
    PicLockToolbar = makeSurface(picBack, "PicLockToolbar");
    PicUnLockToolbar = makeSurface(picBack, "PicUnLockToolbar");
    PicDock = makeSurface(picBack, "PicDock");
    for (Surface *s : {PicLockToolbar, PicUnLockToolbar, PicDock})
        Twips::setGeometry(s, 0, 15, button, button);
    PicUnLockToolbar->hide();

    createContainerControls();
    hookSurfaceMouse();
    FrameLinkGroup = makeSurface(picBack, "FrameLinkGroup");
    FrameLinkGroup->hide();
}

void frmMain::createMenuItems() {
    mnuLock = makeItem(this, QStringLiteral("Lock Editing"), true);
    mnuSuspendSlideOut = makeItem(this, QStringLiteral("&Suspend Auto-Collapse"), true);
    mnuExitMainWin = makeItem(this, QStringLiteral("E&xit"));
    mnuExitApp = makeItem(this, QStringLiteral("Exit"));
    mnuAbout = makeItem(this, QStringLiteral("&About"));
    mnuTips = makeItem(this, QStringLiteral("&Online Tour"));
    mnuRecentShortcut.setElement0(makeItem(this, QStringLiteral("[No Recent Shortcuts]")));
    createContainerMenuItems();
    connect(mnuExitMainWin, &QAction::triggered, this, &frmMain::mnuExitMainWin_Click);
    connect(mnuExitApp, &QAction::triggered, this, &frmMain::mnuExitApp_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    connect(mnuTips, &QAction::triggered, this, &frmMain::mnuTips_Click);
}

void frmMain::setupTimers() {
    setupTimer(TimerHide, 1000);
    setupTimer(TimerShow, 250);
    setupTimer(TimerResizeWallpaper, 300);
    setupTimer(TimerDblClickLabelDelay, 500);
    connect(&TimerResizeWallpaper, &QTimer::timeout, this, &frmMain::TimerResizeWallpaper_Timer);
    connect(&TimerDblClickLabelDelay, &QTimer::timeout, this,
            &frmMain::TimerDblClickLabelDelay_Timer);
}

void frmMain::setBackColor(int32_t bgr) {
    backColor = bgr;
    update();
}

void frmMain::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(backColor));
}

void frmMain::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMain::closeEvent(QCloseEvent *event) {
    // Closing the window is leaving the program.
    event->ignore();
    Unload();
}

void frmMain::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    else if (event->type() == QEvent::WindowStateChange)
        // After whatever changed the state has finished (showMinimized shows the window last).
        QMetaObject::invokeMethod(this, &frmMain::Form_Resize, Qt::QueuedConnection);
}

frmMain &MainForm() {
    auto &main = state().MainForm;
    if (!main)
        main = std::make_unique<frmMain>();
    return *main;
}
