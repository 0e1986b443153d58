#pragma once
// A walk through the real program's commands that show or hide a window, checking after every
// step where the keys a person types next land: at random (tests/test_keys_walk_e2e.cpp) or
// along a fixed path of named steps (tests/test_keys_paths_e2e.cpp). Under openbox ("Show in
// Taskbar" off, as a new user has it) and under icewm with its taskbar; the program started from
// another program's text field as a person starts it; only real clicks and keys (xdotool).
//
// Each step is one row of a table: its name, how the keys are first brought to where its command
// is given (as they are, the bare workspace, a free place of it, a detached note), what the
// person does, the window that shows or closes, and where the keys go after it. After each step
// the walk waits until the window that should have the keys is the active one (for the alarm:
// not at all, the word is typed as it appears; after a box closes, now and then not at all
// either, as a fast typist types on at once), types a marker word ("k17q": a letter, the step's
// number and a letter; a random walk's first letter is one of k, a, q, z, w, m, which lie on
// other keys under the French layout) and looks where it landed: the launcher's text (copied by
// the keys), the notes' snapshot and the other program's field. At the end the program is ended and
// every note's saved text is compared with what was typed into it. The walk stops at its first
// fault and tells the steps so far with where each word went, and the screen. A step whose window
// never comes is told apart from a key that went astray.
//
// Where the keys belong, the model the walk checks:
// - Started from the other program's field (with one note detached beside the workspace), the
//   workspace comes to the front with the keys and no text box holds them.
// - A click (either button) on the bare workspace, on a container's title or on the caption
//   strip gives the keys to the workspace itself: no text box holds them. A letter typed there
//   opens the keyboard launcher with that letter and the rest of the word goes into the
//   launcher's field.
// - While the launcher is open its field has the keys: what is typed is added to its text. Esc
//   Esc closes it and the keys stay with the bare workspace. A switch to another window and back
//   leaves it open with its text.
// - "=" and an expression typed on the bare workspace, then Enter, close the launcher and show the
//   calculator's result box; once that box closes the keys are the bare workspace's.
// - A click into a note gives the keys to that note; Ctrl+N on the bare workspace makes a note at
//   the place last clicked and gives it the keys.
// - Every box and dialog (a message box, the input box, Settings, Add Reminder, Add RSS News
//   Feeds, Edit Tags, the file dialog) takes the keys when it shows, and gives them back to the
//   place that had them when it closes, whether by Esc, by its button or by the window manager's
//   close. A command that adds something (a file shortcut, a reminder) leaves the keys with the
//   bare workspace; the file shortcut's mini toolbar takes none, nor does the toolbar of a
//   shortcut selected by a Ctrl-click.
// - A container detached from its menu or by a drag off the workspace shows in a window of its
//   own, whose note has the keys. Attached again (Alt+A in it, its menu, Ctrl+F3 on the
//   workspace) the workspace comes out with the keys where it had them when the person turned to
//   the detached window: its launcher when that was left open (a switch to another window
//   leaves it open), the note of the workspace clicked last, else no text box. Docked at an edge
//   and collapsed, the workspace slides out for it with the keys.
// - A reminder's alarm, and a question that comes up by itself while the person types in another
//   program, take no keys when they appear: what is typed at that moment lands where the keys
//   were. Pressed on, they take the keys; answered (by a click on a button, or by a click on them
//   and then an access key), they give them back where they were. A random walk sets a reminder
//   at a random step and goes on: its alarm falls due during whatever step comes then, and the
//   walk goes on past its count until the alarm has shown and is answered. Under icewm a random
//   walk ends with the workspace moved to the taskbar's edge, the question that comes up when the
//   person turns to the other program, and its answer.
// - A question answered by its access key (N, Y) gives the keys back as one closed by a click:
//   the keys typed right after the answer land there, in order.
// - A switch of the keyboard layout (setxkbmap, US and French) leaves the keys where they are;
//   what a key types, the first letter on the bare workspace too, is the layout's of now.
// - A click into the other program's field gives it the keys; a docked workspace collapses.
// - A start that fails brings the collapsed workspace back out for its report (the shortcut's
//   properties with the failure); once the report closes the keys are the bare workspace's.
// - The launcher starts only what it shows: a word that matches nothing starts nothing on Enter.
// - Never does a key land in the other program but while it has them, and never in a note that
//   was not clicked (nor made, nor detached, by the command just given): no note's saved text
//   changes but by the words typed while it had the keys.
#include "support/XServer.h"

#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

namespace keyswalk {

// What the program is started with, in a home of its own.
struct World {
    // The workspace on the screen; at the screen's top it is docked there.
    QRect workspace = QRect(200, 100, 1900, 1400);
    // The first start: no settings file and no containers, the workspace where the first start
    // puts it.
    bool firstStart = false;
    // The start's command line.
    QStringList arguments;
    // Shortcuts to scripts that write a file of the test's home when started: two loose ones
    // ("Script Job", "Check Job") and one in a shortcut container ("Apart Job").
    bool shortcuts = false;
    // A reminder that falls due as the first whole minute begins that is at least this many
    // seconds after the program is started (0: none).
    int reminderDueIn = 0;

    // At the screen's top or bottom (or the taskbar's top above it) the workspace collapses
    // when the person turns to another window.
    bool atAnEdge() const { return workspace.top() <= 0 || workspace.bottom() >= 1560; }

    bool operator==(const World &) const = default;
};

class Walk;

// One walk, from the start of the program in a fresh home on a fresh X server.
class KeysWalk {
public:
    KeysWalk(XServer::WindowManager manager, quint32 seed, World world = {});
    ~KeysWalk();
    KeysWalk(const KeysWalk &) = delete;
    KeysWalk &operator=(const KeysWalk &) = delete;

    bool available() const;
    // Starts the program as a person does; empty, or what went wrong.
    QString start();
    // The steps whose names match are never taken (empty: none left out).
    void leaveOut(const QString &pattern);
    // Whether a random walk types a marker at once after a box closes, now and then (the
    // default), or always once the keys are seen back where they go.
    void typeAtOnceAfterBoxes(bool atOnce);
    // Checks the start itself (step 0), then takes steps at random; false at the first fault.
    // The program is ended at the end and every note's saved text compared with the model.
    bool walkAtRandom(int steps);
    // Takes the named steps in turn; false at the first fault. The program runs on, and the
    // saved notes and the other program's field are checked against the model at the end.
    bool takeSteps(const QStringList &names);
    // Whether the program still runs and the last steps passed: further steps may follow.
    bool usable() const;
    // A step waited for a moment that had passed before it could (a reminder that fell due
    // while a loaded machine was still starting the program): the path is to be taken again
    // in a world that gives it more time.
    bool missedTheMoment() const;
    // The steps so far, where each word went, and the fault if any.
    QString report() const;
    QString fault() const;
    QString describeScreen() const;

    // The names of every step of the table.
    static QStringList stepNames();

private:
    std::unique_ptr<Walk> walk;
};

// The child's part of the measuring of the toolkit's dialogs: started on the display by a walk
// as the test executable's function "buttonPlaces", it shows them and prints where their buttons
// are. Skips unless a walk started it.
void printButtonPlaces();

} // namespace keyswalk
