#include "platform/linux/WindowKinds.h"

#include "platform/linux/TaskbarSkip.h"
#include "platform/linux/TopBand.h"
#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using Windowing::WindowKind;

// The window manager's frame: none at all, a title with a close button and nothing else (no
// minimise, no maximise), or whatever the toolkit asks for the window.
enum class Frame { None, CloseOnly, Toolkit };
// A button on the desktop's taskbar (and a place in its pager): none, one, or as the person
// chooses (the program sets it).
enum class Taskbar { None, Listed, AsChosen };
// Its band in the stacking order: the one the program sets for it, above the window that owns
// it (a top-most owner takes it along), or always top-most.
enum class Stacking { Own, AboveOwner, TopMost };
// Whether the manager may minimise it (from its window menu, or when another program asks).
// A box never: the program waits on its answer, and one out of sight would hold it.
enum class Minimise { Offered, Refused };

struct Kind {
    WindowKind kind;
    Frame frame;
    Taskbar taskbar;
    Stacking stacking;
    Minimise minimise;
    bool givesKeyboardBack;
};

constexpr bool KeyboardBack = true;
constexpr bool KeyboardStays = false;

constexpr Kind Kinds[] = {
    {WindowKind::Workspace, Frame::None, Taskbar::AsChosen, Stacking::Own, Minimise::Offered,
     KeyboardStays},
    {WindowKind::Dialog, Frame::CloseOnly, Taskbar::None, Stacking::AboveOwner, Minimise::Refused,
     KeyboardBack},
    {WindowKind::MessageBox, Frame::CloseOnly, Taskbar::None, Stacking::TopMost, Minimise::Refused,
     KeyboardBack},
    {WindowKind::InputBox, Frame::CloseOnly, Taskbar::None, Stacking::AboveOwner, Minimise::Refused,
     KeyboardBack},
    {WindowKind::FramelessDialog, Frame::None, Taskbar::None, Stacking::AboveOwner,
     Minimise::Refused, KeyboardBack},
    {WindowKind::Alarm, Frame::None, Taskbar::None, Stacking::Own, Minimise::Refused, KeyboardBack},
    {WindowKind::MiniToolbar, Frame::None, Taskbar::None, Stacking::AboveOwner, Minimise::Offered,
     KeyboardStays},
    {WindowKind::FloatingToolbar, Frame::None, Taskbar::None, Stacking::AboveOwner,
     Minimise::Offered, KeyboardStays},
    {WindowKind::LauncherList, Frame::None, Taskbar::None, Stacking::AboveOwner, Minimise::Offered,
     KeyboardStays},
    {WindowKind::Splash, Frame::None, Taskbar::None, Stacking::TopMost, Minimise::Refused,
     KeyboardStays},
    {WindowKind::Tip, Frame::None, Taskbar::None, Stacking::TopMost, Minimise::Offered,
     KeyboardStays},
    {WindowKind::PicturePreview, Frame::None, Taskbar::None, Stacking::Own, Minimise::Offered,
     KeyboardStays},
    {WindowKind::Outline, Frame::None, Taskbar::None, Stacking::TopMost, Minimise::Offered,
     KeyboardStays},
    {WindowKind::DetachedWindow, Frame::None, Taskbar::None, Stacking::Own, Minimise::Offered,
     KeyboardStays},
    {WindowKind::DetachedTab, Frame::None, Taskbar::None, Stacking::Own, Minimise::Offered,
     KeyboardStays},
    {WindowKind::Effect, Frame::None, Taskbar::None, Stacking::TopMost, Minimise::Offered,
     KeyboardStays},
    {WindowKind::FeedViewer, Frame::Toolkit, Taskbar::Listed, Stacking::Own, Minimise::Offered,
     KeyboardStays},
};

const char *const KindProperty = "windowKind";

const Kind *kindOf(const QWidget *w) {
    const QVariant stored = w->property(KindProperty);
    if (!stored.isValid())
        return nullptr;
    const auto kind = static_cast<WindowKind>(stored.toInt());
    const auto found = std::find_if(std::begin(Kinds), std::end(Kinds),
                                    [&](const Kind &k) { return k.kind == kind; });
    return found == std::end(Kinds) ? nullptr : found;
}

// The toolkit's own hints for the frame and the band, before the window is made: what the
// managers that read them (icewm) draw, and the band the toolkit and the program's own checks
// see the window in.
void askToolkit(QWidget *w, const Kind &k) {
    Qt::WindowFlags flags = w->windowFlags();
    if (k.frame == Frame::None)
        flags |= Qt::FramelessWindowHint;
    else if (k.frame == Frame::CloseOnly)
        flags = (flags & ~(Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowContextHelpButtonHint)) |
                Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (k.stacking == Stacking::TopMost)
        flags |= Qt::WindowStaysOnTopHint;
    if (flags != w->windowFlags())
        w->setWindowFlags(flags);
}

// What the window says of itself to the manager each time its native window is shown (it is
// made again when its flags change), before the manager takes it into its hands.
class KindAtShow : public QObject {
public:
    KindAtShow(QWidget *w, const Kind &k) : QObject(w), window(w), kind(k) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // The widget's show event comes once its native window is made and before it is mapped.
        if (watched == window && event->type() == QEvent::Show) {
            if (kind.minimise == Minimise::Refused)
                noMinimise();
            if (kind.stacking == Stacking::AboveOwner)
                stayAboveOwner();
        }
        return false;
    }

private:
    // Managers read it in two places. openbox offers to minimise every window it manages but a
    // toolbar (also on a title bar it draws: a toolbar keeps its title and close button there),
    // and a manager that knows no toolbars takes the window as the tool window it is. icewm
    // reads the functions of the Motif hints, which the toolkit names only for a window with a
    // frame: a frameless one names its functions here, and a framed one keeps the toolkit's.
    void noMinimise() const {
        xcb_connection_t *c = XcbQueries::connection();
        QWindow *handle = window->windowHandle();
        if (!c || !handle || !handle->handle())
            return;
        const auto id = static_cast<xcb_window_t>(handle->winId());
        const std::vector<xcb_atom_t> types{
            XcbQueries::atom(c, QByteArrayLiteral("_NET_WM_WINDOW_TYPE_TOOLBAR")),
            XcbQueries::atom(c, QByteArrayLiteral("_NET_WM_WINDOW_TYPE_UTILITY"))};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id,
                            XcbQueries::atom(c, QByteArrayLiteral("_NET_WM_WINDOW_TYPE")),
                            XCB_ATOM_ATOM, 32, static_cast<uint32_t>(types.size()), types.data());
        if (kind.frame == Frame::None) {
            // Flags (functions and decorations given), functions (move, close), decorations
            // (none), input mode, status.
            constexpr uint32_t FunctionsAndDecorations = 1 | 2;
            constexpr uint32_t MoveAndClose = 4 | 32;
            const uint32_t hints[5] = {FunctionsAndDecorations, MoveAndClose, 0, 0, 0};
            const xcb_atom_t motif = XcbQueries::atom(c, QByteArrayLiteral("_MOTIF_WM_HINTS"));
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, 5, hints);
        }
        xcb_flush(c);
    }

    // Transient for the owner's window: the manager keeps it above the owner, in the owner's
    // band, and takes it along when the owner is minimised.
    void stayAboveOwner() const {
        QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        QWindow *handle = window->windowHandle();
        if (owner && handle && owner->windowHandle() && !handle->transientParent())
            handle->setTransientParent(owner->windowHandle());
    }

    QWidget *window;
    const Kind &kind;
};

} // namespace

namespace WindowKinds {

bool givesKeyboardBack(const QWidget *w) {
    const Kind *k = kindOf(w);
    return k && k->givesKeyboardBack;
}

} // namespace WindowKinds

namespace Windowing {

void setKind(QWidget *w, WindowKind kind) {
    const auto found = std::find_if(std::begin(Kinds), std::end(Kinds),
                                    [&](const Kind &k) { return k.kind == kind; });
    if (!w || found == std::end(Kinds) || w->property(KindProperty).isValid())
        return;
    const Kind &k = *found;
    w->setProperty(KindProperty, static_cast<int>(kind));
    askToolkit(w, k);
    if (k.taskbar == Taskbar::None)
        TaskbarSkip::of(w).set(true);
    if (k.stacking == Stacking::TopMost)
        TopBand::of(w).set(true);
    new KindAtShow(w, k);
}

} // namespace Windowing
