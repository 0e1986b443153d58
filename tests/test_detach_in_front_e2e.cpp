// A container detached from its menu comes up in front of the workspace, every time: the real
// program, started from another program's text field under openbox and under icewm, its
// workspace docked at the top of the screen (where the first start puts it). Round after round
// the person turns to the other program (the workspace collapses), rests the pointer on the
// strip (it slides out), detaches the container from its menu, moves the pointer on over the
// workspace, and attaches the container again with Ctrl+F3; each time the new window stands
// above the workspace in the window manager's stacking order (_NET_CLIENT_LIST_STACKING) once it
// is shown, and still seconds later.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include "core/Twips.h"

#include <QRegularExpression>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The program's leaks are not looked for: it is killed, not ended.
const QMap<QString, QString> Killed{{"ASAN_OPTIONS", "detect_leaks=0"}};

// Docked at the top: 1000 x 600 pixels at 200, overlapping the top edge as a docked workspace
// does.
const QRect Docked(200, -7, 1000, 600);
// The container "Tools" on the work surface (3 pixels into the window), 200 x 200 pixels.
const QRect Tools(400, 60, 200, 200);
constexpr int Rounds = 8;

QByteArray settingsFile() {
    return QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                          "[GlobalHotkey]\r\n0\r\n[CheckForUpdatesOnStartup]\r\n0\r\n"
                          "[FloatingToolbar]\r\n0\r\n[Effect]\r\n0\r\n")
        .arg(Twips::fromPixels(Docked.x()))
        .arg(Twips::fromPixels(Docked.y()))
        .arg(Twips::fromPixels(Docked.width()))
        .arg(Twips::fromPixels(Docked.height()))
        .toUtf8();
}

QByteArray toolsContainer() {
    return QStringLiteral(
               "108\r\n[Container]\r\n-1\r\n[Name]\r\nTools\r\n[DetachedFadeOut]\r\n0\r\n"
               "[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n")
        .arg(Twips::fromPixels(Tools.x()))
        .arg(Twips::fromPixels(Tools.y()))
        .arg(Twips::fromPixels(Tools.width()))
        .arg(Twips::fromPixels(Tools.height()))
        .toUtf8();
}

// The program's shown windows the window manager holds: the workspace (the large one) and the
// detached window.
struct ProgramWindows {
    QString workspace;
    QString detached;
    QRect workspaceRect;
};

ProgramWindows programWindows(const XServer &x) {
    ProgramWindows found;
    for (const QString &id : x.run("xdotool", {"search", "--onlyvisible", "--class", "^Tavendrel$"})
                                 .split('\n', Qt::SkipEmptyParts)) {
        const WindowInfo w = infoOf(x, id);
        if (!w.viewable || w.parked)
            continue;
        if (w.rect.width() >= 1000) {
            found.workspace = id;
            found.workspaceRect = w.rect;
        } else if (x.run("xprop", {"-id", id, "WM_NAME"}).contains("TavendrelContainer")) {
            found.detached = id;
        }
    }
    return found;
}

// The windows the window manager holds, from the bottom of its stacking order to the top.
QList<qulonglong> stackingOrder(const XServer &x) {
    QList<qulonglong> order;
    const QString text = x.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    const QRegularExpression id("0x[0-9a-fA-F]+");
    for (auto it = id.globalMatch(text.section('#', 1)); it.hasNext();)
        order.append(it.next().captured().toULongLong(nullptr, 16));
    return order;
}

bool detachedAbove(const XServer &x, const ProgramWindows &w) {
    const QList<qulonglong> order = stackingOrder(x);
    const qsizetype workspace = order.indexOf(w.workspace.toULongLong());
    const qsizetype detached = order.indexOf(w.detached.toULongLong());
    return workspace >= 0 && detached > workspace;
}

QString describeStacking(const XServer &x, const ProgramWindows &w) {
    return QStringLiteral("the workspace %1, the detached window %2, the stacking order %3")
        .arg(w.workspace, w.detached,
             x.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).trimmed());
}

} // namespace

class TestDetachInFrontE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void detachedInFront_data() { XServer::addManagerRows(); }

    void detachedInFront() {
        QFETCH(XServer::WindowManager, manager);
        XServer x(manager);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        testfiles::writeFile(home.dataFolder() + "/Tavendrel.ini", settingsFile());
        testfiles::writeFile(home.dataFolder() + "/Containers/0.con", toolsContainer());
        TypingProgram other(x);
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        RunningProgram program(home, {"/nosplash"}, Killed);
        QVERIFY(program.started());
        E2E_WAIT_FOR(!programWindows(x).workspace.isEmpty(), "the workspace shows",
                     x.describeScreen());
        const QString workspace = programWindows(x).workspace;
        const QPoint field = infoOf(x, other.window()).rect.center();
        for (int round = 1; round <= Rounds; ++round) {
            const QString at = QStringLiteral("round %1: ").arg(round);
            // Turned to the other program, the workspace collapses to its strip at the top.
            clickAt(x, field);
            E2E_WAIT_FOR(infoOf(x, workspace).parked, "the workspace collapses",
                         at + describe(infoOf(x, workspace)));
            // Resting on the strip slides it out.
            xdotool(x, {"mousemove", "701", "1"});
            xdotool(x, {"mousemove", "700", "1"});
            ProgramWindows shown;
            E2E_WAIT_FOR((shown = programWindows(x)).workspace == workspace &&
                             shown.workspaceRect.top() > -20,
                         "the workspace slides out", at + describe(infoOf(x, workspace)));
            // Its container menu, "&Detach".
            const QPoint title =
                shown.workspaceRect.topLeft() + QPoint(3 + Tools.center().x(), 3 + Tools.top() + 8);
            QVERIFY2(chooseFromWorkspaceMenu(x, program, title, "d"),
                     qPrintable(at + "the container menu never took its key"));
            E2E_WAIT_FOR(!(shown = programWindows(x)).detached.isEmpty() &&
                             stackingOrder(x).contains(shown.detached.toULongLong()),
                         "the container's window shows", at + x.describeScreen());
            QVERIFY2(detachedAbove(x, shown), qPrintable(at + describeStacking(x, shown)));
            // The pointer moves on over the workspace, as a person's does; the window stays in
            // front while the program looks after its windows' bands (every second).
            const QPoint bare = shown.workspaceRect.topLeft() + QPoint(700, 450);
            xdotool(x, {"mousemove", QString::number(bare.x()), QString::number(bare.y())});
            E2E_HOLDS_FOR(detachedAbove(x, shown), 3s, "the detached window stays in front",
                          at + describeStacking(x, shown));
            // Attached again from the workspace: Ctrl+F3 there.
            clickAt(x, bare);
            xdotool(x, {"key", "ctrl+F3"});
            E2E_WAIT_FOR(programWindows(x).detached.isEmpty(), "the container is attached again",
                         at + x.describeScreen());
        }
        QCOMPARE(other.typed(), QString());
    }
};

TAVENDREL_TEST_MAIN(TestDetachInFrontE2E)
#include "test_detach_in_front_e2e.moc"
