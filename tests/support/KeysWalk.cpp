// The walk's harness: the model of where the keys go, what a person does, and the table of
// steps. See KeysWalk.h.
#include "support/KeysWalk.h"

#include "support/ButtonPlaces.h"

#include "support/Desktop.h"
#include "support/Files.h"
#include "support/LinkRecord.h"
#include "support/TestMain.h"

#include "core/Twips.h"
#include "core/frmInput.h"
#include "feeds/frmAddRSS.h"
#include "launcher/frmEditTags.h"
#include "notes/ReminderTexts.h"
#include "notes/frmReminder.h"
#include "notes/frmShowReminder.h"
#include "settings/frmSettings.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace keyswalk {

using namespace std::chrono_literals;
using namespace desktop;
using namespace buttonplaces;

// ---- The screen ---------------------------------------------------------------------------------

const QString Screen = QStringLiteral("2560x1600x24");
// The workspace (World::workspace, at 200,100, 1900 x 1400 pixels unless a row asks for another
// place): its work surface starts 3 pixels into the window (the caption strip lies over its top).
const QPoint SurfaceInWindow(3, 3);

// The work surface in cells of 220 pixels: a note, a shortcut or a reminder takes one; a click
// on the bare workspace goes to the middle of a free one.
constexpr int CellSize = 220;
constexpr int Columns = 8;
constexpr int Rows = 6;
QRect cellBox(int cell) {
    return QRect(20 + CellSize * (cell % Columns), 40 + CellSize * (cell / Columns), CellSize,
                 CellSize);
}
// Where no click goes: the launcher box in the middle of the surface, and the other program's
// field (at 60,700 on the screen) where it stands over the workspace.
bool keptFree(int cell) {
    const QRect launcher(800, 630, 300, 140);
    const QRect field(-150, 590, 340, 60);
    return cellBox(cell).intersects(launcher) || cellBox(cell).intersects(field);
}

// The places right of the workspace where a container dragged off it is dropped, clear of the
// alarm at the lower right of the screen.
constexpr int DropSlots = 3;
QPoint dropPlace(int slot) {
    return QPoint(2150, 120 + 300 * slot);
}

// The program's leaks are not looked for: it is killed, not ended.
const QMap<QString, QString> Killed{{"ASAN_OPTIONS", "detect_leaks=0"}};

// ---- Where the buttons are
// -----------------------------------------------------------------------

// The program's forms place their controls in twips: the same everywhere.
Offsets measureForms() {
    Offsets found;
    frmInput input;
    found.insert("input.ok", centreFromBottomRight(&input, input.cmdOK));
    found.insert("input.cancel", centreFromBottomRight(&input, input.cmdCancel));
    frmSettings settings(nullptr);
    found.insert("settings.ok", centreFromBottomRight(&settings, settings.cmdOK));
    found.insert("settings.cancel", centreFromBottomRight(&settings, settings.cmdCancel));
    frmReminder reminder(nullptr);
    found.insert("reminder.close", centreFromBottomRight(&reminder, reminder.CancelButton));
    found.insert("reminder.set", centreFromBottomRight(&reminder, reminder.OKButton));
    found.insert("reminder.hour", textFromBottomRight(&reminder, reminder.cboHour));
    found.insert("reminder.minute", textFromBottomRight(&reminder, reminder.cboMinute));
    frmAddRSS feeds(nullptr);
    found.insert("feeds.cancel", centreFromBottomRight(&feeds, &feeds.CancelButton));
    frmEditTags tags(nullptr);
    found.insert("tags.ok", centreFromBottomRight(&tags, tags.cmdOK));
    frmShowReminder alarm;
    found.insert("alarm.delete", centreFromBottomRight(&alarm, alarm.lblDelete));
    found.insert("alarm.text", centreFromBottomRight(&alarm, alarm.txtReminder));
    return found;
}

// ---- What the X server shows --------------------------------------------------------------------

struct Shown {
    QString id; // decimal, as xdotool names windows
    QRect rect; // the window itself, without the frame
};

QList<Shown> shownNamed(const XServer &x, const QString &title) {
    QList<Shown> shown;
    for (const QString &id : x.windowsNamed(title)) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable && !w.parked)
            shown.append({id, w.rect});
    }
    return shown;
}

// A box titled so: smaller than the workspace and larger than a tray icon.
Shown boxTitled(const XServer &x, const QString &title) {
    for (const Shown &w : shownNamed(x, title))
        if (w.rect.width() < 1000 && w.rect.width() >= 100)
            return w;
    return {};
}

QString hexId(const QString &decimal) {
    return decimal.isEmpty() ? QString() : "0x" + QString::number(decimal.toULongLong(), 16);
}

QString nameOfWindow(const XServer &x, const QString &id) {
    if (id.isEmpty())
        return QStringLiteral("none");
    return QStringLiteral("%1 \"%2\"").arg(id, x.run("xdotool", {"getwindowname", id}).trimmed());
}

// Where the window stands once it stands still: window managers may place a window again just
// after it is shown.
QRect settledPlace(const XServer &x, const QString &id) {
    QRect before = infoOf(x, id).rect;
    e2e::waitUntil(
        [&] {
            QThread::msleep(200);
            const QRect now = infoOf(x, id).rect;
            const bool still = now == before;
            before = now;
            return still;
        },
        10s);
    return before;
}

void typeText(const XServer &x, const QString &text) {
    xdotool(x, {"type", "--delay", "40", text});
}

// ---- The notes the program saved
// ------------------------------------------------------------------

struct SavedContainer {
    QString name;
    QRect box; // on the work surface, pixels
    bool hasNote = false;
    QString note;
    bool reminder = false;
};

// The containers of the snapshot when the program wrote one, else of the saved files.
QList<SavedContainer> savedContainers(const ProgramHome &home, bool snapshot = true) {
    const QString folder = home.dataFolder() + "/Containers";
    QMap<QString, QByteArray> files;
    if (snapshot)
        files = testfiles::filesEndingIn(folder, ".REC");
    if (files.isEmpty())
        files = testfiles::filesEndingIn(folder, ".con");
    QList<SavedContainer> found;
    for (const QByteArray &bytes : files) {
        const QString text = QString::fromUtf8(bytes);
        const auto field = [&](const QString &tag) {
            const QRegularExpressionMatch m =
                QRegularExpression(QRegularExpression::escape(tag) + "\r\n([^\r]*)").match(text);
            return m.hasMatch() ? m.captured(1).trimmed() : QString();
        };
        SavedContainer c;
        c.name = field("[Name]");
        c.box = QRect(
            Twips::toPixels(field("[X]").toDouble()), Twips::toPixels(field("[Y]").toDouble()),
            Twips::toPixels(field("[W]").toDouble()), Twips::toPixels(field("[H]").toDouble()));
        const QRegularExpressionMatch note =
            QRegularExpression("\\[START Note\\]\r\n(.*)\\[END Note\\]",
                               QRegularExpression::DotMatchesEverythingOption)
                .match(text);
        // A container of shortcuts keeps an empty note of its own, not shown. A reminder always
        // shows its note, whatever the note's own flag says.
        c.reminder = field("[Reminder]") == "1";
        c.hasNote = note.hasMatch() && (field("[NOTE ON]") == "1" || c.reminder);
        c.note = c.hasNote ? note.captured(1) : QString();
        if (c.note.endsWith("\r\n"))
            c.note.chop(2);
        found.append(c);
    }
    return found;
}

// ---- The model --------------------------------------------------------------------------------

// A note of the workspace as the walk knows it.
struct NoteModel {
    QString name;        // for the report
    QString initial;     // its text before the walk typed into it
    QStringList markers; // the words typed into it, in order
    QRect box;           // on the work surface, pixels
    QString window;      // its detached window, empty while attached
    int dropSlot = -1;   // where it was dropped off the workspace
    bool reminder = false;
    bool live = true;
    int cell = -1;
};

enum class Place { Elsewhere, Workspace, Launcher, Note, DetachedNote };

// Where the keys are now: the bare workspace, the launcher, a note, a detached note. While they
// are in another window the workspace keeps its own place for them (its open launcher with its
// text, or the note clicked last in it) and gives them back there when they return without a
// press on it.
struct Keys {
    Place place = Place::Elsewhere;
    int note = -1;
    bool launcherOpen = false;
    QString launcher;
    int workspaceNote = -1; // the workspace's note that has them, or had them when left

    // A press on the workspace (its bare surface, a note, a container's title) closes the
    // launcher.
    static Keys onTheWorkspace(Place p, int n = -1) { return {p, n, false, {}, n}; }
    Keys inDetachedNote(int n) const {
        return {Place::DetachedNote, n, launcherOpen, launcher, workspaceNote};
    }
    // Back to the workspace without a press on it.
    Keys backToTheWorkspace() const {
        if (launcherOpen)
            return {Place::Launcher, -1, true, launcher, -1};
        if (workspaceNote >= 0)
            return {Place::Note, workspaceNote, false, {}, workspaceNote};
        return {Place::Workspace, -1, false, {}, -1};
    }
};

// How a step brings the keys to where its command is given.
enum class Reach {
    AsTheyAre,
    Workspace,   // the bare workspace: Esc Esc in an open launcher, else a click on a bare place
    FreePlace,   // a click on a free place, where what the command makes will stand
    DetachedNote // a detached window's note: a click into it unless it has them
};

// Where the keys go after the step.
enum class KeysGo {
    Workspace,
    Target,
    Unchanged,
    AsTheStepPutThem, // the step itself put them where they go (another program's field)
    Untold            // the step checks where the keys are itself: no word is typed after it
};

class Walk;

struct Step {
    QString name;
    int weight;
    Reach reach;
    std::function<bool(const Walk &)> possible; // none: always
    std::function<QString(Walk &)> how;         // empty, or what never came
    const char *window;                         // what shows or closes
    KeysGo keys;
    bool typeAtOnce = false; // the marker is typed as the window appears, not once it settles
    // A box closes: now and then the marker follows at once, as a fast typist types on, before
    // the keys are seen back where they go.
    bool fastTypistMayFollow = false;
};

const QList<Step> &steps();

enum class Outcome { Passed, KeyFault, StepFailed };

class Walk {
public:
    Walk(XServer::WindowManager wm, quint32 walkSeed, const World &startedIn)
        : manager(wm), seed(walkSeed), world(startedIn), rng(walkSeed), x(wm, Screen), home(x) {}

    XServer::WindowManager manager;
    quint32 seed;
    World world;
    int stepCount = 0;
    QRandomGenerator rng;
    XServer x;
    ProgramHome home;
    StartedFromTheField started;
    QString workspaceId;
    Offsets buttons;

    QList<NoteModel> notes;
    QList<int> cellUser; // per cell: -1 free, else what stands there
    bool dropUsed[DropSlots] = {false, false, false};
    Keys keys;
    int stepNumber = 0;
    bool startChecked = false;
    // Steps named by a row: an open launcher is closed by Esc Esc on the way to the bare
    // workspace, as a click would change what the row looks at.
    bool fixedPath = false;
    // The moment a step waits for passed before the step could meet it (a start that took
    // longer than the reminder's time on a loaded machine): the row is taken again with more.
    bool missedTheMoment = false;
    // The step found a fault of its own (a shortcut started that nobody asked for), not a step
    // that could not be taken.
    bool stepFault = false;
    int target = -1;  // the note a step named
    QString alarm;    // the alarm window shown, not yet answered
    QString question; // the taskbar question shown, not yet answered
    // A reminder set that has not yet fallen due: its alarm may show during any step.
    bool alarmExpected = false;
    QDateTime alarmExpectedSince;
    QDateTime alarmDue; // the minute the reminder set falls due at
    // The step of a random walk that sets a reminder, if it can be set then, else the next one
    // that can.
    int reminderStep = -1;
    bool fastTypist = true; // a box closed may be followed by a marker typed at once
    // The marker of this step is typed at once, not once the keys are seen where they go; a box
    // that closes is then only looked for after it.
    bool atOnce = false;
    Shown closing;
    QString closingTitle;
    // The keyboard layout of the X server now, and whether the walk can switch it.
    QString layout = QStringLiteral("us");
    bool layoutsSwitch = false;
    int filesAdded = 0;
    QStringList done;    // the steps, with where each marker went
    QStringList markers; // every marker typed
    QString fault;
    Outcome outcome = Outcome::Passed;

    QPoint onScreen(QPoint surface) const {
        return world.workspace.topLeft() + SurfaceInWindow + surface;
    }
    QRect onScreen(const QRect &surface) const {
        return surface.translated(world.workspace.topLeft() + SurfaceInWindow);
    }

    // ---- Start -------------------------------------------------------------------------------

    QString start(const Offsets &measured) {
        if (!x.available())
            return "Xvfb cannot start here";
        buttons = measured;
        layoutsSwitch = x.run("setxkbmap", {"-query"}).contains("layout:");
        for (int c = 0; c < Columns * Rows; ++c)
            cellUser.append(keptFree(c) ? -2 : -1);
        if (!world.firstStart)
            writeWorkspace();
        QDir().mkpath(filesFolder());
        // Started from the other program's field; the workspace comes to the front with the
        // keys, no text box holding them. (The field stands under the workspace: the walk does
        // not turn back to it but where a row asks.)
        started.other = std::make_unique<TypingProgram>(x);
        if (!started.other->takeKeyboard())
            return "the other program never took the keyboard";
        typeText(x, "tavendrel");
        started.typed = "tavendrel";
        started.program = std::make_unique<RunningProgram>(home, world.arguments, Killed);
        if (!started.program->started())
            return "the program did not start";
        keys.place = Place::Elsewhere; // until the start is checked, or a click puts them
        // A start that shows a box first: the row's first step looks for it.
        if (!world.arguments.isEmpty()) {
            if (!e2e::waitUntil([&] { return !(workspaceId = workspace(x).id).isEmpty(); }))
                return "the workspace never showed";
            return {};
        }
        if (!e2e::waitUntil([&] {
                workspaceId = workspace(x).id;
                return !workspaceId.isEmpty() && activeWindow(x) == workspaceId;
            }))
            return "the workspace never came to the front: " + describe(workspace(x)) +
                   ", the active window " + nameOfWindow(x, activeWindow(x));
        // Docked at an edge it comes out elsewhere along it.
        world.workspace.moveTopLeft(settledPlace(x, workspaceId).topLeft());
        if (!e2e::waitUntil([&] { return !(notes[4].window = detachedWindow()).isEmpty(); }))
            return "the detached note never showed";
        return {};
    }

    // The settings, the notes and what the world has besides.
    void writeWorkspace() {
        const QString folder = home.dataFolder();
        QByteArray settings = settingsFile();
        // Four notes along the top of the surface, and a fifth detached beside the workspace.
        const char *const names[] = {"A", "B", "C", "D", "E"};
        for (int n = 0; n < 5; ++n) {
            NoteModel note;
            note.name = QStringLiteral("Note %1").arg(names[n]);
            note.initial = QStringLiteral("NOTE %1 TEXT").arg(names[n]);
            note.cell = n;
            note.box = QRect(cellBox(n).topLeft() + QPoint(10, 10), QSize(200, 200));
            cellUser[n] = n;
            QByteArray file = noteFile(note.name, note.initial, note.box);
            if (n == 4) {
                note.dropSlot = DropSlots - 1;
                dropUsed[note.dropSlot] = true;
                file += detachedAt(QRect(dropPlace(note.dropSlot), note.box.size()));
            }
            writeContainer(file);
            notes.append(note);
        }
        if (world.shortcuts)
            settings += writeShortcuts();
        if (world.reminderDueIn > 0)
            writeReminder();
        testfiles::writeFile(folder + "/Tavendrel.ini", settings);
    }

    // The program reads the container files numbered from 0 up to the first one missing.
    int containerFiles = 0;
    void writeContainer(const QByteArray &bytes) {
        testfiles::writeFile(
            home.dataFolder() + QStringLiteral("/Containers/%1.con").arg(containerFiles++), bytes);
    }

    QString detachedWindow() const {
        for (const Shown &s : shownNamed(x, "TavendrelContainer"))
            if (s.rect.width() >= 100)
                return s.id;
        return {};
    }

    static QByteArray detachedAt(const QRect &screen) {
        return QStringLiteral("[Detached]\r\n1\r\n[DetachedX]\r\n%1\r\n[DetachedY]\r\n%2\r\n"
                              "[DetachedW]\r\n%3\r\n[DetachedH]\r\n%4\r\n")
            .arg(Twips::fromPixels(screen.x()))
            .arg(Twips::fromPixels(screen.y()))
            .arg(Twips::fromPixels(screen.width()))
            .arg(Twips::fromPixels(screen.height()))
            .toUtf8();
    }

    QString filesFolder() const { return home.path() + "/home/files"; }

    QByteArray settingsFile() const {
        const QRect &box = world.workspace;
        return QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                              "[ShowInTaskbar]\r\n0\r\n[GlobalHotkey]\r\n0\r\n"
                              "[CheckForUpdatesOnStartup]\r\n0\r\n[FloatingToolbar]\r\n0\r\n"
                              "[Effect]\r\n0\r\n[Animate]\r\n0\r\n")
            .arg(Twips::fromPixels(box.x()))
            .arg(Twips::fromPixels(box.y()))
            .arg(Twips::fromPixels(box.width()))
            .arg(Twips::fromPixels(box.height()))
            .toUtf8();
    }

    // ---- The shortcuts to scripts, and the reminder -------------------------------------------

    // The loose shortcuts stand in these cells, the shortcut container in the next.
    static constexpr int ScriptCell = 5;
    static constexpr int CheckCell = 6;
    static constexpr int JobsCell = 7;

    // The records of the loose shortcuts, for the settings file; the scripts and the shortcut
    // container are written here.
    QByteArray writeShortcuts() {
        QByteArray loose;
        for (const auto &[label, cell] :
             {std::pair{"Script Job", ScriptCell}, std::pair{"Check Job", CheckCell}}) {
            const QPoint at = shortcutPlace(cell);
            loose += testfiles::linkRecord(label, jobScript(label), at);
            cellUser[cell] = ShortcutUser;
        }
        const QRect box(cellBox(JobsCell).topLeft() + QPoint(10, 10), QSize(200, 200));
        writeContainer(containerFile("Jobs", box) +
                       testfiles::linkRecord("Apart Job", jobScript("Apart Job"), QPoint(20, 40)));
        cellUser[JobsCell] = ShortcutUser;
        return loose;
    }

    static constexpr int ShortcutUser = 3000;

    // Where a loose shortcut of the cell stands on the surface (its top left).
    static QPoint shortcutPlace(int cell) { return cellBox(cell).topLeft() + QPoint(24, 40); }

    // A script that leaves a file named as its shortcut in the folder of starts when it runs.
    QString jobScript(const QString &label) {
        const QString file = startedFile(label);
        QDir().mkpath(startsFolder());
        return testfiles::writeScript(home.path() + "/bin/" + QString(label).replace(' ', '-'),
                                      "touch '" + file + ".part' && mv '" + file + ".part' '" +
                                          file + "'");
    }
    QString startsFolder() const { return home.path() + "/started"; }
    QString startedFile(const QString &label) const {
        return startsFolder() + "/" + QString(label).replace(' ', '-');
    }
    bool jobStarted(const QString &label) const { return QFile::exists(startedFile(label)); }

    // A reminder in the cell after the shortcuts, due at the first whole minute at least the
    // world's seconds from now: the program fires a reminder as its minute begins.
    static constexpr int ReminderCell = 8;
    void writeReminder() {
        const QDateTime soon = QDateTime::currentDateTime().addSecs(world.reminderDueIn + 59);
        const QDateTime due(soon.date(), QTime(soon.time().hour(), soon.time().minute()));
        const QRect box(cellBox(ReminderCell).topLeft() + QPoint(10, 10), QSize(200, 200));
        writeContainer(
            containerFile("Call Ann", box) +
            QStringLiteral(
                "[NOTE ON]\r\n1\r\n[START Note]\r\nCALL ANN\r\n[END Note]\r\n[Reminder]\r\n1\r\n"
                "[ReminderTime]\r\n%1\r\n[ReminderDate]\r\n%2\r\n")
                .arg(ReminderTexts::DialogTimeStr(due.time()),
                     ReminderTexts::DialogDateStr(due.date()))
                .toUtf8());
        NoteModel reminder;
        reminder.name = "the reminder Call Ann";
        reminder.initial = "CALL ANN";
        reminder.box = box;
        reminder.reminder = true;
        reminder.cell = ReminderCell;
        cellUser[ReminderCell] = int(notes.size());
        notes.append(reminder);
    }

    static QByteArray containerFile(const QString &name, const QRect &box) {
        return QStringLiteral("108\r\n[Container]\r\n-1\r\n[Name]\r\n%1\r\n[X]\r\n%2\r\n"
                              "[Y]\r\n%3\r\n[W]\r\n%4\r\n[H]\r\n%5\r\n[DetachedFadeOut]\r\n0\r\n")
            .arg(name)
            .arg(Twips::fromPixels(box.x()))
            .arg(Twips::fromPixels(box.y()))
            .arg(Twips::fromPixels(box.width()))
            .arg(Twips::fromPixels(box.height()))
            .toUtf8();
    }

    static QByteArray noteFile(const QString &name, const QString &text, const QRect &box) {
        return QStringLiteral("108\r\n[Container]\r\n-1\r\n[Name]\r\n%1\r\n[NOTE ON]\r\n1\r\n"
                              "[START Note]\r\n%2\r\n[END Note]\r\n[X]\r\n%3\r\n[Y]\r\n%4\r\n"
                              "[W]\r\n%5\r\n[H]\r\n%6\r\n[DetachedFadeOut]\r\n0\r\n")
            .arg(name, text)
            .arg(Twips::fromPixels(box.x()))
            .arg(Twips::fromPixels(box.y()))
            .arg(Twips::fromPixels(box.width()))
            .arg(Twips::fromPixels(box.height()))
            .toUtf8();
    }

    // ---- What the model knows ----------------------------------------------------------------

    QList<int> freeCells() const {
        QList<int> free;
        for (int c = 0; c < cellUser.size(); ++c)
            if (cellUser[c] == -1)
                free.append(c);
        return free;
    }
    QList<int> attachedNotes() const {
        QList<int> found;
        for (int n = 0; n < notes.size(); ++n)
            if (notes[n].live && !notes[n].reminder && notes[n].window.isEmpty())
                found.append(n);
        return found;
    }
    // The attached notes a person can click into and take by the title: one that another
    // container overlaps (two attached again may come back to the same corner) may lie under it.
    QList<int> notesInReach() const {
        QList<int> found;
        for (const int n : attachedNotes()) {
            bool overlapped = false;
            for (int other = 0; other < notes.size() && !overlapped; ++other)
                overlapped = other != n && notes[other].live && notes[other].window.isEmpty() &&
                             notes[other].box.intersects(notes[n].box);
            if (!overlapped)
                found.append(n);
        }
        return found;
    }
    // The detached notes a person can click into: a detached window that stands behind the
    // top-most workspace (as one detached where its container stood does once the person turns
    // back to the workspace) is out of reach until brought up.
    QList<int> detachedNotes() const {
        QList<int> found;
        for (const int n : allDetachedNotes()) {
            const QRect r = infoOf(x, notes[n].window).rect;
            if (inSight(notes[n].window, detachedNoteClickPoint(n)) &&
                inSight(notes[n].window, QPoint(r.center().x(), r.top() + 8)))
                found.append(n);
        }
        return found;
    }
    QList<int> allDetachedNotes() const {
        QList<int> found;
        for (int n = 0; n < notes.size(); ++n)
            if (notes[n].live && !notes[n].window.isEmpty())
                found.append(n);
        return found;
    }
    QPoint detachedNoteClickPoint(int n) const {
        const QRect r = infoOf(x, notes[n].window).rect;
        return {r.left() + r.width() * 2 / 5, r.top() + r.height() * 3 / 5};
    }
    // No shown window above the window in the stacking order covers the point.
    bool inSight(const QString &window, QPoint at) const {
        const QStringList stacking = x.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"})
                                         .section('#', 1)
                                         .split(',', Qt::SkipEmptyParts);
        bool above = false;
        for (const QString &entry : stacking) {
            const QString id = QString::number(entry.trimmed().toULongLong(nullptr, 16));
            if (id == window) {
                above = true;
                continue;
            }
            const WindowInfo w = above ? infoOf(x, id) : WindowInfo{};
            if (above && w.viewable && w.rect.contains(at))
                return false;
        }
        return above;
    }
    int freeDropSlot() const {
        for (int s = 0; s < DropSlots; ++s)
            if (!dropUsed[s])
                return s;
        return -1;
    }
    template <typename T> T pick(const QList<T> &from) {
        return from.at(int(rng.bounded(quint32(from.size()))));
    }

    QString placeName(const Keys &k) const {
        switch (k.place) {
        case Place::Elsewhere:
            return "the other program";
        case Place::Workspace:
            return "the bare workspace (the launcher opens with it)";
        case Place::Launcher:
            return QStringLiteral("the launcher, which holds \"%1\"").arg(k.launcher);
        case Place::Note:
            return "the note " + notes[k.note].name;
        case Place::DetachedNote:
            return "the detached note " + notes[k.note].name;
        }
        return {};
    }

    // The window that holds the keys where the model has them.
    QString keysWindow() const {
        if (keys.place == Place::DetachedNote)
            return notes[keys.note].window;
        if (keys.place == Place::Elsewhere)
            return started.other->window();
        return workspaceId;
    }

    // ---- What a person does --------------------------------------------------------------------

    void note(const QString &what) { current << what; }

    // A click into the other program's field, whose caret then goes to the end of its text:
    // the workspace keeps its place for the keys, but where it collapses (at a screen's edge),
    // which closes its launcher. Empty, or what went wrong.
    QString clickIntoTheField() {
        const QString field = started.other->window();
        const QRect r = infoOf(x, field).rect;
        // Its left end, clear of the workspace.
        const QPoint at(r.left() + 20, r.center().y());
        clickAt(x, at);
        note(QStringLiteral("click into the other program's field at %1,%2")
                 .arg(at.x())
                 .arg(at.y()));
        keys.place = Place::Elsewhere;
        keys.note = -1;
        if (world.atAnEdge()) {
            keys.launcherOpen = false;
            keys.launcher.clear();
        }
        if (const QString k = waitForKeysIn(field, "the other program's field"); !k.isEmpty())
            return k;
        xdotool(x, {"key", "End"});
        return {};
    }

    // Clicks on the middle of a free place of the workspace: the keys are the bare workspace's.
    // Its cell, or -1 when none is free.
    int clickFreePlace(QPoint inCell = QPoint(CellSize / 2, CellSize / 2)) {
        const QList<int> free = freeCells();
        if (free.isEmpty())
            return -1;
        const int cell = pick(free);
        const QPoint at = onScreen(cellBox(cell).topLeft() + inCell);
        clickAt(x, at);
        note(QStringLiteral("click on the bare workspace at %1,%2").arg(at.x()).arg(at.y()));
        keys = Keys::onTheWorkspace(Place::Workspace);
        return cell;
    }

    QRect screenBoxOf(int n) const { return onScreen(notes[n].box); }

    // A click into a note's text, below its last line, and Ctrl+End: the caret at its end.
    void clickIntoNote(int n) {
        const QRect r = screenBoxOf(n);
        const QPoint at(r.left() + r.width() / 2, r.bottom() - 45);
        clickAt(x, at);
        xdotool(x, {"key", "ctrl+End"});
        note("click into " + notes[n].name + ", Ctrl+End");
        keys = Keys::onTheWorkspace(Place::Note, n);
    }

    void clickIntoDetachedNote(int n) {
        clickAt(x, detachedNoteClickPoint(n));
        xdotool(x, {"key", "ctrl+End"});
        note("click into the detached " + notes[n].name + ", Ctrl+End");
        keys = keys.inDetachedNote(n);
    }

    // Until the window is the active one and holds the X server's keyboard focus: the window
    // manager names a window active as it asks it to take the focus, a moment before it has it.
    QString waitForKeysIn(const QString &window, const QString &what) {
        if (e2e::waitUntil(
                [&] {
                    return activeWindow(x) == window &&
                           x.run("xdotool", {"getwindowfocus"}).trimmed() == window;
                },
                30s))
            return {};
        return QStringLiteral("the keys never came to %1 (%2): the active window is %3")
            .arg(what, nameOfWindow(x, window), nameOfWindow(x, activeWindow(x)));
    }

    // Brings the keys to where the step's command is given; empty, or what went wrong.
    QString reach(Reach how) {
        switch (how) {
        case Reach::AsTheyAre:
            return {};
        case Reach::Workspace:
            if (keys.place == Place::Workspace)
                return {};
            if (keys.place == Place::Launcher && (fixedPath || rng.bounded(2) == 0)) {
                xdotool(x, {"key", "Escape", "Escape"});
                note("Esc Esc");
                keys = Keys::onTheWorkspace(Place::Workspace);
            } else if (clickFreePlace() < 0) {
                return "no free place left";
            }
            return waitForKeysIn(workspaceId, "the workspace");
        case Reach::FreePlace:
            // The place of what the command makes: its top left a little into the cell.
            target = clickFreePlace(QPoint(24, 40));
            if (target < 0)
                return "no free place left";
            return waitForKeysIn(workspaceId, "the workspace");
        case Reach::DetachedNote: {
            if (keys.place == Place::DetachedNote)
                return {};
            const int n = pick(detachedNotes());
            clickIntoDetachedNote(n);
            return waitForKeysIn(notes[n].window, "the detached window");
        }
        }
        return {};
    }

    // A right click at the point, then the keys of the items, each to the menu it opens; false
    // when a menu never opened or never closed.
    bool chooseFromMenu(QPoint at, const QStringList &keysOfItems) {
        clickAt(x, at, 3);
        RunningProgram &program = *started.program;
        for (int k = 0; k < keysOfItems.size(); ++k) {
            const int menusBefore = k + 1;
            QStringList menus;
            if (!e2e::waitUntil([&] { return (menus = program.openMenus()).size() >= menusBefore; },
                                30s))
                return false;
            if (k + 1 == keysOfItems.size())
                return menuTakesKey(x, program, keysOfItems[k]);
            xdotool(x, {"key", "--window", menus.last(), keysOfItems[k]});
            if (!e2e::waitUntil([&] { return program.openMenus().size() > menusBefore; }, 30s))
                return false;
        }
        return true;
    }

    // Waits for the box to show with the keys; its window, or an empty one.
    Shown boxWithTheKeys(const QString &title, QString &failure) {
        Shown box;
        if (!e2e::waitUntil([&] { return !(box = boxTitled(x, title)).id.isEmpty(); })) {
            failure = "the box \"" + title + "\" never showed";
            return {};
        }
        if (!e2e::waitUntil([&] { return activeWindow(x) == box.id; }, 30s)) {
            failure = QStringLiteral("the box \"%1\" showed without the keys: the active window "
                                     "is %2")
                          .arg(title, nameOfWindow(x, activeWindow(x)));
            return {};
        }
        return box;
    }

    QString closed(const Shown &box, const QString &title,
                   std::chrono::milliseconds deadline = e2e::Deadline) {
        if (e2e::waitUntil([&] { return !infoOf(x, box.id).viewable; }, deadline))
            return {};
        return "the box \"" + title + "\" never closed";
    }

    // The launcher's text: Home and Shift+End select it, Ctrl+Insert copies it, End leaves the
    // caret at its end. None of these keys is a command of the bare workspace (as Ctrl+A and
    // Ctrl+C are), so that a look where the keys are not changes nothing there.
    QString launcherText() {
        const QString sentinel = QStringLiteral("nothing-copied-%1").arg(stepNumber);
        QProcess set;
        set.setProcessEnvironment(x.environment());
        set.start("xclip", {"-selection", "clipboard", "-i"});
        set.write(sentinel.toUtf8());
        set.closeWriteChannel();
        set.waitForFinished(10000);
        // xclip's parent returns before the child it leaves behind has taken the clipboard; on a
        // busy machine that claim could land after the copy and hide it.
        e2e::waitUntil(
            [&] {
                return x.run("xclip", {"-selection", "clipboard", "-o"}) == sentinel;
            },
            10s);
        xdotool(x, {"key", "Home", "shift+End", "ctrl+Insert"});
        QString copied;
        e2e::waitUntil(
            [&] {
                copied = x.run("xclip", {"-selection", "clipboard", "-o"});
                return copied != sentinel;
            },
            10s);
        xdotool(x, {"key", "End"});
        return copied == sentinel ? QStringLiteral("(nothing selected to copy)") : copied;
    }

    // ---- Notes compared with the model ---------------------------------------------------------

    // What differs between the saved notes and the model; empty when they agree.
    QString notesDiffer(const QList<SavedContainer> &saved) const {
        QList<bool> matched(notes.size(), false);
        QStringList problems;
        for (const SavedContainer &c : saved) {
            if (!c.hasNote)
                continue;
            int found = -1;
            for (int n = 0; n < notes.size() && found < 0; ++n)
                if (notes[n].live && !matched[n] && holds(c, n))
                    found = n;
            if (found >= 0)
                matched[found] = true;
            else
                problems << QStringLiteral("the note \"%1\" at %2,%3 on the surface holds \"%4\"")
                                .arg(c.name)
                                .arg(c.box.x())
                                .arg(c.box.y())
                                .arg(c.note);
        }
        for (int n = 0; n < notes.size(); ++n)
            if (notes[n].live && !matched[n])
                problems << QStringLiteral("%1 should hold \"%2\" and the words %3")
                                .arg(notes[n].name, notes[n].initial,
                                     notes[n].markers.isEmpty() ? "(none)"
                                                                : notes[n].markers.join(" "));
        return problems.join("; ");
    }

    // Whether the saved note holds what the model has for note n.
    bool holds(const SavedContainer &c, int n) const {
        QString rest = c.note;
        QStringList in;
        for (const QString &m : markers)
            if (rest.contains(m)) {
                in << m;
                rest.remove(rest.indexOf(m), m.size());
            }
        QStringList expected = notes[n].markers;
        expected.sort();
        in.sort();
        return c.hasNote && rest == notes[n].initial && in == expected;
    }

    // Where the snapshot has note n, on the work surface; null while it has it nowhere.
    QRect savedBoxOf(int n) const {
        for (const SavedContainer &c : savedContainers(home))
            if (holds(c, n))
                return c.box;
        return {};
    }

    // The note stands elsewhere now: the cells it covers are its own, its old one is free.
    void moveNote(int n, const QRect &box) {
        for (int c = 0; c < cellUser.size(); ++c)
            if (cellUser[c] == n)
                cellUser[c] = -1;
        notes[n].box = box;
        for (int c = 0; c < cellUser.size(); ++c)
            if (cellUser[c] == -1 && cellBox(c).intersects(box.adjusted(-10, -10, 10, 10)))
                cellUser[c] = n;
        current << QStringLiteral("%1 stands at %2,%3 on the surface now")
                       .arg(notes[n].name)
                       .arg(box.x())
                       .arg(box.y());
    }

    // Where a word typed went, as far as it can be seen.
    // `copied`: what the keys copied where the launcher was looked at already, else null.
    QString whereIs(const QString &marker, const QString &copied) {
        QStringList places;
        e2e::waitUntil(
            [&] {
                places.clear();
                if (started.other->typed().contains(marker))
                    places << "the other program's field (\"" + started.other->typed() + "\")";
                for (const SavedContainer &c : savedContainers(home))
                    if (c.note.contains(marker))
                        places << QStringLiteral("the note \"%1\" at %2,%3 on the surface "
                                                 "(\"%4\")")
                                      .arg(c.name)
                                      .arg(c.box.x())
                                      .arg(c.box.y())
                                      .arg(c.note);
                return !places.isEmpty();
            },
            8s);
        if (places.isEmpty()) {
            const QString text = copied.isNull() ? launcherText() : copied;
            if (text.contains(marker))
                places << "the workspace's launcher or the text box with the keys, which holds \"" +
                              text + "\"";
        }
        return places.isEmpty() ? QStringLiteral("nowhere to be seen (lost)") : places.join(", ");
    }

    // Types the step's marker where the keys are and checks where it landed; empty when it
    // landed where the model has the keys.
    QString typeMarker() {
        static const char Letters[] = "abcdefghijmnpqrstuvwxyz";
        // A random walk begins its words with letters that lie on other keys under another
        // layout as well: the letter a word opens the launcher with is the layout's of now.
        static const char Firsts[] = "kaqzwm";
        const QChar first = fixedPath ? QChar('k') : QChar(Firsts[rng.bounded(6)]);
        const QString marker = QStringLiteral("%1%2%3")
                                   .arg(first)
                                   .arg(stepNumber)
                                   .arg(QChar(Letters[rng.bounded(23)]));
        markers << marker;
        const QString expected = placeName(keys);
        typeText(x, marker);
        QString wrong;
        QString copied;
        switch (keys.place) {
        case Place::Elsewhere:
            started.typed += marker;
            if (!e2e::waitUntil([&] { return started.other->typed() == started.typed; }, 20s))
                wrong = "the other program's field holds \"" + started.other->typed() +
                        "\", not \"" + started.typed + "\"";
            break;
        case Place::Workspace:
        case Place::Launcher: {
            keys.launcher = keys.place == Place::Workspace ? marker : keys.launcher + marker;
            keys.place = Place::Launcher;
            keys.launcherOpen = true;
            keys.workspaceNote = -1;
            const QString text = copied = launcherText();
            if (text != keys.launcher)
                wrong = QStringLiteral(
                            "Home, Shift+End, Ctrl+Insert there copied \"%1\", not the launcher's "
                            "\"%2\"")
                            .arg(text, keys.launcher);
            break;
        }
        case Place::Note:
        case Place::DetachedNote: {
            notes[keys.note].markers << marker;
            QString differ;
            if (!e2e::waitUntil(
                    [&] { return (differ = notesDiffer(savedContainers(home))).isEmpty(); }, 40s))
                wrong = "the saved notes differ: " + differ;
            break;
        }
        }
        if (wrong.isEmpty() && started.other->typed() != started.typed)
            wrong = "the other program's field holds \"" + started.other->typed() + "\"";
        if (wrong.isEmpty()) {
            current << QStringLiteral("\"%1\" typed%3: in %2").arg(marker, expected, layoutNote());
            return {};
        }
        const QString went = whereIs(marker, copied);
        current << QStringLiteral("\"%1\" typed%5: expected in %2; %3; it went to %4")
                       .arg(marker, expected, wrong, went, layoutNote());
        return QStringLiteral("\"%1\" should have gone to %2: %3; it went to %4")
            .arg(marker, expected, wrong, went);
    }

    // A box about to close while the alarm is about to fall due is closed as it does: within the
    // first second and a half of the minute the program fires it in.
    void closeAsTheAlarmFallsDue() {
        const qint64 ahead = QDateTime::currentDateTime().msecsTo(alarmDue);
        if (!alarmExpected || ahead < 0 || ahead > 15000)
            return;
        const int into = int(rng.bounded(1500));
        const QDateTime at = alarmDue.addMSecs(into);
        note(QStringLiteral("waited until %1 ms into the alarm's minute").arg(into));
        e2e::waitUntil([&] { return QDateTime::currentDateTime() >= at; }, 20s);
    }

    QString layoutNote() const {
        return (atOnce ? QStringLiteral(" at once") : QString()) +
               (layout == "us" ? QString() : QStringLiteral(" (layout %1)").arg(layout));
    }

    // ---- The walk ----------------------------------------------------------------------------

    QStringList current; // what the step in progress did

    QRegularExpression leftOut; // the steps left out of this walk (none when empty)

    // Steps of weight 0 are taken only where a path names them.
    bool canStep() {
        for (const Step &step : steps())
            if (step.weight > 0 && canTake(step))
                return true;
        return false;
    }

    bool canTake(const Step &step) {
        return (leftOut.pattern().isEmpty() || !leftOut.match(step.name).hasMatch()) &&
               (!step.possible || step.possible(*this));
    }

    int chooseStep() {
        const QList<Step> &table = steps();
        QList<int> candidates;
        int total = 0;
        for (int s = 0; s < table.size(); ++s)
            if (table[s].weight > 0 && canTake(table[s])) {
                candidates << s;
                total += table[s].weight;
            }
        int r = int(rng.bounded(quint32(total)));
        for (const int s : candidates) {
            r -= table[s].weight;
            if (r < 0)
                return s;
        }
        return candidates.last();
    }

    void finishStep(const QString &name) {
        // The time of day, to tell what the alarm's minute fell on.
        done << QStringLiteral("%1. %2: %3 (%4)")
                    .arg(stepNumber)
                    .arg(name, current.join("; "), QTime::currentTime().toString("hh:mm:ss.zzz"));
        current.clear();
    }

    bool failed(Outcome kind, const QString &why) {
        outcome = kind;
        fault = why;
        if (kind == Outcome::StepFailed)
            fault += "; meanwhile " + keysMeanwhile();
        return false;
    }

    // Where keys typed by a step that failed may have gone: the notes' saved text and the other
    // program's field, as the model does not have them.
    QString keysMeanwhile() {
        QString differ;
        e2e::waitUntil([&] { return !(differ = notesDiffer(savedContainers(home))).isEmpty(); },
                       8s);
        QStringList seen;
        if (!differ.isEmpty())
            seen << "the saved notes differ: " + differ;
        if (started.other->typed() != started.typed)
            seen << "the other program's field holds \"" + started.other->typed() + "\"";
        return seen.isEmpty() ? QStringLiteral("no key landed in a note or the other program")
                              : seen.join("; ");
    }

    // Takes the step of the table; false at a fault.
    bool runStep(const Step &step) {
        target = -1;
        atOnce = step.typeAtOnce ||
                 (step.fastTypistMayFollow && fastTypist && !fixedPath && rng.bounded(2) == 0);
        closing = {};
        const QString reached = reach(step.reach);
        if (!reached.isEmpty()) {
            finishStep(step.name);
            return failed(
                reached.startsWith("the keys never") ? Outcome::KeyFault : Outcome::StepFailed,
                QStringLiteral("step %1 (%2): %3").arg(stepNumber).arg(step.name, reached));
        }
        const Keys before = keys;
        const QString how = step.how(*this);
        if (!how.isEmpty()) {
            finishStep(step.name);
            const bool keyFault =
                stepFault || how.contains("without the keys") || how.contains("keys never");
            return failed(keyFault ? Outcome::KeyFault : Outcome::StepFailed,
                          QStringLiteral("step %1 (%2): %3").arg(stepNumber).arg(step.name, how));
        }
        if (step.keys == KeysGo::Untold) {
            finishStep(step.name);
            return true;
        }
        if (step.keys == KeysGo::Workspace)
            keys = keys.backToTheWorkspace();
        else if (step.keys == KeysGo::Target && notes[target].window.isEmpty())
            keys = Keys::onTheWorkspace(Place::Note, target);
        else if (step.keys == KeysGo::Target)
            keys = keys.inDetachedNote(target);
        else if (step.keys == KeysGo::Unchanged)
            keys = before;
        QString keysFault;
        if (!atOnce)
            keysFault = waitForKeysIn(keysWindow(), placeName(keys));
        const QString landed = typeMarker();
        const QString closedLate = closing.id.isEmpty() ? QString() : closed(closing, closingTitle);
        if (!closedLate.isEmpty() && keysFault.isEmpty() && landed.isEmpty()) {
            finishStep(step.name);
            return failed(
                Outcome::StepFailed,
                QStringLiteral("step %1 (%2): %3").arg(stepNumber).arg(step.name, closedLate));
        }
        finishStep(step.name);
        if (!keysFault.isEmpty() || !landed.isEmpty())
            return failed(
                Outcome::KeyFault,
                QStringLiteral("step %1 (%2): %3")
                    .arg(stepNumber)
                    .arg(step.name, keysFault.isEmpty() ? landed : keysFault + "; " + landed));
        return true;
    }

    // Step 0: started from the other program's field, the workspace came to the front with
    // the keys, no text box holding them.
    bool checkTheStart() {
        const QString name = "the start from the other program's field";
        stepNumber = 0;
        if (!leftOut.pattern().isEmpty() && leftOut.match(name).hasMatch())
            return true;
        current << "the workspace came to the front";
        keys = Keys::onTheWorkspace(Place::Workspace);
        const QString keysFault = waitForKeysIn(workspaceId, placeName(keys));
        const QString landed = typeMarker();
        finishStep(name);
        const QString wrong = QStringList{keysFault, landed}.join("; ");
        return (keysFault.isEmpty() && landed.isEmpty()) ||
               failed(Outcome::KeyFault, QStringLiteral("step 0 (%1): %2").arg(name, wrong));
    }

    // A reminder set falls due as its minute begins, whatever the walk is doing then: seen once
    // a step is over, the alarm is the walk's to answer.
    bool noticeAlarm() {
        if (!alarmExpected)
            return true;
        const QString shown = boxTitled(x, "Tavendrel Reminder").id;
        if (!shown.isEmpty()) {
            alarm = shown;
            alarmExpected = false;
            done << QStringLiteral("   the alarm has shown by the end of step %1")
                        .arg(stepNumber - 1);
            return true;
        }
        // Due within two minutes of its setting; a loaded machine may take a while more.
        if (alarmExpectedSince.secsTo(QDateTime::currentDateTime()) < 300)
            return true;
        return failed(Outcome::StepFailed,
                      QStringLiteral("the alarm of the reminder set at %1 never showed")
                          .arg(alarmExpectedSince.toString("hh:mm:ss")));
    }

    // The random walk's next step: the reminder's once its step has come and it can be set.
    const Step &nextStep() {
        const Step *reminder = stepNamed(ReminderStepName);
        if (reminderStep >= 0 && stepNumber >= reminderStep && stepNumber <= stepCount &&
            canTake(*reminder)) {
            reminderStep = -1;
            return *reminder;
        }
        return steps()[chooseStep()];
    }

    // The named steps that end a walk under a manager with a taskbar: the workspace to the
    // taskbar's edge, the person turns to the other program and the question comes up by
    // itself, then its answer. False at a fault; skipped where a step is left out.
    bool endAtTheTaskbar() {
        const QString answer =
            pick(QStringList{"the taskbar question answered by a click on No",
                             "the taskbar question answered by a click on Yes",
                             "the taskbar question answered by N, after a click on it",
                             "the taskbar question answered by Y, after a click on it"});
        for (const QString &name :
             {QStringLiteral("Position Bottom (the dock button's menu)"),
              QStringLiteral("the taskbar question while the person types in the other program"),
              answer}) {
            const Step *step = stepNamed(name);
            if (!canTake(*step))
                return true;
            ++stepNumber;
            if (!runStep(*step))
                return false;
        }
        return true;
    }

    // The whole walk; false at its first fault. Steps go on past the count until a reminder set
    // has fallen due and its alarm is answered.
    bool run() {
        if (!checkTheStart())
            return false;
        reminderStep = 1 + int(rng.bounded(quint32(std::max(1, stepCount / 3))));
        for (stepNumber = 1;; ++stepNumber) {
            if (!noticeAlarm())
                return false;
            if (stepNumber > stepCount && !alarmExpected && alarm.isEmpty())
                break;
            // Only where steps are left out can none be taken: the walk ends early.
            if (!canStep()) {
                done << QStringLiteral("%1. no step left to take: the walk ends").arg(stepNumber);
                break;
            }
            if (!runStep(nextStep()))
                return false;
        }
        --stepNumber;
        if (manager == XServer::WindowManager::Icewm && !endAtTheTaskbar())
            return false;
        // The last words in a note are saved with the rest once the program ends.
        if (!started.program->terminate())
            return failed(Outcome::StepFailed, "the program did not end when asked to");
        const QString differ = notesDiffer(savedContainers(home, false));
        if (!differ.isEmpty())
            return failed(Outcome::KeyFault, "at the end the saved notes differ: " + differ);
        if (started.other->typed() != started.typed)
            return failed(Outcome::KeyFault, "at the end the other program's field holds \"" +
                                                 started.other->typed() + "\"");
        return true;
    }

    // The named steps in turn, after the start's check unless the start shows a box first;
    // false at the first fault. Then the saved notes and the other program's field are checked.
    bool runNamed(const QStringList &names) {
        fixedPath = true;
        if (!startChecked && world.arguments.isEmpty() && !checkTheStart())
            return false;
        startChecked = true;
        for (const QString &name : names) {
            ++stepNumber;
            const Step *step = stepNamed(name);
            if (!step)
                return failed(Outcome::StepFailed, "no step is named \"" + name + "\"");
            if (step->possible && !step->possible(*this)) {
                done << QStringLiteral("%1. %2: cannot be taken now").arg(stepNumber).arg(name);
                return failed(
                    Outcome::StepFailed,
                    QStringLiteral("step %1 (%2) cannot be taken now").arg(stepNumber).arg(name));
            }
            if (!runStep(*step))
                return false;
        }
        QString differ;
        if (!e2e::waitUntil([&] { return (differ = notesDiffer(savedContainers(home))).isEmpty(); },
                            40s))
            return failed(Outcome::KeyFault, "after the steps the saved notes differ: " + differ);
        if (started.other->typed() != started.typed)
            return failed(Outcome::KeyFault, "after the steps the other program's field holds \"" +
                                                 started.other->typed() + "\", not \"" +
                                                 started.typed + "\"");
        return true;
    }

    static constexpr const char *ReminderStepName =
        "a reminder due within two minutes (the walk goes on)";

    static const Step *stepNamed(const QString &name) {
        for (const Step &step : steps())
            if (step.name == name)
                return &step;
        return nullptr;
    }

    QString report() const {
        return QStringLiteral("walk under %1, seed %2, %3 steps\n%4\n")
                   .arg(XServer::windowManagerName(manager))
                   .arg(seed)
                   .arg(stepCount > 0 ? stepCount : stepNumber)
                   .arg(done.join("\n")) +
               (fault.isEmpty()
                    ? QStringLiteral("passed")
                    : QStringLiteral("%1: %2").arg(
                          outcome == Outcome::KeyFault ? "KEY FAULT" : "STEP FAILED", fault));
    }
};

// ---- The steps ----------------------------------------------------------------------------------

enum class Closing { Esc, Button, WindowManager, AccessKey };

// How a box is closed: the way, and the button clicked or the access key pressed.
struct Close {
    Closing how;
    QString button; // the place of the button clicked, or the key pressed
};

QString closingName(const Close &close) {
    switch (close.how) {
    case Closing::Esc:
        return "Esc";
    case Closing::Button:
        return "its button";
    case Closing::WindowManager:
        return "the window manager's close";
    case Closing::AccessKey:
        return "its access key " + close.button.toUpper();
    }
    return {};
}

// Closes the open box the way asked; empty, or what never came. A marker typed at once follows
// the press: the box is then looked for once it is typed.
QString closeBox(Walk &w, const Shown &box, const QString &title, const Close &close) {
    w.closeAsTheAlarmFallsDue();
    switch (close.how) {
    case Closing::Esc:
        xdotool(w.x, {"key", "Escape"});
        break;
    case Closing::Button: {
        const QRect place = settledPlace(w.x, box.id);
        clickAt(w.x, place.bottomRight() - w.buttons.value(close.button));
        break;
    }
    case Closing::WindowManager:
        w.x.run("wmctrl", {"-i", "-c", hexId(box.id)});
        break;
    case Closing::AccessKey:
        xdotool(w.x, {"key", close.button});
        break;
    }
    w.note("closed by " + closingName(close));
    if (w.atOnce) {
        w.closing = box;
        w.closingTitle = title;
        return {};
    }
    return w.closed(box, title);
}

// A box opened by `open` (the keys or the menu a person uses), closed the way asked.
std::function<QString(Walk &)> boxStep(std::function<bool(Walk &)> open, QString title,
                                       Close close) {
    return [=](Walk &w) -> QString {
        if (!open(w))
            return "the command never reached the program (its menu did not open or close)";
        QString failure;
        const Shown box = w.boxWithTheKeys(title, failure);
        if (box.id.isEmpty())
            return failure;
        w.note("\"" + title + "\" shows with the keys");
        return closeBox(w, box, title, close);
    };
}

std::function<bool(Walk &)> keys(const QString &key) {
    return [=](Walk &w) {
        xdotool(w.x, {"key", key});
        w.note(key);
        return true;
    };
}

// The workspace menu at a free place, then the items' keys.
std::function<bool(Walk &)> workspaceMenu(const QStringList &items) {
    return [=](Walk &w) {
        const QList<int> free = w.freeCells();
        if (free.isEmpty())
            return false;
        const QPoint at = w.onScreen(cellBox(w.pick(free)).center());
        w.keys = Keys::onTheWorkspace(Place::Workspace);
        w.note(QStringLiteral("right click on the bare workspace at %1,%2, menu keys %3")
                   .arg(at.x())
                   .arg(at.y())
                   .arg(items.join(" ")));
        return w.chooseFromMenu(at, items);
    };
}

QPoint titleOf(const QRect &box) {
    return QPoint(box.center().x(), box.top() + 9);
}

// A note's container menu, then the items' keys; the note becomes the step's target.
std::function<bool(Walk &)> containerMenu(const QStringList &items) {
    return [=](Walk &w) {
        w.target = w.pick(w.notesInReach());
        w.keys = Keys::onTheWorkspace(Place::Workspace);
        w.note(QStringLiteral("right click on the title of %1, menu keys %2")
                   .arg(w.notes[w.target].name, items.join(" ")));
        return w.chooseFromMenu(titleOf(w.screenBoxOf(w.target)), items);
    };
}

// The detached window's own menu (its title), then the items' keys.
std::function<bool(Walk &)> detachedMenu(const QStringList &items) {
    return [=](Walk &w) {
        if (w.target < 0)
            w.target =
                w.keys.place == Place::DetachedNote ? w.keys.note : w.pick(w.detachedNotes());
        const QRect r = infoOf(w.x, w.notes[w.target].window).rect;
        w.note(QStringLiteral("right click on the title of the detached %1, menu keys %2")
                   .arg(w.notes[w.target].name, items.join(" ")));
        return w.chooseFromMenu(QPoint(r.center().x(), r.top() + 8), items);
    };
}

// The snapshot's container that stands at the cell and is not among the model's notes.
bool madeAt(Walk &w, int cell, SavedContainer &made, bool reminder) {
    return e2e::waitUntil([&] {
        for (const SavedContainer &c : savedContainers(w.home))
            if (c.reminder == reminder && cellBox(cell).contains(c.box.topLeft())) {
                made = c;
                return true;
            }
        return false;
    });
}

QString newNote(Walk &w) {
    xdotool(w.x, {"key", "ctrl+n"});
    w.note("Ctrl+N");
    SavedContainer made;
    if (!madeAt(w, w.target, made, false))
        return "the new note never showed (the snapshot holds none at the place clicked)";
    NoteModel n;
    n.name = QStringLiteral("new note %1").arg(w.stepNumber);
    n.box = made.box;
    n.cell = w.target;
    w.cellUser[w.target] = int(w.notes.size());
    w.notes.append(n);
    w.target = int(w.notes.size()) - 1;
    return {};
}

QString clickNote(Walk &w) {
    w.target = w.pick(w.notesInReach());
    w.clickIntoNote(w.target);
    return {};
}

QString clickDetachedNote(Walk &w) {
    w.target = w.pick(w.detachedNotes());
    w.clickIntoDetachedNote(w.target);
    return {};
}

QString clickBare(Walk &w) {
    return w.clickFreePlace() < 0 ? "no free place left" : QString();
}

QString escEsc(Walk &w) {
    xdotool(w.x, {"key", "Escape", "Escape"});
    w.keys = Keys::onTheWorkspace(Place::Workspace);
    w.note("Esc Esc");
    return {};
}

// The detached windows shown now, by id.
QStringList detachedWindows(const XServer &x) {
    QStringList ids;
    for (const Shown &s : shownNamed(x, "TavendrelContainer"))
        if (s.rect.width() >= 100)
            ids << s.id;
    return ids;
}

// Waits for the target's detached window: a window not known before.
QString detachedShows(Walk &w, const QStringList &before) {
    QString shown;
    if (!e2e::waitUntil([&] {
            for (const QString &id : detachedWindows(w.x))
                if (!before.contains(id)) {
                    shown = id;
                    return true;
                }
            return false;
        }))
        return "the detached window never showed";
    w.notes[w.target].window = shown;
    w.note("its window " + shown + " shows");
    return {};
}

QString detachByMenu(Walk &w) {
    const QStringList before = detachedWindows(w.x);
    if (!containerMenu({"d"})(w))
        return "the container menu did not take its key";
    return detachedShows(w, before);
}

QString detachByDrag(Walk &w) {
    w.target = w.pick(w.notesInReach());
    const int slot = w.freeDropSlot();
    const QRect r = w.screenBoxOf(w.target);
    const QPoint press(r.left() + 40, r.top() + 9);
    const QStringList before = shownOnTheScreen(w.x);
    const QStringList windowsBefore = detachedWindows(w.x);
    w.note(QStringLiteral("drag of %1's title from %2,%3")
               .arg(w.notes[w.target].name)
               .arg(press.x())
               .arg(press.y()));
    pointerTo(w.x, press);
    xdotool(w.x, {"mousedown", "1"});
    w.keys = Keys::onTheWorkspace(Place::Workspace);
    // The outline follows the pointer once the drag starts, a moment after the press.
    int nudge = 0;
    const auto outline = [&] {
        for (const QString &id : shownOnTheScreen(w.x, before)) {
            const QRect o = infoOf(w.x, id).rect;
            if (std::abs(o.width() - r.width()) < 30 && std::abs(o.height() - r.height()) < 30)
                return o;
        }
        return QRect();
    };
    if (!e2e::waitUntil([&] {
            pointerTo(w.x, press + QPoint(4 + 4 * (++nudge % 4), 4));
            return !outline().isNull();
        })) {
        xdotool(w.x, {"mouseup", "1"});
        return "the container's outline never followed the pointer";
    }
    // The outline hangs centred below the pointer.
    const QPoint to = dropPlace(slot) + QPoint(r.width() / 2, 20);
    for (int k = 1; k <= 4; ++k)
        pointerTo(w.x, press + (to - press) * k / 4);
    const QPoint outlineAt = dropPlace(slot);
    if (!e2e::waitUntil([&] { return (outline().topLeft() - outlineAt).manhattanLength() < 40; },
                        30s)) {
        xdotool(w.x, {"mouseup", "1"});
        return "the outline never came to the drop place";
    }
    xdotool(w.x, {"mouseup", "1"});
    w.note(QStringLiteral("dropped off the workspace at %1,%2").arg(to.x()).arg(to.y()));
    const QString shown = detachedShows(w, windowsBefore);
    if (shown.isEmpty()) {
        w.notes[w.target].dropSlot = slot;
        w.dropUsed[slot] = true;
    }
    return shown;
}

QString attachedAgain(Walk &w, const QList<int> &which) {
    for (const int n : which)
        if (!e2e::waitUntil([&] { return !infoOf(w.x, w.notes[n].window).viewable; }))
            return "the detached window of " + w.notes[n].name + " never closed";
    for (const int n : which) {
        w.notes[n].window.clear();
        if (w.notes[n].dropSlot >= 0)
            w.dropUsed[w.notes[n].dropSlot] = false;
        w.notes[n].dropSlot = -1;
        // A container dropped off the workspace comes back inside its edge, not where it stood
        // before the drag: where it is now the snapshot tells.
        QRect box;
        if (!e2e::waitUntil([&] { return !(box = w.savedBoxOf(n)).isNull(); }))
            return "the snapshot never held " + w.notes[n].name + " attached again";
        if (box.topLeft() != w.notes[n].box.topLeft())
            w.moveNote(n, box);
    }
    return {};
}

QString attachByAltA(Walk &w) {
    const int n = w.keys.note;
    xdotool(w.x, {"key", "alt+a"});
    w.note("Alt+A in the detached " + w.notes[n].name);
    return attachedAgain(w, {n});
}

QString attachByMenu(Walk &w) {
    w.target = w.pick(w.detachedNotes());
    if (!detachedMenu({"a"})(w))
        return "the detached window's menu did not take its key";
    return attachedAgain(w, {w.target});
}

QString attachAll(Walk &w) {
    const QList<int> all = w.allDetachedNotes();
    xdotool(w.x, {"key", "ctrl+F3"});
    w.note("Ctrl+F3");
    return attachedAgain(w, all);
}

QString calculator(Walk &w, const Close &how) {
    typeText(w.x, "=5*5");
    xdotool(w.x, {"key", "Return"});
    w.note("\"=5*5\" Enter");
    QString failure;
    const Shown box = w.boxWithTheKeys("Tavendrel", failure);
    if (box.id.isEmpty())
        return failure;
    w.note("the result box shows with the keys");
    return closeBox(w, box, "Tavendrel", {how.how, "input.ok"});
}

QString addFileShortcut(Walk &w) {
    const QString file = w.filesFolder() + QStringLiteral("/walk%1.txt").arg(w.stepNumber);
    testfiles::writeFile(file, "walk\n");
    xdotool(w.x, {"key", "ctrl+f"});
    w.note("Ctrl+F");
    QString failure;
    const Shown box = w.boxWithTheKeys("Add File Shortcut", failure);
    if (box.id.isEmpty())
        return failure;
    typeText(w.x, file);
    xdotool(w.x, {"key", "Return"});
    w.note("typed " + file + ", Enter");
    // The dialog first lists /usr/bin with the icon of every file: in the sanitizer build on a
    // loaded machine that has taken more than a minute.
    if (const QString c = w.closed(box, "Add File Shortcut", 240s); !c.isEmpty())
        return c;
    w.cellUser[w.target] = 1000 + w.filesAdded++;
    if (!e2e::waitUntil([&] { return !shownNamed(w.x, "TavendrelMiniToolbar").isEmpty(); }))
        return "the shortcut's mini toolbar never showed";
    w.note("the mini toolbar shows");
    return {};
}

// The wall clock is far enough from noon and midnight that the reminder dialog's day and half
// of the day are those of a moment two minutes ahead.
bool alarmCanBeSet(const Walk &w) {
    const QTime now = QTime::currentTime();
    const int minutes = (now.hour() % 12) * 60 + now.minute();
    return w.alarm.isEmpty() && !w.alarmExpected && !w.freeCells().isEmpty() &&
           minutes < 12 * 60 - 8;
}

QString setAlarm(Walk &w) {
    xdotool(w.x, {"key", "ctrl+r"});
    w.note("Ctrl+R");
    QString failure;
    const Shown box = w.boxWithTheKeys("Add Reminder", failure);
    if (box.id.isEmpty())
        return failure;
    const QString text = QStringLiteral("REMINDER %1").arg(w.stepNumber);
    typeText(w.x, text);
    // Due at the next minute, at least half a minute ahead.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime dueAt = now.addSecs(now.time().second() > 30 ? 120 : 60);
    const QTime due = dueAt.time();
    w.alarmDue = QDateTime(dueAt.date(), QTime(due.hour(), due.minute()));
    const int hour = due.hour() % 12 == 0 ? 12 : due.hour() % 12;
    const QRect place = settledPlace(w.x, box.id);
    clickAt(w.x, place.bottomRight() - w.buttons.value("reminder.hour"));
    xdotool(w.x, {"key", "ctrl+a"});
    typeText(w.x, QString::number(hour));
    clickAt(w.x, place.bottomRight() - w.buttons.value("reminder.minute"));
    xdotool(w.x, {"key", "ctrl+a"});
    typeText(w.x, QStringLiteral("%1").arg(due.minute(), 2, 10, QLatin1Char('0')));
    clickAt(w.x, place.bottomRight() - w.buttons.value("reminder.set"));
    w.note(QStringLiteral("\"%1\" due at %2:%3, Set")
               .arg(text)
               .arg(hour)
               .arg(due.minute(), 2, 10, QLatin1Char('0')));
    if (const QString c = w.closed(box, "Add Reminder"); !c.isEmpty())
        return c;
    SavedContainer made;
    if (!madeAt(w, w.target, made, true))
        return "the reminder never showed (the snapshot holds none at the place clicked)";
    NoteModel n;
    n.name = QStringLiteral("reminder %1").arg(w.stepNumber);
    n.initial = text;
    n.box = made.box;
    n.reminder = true;
    n.cell = w.target;
    w.cellUser[w.target] = int(w.notes.size());
    w.notes.append(n);
    // It falls due within two minutes, during whatever step the walk is taking then.
    w.alarmExpected = true;
    w.alarmExpectedSince = QDateTime::currentDateTime();
    return {};
}

QString alarmAnswered(Walk &w);

QString answerAlarm(Walk &w) {
    const QRect place = settledPlace(w.x, w.alarm);
    clickAt(w.x, place.bottomRight() - w.buttons.value("alarm.delete"));
    w.note("click on the alarm's Delete");
    return alarmAnswered(w);
}

// The alarm takes the keys once pressed: a click on its text, then Alt+D.
QString answerAlarmByKey(Walk &w) {
    const QRect place = settledPlace(w.x, w.alarm);
    clickAt(w.x, place.bottomRight() - w.buttons.value("alarm.text"));
    w.note("click on the alarm's text");
    if (const QString k = w.waitForKeysIn(w.alarm, "the alarm clicked"); !k.isEmpty())
        return k;
    xdotool(w.x, {"keydown", "alt", "key", "d", "keyup", "alt"});
    w.note("Alt+D");
    return alarmAnswered(w);
}

QString alarmAnswered(Walk &w) {
    if (!e2e::waitUntil([&] { return !infoOf(w.x, w.alarm).viewable; }))
        return "the alarm never closed";
    w.alarm.clear();
    for (NoteModel &n : w.notes)
        if (n.reminder && n.live) {
            n.live = false;
            w.cellUser[n.cell] = -1;
        }
    return {};
}

// A layout switcher's switch between the US and the French layout: the French one has a, q, z,
// w and m on other keys, and the digits on the shifted level.
QString switchLayout(Walk &w) {
    const QString to = w.layout == "us" ? "fr" : "us";
    w.x.run("setxkbmap", {"-layout", to});
    if (!w.x.run("setxkbmap", {"-query"}).contains(QRegularExpression("layout:\\s+" + to)))
        return "setxkbmap never switched the layout to " + to;
    w.layout = to;
    w.note("the keyboard layout switched to " + to + " (setxkbmap)");
    return {};
}

// "&Remove Containers" from a note's menu, its question answered the way asked: a Yes removes
// the note.
std::function<QString(Walk &)> removeNote(Close close, bool removes) {
    return [=](Walk &w) -> QString {
        const QString failure = boxStep(containerMenu({"r"}), "Tavendrel", close)(w);
        if (!failure.isEmpty() || !removes)
            return failure;
        NoteModel &gone = w.notes[w.target];
        gone.live = false;
        for (int &user : w.cellUser)
            if (user == w.target)
                user = -1;
        w.note(gone.name + " is removed");
        return {};
    };
}

// Settings (F3), the first theme of its second page (Ctrl+Tab, Down: the list of themes opens
// with none chosen), OK: the question whether to apply the new colours, answered the way asked,
// closes Settings with it.
std::function<QString(Walk &)> colourQuestion(Close close) {
    return [=](Walk &w) -> QString {
        xdotool(w.x, {"key", "F3"});
        QString failure;
        const Shown settings = w.boxWithTheKeys("Tavendrel Settings", failure);
        if (settings.id.isEmpty())
            return failure;
        xdotool(w.x, {"key", "ctrl+Tab", "Down"});
        const QRect place = settledPlace(w.x, settings.id);
        clickAt(w.x, place.bottomRight() - w.buttons.value("settings.ok"));
        w.note("F3, Ctrl+Tab, Down, a click on OK");
        const Shown question = w.boxWithTheKeys("Tavendrel", failure);
        if (question.id.isEmpty())
            return failure;
        w.note("\"Apply new colors to existing containers?\" shows with the keys");
        if (const QString c = closeBox(w, question, "Tavendrel", close); !c.isEmpty())
            return c;
        return w.atOnce ? QString() : w.closed(settings, "Tavendrel Settings");
    };
}

// The question that came up by itself takes the keys once pressed: a click on its button, or a
// click on its text and then its access key. The keys go back to the other program.
std::function<QString(Walk &)> answerTaskbarQuestion(Close close) {
    return [=](Walk &w) -> QString {
        const Shown box{w.question, settledPlace(w.x, w.question)};
        if (close.how == Closing::AccessKey) {
            clickAt(w.x, QPoint(box.rect.center().x(), box.rect.top() + 20));
            w.note("click on the question's text");
            if (const QString k = w.waitForKeysIn(box.id, "the question clicked"); !k.isEmpty())
                return k;
        }
        w.question.clear();
        return closeBox(w, box, "Tavendrel", close);
    };
}

// ---- Steps that only a fixed path takes ---------------------------------------------------------

// Started with arguments, the program first shows their box: Enter closes it.
QString startBoxClosedByEnter(Walk &w) {
    QString failure;
    const Shown box = w.boxWithTheKeys("Tavendrel", failure);
    if (box.id.isEmpty())
        return failure;
    w.note("the start's box shows with the keys");
    xdotool(w.x, {"key", "Return"});
    w.note("Enter");
    if (const QString c = w.closed(box, "Tavendrel"); !c.isEmpty())
        return c;
    // The box bears the workspace's name: one shown before the workspace was taken for it.
    if (!e2e::waitUntil([&] { return !(w.workspaceId = workspace(w.x).id).isEmpty(); }))
        return "the workspace never showed";
    if (!e2e::waitUntil([&] { return !(w.notes[4].window = w.detachedWindow()).isEmpty(); }))
        return "the detached note never showed";
    return {};
}

// The reminder written into the home falls due while the person types: the marker is typed as
// its alarm appears.
QString alarmFallsDue(Walk &w) {
    if (!boxTitled(w.x, "Tavendrel Reminder").id.isEmpty()) {
        w.missedTheMoment = true;
        return "the alarm showed before the step could wait for it";
    }
    if (!e2e::waitUntil(
            [&] { return !(w.alarm = boxTitled(w.x, "Tavendrel Reminder").id).isEmpty(); },
            std::chrono::seconds(w.world.reminderDueIn) + 120s))
        return "the alarm never showed";
    w.note("the alarm of the reminder Call Ann shows");
    return {};
}

// The workspace at the panel's edge collapses there once the person turns to the other
// program, and asks whether it is to stay above the taskbar: the marker is typed as the question
// appears.
QString taskbarQuestion(Walk &w) {
    if (const QString c = w.clickIntoTheField(); !c.isEmpty())
        return c;
    Shown question;
    if (!e2e::waitUntil([&] { return !(question = boxTitled(w.x, "Tavendrel")).id.isEmpty(); }))
        return "the question whether to keep the workspace above the taskbar never came";
    w.question = question.id;
    w.note("the question whether to keep the workspace above the taskbar shows");
    return {};
}

// "&Bottom" from the Position menu of the dock button, at the right end of the caption strip:
// the workspace goes to the screen's bottom (under icewm, to its taskbar).
QString positionAtTheBottom(Walk &w) {
    const QRect r = infoOf(w.x, w.workspaceId).rect;
    // The button is placed in twips on the work surface, 50 twips into the window.
    const double surfaceWidth = Twips::fromPixels(r.width()) - 90;
    const QPoint button(r.left() +
                            Twips::toPixels(50 + surfaceWidth - Twips::fromPixels(16) - 130) + 8,
                        r.top() + Twips::toPixels(50 + 15) + 8);
    w.keys = Keys::onTheWorkspace(Place::Workspace);
    w.note(QStringLiteral("right click on the dock button at %1,%2, menu key b")
               .arg(button.x())
               .arg(button.y()));
    if (!w.chooseFromMenu(button, {"b"}))
        return "the Position menu did not take \"&Bottom\"";
    if (!e2e::waitUntil([&] { return infoOf(w.x, w.workspaceId).rect.bottom() >= 1500; }))
        return "the workspace never went to the bottom: it stands at " +
               describe(infoOf(w.x, w.workspaceId));
    w.world.workspace = settledPlace(w.x, w.workspaceId);
    w.note(QStringLiteral("the workspace stands at %1,%2")
               .arg(w.world.workspace.x())
               .arg(w.world.workspace.y()));
    return {};
}

// Into the label of the shortcut Script Job (its icon stands left of it).
QPoint scriptJobOnScreen(const Walk &w) {
    return w.onScreen(Walk::shortcutPlace(Walk::ScriptCell) + QPoint(20, 6));
}

QString ctrlClickShortcut(Walk &w) {
    pointerTo(w.x, scriptJobOnScreen(w));
    xdotool(w.x, {"keydown", "ctrl", "click", "1", "keyup", "ctrl"});
    w.note("Ctrl-click on the shortcut Script Job");
    w.keys = Keys::onTheWorkspace(Place::Workspace);
    return {};
}

// A click on the caption strip, left of its middle: the workspace comes to the front with the
// keys, and the press takes no selection away.
QString clickOnTheCaption(Walk &w) {
    const QRect r = infoOf(w.x, w.workspaceId).rect;
    const QPoint at(r.left() + 300, r.top() + 10);
    clickAt(w.x, at);
    w.note(QStringLiteral("click on the caption strip at %1,%2").arg(at.x()).arg(at.y()));
    w.keys = Keys::onTheWorkspace(Place::Workspace);
    return {};
}

QString enterInTheLauncher(Walk &w) {
    xdotool(w.x, {"key", "Return"});
    w.note(QStringLiteral("Enter in the launcher, which holds \"%1\"").arg(w.keys.launcher));
    w.keys = Keys::onTheWorkspace(Place::Workspace);
    return {};
}

// The launcher starts Check Job; by the time its script has run, any start asked for before it
// has run too: only the starts the walk asked for are seen.
QString launcherStartsCheckJob(Walk &w) {
    typeText(w.x, "check");
    xdotool(w.x, {"key", "Return"});
    w.note("\"check\" Enter");
    w.keys = Keys::onTheWorkspace(Place::Workspace);
    if (!e2e::waitUntil([&] { return w.jobStarted("Check Job"); }))
        return "the launcher never started Check Job";
    const QStringList started = QDir(w.startsFolder()).entryList(QDir::Files, QDir::Name);
    if (started != QStringList{"Check-Job"}) {
        w.stepFault = true;
        return "the shortcuts started: " + started.join(", ") +
               ", though the launcher was asked for Check Job alone";
    }
    w.note("Check Job started, nothing else");
    return {};
}

// "Run as administrator..." from the shortcut's menu fails (nothing here raises rights for a
// script), and the shortcut's properties show with the failure: Cancel closes them.
QString runAsAdministrator(Walk &w) {
    const QPoint at = scriptJobOnScreen(w);
    clickAt(w.x, at, 3);
    w.keys = Keys::onTheWorkspace(Place::Workspace);
    RunningProgram &program = *w.started.program;
    QStringList menus;
    if (!e2e::waitUntil([&] { return !(menus = program.openMenus()).isEmpty(); }, 30s))
        return "the shortcut's menu never opened";
    // "&Arrange" shares the letter: the first press goes to "Run as &administrator...", Enter
    // takes it.
    xdotool(w.x, {"key", "--window", menus.last(), "a"});
    if (!menuTakesKey(w.x, program, "Return"))
        return "the shortcut's menu never took \"Run as administrator...\"";
    w.note("right click on the shortcut Script Job, \"Run as administrator...\"");
    QString failure;
    const Shown box = w.boxWithTheKeys("Shortcut Properties", failure);
    if (box.id.isEmpty())
        return failure;
    const QRect place = settledPlace(w.x, box.id);
    // The failure shows in a bar that makes the dialog taller.
    if (place.height() < Twips::toPixels(5800))
        return "\"Shortcut Properties\" shows without the failure's bar";
    w.note("\"Shortcut Properties\" shows with the keys and the failure");
    // Its Cancel button, placed in twips from its top left.
    clickAt(w.x, place.topLeft() +
                     QPoint(Twips::toPixels(8280 + 975 / 2.0), Twips::toPixels(4800 + 375 / 2.0)));
    w.note("closed by its Cancel");
    return w.closed(box, "Shortcut Properties");
}

bool startedWithArguments(const Walk &w) {
    return !w.world.arguments.isEmpty() && w.notes[4].window.isEmpty();
}
bool reminderComing(const Walk &w) {
    return w.world.reminderDueIn > 0 && w.alarm.isEmpty();
}
bool withShortcuts(const Walk &w) {
    return w.world.shortcuts && w.alarm.isEmpty();
}

bool noAlarm(const Walk &w) {
    return w.alarm.isEmpty();
}
bool launcherOpen(const Walk &w) {
    return noAlarm(w) && w.keys.place == Place::Launcher;
}
bool aTaskbarAtTheEdge(const Walk &w) {
    return noAlarm(w) && w.manager == XServer::WindowManager::Icewm && w.world.atAnEdge();
}
bool aFreePlace(const Walk &w) {
    return noAlarm(w) && !w.freeCells().isEmpty();
}
bool anAttachedNote(const Walk &w) {
    return noAlarm(w) && !w.notesInReach().isEmpty();
}
bool aDetachedNote(const Walk &w) {
    return noAlarm(w) && !w.detachedNotes().isEmpty();
}
bool anyDetachedNote(const Walk &w) {
    return noAlarm(w) && !w.allDetachedNotes().isEmpty();
}
bool aDropPlace(const Walk &w) {
    return anAttachedNote(w) && w.freeDropSlot() >= 0;
}

// The rows of the walk: one per way of doing a thing.
const QList<Step> &steps() {
    using C = Closing;
    static const QList<Step> table = [] {
        QList<Step> t = {
            {"click on the bare workspace", 4, Reach::AsTheyAre, aFreePlace, clickBare, "none",
             KeysGo::Workspace},
            {"click into a note", 5, Reach::AsTheyAre, anAttachedNote, clickNote, "none",
             KeysGo::Target},
            {"click into a detached note", 2, Reach::AsTheyAre, aDetachedNote, clickDetachedNote,
             "none", KeysGo::Target},
            {"launcher closed by Esc Esc", 3, Reach::AsTheyAre, launcherOpen, escEsc,
             "the launcher box hides", KeysGo::Workspace},
            {"Ctrl+N (new note)", 3, Reach::FreePlace, aFreePlace, newNote, "a new note",
             KeysGo::Target},
            {"add a file shortcut (Ctrl+F, a file chosen)", 2, Reach::FreePlace, aFreePlace,
             addFileShortcut, "the file dialog, then the mini toolbar", KeysGo::Workspace},
            {"detach by the container menu", 2, Reach::AsTheyAre, aDropPlace, detachByMenu,
             "the detached window shows", KeysGo::Target},
            {"detach by a drag off the workspace", 2, Reach::AsTheyAre, aDropPlace, detachByDrag,
             "the detached window shows", KeysGo::Target},
            {"attach by Alt+A", 2, Reach::DetachedNote, aDetachedNote, attachByAltA,
             "the detached window closes", KeysGo::Workspace},
            {"attach by the detached window's menu", 1, Reach::AsTheyAre, aDetachedNote,
             attachByMenu, "the detached window closes", KeysGo::Workspace},
            {"Attach All (Ctrl+F3)", 1, Reach::Workspace, anyDetachedNote, attachAll,
             "the detached windows close", KeysGo::Workspace},
            {Walk::ReminderStepName, 1, Reach::FreePlace, alarmCanBeSet, setAlarm,
             "Add Reminder, then the alarm during a later step", KeysGo::Workspace},
            {"the alarm answered by its Delete", 1, Reach::AsTheyAre,
             [](const Walk &w) { return !w.alarm.isEmpty(); }, answerAlarm, "the alarm closes",
             KeysGo::Unchanged},
            {"the alarm answered by Alt+D, after a click on it", 1, Reach::AsTheyAre,
             [](const Walk &w) { return !w.alarm.isEmpty(); }, answerAlarmByKey, "the alarm closes",
             KeysGo::Unchanged},
            {"the keyboard layout switched (setxkbmap)", 2, Reach::AsTheyAre,
             [](const Walk &w) { return noAlarm(w) && w.layoutsSwitch; }, switchLayout, "none",
             KeysGo::Unchanged},
        };
        // The boxes, each closed the three ways (Settings by OK too).
        struct BoxRow {
            const char *name;
            Reach reach;
            std::function<bool(const Walk &)> possible;
            std::function<bool(Walk &)> open;
            const char *title;
            const char *button;
            const char *answerKey = nullptr; // a question's access key for its harmless answer
        };
        const QList<BoxRow> boxes = {
            {"Settings (F3)", Reach::Workspace, noAlarm, keys("F3"), "Tavendrel Settings",
             "settings.cancel"},
            {"the Backup question (workspace menu)", Reach::AsTheyAre, aFreePlace,
             workspaceMenu({"b"}), "Tavendrel", "message.no", "n"},
            {"a note's Font Size (container menu)", Reach::AsTheyAre, anAttachedNote,
             containerMenu({"v", "f"}), "Tavendrel", "input.cancel"},
            {"Add Reminder (Ctrl+R)", Reach::Workspace, noAlarm, keys("ctrl+r"), "Add Reminder",
             "reminder.close"},
            {"Add RSS News Feeds (Ctrl+E)", Reach::Workspace, noAlarm, keys("ctrl+e"),
             "Add RSS News Feeds", "feeds.cancel"},
            {"Add File Shortcut (Ctrl+F)", Reach::Workspace, noAlarm, keys("ctrl+f"),
             "Add File Shortcut", "file.cancel"},
            {"Edit Tags (Ctrl+F4)", Reach::Workspace, noAlarm, keys("ctrl+F4"), "Edit Tags",
             "tags.ok"},
        };
        for (const BoxRow &b : boxes) {
            QList<Close> closings{{C::Esc, {}}, {C::Button, b.button}, {C::WindowManager, {}}};
            if (b.answerKey)
                closings.append({C::AccessKey, b.answerKey});
            for (const Close &how : closings)
                t.append({QStringLiteral("%1 closed by %2").arg(b.name, closingName(how)), 1,
                          b.reach, b.possible, boxStep(b.open, b.title, how), b.title,
                          KeysGo::Workspace, false, true});
        }
        t.append({"Settings (F3) closed by OK", 1, Reach::Workspace, noAlarm,
                  boxStep(keys("F3"), "Tavendrel Settings", {C::Button, "settings.ok"}),
                  "Tavendrel Settings", KeysGo::Workspace, false, true});
        for (const C how : {C::Esc, C::Button, C::WindowManager})
            t.append(
                {"the Font Size of a detached note (its menu) closed by " + closingName({how, {}}),
                 1, Reach::DetachedNote, aDetachedNote,
                 boxStep(detachedMenu({"f"}), "Tavendrel", {how, "input.cancel"}), "Tavendrel",
                 KeysGo::Target, false, true});
        for (const C how : {C::Esc, C::Button, C::WindowManager})
            t.append({"the calculator (\"=5*5\" Enter) closed by " + closingName({how, {}}), 2,
                      Reach::Workspace, noAlarm,
                      [how](Walk &w) {
                          return calculator(w, {how, {}});
                      },
                      "the result box", KeysGo::Workspace, false, true});
        // A note's "Remove Containers" question: No keeps it, Yes removes it.
        const QList<std::pair<QString, Close>> removals = {
            {"kept by Esc", {C::Esc, {}}},
            {"kept by the window manager's close", {C::WindowManager, {}}},
            {"kept by a click on No", {C::Button, "message.no"}},
            {"kept by N", {C::AccessKey, "n"}},
            {"removed by a click on Yes", {C::Button, "message.yes"}},
            {"removed by Y", {C::AccessKey, "y"}},
        };
        for (const auto &[how, close] : removals)
            t.append({"a note's Remove Containers question (container menu), " + how, 1,
                      Reach::AsTheyAre, anAttachedNote,
                      removeNote(close, close.button == "message.yes" || close.button == "y"),
                      "Tavendrel", KeysGo::Workspace, false, true});
        // Taken only where a path names them.
        t.append({
            {"the start's box closed by Enter", 0, Reach::AsTheyAre, startedWithArguments,
             startBoxClosedByEnter, "the start's box", KeysGo::Workspace},
            {"click into Note A", 0, Reach::AsTheyAre,
             [](const Walk &w) { return noAlarm(w) && w.notes[0].window.isEmpty(); },
             [](Walk &w) {
                 w.target = 0;
                 w.clickIntoNote(0);
                 return QString();
             },
             "none", KeysGo::Target},
            {"click into the other program's field", 0, Reach::AsTheyAre, noAlarm,
             [](Walk &w) { return w.clickIntoTheField(); }, "none", KeysGo::AsTheStepPutThem},
            {"Position Bottom (the dock button's menu)", 0, Reach::AsTheyAre, noAlarm,
             positionAtTheBottom, "the workspace moves", KeysGo::Workspace},
            {"the taskbar question while the person types in the other program", 0,
             Reach::AsTheyAre, aTaskbarAtTheEdge, taskbarQuestion,
             "the question whether to keep the workspace above the taskbar",
             KeysGo::AsTheStepPutThem, true},
            {"the alarm of the reminder due soon", 0, Reach::AsTheyAre, reminderComing,
             alarmFallsDue, "the alarm", KeysGo::Unchanged, true},
            {"Ctrl-click on a shortcut", 0, Reach::Workspace, withShortcuts, ctrlClickShortcut,
             "the selection's toolbar", KeysGo::Untold},
            {"click on the caption strip", 0, Reach::AsTheyAre, noAlarm, clickOnTheCaption, "none",
             KeysGo::Workspace},
            {"Enter in the launcher", 0, Reach::AsTheyAre, launcherOpen, enterInTheLauncher,
             "the launcher box hides", KeysGo::Workspace},
            {"the launcher starts Check Job", 0, Reach::Workspace, withShortcuts,
             launcherStartsCheckJob, "the launcher box hides", KeysGo::Workspace},
            {"Run as administrator... fails, Shortcut Properties closed by Cancel", 0,
             Reach::Workspace, withShortcuts, runAsAdministrator, "Shortcut Properties",
             KeysGo::Workspace},
        });
        const QList<std::pair<QString, Close>> colours = {
            {"N", {C::AccessKey, "n"}},
            {"Y", {C::AccessKey, "y"}},
            {"a click on No", {C::Button, "message.no"}},
            {"a click on Yes", {C::Button, "message.yes"}},
        };
        for (const auto &[how, close] : colours)
            t.append({"Settings (F3), another theme, OK, the colours question answered by " + how,
                      1, Reach::Workspace, noAlarm, colourQuestion(close), "Tavendrel Settings",
                      KeysGo::Workspace, false, true});
        // The taskbar question: the keys go back to the other program, once they are seen
        // there (a box pressed holds them until it has closed, and no program can hand keys to
        // another's window).
        const QList<std::pair<QString, Close>> answers = {
            {"a click on No", {C::Button, "message.no"}},
            {"a click on Yes", {C::Button, "message.yes"}},
            {"N, after a click on it", {C::AccessKey, "n"}},
            {"Y, after a click on it", {C::AccessKey, "y"}},
        };
        for (const auto &[how, close] : answers)
            t.append({"the taskbar question answered by " + how, 0, Reach::AsTheyAre,
                      [](const Walk &w) { return !w.question.isEmpty(); },
                      answerTaskbarQuestion(close), "the question closes", KeysGo::Unchanged});
        return t;
    }();
    return table;
}

// ---- What the tests see of a walk ---------------------------------------------------------------

// The toolkit's dialogs and the program's forms measured once for every walk: the same fonts
// under every manager. A child that could not show its dialogs in time on a loaded machine is
// asked again.
Offsets measuredButtons(const XServer &x) {
    static Offsets measured;
    for (int tries = 0; tries < 3 && !measured.contains("file.cancel"); ++tries)
        measured.insert(measureOnDisplay(x));
    if (!measured.contains("settings.ok"))
        measured.insert(measureForms());
    return measured;
}

KeysWalk::KeysWalk(XServer::WindowManager manager, quint32 seed, World world)
    : walk(std::make_unique<Walk>(manager, seed, world)) {}

KeysWalk::~KeysWalk() = default;

bool KeysWalk::available() const {
    return walk->x.available();
}

QString KeysWalk::start() {
    if (!walk->x.available())
        return "Xvfb cannot start here";
    const Offsets measured = measuredButtons(walk->x);
    if (!measured.contains("message.yes") || !measured.contains("file.cancel"))
        return "the toolkit's dialogs could not be measured on the display";
    return walk->start(measured);
}

void KeysWalk::leaveOut(const QString &pattern) {
    walk->leftOut.setPattern(pattern);
}

void KeysWalk::typeAtOnceAfterBoxes(bool atOnce) {
    walk->fastTypist = atOnce;
}

bool KeysWalk::walkAtRandom(int steps) {
    walk->stepCount = steps;
    return walk->run();
}

bool KeysWalk::takeSteps(const QStringList &names) {
    return walk->runNamed(names);
}

bool KeysWalk::missedTheMoment() const {
    return walk->missedTheMoment;
}

bool KeysWalk::usable() const {
    return walk->outcome == Outcome::Passed && walk->started.program &&
           walk->started.program->running();
}

QString KeysWalk::report() const {
    return walk->report();
}

QString KeysWalk::fault() const {
    return walk->fault;
}

QString KeysWalk::describeScreen() const {
    return walk->x.describeScreen();
}

QStringList KeysWalk::stepNames() {
    QStringList names;
    for (const Step &step : steps())
        names << step.name;
    return names;
}

void printButtonPlaces() {
    {
        QMessageBox box(QMessageBox::Question, "Tavendrel", "Backup?",
                        QMessageBox::Yes | QMessageBox::No);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TavendrelWaitMs));
        print("message.no", centreFromBottomRight(&box, box.button(QMessageBox::No)));
        print("message.yes", centreFromBottomRight(&box, box.button(QMessageBox::Yes)));
    }
    {
        QFileDialog dialog(nullptr, "Add File Shortcut");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, TavendrelWaitMs));
        print("file.cancel", standardButton(&dialog, QDialogButtonBox::Cancel));
    }
}

} // namespace keyswalk
