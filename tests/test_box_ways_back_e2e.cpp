// The boxes of the real program stay where the person can answer them, under openbox (with a
// tray host beside it) and under icewm with its taskbar and tray. The program is started from
// another program's text field, as a person starts it. No box offers to be minimised, the
// frameless ones included (Add Reminder, About, an alarm): the window manager's list of what a
// person may do with it names no minimising. Whatever the manager does to an open box anyway
// (minimised at another program's request, hidden with every window as the desktop is shown),
// a click on the tray icon and the global hotkey bring back the workspace with the box in
// front, holding the keys, and the box closes on Esc as before.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include "core/Twips.h"

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The workspace at 200,100, 900 x 560 pixels, away from every edge.
const QRect WorkspaceBox(200, 100, 900, 560);
// A bare place of its surface.
const QPoint BarePlace(650, 560);
// The global hotkey of these tests, free under both managers (icewm takes the Windows key).
const QString HotkeyPress = QStringLiteral("ctrl+alt+j");

QByteArray settingsFile() {
    return QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                          "[GlobalHotkeyChar]\r\nJ\r\n[GlobalHotkeyMod]\r\n3\r\n"
                          "[CheckForUpdatesOnStartup]\r\n0\r\n[FloatingToolbar]\r\n0\r\n"
                          "[Effect]\r\n0\r\n[Animate]\r\n0\r\n")
        .arg(Twips::fromPixels(WorkspaceBox.x()))
        .arg(Twips::fromPixels(WorkspaceBox.y()))
        .arg(Twips::fromPixels(WorkspaceBox.width()))
        .arg(Twips::fromPixels(WorkspaceBox.height()))
        .toUtf8();
}

// A reminder container due on a morning long past: its alarm shows at the first tick.
QByteArray overdueReminder() {
    return "108\r\n[Container]\r\n-1\r\n[Name]\r\nDentist\r\n"
           "[START Note]\r\nBring the card\r\n[END Note]\r\n"
           "[Reminder]\r\n1\r\n[ReminderTime]\r\n9:00:00 AM\r\n[ReminderDate]\r\n1/5/2026\r\n"
           "[Readable]\r\nJan 5, 2026 9:00 AM\r\n"
           "[X]\r\n600\r\n[Y]\r\n600\r\n[W]\r\n2500\r\n[H]\r\n1500\r\n";
}

bool sizeWithin(const QRect &r, QSize smallest, QSize largest) {
    return r.width() >= smallest.width() && r.height() >= smallest.height() &&
           r.width() <= largest.width() && r.height() <= largest.height();
}

// The program's shown window of that title whose size lies in the range, else an empty id.
QString shownWindow(const XServer &x, const QString &title, QSize smallest, QSize largest) {
    for (const QString &id : x.windowsNamed(title)) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable && sizeWithin(w.rect, smallest, largest))
            return id;
    }
    return {};
}

// What the window manager lets a person do with the window (_NET_WM_ALLOWED_ACTIONS).
QString allowedActions(const XServer &x, const QString &id) {
    return x.run("xprop", {"-id", id, "_NET_WM_ALLOWED_ACTIONS"});
}

// Empty once the manager names what the window allows (closing it among them) and names no
// minimising, else what it names.
QString minimiseOffered(const XServer &x, const QString &id) {
    QString actions;
    if (!e2e::waitUntil(
            [&] { return (actions = allowedActions(x, id)).contains("_NET_WM_ACTION_CLOSE"); },
            20s))
        return "the manager names no actions for it: " + actions;
    return actions.contains("MINIMIZE") ? actions : QString();
}

enum class Box { AddReminder, About };

QString nameOf(Box box) {
    return box == Box::AddReminder ? QStringLiteral("Add Reminder") : QStringLiteral("About");
}

// The box on the screen, else an empty id.
QString shownBox(const XServer &x, Box box) {
    if (box == Box::AddReminder)
        return shownWindow(x, "Add Reminder", {100, 100}, {600, 600});
    // The About window has no title of its own: it is the program's one window of its size.
    for (const QString &id : x.run("xdotool", {"search", "--onlyvisible", "--class", "^Tavendrel$"})
                                 .split('\n', Qt::SkipEmptyParts))
        if (sizeWithin(infoOf(x, id).rect, {300, 100}, {600, 250}))
            return id;
    return {};
}

// Opens the box as a person does: Ctrl+R on the workspace, or "&About" of its menu (the item
// above "E&xit" at its foot).
void open(const XServer &x, const RunningProgram &program, Box box) {
    clickAt(x, BarePlace);
    if (box == Box::AddReminder) {
        xdotool(x, {"key", "ctrl+r"});
        return;
    }
    clickAt(x, BarePlace, 3);
    E2E_WAIT_FOR(program.openMenus().size() == 1, "the workspace menu opens",
                 program.openMenus().join(' '));
    const QString menu = program.openMenus().constFirst();
    xdotool(x, {"key", "--window", menu, "Up", "Up", "Return"});
}

// What a manager may do to an open box, whatever it offers.
enum class Away { Minimised, DesktopShown };
enum class Back { TrayIcon, Hotkey };

struct Way {
    Away away;
    Back back;
};

QString describe(const Way &way) {
    return QString(way.away == Away::Minimised ? "minimised at another program's request"
                                               : "hidden as the desktop is shown") +
           QString(way.back == Back::TrayIcon ? ", back by the tray icon" : ", back by the hotkey");
}

class Desktop {
public:
    explicit Desktop(XServer::WindowManager wm) : manager(wm), x(wm), home(x) {}

    // Empty once the program runs with its workspace and tray icon shown, else what went wrong.
    QString start(const QByteArray &containers = {}) {
        if (!x.available())
            return QStringLiteral("Xvfb cannot start here");
        testfiles::writeFile(home.dataFolder() + "/Tavendrel.ini", settingsFile());
        if (!containers.isEmpty())
            testfiles::writeFile(home.dataFolder() + "/Containers/0.con", containers);
        if (manager == XServer::WindowManager::Openbox) {
            trayHost = std::make_unique<TrayHost>(x);
            if (!trayHost->started() ||
                !e2e::waitUntil([&] { return !trayHost->panel().isEmpty(); }))
                return QStringLiteral("the tray host never showed its panel");
        }
        startFromTheField(x, home, started);
        if (QTest::currentTestFailed())
            return QStringLiteral("the program did not come up");
        if (!e2e::waitUntil([&] { return !trayIcon(x).id.isEmpty(); }))
            return QStringLiteral("the tray icon never showed");
        return {};
    }

    const XServer::WindowManager manager;
    XServer x;
    ProgramHome home;
    std::unique_ptr<TrayHost> trayHost;
    StartedFromTheField started;
};

} // namespace

class TestBoxWaysBackE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void boxComesBack_data() { XServer::addManagerRows(); }

    // Add Reminder and About, each taken away twice, in the four pairs of a way away and a way
    // back between them.
    void boxComesBack() {
        QFETCH(XServer::WindowManager, manager);
        Desktop d(manager);
        const QString failed = d.start();
        if (failed == "Xvfb cannot start here")
            QSKIP("Xvfb cannot start here");
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const XServer &x = d.x;
        const struct {
            Box box;
            Way first, second;
        } rows[] = {
            {Box::AddReminder,
             {Away::Minimised, Back::TrayIcon},
             {Away::DesktopShown, Back::Hotkey}},
            {Box::About, {Away::Minimised, Back::Hotkey}, {Away::DesktopShown, Back::TrayIcon}},
        };
        for (const auto &row : rows) {
            const QString name = nameOf(row.box);
            open(x, *d.started.program, row.box);
            QString box;
            E2E_WAIT_FOR(!(box = shownBox(x, row.box)).isEmpty() && activeWindow(x) == box,
                         "the box opens in front", name + ": " + x.describeScreen());
            const QString offered = minimiseOffered(x, box);
            QVERIFY2(offered.isEmpty(), qPrintable(name + " may be minimised: " + offered));
            for (const Way &way : {row.first, row.second}) {
                const QString at = name + ", " + describe(way) + ": ";
                if (way.away == Away::Minimised) {
                    // A manager that offers no minimising may refuse it: whichever it does.
                    xdotool(x, {"windowminimize", box});
                    e2e::waitUntil([&] { return !infoOf(x, box).viewable; }, 3s);
                } else {
                    // openbox hides every window, icewm minimises those it may: the workspace.
                    // icewm still counts the desktop as shown when the way back came a moment
                    // after its windows went, before it had said so, and then ignores a second
                    // "on".
                    x.run("wmctrl", {"-k", "off"});
                    x.run("wmctrl", {"-k", "on"});
                    E2E_WAIT_FOR(!infoOf(x, box).viewable || workspace(x).id.isEmpty(),
                                 "the desktop shown hides the box or the workspace",
                                 at + describe(workspace(x)) + ", the box " +
                                     (infoOf(x, box).viewable ? "shown" : "hidden") + "\n" +
                                     x.describeScreen());
                }
                if (way.back == Back::TrayIcon)
                    xdotool(x, {"mousemove", "--window", trayIcon(x).id, "10", "10", "click", "1"});
                else
                    xdotool(x, {"key", HotkeyPress});
                E2E_WAIT_FOR(infoOf(x, box).viewable && !workspace(x).id.isEmpty() &&
                                 activeWindow(x) == box,
                             "the workspace comes back with the box in front",
                             at + "the active window " + activeWindow(x) + ", " +
                                 describe(workspace(x)) + "\n" + x.describeScreen());
            }
            xdotool(x, {"key", "Escape"});
            E2E_WAIT_FOR(!infoOf(x, box).viewable, "Esc closes the box",
                         name + ": " + x.describeScreen());
            E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace stays",
                         name + ": " + describe(workspace(x)));
        }
    }

    void alarmOffersNoMinimise_data() { boxComesBack_data(); }

    // An alarm, which shows by itself, is no more minimised than a box.
    void alarmOffersNoMinimise() {
        QFETCH(XServer::WindowManager, manager);
        Desktop d(manager);
        const QString failed = d.start(overdueReminder());
        if (failed == "Xvfb cannot start here")
            QSKIP("Xvfb cannot start here");
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QString alarm;
        E2E_WAIT_FOR(
            !(alarm = shownWindow(d.x, "Tavendrel Reminder", {50, 50}, {800, 600})).isEmpty(),
            "the alarm shows", d.x.describeScreen());
        const QString offered = minimiseOffered(d.x, alarm);
        QVERIFY2(offered.isEmpty(), qPrintable("the alarm may be minimised: " + offered));
    }
};

TAVENDREL_TEST_MAIN(TestBoxWaysBackE2E)
#include "test_box_ways_back_e2e.moc"
