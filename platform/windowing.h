#pragma once
// What the program asks of the window manager for its own windows.
#include <QMargins>
#include <QRect>
#include <Qt>

#include <functional>
#include <optional>

class QByteArray;
class QWidget;
class QWindow;

namespace Windowing {

// Puts the window into the top-most band or takes it out where it stands: a shown window stays
// shown and keeps its native window, and the band holds each time the window is shown again.
void setStaysOnTop(QWidget *w, bool onTop);
// Whether the window is in the top-most band: set so above, or made so by its own kind.
bool staysOnTop(const QWidget *w);
// Keeps the window in the top-most band, where it stands: unlike setStaysOnTop, not raised above
// the program's other windows there.
void keepInTopBand(QWidget *w);
// Changes window flags without losing the window's place or visibility.
void setWindowFlag(QWidget *w, Qt::WindowType flag, bool on);
// A parked window stands mostly beyond a screen edge. Window managers pull such windows back
// into view, so a parked window is taken out of the manager's hands until it is released. Neither
// way does the window take the keyboard: the program activates it where it means to.
void setParked(QWidget *w, bool parked);
bool isParked(const QWidget *w);
// A window manager that takes a window back may move its frame after the toolkit read the
// window's place from it, and not tell the toolkit (openbox, on a loaded machine): the toolkit
// then keeps a place where the window does not stand. Where its record differs from the X
// server's, the toolkit is told the real place; true then, and the record is right once the
// event loop has turned.
bool mendPlaceRecord(QWidget *w);
// Runs `show`, which shows the window, once the window manager has let the window go that the
// program just hid (at once when it holds it no longer): a manager that is busy as the window is
// hidden and shown again in the same instant loses it, and never shows it again.
void showWhenReleased(QWidget *w, std::function<void()> show);
// Shows and raises the window without the window manager handing it the keyboard, as some
// managers do with every window they map: the program activates it where it means to, and an
// activation it asked for before the show still comes.
void showQuietly(QWidget *w);
// Shows and raises a window that comes up by itself (an alarm): it takes no keyboard from the
// program in use, whatever the window manager does with new windows, until the person presses
// a pointer button on it; that press brings it to the front with the keys.
void showAsNotice(QWidget *w);
// True while the window manager holds the window minimised, as the X server has it now: the
// toolkit hears of a minimising a moment after the manager has made another window active.
bool minimizedByManager(const QWidget *w);
// The margins of the frame the window manager drew around the window (_NET_FRAME_EXTENTS), once
// it has told them; none at all off an X server.
std::optional<QMargins> frameMargins(const QWidget *w);
// The same for a window about to be shown: the manager is asked for the margins it will draw
// (_NET_REQUEST_FRAME_EXTENTS), and the answer waited for a moment.
std::optional<QMargins> frameMarginsBeforeShow(const QWidget *w);
// True while the window manager shows the desktop (hiding or minimising every window it can).
bool showingDesktop();
// Ends the window manager's showing of the desktop, which hides every window (the ones it hid
// come back): a window the program brings to the front shows then.
void stopShowingDesktop();
// Asks the window manager to give back the window it holds minimised, as the X server has it
// now (the toolkit may not have heard of the minimising yet); nothing for any other window.
void restoreFromManager(QWidget *w);
// Stands the window just above `below`, another of the program's windows, as a pager asks it of
// the window manager (_NET_RESTACK_WINDOW): a manager that keeps programs from raising their
// windows over the one in use otherwise marks the raised window as asking for attention (icewm
// then gives it a taskbar button). A plain raise where no manager takes the request.
void standAbove(QWidget *w, const QWidget *below);
// From the first call on, a press of the left button on one of the program's windows while a
// modal box blocks it (the toolkit then drops that window's input: the tray icon's too) calls
// `pressed` with the window, once the event has been handled.
void heedPressesWhileBlocked(std::function<void(QWindow *)> pressed);
// From the first call on, a window manager that shows the desktop keeps a modal box out of
// sight with the rest: the focus it moves onto a window the box blocks no longer brings the box
// back.
void leaveBoxesWithTheDesktop();
// Hands the keyboard focus to the desktop, so that none of the program's windows has it.
void focusDesktop();
// Gives the window a button on the desktop's taskbar, or takes it away. A window that had the
// keyboard keeps it.
void setTaskbarButton(QWidget *w, bool show);

// The kinds of the program's top-level windows. Each kind has one frame, one presence on the
// desktop's taskbar and pager and one band in the stacking order, and it says whether the window
// gives the keyboard back to the window it was opened from when it closes (as every modal window
// does).
enum class WindowKind {
    Workspace,       // its taskbar button as the person chooses ("Show in Taskbar")
    Dialog,          // a dialog with a title bar: Settings, Add URL, ..., and the colour, file,
                     // folder and font dialogs
    MessageBox,      // every message box
    InputBox,        // the input box
    FramelessDialog, // a dialog without a title bar (Add Reminder)
    Alarm,           // a reminder that has fallen due
    MiniToolbar,     // the commands for the selected shortcuts
    FloatingToolbar, // the floating toolbar
    LauncherList,    // the speed-launch list
    Splash,          // the splash window, also shown as the About window
    Tip,             // tips and tooltips of the program's own
    PicturePreview,  // a picture shortcut's preview
    Outline,         // the outline of a rubber band or of what is being moved, a dragged icon
    DetachedWindow,  // a detached container
    DetachedTab,     // the tab of a detached window docked at an edge
    Effect,          // an effect's window, over what it animates
    FeedViewer,      // the feed article viewer, a window of its own
};
// Gives the window what its kind has: called where the window is made, before it is shown.
void setKind(QWidget *w, WindowKind kind);
// Where the keys go inside the program's windows (the workspace, each detached window): from now
// on the window's keys have a home, the control where typed letters and command keys belong. A
// text box of the window takes them only from a click into it or from `giveKeys`; whatever else
// moves them (the control that has them is hidden, the window comes to the front again, the
// toolkit hands them to the next control in its chain) sends them back where the person or a
// command put them last, while that is shown, or home.
void keepKeys(QWidget *window, QWidget *home);
// A command puts the keys in the control: a new note, the launcher's field, the rename box.
void giveKeys(QWidget *control);
// The keys at the control, or at a control inside it, go home.
void sendKeysHome(QWidget *from);
// The person asked for the window (a container detached into it, the workspace that an attach
// slides out): it comes to the front with the keys, where they were put in it last, once the
// window manager has done what the program asked of it before (hidden another window).
void bringForward(QWidget *w);
// From the first call on, a box or dialog that closes gives the keyboard back to the program's
// window it was opened from (the workspace, a detached window, the dialog that opened it), to
// the control that had it there.
void returnKeyboardToOwners();
// While one stands, the next box shown comes up by itself (a save that failed, a question of a
// timer), unless it is shown for a key or a click the person gives meanwhile: it takes no keys
// from where the person types, nor keeps the program's other windows from them, until the person
// presses a pointer button on it or on a window it holds; that press brings it to the front with
// the keys, and from then on it holds the other windows as any box does.
class UnaskedBox {
public:
    UnaskedBox();
    ~UnaskedBox();
    UnaskedBox(const UnaskedBox &) = delete;
    UnaskedBox &operator=(const UnaskedBox &) = delete;

private:
    int before;
};
// A box answered by a key is about to close: the keyboard goes straight to the program's window
// `to` that the keys go to next, so that no key typed on meanwhile goes astray while a window
// manager would hand it on.
void passKeyboard(QWidget *to);
// From now on the window's taskbar button stays while the window is parked (outside the window
// manager's hands, and so outside its taskbar): a stand-in that the manager holds minimised
// keeps it. The person's use of that button (the manager restores or activates the stand-in)
// calls `use`, which is to bring the window out.
void keepTaskbarButtonWhileParked(QWidget *w, std::function<void()> use);
// True while a compositing manager draws the desktop: only then is a window's opacity seen.
bool compositorRunning();
// From now on the toolkit's tooltips are shown opaque while no compositor runs: a window drawn
// partly transparent there covers what lies under it with a dark block.
void keepTooltipsOpaque();
// From now on the X library forgets, soon after each window is made or retitled, the requests
// it wrote for it; otherwise it keeps them for as long as the program runs.
void keepXlibRecordsShort();
// True when a panel of the desktop (a window that calls itself a dock, as taskbars do) covers
// part of the shown window: it overlaps it and stands above it in the stacking order.
bool dockAbove(const QWidget *w);
// The program's window that is in front, the one that takes the keys: the one the window
// manager reports as active, or where no manager reports one (or it reports a window that is
// gone), the one holding the X server's keyboard focus. nullptr while another program's window
// or none is in front.
QWindow *activeWindow();

// The part of the monitor (pixels) that the desktop's panels leave to windows: the monitor less
// the room the window manager keeps for them (_NET_WORKAREA) and the room each panel reserves
// for itself at a screen edge (its strut). The whole monitor off an X server.
QRect panelFreeArea(const QRect &monitor);
// Some window managers leave a window active when the person clicks on the desktop. From the
// first call on, a press of a pointer button on none of the program's windows takes the
// program's window out of the front: activeWindow() gives none until one of its windows is
// pressed, the manager makes another window active, or the program brings one to the front.
void followPressesOutside();
// From the first call on, a window of the program that the X server hands the keyboard counts
// as active also where the toolkit lost count of it (hidden and shown again in a moment).
void keepActiveWindowInStep();
// The program brings one of its windows to the front by itself (a key, its tray icon).
void forgetPressesOutside();
// The program asks the window manager to bring the window to the front: from now on the window
// counts as in front (activeWindow) also before the manager has activated it, until the
// manager names an active window after the request.
void bringingToFront(QWidget *w);

// The shown window of a program that the person has just started becomes the active window, as
// window managers keep it from doing by itself: the window manager is asked to activate it once
// it shows the window, with the time of the click or key that started the program (in the
// launcher's startup notification id "..._TIME<time>", where there is one) or else of the
// request, so that a manager that keeps new windows from taking the keyboard from a program the
// person turned to after the start goes on doing so.
void activateAsStarted(QWidget *w, const QByteArray &startupId);
// True from then until the window manager has answered (the window became active, or it
// refused for a few seconds): the window counts as in front meanwhile.
bool comingToFront(const QWidget *w);

} // namespace Windowing

class QPoint;

namespace Windowing {

// Hands the window to the window manager to move (no edges) or to resize from these borders,
// as a drag of the left button that is held since a press at `pressedAt` (screen pixels): the
// manager follows the pointer from there until the button comes up. The button may come up
// before the manager has taken the pointer, and a manager that never sees it come up goes on
// moving the window after it: the drag is then called off. False where no window manager moves
// windows for their programs.
bool startManagerDrag(QWidget *w, Qt::Edges edges, QPoint pressedAt);
// Shows a window that comes up (before or after its show) in front of the program's top-most
// windows, which would otherwise hide it: it stands in the top-most band until the person
// leaves it (presses the mouse on another of the program's windows, or activates another window
// after it) or it is hidden. Whether it is top-most itself (staysOnTop) is kept.
void showInFront(QWidget *w);

} // namespace Windowing
