// Where the keys go once a box or dialog of the real program closes, under openbox and under
// icewm with its taskbar, "Show in Taskbar" off and on. The program is started as a person
// starts it, from another program's text field; each box is reached the way a person reaches it
// (its key, or its menu item chosen by its key), closed by Esc, by a click on its button and by
// the window manager (its close request), and the keys typed right after the close are checked:
// Ctrl+N and a word land in a new note of the workspace (or in the note of the detached window
// the box was opened from), and none in the other program. While each box is open, its frame
// offers no minimise and no maximise where it has a title, and it has no taskbar button: the
// window manager's own list and icewm's task buttons show none for it; a message box stands in
// the top-most band.
#include "support/ButtonPlaces.h"
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/Pointer.h"
#include "support/Taskbar.h"
#include "support/TestMain.h"

#include "containers/frmConColors.h"
#include "core/Twips.h"
#include "core/frmInput.h"
#include "notes/frmReminder.h"
#include "settings/frmSettings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <memory>
#include <optional>

using namespace std::chrono_literals;
using namespace desktop;
using namespace buttonplaces;

namespace {

// The program's leaks are not looked for: it is killed, not ended.
const QMap<QString, QString> Killed{{"ASAN_OPTIONS", "detect_leaks=0"}};

// The screen is large enough for a new note at each place a box is opened from.
const QString Screen = QStringLiteral("2560x1600x24");
// The workspace: at 200,100, 1900 x 1400 pixels. Its work surface starts 3 pixels into the
// window (the caption strip lies over its top).
const QRect WorkspaceBox(200, 100, 1900, 1400);
QPoint onSurface(QPoint p) {
    return WorkspaceBox.topLeft() + QPoint(3, 3) + p;
}
// Note containers 280 x 180 pixels along the top of the surface, each opened from once.
constexpr int Stations = 6;
QRect station(int n) {
    return QRect(40 + 300 * n, 60, 280, 180);
}
QPoint stationTitle(int n) {
    return onSurface(QPoint(station(n).center().x(), station(n).top() + 8));
}
// Bare places of the surface below them, 8 a row, each pressed once: a new note stands where
// the last press was (200 x 200 pixels).
QPoint barePlace(int n) {
    return onSurface(QPoint(60 + 225 * (n % 8), 300 + 240 * (n / 8)));
}
// The detached note window, beside the workspace.
const QRect DetachedBox(2150, 200, 380, 260);
const QString DetachedTitle = QStringLiteral("TavendrelContainer");

enum class Path {
    MessageBox,         // the Backup question: the workspace menu's "&Backup"
    InputBox,           // "Font size:": a note container's menu, "&View", "&Font Size"
    Settings,           // F3
    FramelessDialog,    // Add Reminder: Ctrl+R
    FileDialog,         // Add Picture: Ctrl+P
    ColourDialog,       // a container's colours, then a colour of it: the box's own colour dialog
    DetachedInputBox,   // the detached note window's menu, "Re&name"
    TaskbarSwitchedOff, // Settings: "Show in Taskbar" unchecked, OK
};

enum class Closing { Esc, Button, WindowManager };

QString nameOf(Closing how) {
    switch (how) {
    case Closing::Esc:
        return QStringLiteral("Esc");
    case Closing::Button:
        return QStringLiteral("its button");
    case Closing::WindowManager:
        return QStringLiteral("the window manager");
    }
    return {};
}

// ---- Where the buttons are ----------------------------------------------------------------

// The program's own forms place their controls in twips: the same everywhere.
Offsets measureForms() {
    Offsets found;
    frmInput input;
    found.insert("input.cancel", centreFromBottomRight(&input, input.cmdCancel));
    frmSettings settings(nullptr);
    found.insert("settings.cancel", centreFromBottomRight(&settings, settings.cmdCancel));
    found.insert("settings.ok", centreFromBottomRight(&settings, settings.cmdOK));
    found.insert("settings.showInTaskbar",
                 centreFromBottomRight(&settings, settings.chkSettings(33)));
    frmReminder reminder(nullptr);
    found.insert("reminder.close", centreFromBottomRight(&reminder, reminder.CancelButton));
    frmConColors colours(nullptr);
    found.insert("colours.back", centreFromBottomRight(&colours, colours.picBack));
    return found;
}

// ---- The program's windows ------------------------------------------------------------------

struct ShownWindow {
    QString id; // decimal, as xdotool names windows
    QRect rect; // the window itself, without the frame
};

QList<ShownWindow> shownWindowsNamed(const XServer &x, const QString &title) {
    QList<ShownWindow> shown;
    for (const QString &id : x.windowsNamed(title)) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable && !w.parked)
            shown.append({id, w.rect});
    }
    return shown;
}

// The workspace: the program's one window that large.
ShownWindow workspaceWindow(const XServer &x) {
    for (const ShownWindow &w : shownWindowsNamed(x, "Tavendrel"))
        if (w.rect.width() >= 1000)
            return w;
    return {};
}

// A box titled so, smaller than the workspace.
ShownWindow boxTitled(const XServer &x, const QString &title) {
    for (const ShownWindow &w : shownWindowsNamed(x, title))
        if (w.rect.width() < 1000)
            return w;
    return {};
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

QString hexId(const QString &decimal) {
    return decimal.isEmpty() ? QString() : "0x" + QString::number(decimal.toULongLong(), 16);
}

QString windowProperty(const XServer &x, const QString &id, const QString &name) {
    return x.run("xprop", {"-id", id, name});
}

taskbar::XTool on(const XServer &x) {
    return [&x](const QString &program, const QStringList &args) {
        return x.run(program, args);
    };
}

// The program's windows the window manager lists for a taskbar.
QStringList taskbarEntries(const XServer &x) {
    return taskbar::entriesNamed(on(x), "Tavendrel");
}

// ---- One start of the program ----------------------------------------------------------------

QByteArray settingsFile(bool showInTaskbar) {
    return QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                          "[ShowInTaskbar]\r\n%5\r\n[GlobalHotkey]\r\n0\r\n"
                          "[CheckForUpdatesOnStartup]\r\n0\r\n[FloatingToolbar]\r\n0\r\n"
                          "[Effect]\r\n0\r\n[Animate]\r\n0\r\n")
        .arg(Twips::fromPixels(WorkspaceBox.x()))
        .arg(Twips::fromPixels(WorkspaceBox.y()))
        .arg(Twips::fromPixels(WorkspaceBox.width()))
        .arg(Twips::fromPixels(WorkspaceBox.height()))
        .arg(showInTaskbar ? 1 : 0)
        .toUtf8();
}

QByteArray noteContainer(const QString &name, const QRect &pixels, const QString &extra = {}) {
    return QStringLiteral("108\r\n[Container]\r\n-1\r\n[Name]\r\n%1\r\n[NOTE ON]\r\n1\r\n"
                          "[START Note]\r\n%1\r\n[END Note]\r\n[X]\r\n%2\r\n[Y]\r\n%3\r\n"
                          "[W]\r\n%4\r\n[H]\r\n%5\r\n%6")
        .arg(name)
        .arg(Twips::fromPixels(pixels.x()))
        .arg(Twips::fromPixels(pixels.y()))
        .arg(Twips::fromPixels(pixels.width()))
        .arg(Twips::fromPixels(pixels.height()))
        .arg(extra)
        .toUtf8();
}

// The program started from the other program's field, and what the rows use of it.
class Desktop {
public:
    Desktop(XServer::WindowManager wm, bool showInTaskbar)
        : manager(wm), taskbarOn(showInTaskbar), x(wm, Screen), home(x) {}

    // Empty once the workspace is shown and active, else what went wrong.
    QString start() {
        if (!x.available())
            return "Xvfb cannot start here";
        const QString folder = home.dataFolder();
        testfiles::writeFile(folder + "/Tavendrel.ini", settingsFile(taskbarOn));
        for (int n = 0; n < Stations; ++n)
            testfiles::writeFile(folder + QString("/Containers/%1.con").arg(n),
                                 noteContainer(QString("Station %1").arg(n), station(n)));
        // Detached, its note shown, at its place beside the workspace; it stays shown.
        const QString detached =
            QStringLiteral("[Detached]\r\n1\r\n[DetachedFadeOut]\r\n0\r\n[DetachedX]\r\n%1\r\n"
                           "[DetachedY]\r\n%2\r\n[DetachedW]\r\n%3\r\n[DetachedH]\r\n%4\r\n")
                .arg(Twips::fromPixels(DetachedBox.x()))
                .arg(Twips::fromPixels(DetachedBox.y()))
                .arg(Twips::fromPixels(DetachedBox.width()))
                .arg(Twips::fromPixels(DetachedBox.height()));
        testfiles::writeFile(folder + QString("/Containers/%1.con").arg(Stations),
                             noteContainer("Tally", QRect(40, 1100, 280, 180), detached));
        other = std::make_unique<TypingProgram>(x);
        if (!other->takeKeyboard())
            return "the other program never took the keyboard";
        // Its own taskbar button would stand beside the program's.
        x.run("wmctrl", {"-i", "-r", other->window(), "-b", "add,skip_taskbar"});
        xdotool(x, {"type", "--delay", "40", "tavendrel"});
        program = std::make_unique<RunningProgram>(home, QStringList{"/nosplash"}, Killed);
        if (!program->started())
            return "the program did not start";
        if (!e2e::waitUntil([&] {
                const ShownWindow w = workspaceWindow(x);
                return !w.id.isEmpty() && activeWindow(x) == w.id;
            }))
            return "the workspace never came to the front";
        workspaceId = workspaceWindow(x).id;
        // The same fonts under every manager: measured once.
        static Offsets measured;
        if (measured.isEmpty()) {
            measured = measureOnDisplay(x);
            const Offsets forms = measureForms();
            for (auto it = forms.begin(); it != forms.end(); ++it)
                measured.insert(it.key(), it.value());
        }
        buttons = measured;
        return {};
    }
    bool running() const { return program && program->running(); }

    const XServer::WindowManager manager;
    const bool taskbarOn;
    XServer x;
    ProgramHome home;
    std::unique_ptr<TypingProgram> other;
    std::unique_ptr<RunningProgram> program;
    QString workspaceId;
    Offsets buttons;
    int nextBarePlace = 0;
    int nextStation = 0;
    int marks = 0;
    // False while a row runs: a row that failed may leave a box open, and the next row then
    // starts the program again.
    bool clean = true;
};

// The rows share a start of the program while they run under the same manager and setting;
// each row opens its boxes from places of its own.
std::unique_ptr<Desktop> shared;

// ---- What a person does -----------------------------------------------------------------------

// A right click at the point, then the keys of the items, each to the menu it opens.
bool chooseFromMenu(Desktop &d, QPoint at, const QStringList &keys) {
    clickAt(d.x, at, 3);
    for (int k = 0; k < keys.size(); ++k) {
        const int menusBefore = k + 1;
        QStringList menus;
        if (!e2e::waitUntil([&] { return (menus = d.program->openMenus()).size() >= menusBefore; },
                            20s))
            return false;
        const QString menu = menus.last();
        xdotool(d.x, {"key", "--window", menu, keys[k]});
        if (k + 1 < keys.size() &&
            !e2e::waitUntil([&] { return d.program->openMenus().size() > menusBefore; }, 20s))
            return false;
    }
    return e2e::waitUntil([&] { return d.program->openMenus().isEmpty(); }, 20s);
}

// How a box of a path is found once open, and where its closing button is.
struct BoxOfPath {
    QString title;
    QString button; // the name of its measured closing button
    bool titled;    // it has a title bar (and so a frame with buttons)
    bool topMost;   // it stands in the top-most band whatever the settings say
};

BoxOfPath boxOf(Path path) {
    switch (path) {
    case Path::MessageBox:
        return {"Tavendrel", "message.no", true, true};
    case Path::InputBox:
    case Path::DetachedInputBox:
        return {"Tavendrel", "input.cancel", true, false};
    case Path::Settings:
    case Path::TaskbarSwitchedOff:
        return {"Tavendrel Settings", "settings.cancel", true, false};
    case Path::FramelessDialog:
        return {"Add Reminder", "reminder.close", false, false};
    case Path::FileDialog:
        return {"Add Picture", "file.cancel", true, false};
    case Path::ColourDialog:
        return {"Select Color", "colour.cancel", true, false};
    }
    return {};
}

// Opens the box of the path as a person does; false when it never opened.
bool open(Desktop &d, Path path) {
    switch (path) {
    case Path::MessageBox:
        return chooseFromMenu(d, barePlace(d.nextBarePlace++), {"b"});
    case Path::InputBox:
        return chooseFromMenu(d, stationTitle(d.nextStation++), {"v", "f"});
    case Path::ColourDialog: {
        if (!chooseFromMenu(d, stationTitle(d.nextStation++), {"v", "c"}))
            return false;
        ShownWindow colours;
        if (!e2e::waitUntil([&] {
                colours = boxTitled(d.x, "Select Colors");
                return !colours.id.isEmpty() && activeWindow(d.x) == colours.id;
            }))
            return false;
        clickAt(d.x, settledPlace(d.x, colours.id).bottomRight() - d.buttons.value("colours.back"));
        return true;
    }
    case Path::DetachedInputBox:
        return chooseFromMenu(d, DetachedBox.topLeft() + QPoint(DetachedBox.width() / 2, 8), {"n"});
    case Path::Settings:
    case Path::TaskbarSwitchedOff:
    case Path::FramelessDialog:
    case Path::FileDialog: {
        // A click on a bare place gives the workspace the keys, then the command's key.
        clickAt(d.x, barePlace(d.nextBarePlace++));
        const QString key = path == Path::FramelessDialog ? "ctrl+r"
                            : path == Path::FileDialog    ? "ctrl+p"
                                                          : "F3";
        xdotool(d.x, {"key", key});
        return true;
    }
    }
    return false;
}

} // namespace

class TestBoxesE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    // Started on the display by the rows: where the toolkit's dialogs put their buttons.
    void buttonPlaces() {
        if (!measuring())
            QSKIP("started by the rows");
        {
            QMessageBox box(QMessageBox::Question, "Tavendrel", "Backup?",
                            QMessageBox::Yes | QMessageBox::No);
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            print("message.no", centreFromBottomRight(&box, box.button(QMessageBox::No)));
        }
        {
            QFileDialog dialog(nullptr, "Add Picture");
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            print("file.cancel", standardButton(&dialog, QDialogButtonBox::Cancel));
        }
        {
            QColorDialog dialog;
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            print("colour.cancel", standardButton(&dialog, QDialogButtonBox::Cancel));
        }
    }

    void boxClosed_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<bool>("showInTaskbar");
        QTest::addColumn<Path>("path");
        const struct {
            const char *name;
            Path path;
            bool taskbarOff, taskbarOn;
        } paths[] = {
            {"a message box (the Backup question)", Path::MessageBox, true, true},
            {"the input box (Font size)", Path::InputBox, true, false},
            {"a dialog (Settings)", Path::Settings, true, false},
            {"a dialog without a title bar (Add Reminder)", Path::FramelessDialog, true, false},
            {"the file dialog (Add Picture)", Path::FileDialog, true, false},
            {"the colour dialog of a dialog (Select Colors)", Path::ColourDialog, true, false},
            {"the input box of a detached window (Rename)", Path::DetachedInputBox, true, false},
            {"Show in Taskbar switched off in Settings", Path::TaskbarSwitchedOff, false, true},
        };
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm})
            for (const bool taskbar : {false, true})
                for (const auto &p : paths)
                    if (taskbar ? p.taskbarOn : p.taskbarOff)
                        QTest::addRow("%s, Show in Taskbar %s, %s",
                                      qPrintable(XServer::windowManagerName(wm)),
                                      taskbar ? "on" : "off", p.name)
                            << wm << taskbar << p.path;
    }

    // The box of the row opened three times and closed each way; right after each close Ctrl+N
    // and a word are typed.
    void boxClosed() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(bool, showInTaskbar);
        QFETCH(Path, path);
        if (!shared || shared->manager != manager || shared->taskbarOn != showInTaskbar ||
            !shared->running() || !shared->clean) {
            shared.reset();
            shared = std::make_unique<Desktop>(manager, showInTaskbar);
            const QString failed = shared->start();
            if (failed == "Xvfb cannot start here")
                QSKIP("Xvfb cannot start here");
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
        }
        Desktop &d = *shared;
        d.clean = false;
        const BoxOfPath box = boxOf(path);
        QVERIFY2(d.buttons.contains(box.button), qPrintable("no place measured for " + box.button));
        const bool detached = path == Path::DetachedInputBox;
        const QString owner = detached ? boxTitled(d.x, DetachedTitle).id : d.workspaceId;
        QVERIFY2(!owner.isEmpty(), "the box's owner is not shown");
        QStringList marks;
        QString frameFault;
        for (const Closing how : {Closing::Esc, Closing::Button, Closing::WindowManager}) {
            const QString at = "closed by " + nameOf(how) + ": ";
            QVERIFY2(open(d, path), qPrintable(at + "the box never opened"));
            ShownWindow shown;
            E2E_WAIT_FOR(
                !(shown = boxTitled(d.x, box.title)).id.isEmpty() && activeWindow(d.x) == shown.id,
                "the box opens with the keys",
                at + "the active window " + activeWindow(d.x) + "\n" + d.x.describeScreen());
            // Told at the end of the row: where the keys go is seen first.
            if (how == Closing::Esc)
                frameFault = frameAndTaskbarFault(d, shown, box);
            if (how == Closing::Button)
                shown.rect = settledPlace(d.x, shown.id);
            if (path == Path::TaskbarSwitchedOff && how == Closing::Button) {
                clickAt(d.x, shown.rect.bottomRight() - d.buttons.value("settings.showInTaskbar"));
                clickAt(d.x, shown.rect.bottomRight() - d.buttons.value("settings.ok"));
            } else if (how == Closing::Esc) {
                xdotool(d.x, {"key", "Escape"});
            } else if (how == Closing::Button) {
                clickAt(d.x, shown.rect.bottomRight() - d.buttons.value(box.button));
            } else {
                d.x.run("wmctrl", {"-i", "-c", hexId(shown.id)});
            }
            E2E_WAIT_FOR(!infoOf(d.x, shown.id).viewable, "the box closes",
                         at + d.x.describeScreen());
            // The colour dialog's own dialog closes next, as a person closes it.
            if (path == Path::ColourDialog) {
                ShownWindow colours;
                E2E_WAIT_FOR(!(colours = boxTitled(d.x, "Select Colors")).id.isEmpty() &&
                                 activeWindow(d.x) == colours.id,
                             "the dialog that opened it has the keys again",
                             at + "the active window " + activeWindow(d.x));
                xdotool(d.x, {"key", "Escape"});
                E2E_WAIT_FOR(!infoOf(d.x, colours.id).viewable, "the dialog closes", at);
            }
            const QString mark = QStringLiteral("mark%1x").arg(d.marks++);
            marks << mark;
            // Right away, as a person goes on typing.
            if (!detached)
                xdotool(d.x, {"key", "ctrl+n"});
            xdotool(d.x, {"type", "--delay", "40", mark});
            E2E_WAIT_FOR(activeWindow(d.x) == owner, "the box's owner is the active window",
                         at + "the active window " + hexId(activeWindow(d.x)) + ", the owner " +
                             hexId(owner) + ", the other program typed \"" + d.other->typed() +
                             "\"\n" + d.x.describeScreen());
            QCOMPARE(d.other->typed(), QString("tavendrel"));
            if (path == Path::TaskbarSwitchedOff && how == Closing::Button)
                break; // the setting is off from here on
        }
        // Every key in the note: the workspace's snapshot holds the words.
        const auto notes = [&] {
            QString all;
            for (const QByteArray &file :
                 testfiles::filesEndingIn(d.home.dataFolder() + "/Containers", ".REC"))
                all += QString::fromUtf8(file);
            return all;
        };
        E2E_WAIT_FOR(std::all_of(marks.begin(), marks.end(),
                                 [&](const QString &m) {
                                     return notes().contains(
                                         detached ? m : "[START Note]\r\n" + m + "\r\n");
                                 }),
                     "every word typed is in its note", marks.join(", ") + " in " + notes());
        QVERIFY2(frameFault.isEmpty(), qPrintable(frameFault));
        if (path == Path::TaskbarSwitchedOff) {
            E2E_WAIT_FOR(taskbarEntries(d.x).isEmpty(), "the workspace has no taskbar button",
                         taskbarEntries(d.x).join(' '));
            shared.reset(); // the setting changed
            return;
        }
        d.clean = true;
    }

    void cleanupTestCase() { shared.reset(); }

private:
    // Empty when the open box has no taskbar button, stands in the top-most band where its kind
    // always does and, where it has a title, has a frame that offers to close it and neither to
    // minimise nor to maximise it; else what is wrong.
    static QString frameAndTaskbarFault(Desktop &d, const ShownWindow &shown,
                                        const BoxOfPath &box) {
        const QString states = windowProperty(d.x, shown.id, "_NET_WM_STATE");
        if (!states.contains("_NET_WM_STATE_SKIP_TASKBAR") ||
            !states.contains("_NET_WM_STATE_SKIP_PAGER"))
            return box.title + " asks for a taskbar button: " + states;
        if (box.topMost && !states.contains("_NET_WM_STATE_ABOVE"))
            return box.title + " is not top-most: " + states;
        QString actions;
        if (box.titled && !e2e::waitUntil([&] {
                actions = windowProperty(d.x, shown.id, "_NET_WM_ALLOWED_ACTIONS");
                return actions.contains("_NET_WM_ACTION_CLOSE") && !actions.contains("MINIMIZE") &&
                       !actions.contains("MAXIMIZE");
            }))
            return box.title + "'s frame offers: " + actions;
        const QStringList listed = d.taskbarOn ? QStringList{hexId(d.workspaceId)} : QStringList{};
        if (taskbarEntries(d.x) != listed)
            return "the taskbar lists " + taskbarEntries(d.x).join(' ') + " with " + box.title +
                   " open";
        const auto buttons = taskbar::icewmTaskButtons(on(d.x)).size();
        if (d.manager == XServer::WindowManager::Icewm && buttons != listed.size())
            return QStringLiteral("icewm shows %1 task buttons with %2 open")
                .arg(buttons)
                .arg(box.title);
        return {};
    }
};

TAVENDREL_TEST_MAIN(TestBoxesE2E)
#include "test_boxes_e2e.moc"
