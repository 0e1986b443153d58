#pragma once
// What the end-to-end tests see of the program's windows on a private X server, and the other
// programs of a desktop they start beside it: a tray host and another program's window.
#include "PanelProgram.h"
#include "RunningProgram.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

namespace desktop {

struct WindowInfo {
    QString id;
    QRect rect;
    bool viewable = false;
    bool parked = false; // out of the window manager's hands
};

WindowInfo infoOf(const XServer &x, const QString &id);
// The workspace window when it is shown (an empty id when not).
WindowInfo workspace(const XServer &x);
// The program's tray icon, embedded in the tray host's window (an empty id when none shows).
WindowInfo trayIcon(const XServer &x);
// The parent of a window, as the X server has it: "root" for the root window, an empty text
// when the X server could not be asked (a tool that ran out of time on a loaded machine).
QString parentOf(const XServer &x, const QString &id);
// What a wait saw of the workspace window.
QString describe(const WindowInfo &w);
QString activeWindow(const XServer &x);
void xdotool(const XServer &x, const QStringList &args);
void pointerTo(const XServer &x, QPoint p);
// The windows shown straight on the screen (the root window's viewable children: the managers'
// frames, the program's parked windows, menus) that are not among `before`.
QStringList shownOnTheScreen(const XServer &x, const QStringList &before = {});
// A right click at `at` opens a menu (of the window there, or the window manager's on the
// desktop), which holds the pointer; the pointer goes to `to`, and Esc closes the menu. Fails
// the running test when the menu does not open or does not close.
void movedWhileAMenuHolds(const XServer &x, QPoint at, QPoint to);
// Asks the window manager to close the workspace, which saves and ends the program, until the
// program has ended; false when it still runs after the deadline.
bool closeWorkspace(const XServer &x, RunningProgram &program);
// What the screen shows now, pixel by pixel (the root window's pixels as the X server holds
// them); a null image when it cannot be had.
QImage screenImage(const XServer &x);
// What the screen shows where the window stands, pixel by pixel (its content, without the window
// manager's frame); a null image when it cannot be had.
QImage windowImage(const XServer &x, const QString &id);
// The middle of a square of at least 8 by 8 pixels of the colour inside the area of the screen;
// a null point when there is none.
QPoint colourBlock(const QImage &screen, const QRect &area, const QColor &colour);
// The program's message box on the screen (a small window titled as the program), else an empty
// id.
QString messageBox(const XServer &x);
// Chooses an item of the program's open menu by its key, sent to the menu's own window, and
// gives the menu a few seconds to close on it.
bool menuTakesKey(const XServer &x, const RunningProgram &program, const QString &key);
// A real click (button 1 unless named) at the point of the screen.
void clickAt(const XServer &x, QPoint p, int button = 1);
// Chooses an item of the workspace menu by its key: the menu a right click at `at` opens, or the
// one an earlier try left open, which is never clicked through.
bool chooseFromWorkspaceMenu(const XServer &x, const RunningProgram &program, QPoint at,
                             const QString &key);

// The notification area's host: a panel at the bottom right.
class TrayHost {
public:
    explicit TrayHost(const XServer &x);
    // Started, its panel shown.
    bool started();
    // Its panel window, once it shows it (else an empty id).
    QString panel() const;

private:
    PanelProgram tray;
};

// Another program's window, active, with the pointer away from the workspace.
class OtherWindow {
public:
    explicit OtherWindow(const XServer &x);
    ~OtherWindow();
    bool shown() const { return shownAtAll; }
    void activate();

private:
    const XServer &display;
    QProcess process;
    bool shownAtAll = false;
};

// Another program's window with a one-line text field, the kind a person types into and starts
// programs from (a terminal, a launcher's box): the test executable started again on the X
// server to run its test function `typingWindow`, which calls runTypingWindow(). It tells every
// change of its text.
class TypingProgram {
public:
    explicit TypingProgram(const XServer &x);
    ~TypingProgram();
    TypingProgram(const TypingProgram &) = delete;
    TypingProgram &operator=(const TypingProgram &) = delete;
    // Shown, and given the keyboard by a click into its field.
    bool takeKeyboard();
    // Its window (as xdotool names windows: a decimal id), empty until it shows.
    QString window();
    // What its field holds.
    QString typed();
    // The X server's time of the last click or key the person gave it (its _NET_WM_USER_TIME),
    // 0 when it tells none.
    quint32 userTime();

private:
    void readReports();

    const XServer &x;
    QProcess process;
    QString windowId;
    QString text;
};

// The other program and the real program started from its field, as a person starts programs.
struct StartedFromTheField {
    std::unique_ptr<TypingProgram> other;
    std::unique_ptr<RunningProgram> program; // killed at the end: its leaks are not looked for
    QPoint field;                            // the middle of the other program's field
    QString typed;                           // what the other program's field should hold
};
// The other program shows and takes the keyboard, the person types the program's name into its
// field and starts it in `home`; once its workspace shows in front, the person turns back to the
// field with a click. Fails the running test at the first step that does not come. The program's
// standard error goes into `errorFile` when one is named.
void startFromTheField(const XServer &x, const ProgramHome &home, StartedFromTheField &started,
                       const QString &errorFile = QString());

// The test function `typingWindow` runs the field of a TypingProgram, until the program that
// started it closes it; it skips unless a TypingProgram started it.
bool startedAsTypingWindow();
void runTypingWindow();

} // namespace desktop
