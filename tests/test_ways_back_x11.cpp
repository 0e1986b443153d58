// The ways the workspace comes out and back under window managers with a panel at the bottom
// (icewm with its own taskbar and tray; openbox with a panel that holds a tray), on a private X
// server and driven with xdotool, while another program has the keyboard:
// - the pointer resting on the strip slides the workspace out and leaves the keys with the other
//   program (unless "GrabFocus" asks for them), and the workspace collapses once the pointer
//   leaves;
// - docked at the bottom and kept above the taskbar, its strip lies above the panel: resting on
//   it slides the workspace out, every time, and it stays out while the pointer rests;
// - minimised (or hidden with the rest by "show desktop"), it comes back by the hotkey and by a
//   click on the tray icon: slid out, no longer minimised, and in front;
// - with "Show in Taskbar", restored from its taskbar button it stays out; collapsed, its
//   taskbar button stays, and a click on it brings the workspace out in front.
#include "support/Containers.h"
#include "support/PanelProgram.h"
#include "support/Pointer.h"
#include "support/Taskbar.h"
#include "support/TestMain.h"
#include "support/TypingWindow.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/Platform.h"
#include "platform/windowing.h"
#include "workspace/MdlHook.h"
#include "workspace/ScreenEdges.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QWindow>
#include <csignal>

#include <chrono>
#include <functional>
#include <optional>

using namespace testcontainers;
using namespace xpointer;
using namespace std::chrono_literals;

namespace {

// Long enough for the X server, the window manager and the tools on a loaded machine.
constexpr int Deadline = 30000;
// How long a workspace brought out is watched staying out.
constexpr std::chrono::milliseconds StaysOut = 3s;

// The hotkey of these tests, free under both managers (icewm takes the Windows key): Alt+Ctrl+J.
constexpr int32_t AltCtrl = 3;
const QString HotkeyKey = QStringLiteral("J");
const QString HotkeyPress = QStringLiteral("ctrl+alt+j");

QString xTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString hex(WId id) {
    return QStringLiteral("0x") + QString::number(id, 16);
}

QString describe(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect screen() {
    return QGuiApplication::primaryScreen()->geometry();
}

// The workspace's place as the X server has it (its own window, also while parked).
QRect placeOnScreen(const frmMain &m) {
    return xpointer::placeOnScreen(m.windowHandle()->winId());
}

// The bottom of the room the window manager leaves to windows (_NET_WORKAREA), in pixels.
int workAreaBottom() {
    const QStringList values =
        xTool("xprop", {"-root", "_NET_WORKAREA"}).section('=', 1).split(',');
    if (values.size() < 4)
        return screen().height();
    return values[1].trimmed().toInt() + values[3].trimmed().toInt();
}

// The desktop of every row: a panel at the bottom that holds a tray and keeps its room from the
// windows (icewm's own taskbar; under openbox a panel program started here).
class BottomPanel {
public:
    BottomPanel() {
        if (XServer::windowManager() == XServer::WindowManager::Openbox)
            panel.emplace(QStringList{"--edge", "bottom", "--widthtype", "percent", "--width",
                                      "100", "--height", "26", "--SetDockType", "true",
                                      "--SetPartialStrut", "true"});
    }
    // The panel shows and the window manager keeps its room.
    bool ready() {
        return (!panel || panel->shown()) &&
               QTest::qWaitFor([] { return workAreaBottom() < screen().height(); }, Deadline);
    }

private:
    std::optional<PanelProgram> panel;
};

// The workspace of a row: no effects, no floating toolbar, immediate collapses.
void prepare(frmMain &m) {
    state().ExplodeEffect = false;
    state().FloatingToolbar = false;
    state().Animate = false;
    Q_UNUSED(m);
}

// Docked at the right edge, lower than the screen's top: 700 x 400 pixels.
QRect dockedRight() {
    return QRect(screen().width() - 700, 150, 700, 400);
}

// Empty once the workspace is shown at the place, else what went wrong. Its heartbeat is held
// until the row has set up its desktop (startHeartbeat): until then nothing collapses it.
QString shownAt(frmMain &m, const QRect &box) {
    m.TimerHide.stop();
    if (!QTest::qWaitForWindowExposed(&m, Deadline))
        return QStringLiteral("the workspace never showed");
    // Sized first: a window manager keeps the window on the screen with the size it has.
    Twips::resize(&m, Twips::fromPixels(box.width()), Twips::fromPixels(box.height()));
    placeWorkspaceAt(m, box);
    if (!QTest::qWaitFor([&] { return placeOnScreen(m) == box && m.geometry() == box; }, Deadline))
        return "placed at " + describe(box) + ", the workspace stands at " +
               describe(placeOnScreen(m)) + " (" + describe(m.geometry()) + " to the toolkit)";
    return {};
}

void startHeartbeat(frmMain &m) {
    m.TimerHide.start();
}

// Where the keys go in the program, for a failure's message.
QString keysIn(const frmMain &m) {
    const QWidget *focus = QApplication::focusWidget();
    return QStringLiteral("the workspace %1active, the keys go to %2")
        .arg(m.isActiveWindow() ? "" : "not ")
        .arg(focus ? QString::fromLatin1(focus->metaObject()->className()) : "none");
}

bool inFront(const frmMain &m) {
    return MainModule::ForegroundFormHwnd() == &m && activeWindowId() == hex(m.winId());
}

// Out and in front by the person's clicks: on the strip when it is collapsed, then on the bare
// workspace.
bool clickedToTheFront(frmMain &m) {
    if (state().CollapseEdge != ScreenEdge::None) {
        clickAt(QPoint(screen().right() - 1, dockedRight().center().y()));
        if (!QTest::qWaitFor([&] { return state().CollapseEdge == ScreenEdge::None; }, Deadline))
            return false;
    }
    QWidget *bare = m.picBack;
    clickAt(bare->mapToGlobal(QPoint(bare->width() - 40, bare->height() - 40)));
    // Also to the program: it has handled the click (and the activation the toolkit asks of the
    // manager for it), so that nothing of it comes after what the row does next.
    return QTest::qWaitFor([&] { return inFront(m) && m.isActiveWindow(); }, Deadline);
}

// The workspace in front and the note with the keys, as the rows begin: the workspace is
// activated first, then the person clicks into the note. Under openbox on a loaded machine the
// first click on this process's fresh workspace was at times not taken for an activation (about
// one run in five); what the rows look at comes after, and the first click into a note after a
// start is the real program's, in test_keys_after_start_e2e.
bool clickedInto(frmMain &m, QPlainTextEdit *note) {
    m.activateWindow();
    if (!QTest::qWaitFor([&] { return inFront(m) && m.isActiveWindow(); }, Deadline))
        return false;
    clickAt(note->viewport()->mapToGlobal(note->viewport()->rect().center()));
    return QTest::qWaitFor([&] { return inFront(m) && m.isActiveWindow() && note->hasFocus(); },
                           Deadline);
}

// The person clicks at the point and types the keys, key after key; false if typing never ended.
bool clickAndType(QPoint p, const QString &keys) {
    clickAt(p);
    Typist typing(keys);
    return QTest::qWaitFor([&] { return typing.done(); }, Deadline);
}

// A new note, which takes the keyboard inside the workspace.
QPlainTextEdit *newNote(frmMain &m, const QString &title) {
    state().InsertX = 600;
    state().InsertY = 600;
    m.NewNote(QString(), title, false);
    return m.ContainerNote(static_cast<int16_t>(state().ContainerCount - 1));
}

bool collapsedAt(const frmMain &m, int16_t edge) {
    return state().CollapseEdge == edge && Windowing::isParked(&m);
}

bool slidOut(const frmMain &m) {
    return state().CollapseEdge == ScreenEdge::None && !Windowing::isParked(&m) && m.isVisible();
}

// The pointer comes to rest on a point of the strip.
void restOn(QPoint strip) {
    pointerTo(strip + QPoint(1, 0));
    pointerTo(strip);
}

// The window that has the keyboard (the X server's input focus), hexadecimal.
QString inputFocus() {
    const QString focus = xTool("xdotool", {"getwindowfocus", "-f"});
    return focus.isEmpty() ? QStringLiteral("none") : hex(focus.toULong());
}

// What is seen of the workspace and the keys, for a failure's message.
QString seen(const frmMain &m, const TypingWindow &other) {
    return QStringLiteral("the workspace at %1, collapsed to %2%3, active window %4, the keyboard "
                          "on %5 (the workspace %6, the other program %7), the other program has "
                          "\"%8\"")
        .arg(describe(placeOnScreen(m)))
        .arg(state().CollapseEdge)
        .arg(Windowing::isParked(&m) ? ", parked" : "")
        .arg(activeWindowId(), inputFocus(), hex(m.winId()), other.window, other.typed);
}

// The real global hotkeys of the X server in place of the test's own.
void useRealHotkeys() {
    Platform real;
    real.installReal();
    state().platform.hotkeys = std::move(real.hotkeys);
}

// The centre of the program's tray icon, once the tray holds it; else a null point.
QPoint trayIcon(const frmMain &m) {
    const QRect icon = m.TrayIconData ? m.TrayIconData->geometry() : QRect();
    return icon.isValid() && screen().contains(icon.center()) ? icon.center() : QPoint();
}

// The program's windows that the window manager lists on a taskbar.
QStringList taskbarEntries() {
    return taskbar::entriesNamed(taskbar::onThisDisplay(), "Tavendrel");
}

QList<QPoint> icewmTaskButtons() {
    return taskbar::icewmTaskButtons(taskbar::onThisDisplay());
}

bool underIcewm() {
    return XServer::windowManager() == XServer::WindowManager::Icewm;
}

// The other program keeps out of the taskbar, so that the workspace's button is the one there.
void leaveOutOfTaskbar(const TypingWindow &other) {
    xTool("wmctrl", {"-i", "-r", other.window, "-b", "add,skip_taskbar"});
}

// The person's use of the workspace's taskbar button: a click on it in icewm's taskbar; where the
// manager has no taskbar of its own, the request a taskbar sends (activate that window).
bool useTaskbarButton() {
    if (underIcewm()) {
        QList<QPoint> buttons;
        if (!QTest::qWaitFor(
                [&] {
                    buttons = icewmTaskButtons();
                    return buttons.size() == 1;
                },
                Deadline))
            return false;
        clickAt(buttons.first());
        return true;
    }
    const QStringList entries = taskbarEntries();
    if (entries.size() != 1)
        return false;
    xTool("wmctrl", {"-i", "-a", entries.first()});
    return true;
}

// How long the window manager is held busy right after the hotkey.
constexpr std::chrono::milliseconds BusyManager = 3s;

// The window manager of this display stops for the period, as a manager on a loaded machine
// may, and goes on after it; false when it is not found.
bool holdWindowManager(std::chrono::milliseconds period) {
    const QByteArray display = "DISPLAY=" + qgetenv("DISPLAY");
    const QString name = XServer::windowManagerName(XServer::windowManager());
    for (const QString &pid : xTool("pgrep", {"-x", name}).split('\n', Qt::SkipEmptyParts)) {
        QFile environment("/proc/" + pid + "/environ");
        if (!environment.open(QIODevice::ReadOnly) ||
            !environment.readAll().split('\0').contains(display))
            continue;
        ::kill(static_cast<pid_t>(pid.toLongLong()), SIGSTOP);
        QTest::qWait(static_cast<int>(period.count()));
        ::kill(static_cast<pid_t>(pid.toLongLong()), SIGCONT);
        return true;
    }
    return false;
}

// The three ways a person hides the workspace with the window manager.
enum class Hiding { Minimised, MinimisedWithTaskbarButton, DesktopShown };

void hide(frmMain &m, Hiding how) {
    if (how == Hiding::DesktopShown) {
        // A manager may still count the desktop as shown after a window came back.
        xTool("wmctrl", {"-k", "off"});
        xTool("wmctrl", {"-k", "on"});
    } else
        xdotool({"windowminimize", QString::number(m.winId())});
}

} // namespace

class TestWaysBackX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        XServer::addRowsUnderEachManager({
            {"hover leaves the keys with another program", "hoverLeavesTheKeys"},
            {"hover with GrabFocus takes the keys", "hoverWithGrabFocus"},
            {"hover over the panel at the bottom, 3 of 3", "hoverAboveTheTaskbar"},
            {"minimised, then the hotkey, then the tray", "minimisedComesBack"},
            {"Show in Taskbar: restored from the taskbar", "taskbarRestoreStays"},
            {"Show in Taskbar: the button while collapsed", "taskbarButtonWhileCollapsed"},
            {"hidden and shown again at once: keys where clicked", "shownAgainAtOnce"},
        });
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(int, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestWaysBackX11", function, output, 300000,
                                                    static_cast<XServer::WindowManager>(manager)),
                                 output);
    }

    // The other program of the rows, started by them.
    void typingWindow() {
        if (!XServer::inChild())
            QSKIP("started by the rows");
        TypingWindow::run();
    }

    // A note of the workspace had the keyboard; the person typed into another program since.
    // The pointer resting on the strip slides the workspace out, and the keys typed next all
    // reach the other program; the pointer leaving collapses the workspace again.
    void hoverLeavesTheKeys() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        prepare(m);
        QCOMPARE(shownAt(m, dockedRight()), QString());
        QPlainTextEdit *note = newNote(m, "Note A");
        QVERIFY2(clickedInto(m, note), qPrintable(keysIn(m)));

        TypingWindow other;
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        startHeartbeat(m);
        const QPoint away = QCursor::pos();
        for (const QString &keys : {QStringLiteral("hover42"), QStringLiteral("again")}) {
            QTRY_VERIFY2_WITH_TIMEOUT(collapsedAt(m, ScreenEdge::Right), qPrintable(seen(m, other)),
                                      Deadline);
            const QString before = other.typed;
            restOn(QPoint(screen().right() - 1, dockedRight().center().y()));
            QTRY_VERIFY2_WITH_TIMEOUT(slidOut(m), qPrintable(seen(m, other)), Deadline);
            {
                Typist typing(keys);
                QTRY_VERIFY_WITH_TIMEOUT(typing.done(), Deadline);
            }
            QTRY_VERIFY2_WITH_TIMEOUT(
                other.typed == before + keys,
                qPrintable(seen(m, other) + ", the note has \"" + note->toPlainText() + "\""),
                Deadline);
            QCOMPARE(note->toPlainText(), QString());
            QCOMPARE(activeWindowId(), other.window);
            pointerTo(away);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(collapsedAt(m, ScreenEdge::Right), qPrintable(seen(m, other)),
                                  Deadline);
    }

    // With "GrabFocus" on, the workspace slid out by the pointer comes in front: the keys typed
    // next go to the note that had the keyboard in it.
    void hoverWithGrabFocus() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        prepare(m);
        state().GrabFocus = true;
        QCOMPARE(shownAt(m, dockedRight()), QString());
        QPlainTextEdit *note = newNote(m, "Note A");
        QVERIFY2(clickedInto(m, note), qPrintable(keysIn(m)));

        TypingWindow other;
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        startHeartbeat(m);
        QTRY_VERIFY2_WITH_TIMEOUT(collapsedAt(m, ScreenEdge::Right), qPrintable(seen(m, other)),
                                  Deadline);
        restOn(QPoint(screen().right() - 1, dockedRight().center().y()));
        // In front, and the program knows it: the note has the keys again.
        QTRY_VERIFY2_WITH_TIMEOUT(slidOut(m) && inFront(m) && m.isActiveWindow() &&
                                      note->hasFocus(),
                                  qPrintable(seen(m, other) + ", " + keysIn(m)), Deadline);
        {
            Typist typing("grab");
            QTRY_VERIFY_WITH_TIMEOUT(typing.done(), Deadline);
        }
        QTRY_COMPARE_WITH_TIMEOUT(note->toPlainText(), QString("grab"), Deadline);
        QCOMPARE(other.typed, QString());
    }

    // Docked at the bottom and kept above the taskbar, the collapsed strip lies on the work
    // area, above the panel; the workspace slides out against the panel. Three times the
    // pointer rests on the strip: each time the workspace slides out and stays out while the
    // pointer rests.
    void hoverAboveTheTaskbar() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        BottomPanel panel;
        QVERIFY2(panel.ready(), "no panel at the bottom");
        const int roomBottom = workAreaBottom();
        Workspace ws;
        frmMain &m = ws.main();
        prepare(m);
        state().AboveTaskbar = true;
        state().OnTop = true;
        const QRect box(500, roomBottom - 300, 700, 300);
        QCOMPARE(shownAt(m, box), QString());
        QCOMPARE(MainModule::ScreenEdgeOfForm(&m), ScreenEdge::Bottom);

        TypingWindow other;
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        startHeartbeat(m);
        const QPoint away = QCursor::pos();
        for (int round = 1; round <= 3; ++round) {
            const QString at = QStringLiteral("round %1: ").arg(round);
            QTRY_VERIFY2_WITH_TIMEOUT(collapsedAt(m, ScreenEdge::Bottom) &&
                                          placeOnScreen(m).y() == roomBottom - 3,
                                      qPrintable(at + seen(m, other)), Deadline);
            restOn(QPoint(box.center().x(), roomBottom - 2));
            QTRY_VERIFY2_WITH_TIMEOUT(slidOut(m), qPrintable(at + seen(m, other)), Deadline);
            // Two heartbeats with the pointer resting where the slide-out left it.
            QSignalSpy beats(&m.TimerHide, &QTimer::timeout);
            QTRY_VERIFY_WITH_TIMEOUT(beats.count() >= 2, Deadline);
            QVERIFY2(slidOut(m) && MainModule::IsCursorOverWindow(&m),
                     qPrintable(at + seen(m, other) +
                                QStringLiteral(", the pointer at %1,%2")
                                    .arg(QCursor::pos().x())
                                    .arg(QCursor::pos().y())));
            pointerTo(away);
        }
    }

    // Minimised by the window manager (with and without a taskbar button) or hidden with the
    // rest by "show desktop", the workspace comes back by the hotkey and, hidden again, by a
    // click on the tray icon: at its place, no longer minimised, and in front; also when the
    // window manager is busy for a few seconds right then.
    void minimisedComesBack() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        BottomPanel panel;
        QVERIFY2(panel.ready(), "no panel at the bottom");
        TypingWindow other;
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        leaveOutOfTaskbar(other);
        const struct {
            const char *name;
            Hiding how;
        } cases[] = {{"minimised", Hiding::Minimised},
                     {"minimised with a taskbar button", Hiding::MinimisedWithTaskbarButton},
                     {"the desktop shown", Hiding::DesktopShown}};
        // A manager on a loaded machine may be busy as the way back is taken: it handles the
        // program's requests seconds later.
        const struct {
            const char *name;
            bool hotkey;
            bool busyManager;
        } ways[] = {{"the hotkey", true, false},
                    {"the hotkey, the manager busy", true, true},
                    {"the tray icon", false, false},
                    {"the tray icon, the manager busy", false, true}};
        // Each way back from a workspace of its own.
        for (const auto &c : cases)
            for (const auto &way : ways) {
                // openbox shows the desktop by hiding the windows without minimising them: the
                // workspace, no longer in front, collapses to its strip (a way back tested above).
                if (c.how == Hiding::DesktopShown && !underIcewm())
                    continue;
                Workspace ws;
                frmMain &m = ws.main();
                prepare(m);
                useRealHotkeys();
                QVERIFY(MdlHook::RegisterGlobalHotkey(HotkeyKey, AltCtrl));
                const bool button = c.how == Hiding::MinimisedWithTaskbarButton;
                state().ShowInTaskbar = button;
                MainModule::SetTaskbarButton(button);
                QCOMPARE(shownAt(m, dockedRight()), QString());
                QPoint icon;
                QVERIFY2(QTest::qWaitFor([&] { return !(icon = trayIcon(m)).isNull(); }, Deadline),
                         "no tray icon shows");
                const QString at = QStringLiteral("%1, back by %2: ").arg(c.name, way.name);
                QPlainTextEdit *note = newNote(m, "Note A");
                QVERIFY2(clickedToTheFront(m), qPrintable(at + seen(m, other)));
                startHeartbeat(m);
                hide(m, c.how);
                QTRY_VERIFY2_WITH_TIMEOUT(m.isMinimized() || !m.isVisible(),
                                          qPrintable(at + seen(m, other)), Deadline);
                if (c.how != Hiding::DesktopShown)
                    QVERIFY2(other.takeKeyboard(), qPrintable(at + "the other program"));
                pointerTo(QPoint(40, 300));
                if (way.hotkey)
                    xdotool({"key", HotkeyPress});
                else
                    clickAt(icon);
                // The manager handles what the program asked only after its next heartbeats.
                if (way.busyManager)
                    QVERIFY2(holdWindowManager(BusyManager), "no window manager to hold");
                // Where it was, or slid out from its strip: overlapping the edge by 13 pixels.
                const auto atItsPlace = [&] {
                    const QRect now = placeOnScreen(m);
                    return now == dockedRight() || now == dockedRight().translated(13, 0);
                };
                QTRY_VERIFY2_WITH_TIMEOUT(m.isVisible() && !m.isMinimized() && inFront(m) &&
                                              atItsPlace(),
                                          qPrintable(at + seen(m, other)), Deadline);
                QCOMPARE(state().CollapseEdge, ScreenEdge::None);
                // Back as it was: a taskbar button only when asked for.
                const QStringList entries = button ? QStringList{hex(m.winId())} : QStringList{};
                QVERIFY2(holdsWhileWatched([&] { return taskbarEntries() == entries; }),
                         qPrintable(at + "the taskbar lists " + taskbarEntries().join(' ')));
                // As icewm's own taskbar shows it (the other program is left out of it).
                if (underIcewm())
                    QVERIFY2(holdsWhileWatched(
                                 [&] { return icewmTaskButtons().size() == entries.size(); }),
                             qPrintable(at + QStringLiteral("icewm's taskbar shows %1 buttons")
                                                 .arg(icewmTaskButtons().size())));
                // And the person's first click into its note gives the note the keys.
                const QString before = other.typed;
                QVERIFY(clickAndType(
                    note->viewport()->mapToGlobal(note->viewport()->rect().center()), "back42"));
                QTRY_VERIFY2_WITH_TIMEOUT(note->toPlainText() == "back42",
                                          qPrintable(at + "the note has \"" + note->toPlainText() +
                                                     "\", " + keysIn(m) + ", " + seen(m, other)),
                                          Deadline);
                QCOMPARE(other.typed, before);
            }
    }

    // With "Show in Taskbar", minimised while another program has the keyboard: a click on the
    // workspace's taskbar button brings it back in front, and it stays out (the pointer away).
    void taskbarRestoreStays() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        BottomPanel panel;
        QVERIFY2(panel.ready(), "no panel at the bottom");
        Workspace ws;
        frmMain &m = ws.main();
        prepare(m);
        state().ShowInTaskbar = true;
        MainModule::SetTaskbarButton(true);
        QCOMPARE(shownAt(m, dockedRight()), QString());
        TypingWindow other;
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        leaveOutOfTaskbar(other);
        for (int round = 1; round <= 3; ++round) {
            const QString at = QStringLiteral("round %1: ").arg(round);
            QVERIFY2(clickedToTheFront(m), qPrintable(at + seen(m, other)));
            startHeartbeat(m);
            hide(m, Hiding::MinimisedWithTaskbarButton);
            QTRY_VERIFY2_WITH_TIMEOUT(m.isMinimized(), qPrintable(at + seen(m, other)), Deadline);
            QVERIFY2(other.takeKeyboard(), qPrintable(at + "the other program"));
            QVERIFY2(useTaskbarButton(), qPrintable(at + "no taskbar button"));
            QTRY_VERIFY2_WITH_TIMEOUT(!m.isMinimized() && inFront(m),
                                      qPrintable(at + seen(m, other)), Deadline);
            const auto out = [&] {
                return !m.isMinimized() && slidOut(m) && inFront(m) &&
                       placeOnScreen(m) == dockedRight();
            };
            QVERIFY2(holdsWhileWatched(out), qPrintable(at + "undone: " + seen(m, other)));
        }
    }

    // With "Show in Taskbar", the collapsed workspace keeps a taskbar button; a click on it
    // brings the workspace out in front, and then the workspace's own window has the button.
    void taskbarButtonWhileCollapsed() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        BottomPanel panel;
        QVERIFY2(panel.ready(), "no panel at the bottom");
        Workspace ws;
        frmMain &m = ws.main();
        prepare(m);
        state().ShowInTaskbar = true;
        MainModule::SetTaskbarButton(true);
        QCOMPARE(shownAt(m, dockedRight()), QString());
        QTRY_COMPARE_WITH_TIMEOUT(taskbarEntries(), QStringList{hex(m.winId())}, Deadline);
        TypingWindow other;
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        leaveOutOfTaskbar(other);
        startHeartbeat(m);
        for (int round = 1; round <= 2; ++round) {
            const QString at = QStringLiteral("round %1: ").arg(round);
            QTRY_VERIFY2_WITH_TIMEOUT(collapsedAt(m, ScreenEdge::Right),
                                      qPrintable(at + seen(m, other)), Deadline);
            QTRY_VERIFY2_WITH_TIMEOUT(taskbarEntries().size() == 1,
                                      qPrintable(at + "collapsed, no taskbar button"), Deadline);
            if (underIcewm())
                QTRY_COMPARE_WITH_TIMEOUT(icewmTaskButtons().size(), 1, Deadline);
            // The button's window takes no keys from the program in use.
            QVERIFY2(
                holdsWhileWatched([&] {
                    return taskbarEntries().size() == 1 && activeWindowId() == other.window;
                }),
                qPrintable(at + "the taskbar button went, or took the keys: " + seen(m, other)));
            QVERIFY2(useTaskbarButton(), qPrintable(at + "no taskbar button"));
            QTRY_VERIFY2_WITH_TIMEOUT(slidOut(m) && inFront(m), qPrintable(at + seen(m, other)),
                                      Deadline);
            QVERIFY2(holdsWhileWatched([&] { return slidOut(m) && inFront(m); }),
                     qPrintable(at + "undone: " + seen(m, other)));
            QTRY_COMPARE_WITH_TIMEOUT(taskbarEntries(), QStringList{hex(m.winId())}, Deadline);
            QVERIFY2(other.takeKeyboard(), qPrintable(at + "the other program"));
        }
    }

    // The workspace has the keys, and the program hides its window and shows it again at once
    // (as it does to give it a taskbar button): the person's next click into a note gives the
    // note the keys, and every key typed lands there.
    void shownAgainAtOnce() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        prepare(m);
        QCOMPARE(shownAt(m, dockedRight()), QString());
        QPlainTextEdit *note = newNote(m, "Note A");
        TypingWindow other;
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        QString expected;
        for (int round = 1; round <= 3; ++round) {
            const QString at = QStringLiteral("round %1: ").arg(round);
            MainModule::SetTaskbarButton(false);
            QVERIFY2(clickedInto(m, note), qPrintable(at + keysIn(m)));
            MainModule::SetTaskbarButton(true);
            QTRY_VERIFY2_WITH_TIMEOUT(m.isVisible() && inFront(m) && inputFocus() == hex(m.winId()),
                                      qPrintable(at + seen(m, other)), Deadline);
            // Away from the click before (no double-click), below the text (the end of it).
            const QRect inside = note->viewport()->rect();
            const QString keys = QStringLiteral("again%1").arg(round);
            QVERIFY(clickAndType(
                note->viewport()->mapToGlobal(inside.bottomRight() - QPoint(12, 12)), keys));
            expected += keys;
            QTRY_VERIFY2_WITH_TIMEOUT(note->toPlainText() == expected,
                                      qPrintable(at + "the note has \"" + note->toPlainText() +
                                                 "\", " + keysIn(m) + ", " + seen(m, other)),
                                      Deadline);
            QCOMPARE(other.typed, QString());
        }
    }

private:
    // The condition holds, checked every 50 ms, for as long as a workspace is watched staying
    // out.
    static bool holdsWhileWatched(const std::function<bool()> &condition) {
        QElapsedTimer watch;
        watch.start();
        while (watch.elapsed() < StaysOut.count()) {
            if (!condition())
                return false;
            QTest::qWait(50);
        }
        return condition();
    }
};

TAVENDREL_TEST_MAIN(TestWaysBackX11)
#include "test_ways_back_x11.moc"
