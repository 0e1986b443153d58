// The detached window's make-up: its controls, its menus, the copies of its container's
// shortcuts, and how the rest of the program finds the windows that are loaded.
#include "containers/ContainerObjects.h"
#include "core/EventHook.h"
#include "core/Fonts.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Shape.h"
#include "core/Surface.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "core/clsShortcut.h"
#include "detached/DetachedState.h"
#include "detached/frmContainer.h"
#include "detached/frmContainerLabel.h"
#include "feeds/UserControl1.h"
#include "feeds/clsReader.h"
#include "platform/windowing.h"
#include "shortcuts/ShortcutMouse.h"
#include "workspace/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

// Plain text is forced because QLabel would otherwise guess the format, and a name containing
// something like <b> could be shown as markup. The parent owns the label.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, double points,
                  bool bold, int32_t colour) {
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(verdana(points, bold));
    l->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, toQColor(colour));
    l->setPalette(p);
    return l;
}

QAction *item(QMenu *menu, const QString &caption, bool checkable = false) {
    QAction *a = menu->addAction(caption);
    a->setCheckable(checkable);
    return a;
}

} // namespace

// The order matters: hookControls installs its hooks on controls that createControls must have
// made, and Form_Load runs once controls, menus and timers are ready. TimerHide and
// TimerRefreshRSS start last, so neither can fire into a half-built window.
frmContainer::frmContainer() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmContainer"));
    // Closing must not delete the window: Unload does that itself, after Form_Unload and with a
    // deferred deletion.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(verdana(8.25, false));
    setMouseTracking(true);
    // A running number that loadedWindows sorts by, since Qt promises no order for its list of
    // top-level widgets.
    setProperty("LoadOrder", static_cast<qlonglong>(++state().DetachedWindowsMade));
    Windowing::setKind(this, Windowing::WindowKind::DetachedWindow);
    Twips::resize(this, 6075, 3015);
    createControls();
    createMenus();
    hookControls();
    // The window itself is the home of its keys, where its key handler takes them.
    Windowing::keepKeys(this, this);
    // TimerShow and TimerFadeOut are only prepared here and not started. The timeout of
    // TimerRefreshRSS is connected in hookControls.
    setupTimer(TimerShow, 250);
    setupTimer(TimerFadeOut, 1);
    setupTimer(TimerHide, 1000);
    setupTimer(TimerRefreshRSS, 60000);
    connect(&TimerShow, &QTimer::timeout, this, &frmContainer::TimerShow_Timer);
    connect(&TimerFadeOut, &QTimer::timeout, this, &frmContainer::TimerFadeOut_Timer);
    connect(&TimerHide, &QTimer::timeout, this, &frmContainer::TimerHide_Timer);
    Form_Load();
    TimerHide.start();
    TimerRefreshRSS.start();
}

frmContainer::~frmContainer() = default;

// Every control is a child of GroupBorder, so positions are relative to it and not to the window.
// The note, the feed view and their extra labels start hidden; other code shows the ones a
// container needs.
void frmContainer::createControls() {
    GroupBorder = new Surface(this);
    GroupBorder->setObjectName(QStringLiteral("GroupBorder"));
    GroupBorder->setBackColor(0x00404040);
    GroupBorder->setForeColor(0x00FFFFFF);
    GroupBorder->setMouseTracking(true);
    Twips::setGeometry(GroupBorder, 20, 10, 6015, 2520);

    lblName = makeLabel(GroupBorder, "lblName", QString(), 8.25, true, 0x00FFFFFF);
    lblName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblName->setToolTip(QStringLiteral("Dock with Alt+Left, Right, Up and Down"));
    lblName->setAcceptDrops(true);
    lblName->setMouseTracking(true);
    Twips::setGeometry(lblName, 720, 75, 4545, 195);

    lblClose = makeLabel(GroupBorder, "lblClose", QStringLiteral("^"), 12, true, 0x008080FF);
    lblClose->setToolTip(QStringLiteral("Alt+A: Attach to Workspace | Alt+F4: Close && Delete"));
    Twips::move(lblClose, 5640, 70);
    lblClose->adjustSize();

    lblNewNote = makeLabel(GroupBorder, "lblNewNote", QStringLiteral("+"), 6.75, true, 0x008080FF);
    lblNewNote->setAlignment(Qt::AlignCenter);
    lblNewNote->setToolTip(QStringLiteral("Ctrl+N: New Note"));
    Twips::setGeometry(lblNewNote, 5355, 70, 200, 200);
    lblNewNote->hide();
    // Draws the square around the plus sign. It is a separate widget from lblNewNote, so the two
    // have to be shown, hidden and moved together.
    ShapeNewNote = new Shape(GroupBorder);
    ShapeNewNote->setObjectName(QStringLiteral("ShapeNewNote"));
    ShapeNewNote->setShapeKind(Shape::Square);
    ShapeNewNote->setFillStyle(Shape::Transparent);
    ShapeNewNote->setBorderColor(0x008080FF);
    Twips::setGeometry(ShapeNewNote, 5360, 70, 200, 200);
    ShapeNewNote->hide();

    txtNote = new QPlainTextEdit(GroupBorder);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setFrameShape(QFrame::NoFrame);
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette np = txtNote->palette();
    np.setColor(QPalette::Base, toQColor(0x00E1FDFF));
    np.setColor(QPalette::Text, toQColor(0));
    txtNote->setPalette(np);
    Twips::setGeometry(txtNote, 80, 360, 3300, 2415);
    txtNote->hide();

    LstRSS = new UserControl1(GroupBorder);
    LstRSS->setObjectName(QStringLiteral("LstRSS"));
    Twips::setGeometry(LstRSS, 1440, 1200, 3615, 855);
    LstRSS->hide();
    lblRSSRefresh = makeLabel(GroupBorder, "lblRSSRefresh", QString(), 8.25, false, 0);
    lblRSSRefresh->setToolTip(QStringLiteral("Refresh"));
    Twips::setGeometry(lblRSSRefresh, 120, 70, 135, 135);
    lblRSSRefresh->hide();
    lblSetUpdateTime =
        makeLabel(GroupBorder, "lblSetUpdateTime", QStringLiteral("Auto"), 6, true, 0x00C0C0FF);
    lblSetUpdateTime->setToolTip(QStringLiteral("Auto-Refresh"));
    Twips::move(lblSetUpdateTime, 330, 75);
    lblSetUpdateTime->adjustSize();
    lblSetUpdateTime->hide();
    lblRSSLastUpdate = makeLabel(GroupBorder, "lblRSSLastUpdate", QStringLiteral("Last Update"),
                                 6.75, false, 0x000000FF);
    lblRSSLastUpdate->setToolTip(QStringLiteral("Last Update"));
    Twips::move(lblRSSLastUpdate, 3720, 2160);
    lblRSSLastUpdate->adjustSize();
    lblRSSLastUpdate->hide();

    // The factories build further elements on demand, while element 0 is made by hand below and
    // serves as the pattern for later labels.
    lblShortcut.setFactory([this](int index) { return makeShortcutLabel(index); });
    PicIcon.setFactory([this](int index) { return makeIconBox(index); });
    // Must come before the first ShortcutLabel is built, because each label is handed
    // shortcutMouse in its constructor.
    hookShortcutMouse();
    auto *label0 = new ShortcutLabel(GroupBorder, shortcutMouse);
    label0->setObjectName(QStringLiteral("lblShortcut"));
    label0->setFont(verdana(9.75, false));
    label0->setForeColor(0x00FFFFFF);
    Twips::move(label0, 1080, 2040);
    label0->hide();
    lblShortcut.setElement0(label0);
    auto *icon0 = new ShortcutIcon(GroupBorder);
    icon0->setObjectName(QStringLiteral("PicIcon"));
    Twips::setGeometry(icon0, 3720, 1800, 240, 240);
    icon0->hide();
    PicIcon.setElement0(icon0);
}

// New labels take their look from element 0, so a change of font or colour there reaches labels
// made afterwards, not those that already exist. They start hidden, and the caller gives them
// place and text.
ShortcutLabel *frmContainer::makeShortcutLabel(int index) {
    auto *l = new ShortcutLabel(GroupBorder, shortcutMouse);
    l->setObjectName(QStringLiteral("lblShortcut"));
    if (const ShortcutLabel *model = lblShortcut(0))
        l->copyLook(*model);
    l->hide();
    Q_UNUSED(index);
    return l;
}

// One relay serves all the labels: each gets the same ShortcutMouse, and its signals are connected
// once, so labels made later need no connections of their own.
void frmContainer::hookShortcutMouse() {
    shortcutMouse = new ShortcutMouse(this);
    connect(shortcutMouse, &ShortcutMouse::labelDown, this, &frmContainer::lblShortcut_MouseDown);
    connect(shortcutMouse, &ShortcutMouse::labelMove, this, &frmContainer::lblShortcut_MouseMove);
    connect(shortcutMouse, &ShortcutMouse::labelUp, this, &frmContainer::lblShortcut_MouseUp);
    connect(shortcutMouse, &ShortcutMouse::labelDblClick, this,
            &frmContainer::lblShortcut_DblClick);
}

ShortcutIcon *frmContainer::makeIconBox(int index) {
    Q_UNUSED(index);
    auto *box = new ShortcutIcon(GroupBorder);
    box->setObjectName(QStringLiteral("PicIcon"));
    // 240 twips are 16 pixels at 96 dpi, the same size as element 0.
    Twips::resize(box, 240, 240);
    box->hide();
    return box;
}

// The handlers hang on triggered, which Qt emits when the user chooses an item but not on
// setChecked. Code can therefore set the check marks from stored options without running the
// handlers and saving again.
void frmContainer::createMenus() {
    mnuMain = new QMenu(this);
    mnuAttach = item(mnuMain, QStringLiteral("&Attach"));
    mnuMain->setDefaultAction(mnuAttach);
    mnuDock = mnuMain->addMenu(QStringLiteral("&Dock"));
    // The order is a contract with mnuDockPos_Click, which gets just the index: 0 top, 1 left, 2
    // right, 3 bottom. Reordering the captions alone would send windows to the wrong edge.
    const char *places[] = {"&Top", "&Left", "&Right", "&Bottom"};
    for (int i = 0; i < 4; ++i) {
        mnuDockPos[static_cast<size_t>(i)] = item(mnuDock, QLatin1String(places[i]));
        connect(mnuDockPos[static_cast<size_t>(i)], &QAction::triggered, this,
                [this, i] { mnuDockPos_Click(i); });
    }
    mnuDock->addSeparator();
    mnuTab = item(mnuDock, QStringLiteral("Use &Tab"), true);
    // Checked from the start, so ShowTab works for a window until something switches the option
    // off.
    mnuTab->setChecked(true);
    mnuEnableFadeOut = item(mnuDock, QStringLiteral("Enable &Fade-out"), true);
    mnuUndockOnClick = item(mnuDock, QStringLiteral("Undock on &Click"), true);
    mnuCollapseOnClick = item(mnuMain, QStringLiteral("&Hide on Click"), true);
    mnuCollapseOnClick->setChecked(true);
    mnuMain->addSeparator();
    mnuOnTop = item(mnuMain, QStringLiteral("On Top"), true);
    mnuTransparent = item(mnuMain, QStringLiteral("Transparent"), true);
    mnuColors = item(mnuMain, QStringLiteral("&Colors"));
    mnuFontSize = item(mnuMain, QStringLiteral("&Font Size"));
    mnuRename = item(mnuMain, QStringLiteral("Re&name"));
    mnuRefreshNewsFeed = item(mnuMain, QStringLiteral("&Refresh"));
    mnuMain->addSeparator();
    mnuCloseAndDelete = item(mnuMain, QStringLiteral("Close && &Delete"));
    // A check mark flips when the item is chosen; the handlers read and store the new state.
    connect(mnuAttach, &QAction::triggered, this, &frmContainer::mnuAttach_Click);
    connect(mnuTab, &QAction::triggered, this, &frmContainer::mnuTab_Click);
    connect(mnuEnableFadeOut, &QAction::triggered, this, &frmContainer::mnuEnableFadeOut_Click);
    connect(mnuUndockOnClick, &QAction::triggered, this, &frmContainer::mnuUndockOnClick_Click);
    connect(mnuCollapseOnClick, &QAction::triggered, this, &frmContainer::mnuCollapseOnClick_Click);
    connect(mnuOnTop, &QAction::triggered, this, &frmContainer::mnuOnTop_Click);
    connect(mnuTransparent, &QAction::triggered, this, &frmContainer::mnuTransparent_Click);
    connect(mnuColors, &QAction::triggered, this, &frmContainer::mnuColors_Click);
    connect(mnuFontSize, &QAction::triggered, this, &frmContainer::mnuFontSize_Click);
    connect(mnuRename, &QAction::triggered, this, &frmContainer::mnuRename_Click);
    connect(mnuCloseAndDelete, &QAction::triggered, this, &frmContainer::mnuCloseAndDelete_Click);

    mnuLink = new QMenu(this);
    mnuStartSelected = item(mnuLink, QStringLiteral("Sta&rt Selected"));
    mnuStartAllWTag = item(mnuLink, QStringLiteral("&Tag Start"));
    connect(mnuStartSelected, &QAction::triggered, this, &frmContainer::mnuStartSelected_Click);
    connect(mnuStartAllWTag, &QAction::triggered, this, &frmContainer::mnuStartAllWTag_Click);

    mnuRefreshRSS = new QMenu(this);
    // No action group ties the three intervals together, so choosing one doesn't clear the marks
    // of the others; that is left to the code that sets them.
    mnu30 = item(mnuRefreshRSS, QStringLiteral("&30 Minutes"), true);
    mnu10 = item(mnuRefreshRSS, QStringLiteral("&10 Minutes"), true);
    mnu5 = item(mnuRefreshRSS, QStringLiteral("&5 Minutes"), true);
    mnuRefreshRSS->addSeparator();
    mnuCancel = item(mnuRefreshRSS, QStringLiteral("&Cancel Auto-Refresh"));
    connect(mnu30, &QAction::triggered, this, &frmContainer::mnu30_Click);
    connect(mnu10, &QAction::triggered, this, &frmContainer::mnu10_Click);
    connect(mnu5, &QAction::triggered, this, &frmContainer::mnu5_Click);
    connect(mnuCancel, &QAction::triggered, this, &frmContainer::mnuCancel_Click);
    connect(mnuRefreshNewsFeed, &QAction::triggered, this, &frmContainer::mnuRefreshNewsFeed_Click);
}

// Routes the controls' events to the window's handlers. A hook that returns true has dealt with
// the event and keeps it from the control; false lets it through as usual.
void frmContainer::hookControls() {
    using namespace MouseCodes;
    // The body passes its mouse on to the window's own handlers, in its own coordinates.
    EventHook::install(GroupBorder, [this](QEvent *e) {
        if (!isMouseEvent(e))
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        const int16_t b = buttonsOf(m), sh = shift(m->modifiers());
        const float x = twipsX(m), y = twipsY(m);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // Kept in screen coordinates, which mean the same whether the body, the title or the
            // window itself took the press, and which stay valid while the window moves under the
            // pointer.
            pressPoint = m->globalPosition().toPoint();
            GroupBorder_MouseDown(b, sh, x, y);
            break;
        case QEvent::MouseMove:
            Form_MouseMove(b, sh, x, y);
            break;
        case QEvent::MouseButtonRelease:
            // A release that ends a drag goes no further, so dropping something is not also taken
            // for a click on the body.
            if (drag != Drag::None)
                endDrag();
            else
                GroupBorder_MouseUp(b, sh, x, y);
            break;
        // Press, move and release are handled above, so what remains of the mouse events is
        // treated as a double click. The title's hook below swallows it instead.
        default:
            GroupBorder_DblClick();
            break;
        }
        return true;
    });
    EventHook::install(lblName, [this](QEvent *e) {
        if (!isMouseEvent(e))
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        const int16_t b = buttonsOf(m);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // The title takes its press for a drag, not as a press on the window.
            pressPoint = m->globalPosition().toPoint();
            break;
        case QEvent::MouseMove:
            // The drag begins with the first move while the left button alone is held, not with
            // the press, so a plain click on the title still reaches GroupBorder_MouseUp. The tab
            // is removed first, which also clears the docked edge: a window being dragged by its
            // title is no longer docked.
            if (b == 1 && drag == Drag::None) {
                UnloadFormLabel();
                beginDrag(Drag::Title, 0);
            } else if (drag != Drag::None) {
                followDrag();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (drag != Drag::None)
                endDrag();
            else
                GroupBorder_MouseUp(b, shift(m->modifiers()), 0, 0);
            break;
        default:
            break;
        }
        return true;
    });
    EventHook::install(lblClose, [this](QEvent *e) {
        // The press is consumed although nothing is done with it. A plain QLabel would let it pass
        // to GroupBorder, which would then treat it as a press on the body and also receive the
        // release. Other events go to the label untouched.
        if (e->type() != QEvent::MouseButtonRelease)
            return e->type() == QEvent::MouseButtonPress;
        const auto *m = static_cast<QMouseEvent *>(e);
        lblClose_MouseUp(buttonsOf(m), shift(m->modifiers()), twipsX(m), twipsY(m));
        return true;
    });
    EventHook::install(lblNewNote, [this](QEvent *e) {
        if (e->type() != QEvent::MouseButtonRelease)
            return e->type() == QEvent::MouseButtonPress;
        const auto *m = static_cast<QMouseEvent *>(e);
        lblNewNote_MouseUp(buttonsOf(m), shift(m->modifiers()), twipsX(m), twipsY(m));
        return true;
    });
    // The feed's refresh image, its "Auto" label and its last-update label.
    const auto release = [](QLabel *label, auto handler) {
        EventHook::install(label, [label, handler](QEvent *e) {
            if (e->type() != QEvent::MouseButtonRelease)
                return e->type() == QEvent::MouseButtonPress;
            const auto *m = static_cast<QMouseEvent *>(e);
            handler(buttonsOf(m), shift(m->modifiers()), twipsX(m), twipsY(m));
            Q_UNUSED(label);
            return true;
        });
    };
    release(lblRSSRefresh, [this](int16_t b, int16_t sh, float x, float y) {
        lblRSSRefresh_MouseUp(b, sh, x, y);
    });
    release(lblSetUpdateTime, [this](int16_t b, int16_t sh, float x, float y) {
        lblSetUpdateTime_MouseUp(b, sh, x, y);
    });
    // Tracking makes moves arrive with no button held, so that merely pointing at the label is
    // noticed. All other events pass through, unlike with the labels above.
    lblRSSLastUpdate->setMouseTracking(true);
    EventHook::install(lblRSSLastUpdate, [this](QEvent *e) {
        if (e->type() != QEvent::MouseMove)
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        lblRSSLastUpdate_MouseMove(buttonsOf(m), shift(m->modifiers()), twipsX(m), twipsY(m));
        return true;
    });
    connect(&TimerRefreshRSS, &QTimer::timeout, this, &frmContainer::TimerRefreshRSS_Timer);
    // textChanged also fires when code sets the text, not just on typing, so txtNote_Change runs
    // while a note is being filled too.
    connect(txtNote, &QPlainTextEdit::textChanged, this, &frmContainer::txtNote_Change);
    // The window sees every key first, also those typed into its note or feed view.
    const auto keys = [this](QEvent *e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        return Form_KeyDown(k->key(), MouseCodes::shift(k->modifiers()));
    };
    EventHook::install(txtNote, keys);
    EventHook::install(LstRSS, keys);
    // The note's pointer is copied into the hook so that the test below reads no member of the
    // window. Once the window's own destructor has run, the cast gives null and the hook stops
    // before calling a handler. Events are passed on in every case, because the editor needs its
    // focus and key events itself.
    EventHook::install(txtNote, [this, note = txtNote](QEvent *e) {
        // The note loses the focus as the window closes on its way out, when only the
        // window's toolkit part is left: its handlers are gone.
        if (!qobject_cast<frmContainer *>(note->window()))
            return false;
        if (e->type() == QEvent::FocusOut)
            txtNote_LostFocus();
        else if (e->type() == QEvent::KeyRelease)
            // As in a workspace note, a pause in typing writes the snapshot: the workspace copy
            // of the text changes by program, which starts no timer there.
            workspace().NoteTyped();
        return false;
    });
}

// Appends the window's own copy of one workspace shortcut. A negative or too large index, or an
// empty slot, is skipped silently, so LinkArray may end up shorter than the number of calls.
void frmContainer::CopyLinkArray(int16_t i) {
    const auto &slots = state().ShortcutSlots;
    // The sign is tested first: cast to size_t, a negative index would turn into a huge number.
    if (i < 0 || static_cast<size_t>(i) >= slots.size() || !slots[static_cast<size_t>(i)].Obj)
        return;
    const ShortcutEntry &from = slots[static_cast<size_t>(i)];
    const clsShortcut &o = *from.Obj;
    ShortcutEntry entry;
    // The copy keeps the index of its source slot, which links it back to the workspace shortcut
    // whatever its own place in LinkArray.
    entry.Index = from.Index;
    entry.Obj = std::make_unique<clsShortcut>();
    clsShortcut &c = *entry.Obj;
    // Copied field by field into a new object, so later edits of the workspace shortcut don't show
    // here until it is copied again. A field added to clsShortcut must be added to this list too,
    // or the copy keeps its default.
    c.Path = o.Path;
    c.StartIn = o.StartIn;
    c.RunIn = o.RunIn;
    c.Parameters = o.Parameters;
    c.Command = o.Command;
    c.Color = o.Color;
    c.Confirm = o.Confirm;
    c.FontBold = o.FontBold;
    c.FontSize = o.FontSize;
    c.Tags = o.Tags;
    c.Icon = o.Icon;
    c.Tip = o.Tip;
    c.ShortcutType = o.ShortcutType;
    c.TagStart = o.TagStart;
    c.Admin = o.Admin;
    c.FullCaption = o.FullCaption;
    // Setting LinkCount to 0 is enough to start a new list: with three old entries still present,
    // the first copy clears them, and both count and size become 1.
    if (LinkCount == 0)
        LinkArray.clear();
    LinkArray.push_back(std::move(entry));
    ++LinkCount;
}

// Gathers the windows afresh from Qt at each call, so no separate list has to be kept in step.
// Windows that are unloaded but still waiting for deletion are left out. The result holds plain
// pointers and should be used at once, not stored.
std::vector<frmContainer *> frmContainer::loadedWindows() {
    std::vector<frmContainer *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<frmContainer *>(w); window && !window->unloaded)
            found.push_back(window);
    // The order they were loaded in: each window is numbered as it is made.
    std::sort(found.begin(), found.end(), [](const frmContainer *a, const frmContainer *b) {
        return a->property("LoadOrder").toLongLong() < b->property("LoadOrder").toLongLong();
    });
    return found;
}

void frmContainer::comeUpInFrontOf(QWidget *workspace) {
    // The manager raises the workspace as it makes it the active window, after the windows
    // shown while loading: they are raised again once it has answered (or given up), without
    // taking the keys from the workspace.
    auto *wait = new QTimer(workspace);
    QElapsedTimer given;
    given.start();
    // The running clock is captured by copy and keeps its start time. The check repeats every 50
    // ms, and after 10 seconds the windows are raised even if the workspace still hasn't come up.
    QObject::connect(wait, &QTimer::timeout, workspace, [wait, given, workspace] {
        if (Windowing::comingToFront(workspace) && !given.hasExpired(10000))
            return;
        wait->deleteLater();
        // In the order they were loaded, each above the one before.
        QWidget *below = workspace;
        // The list is taken now and not when the wait began, so windows unloaded meanwhile are
        // gone and newly loaded ones are included. Hidden windows are skipped and don't break the
        // chain.
        for (frmContainer *w : loadedWindows())
            if (w->isVisible()) {
                Windowing::standAbove(w, below);
                below = w;
            }
    });
    wait->start(50);
}

// The native window id as decimal text. winId makes Qt create the native window if there is none
// yet, so even asking a window that was never shown has an effect.
QString frmContainer::handleText() const {
    return QString::number(static_cast<qulonglong>(winId()));
}

// Compares the text form, so the handle must be written exactly as handleText writes it. Gives
// null for an unknown handle and for a window already unloaded, even while its deletion is
// pending.
frmContainer *frmContainer::windowWithHandle(const QString &handle) {
    for (frmContainer *w : loadedWindows())
        if (w->handleText() == handle)
            return w;
    return nullptr;
}

// Looks the container up by index at each call instead of keeping a pointer, so callers see the
// current object. It can be null, and they have to test for that.
clsContainer *frmContainer::containerObject() const {
    return ContainerObj(G_GroupIndex);
}

// Safe to call twice; the second call returns at once. The object lives on until the event loop
// deletes it, so the flag hides it from loadedWindows and the timers are stopped to keep their
// handlers from running on a window that is already finished.
void frmContainer::Unload() {
    if (unloaded)
        return;
    Form_Unload();
    unloaded = true;
    TimerShow.stop();
    TimerHide.stop();
    TimerFadeOut.stop();
    TimerRefreshRSS.stop();
    Windowing::setParked(this, false);
    hide();
    deleteLater();
}

void frmContainer::closeEvent(QCloseEvent *event) {
    event->ignore();
    // The window manager's close (Alt+F4) asks as the key does; the program's own unloading
    // never comes this way.
    if (!unloaded)
        mnuCloseAndDelete_Click();
}

// Qt also sends this when the window is first shown, so Form_Resize lays out the controls then as
// well.
void frmContainer::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The body's hook consumes its own mouse events, so this and the next two handlers serve the parts
// of the window that GroupBorder leaves uncovered, such as the strip at its left and top.
void frmContainer::mousePressEvent(QMouseEvent *event) {
    pressPoint = event->globalPosition().toPoint();
    Form_MouseDown(MouseCodes::buttonsOf(event), MouseCodes::shift(event->modifiers()),
                   MouseCodes::twipsX(event), MouseCodes::twipsY(event));
}

void frmContainer::mouseMoveEvent(QMouseEvent *event) {
    Form_MouseMove(MouseCodes::buttonsOf(event), MouseCodes::shift(event->modifiers()),
                   MouseCodes::twipsX(event), MouseCodes::twipsY(event));
}

void frmContainer::mouseReleaseEvent(QMouseEvent *event) {
    // The same rule as in the body's hook: a running drag takes the release, and without one it
    // counts as a click. Keep both places alike.
    if (drag != Drag::None)
        endDrag();
    else
        GroupBorder_MouseUp(MouseCodes::buttonsOf(event), MouseCodes::shift(event->modifiers()),
                            MouseCodes::twipsX(event), MouseCodes::twipsY(event));
}

void frmContainer::keyPressEvent(QKeyEvent *event) {
    // Keys the window has no use for go to QWidget, which ignores them in the usual way.
    if (!Form_KeyDown(event->key(), MouseCodes::shift(event->modifiers())))
        QWidget::keyPressEvent(event);
}
