// The workspace under each window manager a desktop may run (openbox, and icewm with its own
// taskbar): the workspace runs on a private Xvfb in a child process, away from the screen's
// origin and docked at an edge, and xdotool drives the pointer. A click on the caption strip
// leaves the window where it is while a drag still moves it; a place restored from the settings
// file is kept on the screen; without "Show in Taskbar" the window manager is told to leave the
// workspace and the detached windows out of its taskbar and pager; a container detached by its
// menu opens in front of the top-most workspace. Last, starts on a bare X server, the program
// its only client, all map the workspace.
#include "support/Containers.h"
#include "support/PanelProgram.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmInput.h"
#include "core/frmSplash.h"
#include "detached/frmContainer.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmToolbar.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QWindow>

#include <optional>
#include <sched.h>
#include <unistd.h>

using namespace testcontainers;
using namespace xpointer;

namespace {

// Long enough for the X server, the window manager and the tools on a loaded machine.
constexpr int Deadline = 60000;
// How long a window that must stay where it is is watched.
constexpr int Watch = 3000;

QString xTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString netWmState(WId id) {
    return xTool("xprop", {"-id", QString::number(id), "_NET_WM_STATE"});
}

bool skipsTaskbarAndPager(WId id) {
    const QString states = netWmState(id);
    return states.contains("_NET_WM_STATE_SKIP_TASKBAR") &&
           states.contains("_NET_WM_STATE_SKIP_PAGER");
}

bool skipsNeither(WId id) {
    const QString states = netWmState(id);
    return !states.contains("_NET_WM_STATE_SKIP_TASKBAR") &&
           !states.contains("_NET_WM_STATE_SKIP_PAGER");
}

// The window manager has taken the window into its hands (it gives managed windows a WM_STATE).
bool managed(WId id) {
    return xTool("xprop", {"-id", QString::number(id), "WM_STATE"}).contains("Normal");
}

// The window's place on the screen as the X server has it.
QRect placeOf(WId id) {
    return placeIn(xTool("xwininfo", {"-id", QString::number(id)}));
}

// The windows the window manager holds, from the bottom of its stacking order to the top.
QList<WId> stackingOrder() {
    QList<WId> order;
    const QString text = xTool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    const QRegularExpression id("0x[0-9a-fA-F]+");
    for (auto it = id.globalMatch(text.section('#', 1)); it.hasNext();)
        order.append(it.next().captured().toULong(nullptr, 16));
    return order;
}

QString describe(QRect r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

frmContainer *windowOf(int16_t n) {
    for (frmContainer *w : frmContainer::loadedWindows())
        if (w->G_GroupIndex == n)
            return w;
    return nullptr;
}

// The workspace shown and in the window manager's hands, its heartbeat held so that only the
// test moves it.
WId shownWorkspace(frmMain &m) {
    state().Animate = false;
    if (!QTest::qWaitForWindowExposed(&m, Deadline))
        return 0;
    m.TimerHide.stop();
    const WId id = m.windowHandle()->winId();
    return QTest::qWaitFor([&] { return managed(id); }, Deadline) ? id : 0;
}

// Floating at 200,100, or docked at the top edge where the first start puts it.
enum class Place { Floating, DockedAtTheTop };

// Empty when the workspace stands there, else what went wrong.
QString placeWorkspace(frmMain &m, WId id, Place place) {
    const QRect box = place == Place::Floating ? QRect(200, 100, 700, 400)
                                               : QRect(300, Twips::toPixels(-100), 700, 400);
    placeWorkspaceAt(m, box);
    // icewm keeps a window's top edge on the screen: docked at the top there means at 0.
    const auto there = [&] {
        const QRect now = placeOf(id);
        return now == box || (now == box.translated(0, -box.y()) &&
                              XServer::windowManager() == XServer::WindowManager::Icewm);
    };
    if (!QTest::qWaitFor(there, Deadline))
        return "placed at " + describe(box) + ", the window stands at " + describe(placeOf(id));
    if (place == Place::DockedAtTheTop &&
        !QTest::qWaitFor([&] { return MainModule::ScreenEdgeOfForm(&m) == ScreenEdge::Top; },
                         Deadline))
        return "at " + describe(box) + " the workspace is not docked at the top";
    return {};
}

QPoint captionPoint(frmMain &m) {
    return m.lblCaption->mapToGlobal(m.lblCaption->rect().center());
}

// The pointer goes on moving, button up, while the window is watched: true when the window
// left `place` meanwhile.
bool followsThePointer(WId id, QRect place, QPoint from) {
    int step = 0;
    return QTest::qWaitFor(
        [&] {
            ++step;
            pointerTo(from + QPoint(40 * (step % 7), 50 * (step % 7)));
            return placeOf(id) != place;
        },
        Watch);
}

// The program's settings file holding these lines ("[Name]" and its value, each).
WorkspaceOptions withSettings(const QStringList &lines) {
    return withFiles({{"Tavendrel.ini", ("108\r\n" + lines.join("\r\n") + "\r\n").toUtf8()}});
}

// The processor this test may run on, first of those it is allowed.
int firstAllowedProcessor() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return -1;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            return cpu;
    return -1;
}

void runOnProcessor(int cpu) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
}

// The process runs as any other again: on every processor this test may run on, at the usual
// priority.
void runAsUsual(qint64 pid) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (pid <= 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    sched_setaffinity(static_cast<pid_t>(pid), sizeof allowed, &allowed);
    sched_param usual{};
    sched_setscheduler(static_cast<pid_t>(pid), SCHED_OTHER, &usual);
}

// An X server that resets as its last client leaves (as a display manager's server does), for
// one start of the program: the program is its only client until it has shown its window.
// Until the program has connected, the server runs on the program's processor below every
// other process there, so that it takes up a client's departure only when the program waits
// for it: as late as a loaded machine lets it.
class BareServer {
public:
    explicit BareServer(int cpu) {
        display =
            XServer::startServer(xvfb, {"-screen", "0", "1280x800x24", "-nolisten", "tcp"}, [cpu] {
                if (cpu >= 0)
                    runOnProcessor(cpu);
                sched_param none{};
                sched_setscheduler(0, SCHED_IDLE, &none);
            });
    }
    // Once the program has connected: the rest of its start goes at the usual pace.
    void runAsUsual() { ::runAsUsual(xvfb.processId()); }
    ~BareServer() {
        xvfb.terminate();
        if (!xvfb.waitForFinished(10000))
            xvfb.kill();
        xvfb.waitForFinished(10000);
    }
    QString display;

private:
    QProcess xvfb;
};

} // namespace

class TestWindowManagerX11 : public QObject {
    Q_OBJECT

    // A click on the caption text, then the pointer moves away with no button held: the window
    // stays where it is.
    void captionClick(Place place) {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        const WId id = shownWorkspace(m);
        QVERIFY(id);
        const QString placed = placeWorkspace(m, id, place);
        QVERIFY2(placed.isEmpty(), qPrintable(placed));
        const QRect before = placeOf(id);
        const QPoint caption = captionPoint(m);
        pointerTo(caption);
        xdotool({"click", "1"});
        QVERIFY2(!followsThePointer(id, before, caption),
                 qPrintable("the window left " + describe(before) + " for " +
                            describe(placeOf(id)) + " after a click on its caption"));
    }

    // Which window manager the child runs under, for the messages.
    static QString manager() { return XServer::windowManagerName(XServer::windowManager()); }

private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<XServer::WindowManager>("manager");
        const QList<std::pair<const char *, QString>> cases{
            {"a click on the caption, floating", "captionClickFloating"},
            {"a click on the caption, docked at the top", "captionClickDocked"},
            {"a drag of the caption", "captionDrag"},
            {"a restored place", "restoredPlace"},
            {"the taskbar states", "taskbarStates"},
            {"a container detached by its menu, floating", "detachedInFrontFloating"},
            {"a container detached by its menu, docked at the right", "detachedInFrontDocked"},
            {"the floating toolbar out of the taskbar", "toolbarOutOfTheTaskbar"},
            {"the splash window out of the taskbar", "splashOutOfTheTaskbar"},
            {"the input box's frame without minimise and maximise", "inputBoxFrame"},
            {"the tray icon's menu and its keys", "trayMenuKeys"}};
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm})
            for (const auto &[name, function] : cases)
                QTest::addRow("%s, %s", name, qPrintable(XServer::windowManagerName(wm)))
                    << function << wm;
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(XServer::WindowManager, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestWindowManagerX11", function, output, 180000, manager), output);
    }

    void captionClickFloating() { captionClick(Place::Floating); }
    void captionClickDocked() { captionClick(Place::DockedAtTheTop); }

    // A press on the caption, the pointer moved with the button held and the release: the
    // window moves by as much as the pointer did, and no further once the button is up.
    void captionDrag() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        const WId id = shownWorkspace(m);
        QVERIFY(id);
        const QString placed = placeWorkspace(m, id, Place::Floating);
        QVERIFY2(placed.isEmpty(), qPrintable(placed));
        const QRect before = placeOf(id);
        const QPoint caption = captionPoint(m);
        pointerTo(caption);
        xdotool({"mousedown", "1"});
        const QPoint by(160, 120);
        const QRect expected = before.translated(by);
        int step = 0;
        const bool followed = QTest::qWaitFor(
            [&] {
                // Small steps first, past the drag distance, then back and forth at the end.
                ++step;
                pointerTo(caption + (step < 8 ? by * step / 8 : by + QPoint(step % 2, 0)));
                pointerTo(caption + (step < 8 ? by * step / 8 : by));
                return placeOf(id) == expected;
            },
            Deadline);
        const QRect dragged = placeOf(id);
        xdotool({"mouseup", "1"});
        QVERIFY2(followed, qPrintable("dragged by 160,120 from " + describe(before) +
                                      ", the window stands at " + describe(dragged)));
        QVERIFY2(!followsThePointer(id, expected, caption + by),
                 qPrintable("the window went on following the pointer after the release: " +
                            describe(placeOf(id))));
    }

    // A place saved mostly beyond the screen's edges comes back on the screen; a docked place
    // (partly beyond its edge) comes back as it was.
    void restoredPlace() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        struct Case {
            const char *name;
            int x, y; // twips, as saved
            bool keptAsSaved;
        };
        // The screen is 1280 x 800 pixels, 19200 x 12000 twips; the window 10065 x 5265.
        const Case cases[] = {{"mostly below the screen", -615, 11070, false},
                              {"beyond the left edge", -9000, 3000, false},
                              {"beyond the right edge", 18000, 3000, false},
                              {"above the screen", 3000, -5000, false},
                              {"docked at the top", 3000, -100, true},
                              {"docked at the right", 19200 - 10065 + 200, 3000, true},
                              {"docked at the bottom", 3000, 12000 - 5265 + 200, true}};
        for (const Case &c : cases) {
            Workspace ws(withSettings({"[X]", QString::number(c.x), "[Y]", QString::number(c.y),
                                       "[W]", "10065", "[H]", "5265"}));
            frmMain &m = ws.main();
            const WId id = shownWorkspace(m);
            QVERIFY(id);
            const QRect place = placeOf(id);
            const QRect saved(Twips::toPixels(c.x), Twips::toPixels(c.y), m.width(), m.height());
            // The slid-out workspace overlaps the screen's edges by as much.
            const QRect reach = QRect(0, 0, 1280, 800).adjusted(-14, -7, 14, 14);
            QVERIFY2(reach.contains(place),
                     qPrintable(QString(c.name) + ": saved at " + describe(saved) +
                                ", the window stands at " + describe(place)));
            if (c.keptAsSaved)
                QVERIFY2(place == saved,
                         qPrintable(QString(c.name) + ": saved at " + describe(saved) +
                                    ", the window stands at " + describe(place)));
        }
    }

    // Without "Show in Taskbar" the workspace asks to be left out of the taskbar and the pager
    // from its first show on, again after each time it was hidden or parked, and no longer once
    // the setting is on; a detached window always asks so.
    void taskbarStates() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const bool showInTaskbar : {false, true}) {
            Workspace ws(withSettings({"[ShowInTaskbar]", showInTaskbar ? "1" : "0"}));
            frmMain &m = ws.main();
            const WId id = shownWorkspace(m);
            QVERIFY(id);
            const auto statesAre = [&](bool button, const char *when) {
                const bool held = QTest::qWaitFor(
                    [&] {
                        const WId now = m.windowHandle()->winId();
                        return managed(now) &&
                               (button ? skipsNeither(now) : skipsTaskbarAndPager(now));
                    },
                    Deadline);
                QVERIFY2(held, qPrintable(QString("%1 with a taskbar button %2 under %3: %4")
                                              .arg(when)
                                              .arg(button ? "asked" : "not asked")
                                              .arg(manager())
                                              .arg(netWmState(m.windowHandle()->winId()))));
            };
            statesAre(showInTaskbar, "at the start");
            QVERIFY(!QTest::currentTestFailed());
            // Shown again once the window manager has let the hidden window go.
            m.hide();
            QVERIFY(QTest::qWaitFor([&] { return !managed(m.windowHandle()->winId()); }, Deadline));
            m.show();
            statesAre(showInTaskbar, "shown again");
            QVERIFY(!QTest::currentTestFailed());
            Windowing::setParked(&m, true);
            Windowing::setParked(&m, false);
            statesAre(showInTaskbar, "back from its parked place");
            QVERIFY(!QTest::currentTestFailed());
            MainModule::SetTaskbarButton(!showInTaskbar);
            statesAre(!showInTaskbar, "the setting changed");
            QVERIFY(!QTest::currentTestFailed());

            const int16_t n = make(m, 900, 1200, 3600, 2400);
            objectOf(n).DetachedFadeOut = false;
            QVERIFY(m.DetachContainer(n, Twips::fromPixels(600), Twips::fromPixels(500)));
            frmContainer *w = windowOf(n);
            QVERIFY(w && QTest::qWaitForWindowExposed(w, Deadline));
            const WId detached = w->windowHandle()->winId();
            QVERIFY2(
                QTest::qWaitFor([&] { return managed(detached) && skipsTaskbarAndPager(detached); },
                                Deadline),
                qPrintable("a detached window under " + manager() + ": " + netWmState(detached)));
        }
    }

    // The floating toolbar, shown by a click on the bare workspace, asks to be left out of the
    // taskbar and the pager.
    void toolbarOutOfTheTaskbar() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        const WId id = shownWorkspace(m);
        QVERIFY(id);
        const QString placed = placeWorkspace(m, id, Place::Floating);
        QVERIFY2(placed.isEmpty(), qPrintable(placed));
        state().FloatingToolbar = true;
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), Deadline);
        pointerTo(m.picBack->mapToGlobal(QPoint(500, 300)));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(frmToolbar::Loaded() && frmToolbar::Loaded()->isVisible(),
                                 Deadline);
        leftOutOfTheTaskbar(frmToolbar::Loaded(), "the floating toolbar");
    }

    // The splash window asks to be left out of the taskbar and the pager.
    void splashOutOfTheTaskbar() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmSplash splash;
        splash.show();
        leftOutOfTheTaskbar(&splash, "the splash window");
    }

    // The input box's frame offers no minimise and no maximise: it asks for a close button
    // alone.
    void inputBoxFrame() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(shownWorkspace(m));
        // What the box showed, told once it is closed: a box left open would hold the test.
        QString failure = "the input box never showed";
        onNextModal([&](QWidget *w) {
            auto &form = *qobject_cast<frmInput *>(w);
            failure = frameFault(form);
            form.reject();
        });
        bool cancelled = false;
        InputBox("Name?", "Invoices", &cancelled);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(cancelled);
    }

    // Another program in front, the workspace docked at the right and collapsed: the tray
    // icon's menu, opened by a right click, takes the keys typed next; its item "&Hide
    // Workspace" is carried out by its key.
    void trayMenuKeys() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        // icewm has a tray of its own; under openbox a panel holds it.
        std::optional<PanelProgram> tray;
        if (XServer::windowManager() != XServer::WindowManager::Icewm) {
            tray.emplace(QStringList{"--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                                     "--width", "120", "--height", "24"});
            QVERIFY2(tray->shown(), "the tray's panel never showed");
        }
        QProcess other;
        other.start("xmessage", {"-geometry", "+100+560", "another program"});
        Workspace ws;
        frmMain &m = ws.main();
        state().Animate = false;
        const WId id = shownWorkspace(m);
        QVERIFY(id);
        m.TimerHide.start();
        placeWorkspaceAt(m, QRect(280 + 13, 150, 1000, 600));
        m.ShowTrayIcon();
        QTRY_VERIFY_WITH_TIMEOUT(m.TrayIconData && m.TrayIconData->geometry().isValid(), Deadline);
        QTRY_VERIFY_WITH_TIMEOUT(!xdotool({"search", "--name", "^xmessage$"}).isEmpty(), Deadline);
        xdotool({"search", "--name", "^xmessage$", "windowactivate", "--sync"});
        pointerTo(QPoint(150, 600)); // on the other program
        QTRY_VERIFY_WITH_TIMEOUT(state().CollapseEdge == ScreenEdge::Right, Deadline);
        pointerTo(m.TrayIconData->geometry().center());
        xdotool({"click", "3"});
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuTray->isVisible(), Deadline);
        xdotool({"key", "h"});
        QTRY_VERIFY2_WITH_TIMEOUT(!m.mnuTray->isVisible() && !m.isVisible(), qPrintable(manager()),
                                  Deadline);
        other.kill();
        other.waitForFinished(Deadline);
    }

    void detachedInFrontFloating() { detachedInFront(QRect(200, 100, 1000, 600)); }
    // The screen is 1280 x 800, icewm's taskbar takes its lowest 26 pixels.
    void detachedInFrontDocked() { detachedInFront(QRect(280, 150, 1000, 600)); }

    // 30 starts on a bare X server, the program its only client: each maps the workspace.
    void bareServerStarts() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            QSKIP("Xvfb cannot start here");
        const int cpu = firstAllowedProcessor();
        for (int start = 1; start <= 30; ++start) {
            BareServer server(cpu);
            if (server.display.isEmpty())
                QSKIP("Xvfb cannot start here");
            QTemporaryDir home;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("DISPLAY", server.display);
            env.insert("QT_QPA_PLATFORM", "xcb");
            for (const auto &[variable, folder] : {std::pair{"HOME", "home"},
                                                   {"XDG_DATA_HOME", "data"},
                                                   {"XDG_CONFIG_HOME", "config"},
                                                   {"XDG_RUNTIME_DIR", "run"}}) {
                QDir().mkpath(home.filePath(folder));
                env.insert(variable, home.filePath(folder));
            }
            QFile::setPermissions(home.filePath("run"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QProcess program;
            program.setProcessEnvironment(env);
            program.setProcessChannelMode(QProcess::MergedChannels);
            program.setChildProcessModifier([cpu] {
                if (cpu >= 0)
                    runOnProcessor(cpu);
            });
            program.start(TAVENDREL_BIN_DIR "/Tavendrel", {"/nosplash"});
            QVERIFY(program.waitForStarted(Deadline));
            // Nothing else connects to the server before the program holds its connection:
            // the single-instance lock is taken once the toolkit has connected.
            const QString lock = home.filePath("run/Tavendrel.lock");
            const bool connected = QTest::qWaitFor(
                [&] { return QFile::exists(lock) || program.state() == QProcess::NotRunning; },
                Deadline);
            server.runAsUsual();
            runAsUsual(program.processId());
            const auto onServer = [&](const QStringList &args) {
                QProcess tool;
                tool.setProcessEnvironment(env);
                tool.start("xdotool", args);
                tool.waitForFinished(10000);
                return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
            };
            const bool mapped =
                connected && program.state() != QProcess::NotRunning &&
                QTest::qWaitFor(
                    [&] {
                        return program.state() == QProcess::NotRunning ||
                               !onServer({"search", "--onlyvisible", "--name", "^Tavendrel$"})
                                    .isEmpty();
                    },
                    Deadline) &&
                program.state() != QProcess::NotRunning;
            program.kill();
            program.waitForFinished(Deadline);
            QVERIFY2(mapped, qPrintable(QString("start %1 of 30 never mapped its window: %2")
                                            .arg(start)
                                            .arg(QString::fromLocal8Bit(program.readAll()))));
        }
    }

private:
    // Empty when the box's frame offers to close it and neither to minimise nor to maximise it,
    // else what the window manager offers.
    static QString frameFault(frmInput &form) {
        if (!QTest::qWaitForWindowExposed(&form, Deadline))
            return "the input box never showed";
        const QString box = QString::number(form.windowHandle()->winId());
        const auto actions = [&] {
            return xTool("xprop", {"-id", box, "_NET_WM_ALLOWED_ACTIONS"});
        };
        const auto offered = [&] {
            const QString now = actions();
            return now.contains("_NET_WM_ACTION_CLOSE") && !now.contains("MINIMIZE") &&
                   !now.contains("MAXIMIZE");
        };
        if (!QTest::qWaitFor(offered, Deadline))
            return "the input box under " + manager() + ": " + actions();
        return {};
    }

    static void leftOutOfTheTaskbar(QWidget *w, const char *name) {
        QVERIFY(QTest::qWaitForWindowExposed(w, Deadline));
        const WId window = w->windowHandle()->winId();
        QVERIFY2(QTest::qWaitFor([&] { return managed(window) && skipsTaskbarAndPager(window); },
                                 Deadline),
                 qPrintable(QString("%1 under %2: %3").arg(name, manager(), netWmState(window))));
    }

    // The top-most workspace and one of its containers, detached by the container's menu
    // through real clicks: the new window stands above the workspace.
    void detachedInFront(QRect box) {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        const WId id = shownWorkspace(m);
        QVERIFY(id);
        placeWorkspaceAt(m, box);
        QVERIFY(QTest::qWaitFor([&] { return placeOf(id) == box; }, Deadline));
        state().OnTop = true;
        MainModule::SetTopMost(&m, true, 3);
        QVERIFY(QTest::qWaitFor([&] { return netWmState(id).contains("ABOVE"); }, Deadline));
        const int16_t n = make(m, 900, 1200, 3600, 2400);
        m.ContainerLabel(n)->setText("Invoices");
        objectOf(n).DetachedFadeOut = false;
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), Deadline);

        QLabel *title = m.ContainerLabel(n);
        pointerTo(title->mapToGlobal(QPoint(20, title->height() / 2)));
        xdotool({"click", "3"});
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuContainer->isVisible(), Deadline);
        const QRect item = m.mnuContainer->actionGeometry(m.mnuDetachContainer);
        pointerTo(m.mnuContainer->mapToGlobal(item.center()));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(windowOf(n), Deadline);
        frmContainer *w = windowOf(n);
        QVERIFY(QTest::qWaitForWindowExposed(w, Deadline));
        const WId detached = w->windowHandle()->winId();
        const auto above = [&] {
            const QList<WId> order = stackingOrder();
            return order.contains(id) && order.indexOf(detached) > order.indexOf(id);
        };
        QVERIFY2(QTest::qWaitFor(above, Deadline),
                 qPrintable(QString("under %1 the detached window 0x%2 stands below the "
                                    "workspace 0x%3: %4")
                                .arg(manager())
                                .arg(detached, 0, 16)
                                .arg(id, 0, 16)
                                .arg(xTool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}))));
        screenshot("detached-in-front-" + manager());
    }
};

TAVENDREL_TEST_MAIN(TestWindowManagerX11)
#include "test_window_manager_x11.moc"
