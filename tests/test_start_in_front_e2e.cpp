// The real program started as a person starts it, from another program's window that has the
// keyboard (a terminal's or a launcher's), under openbox and under icewm with its taskbar: the
// workspace ends the start as the active window, from a terminal and from a launcher that passes
// its startup notification id; docked at the top (where the first start puts it) and at the right
// edge, it stays out with the pointer away from it, and a click on the other program collapses
// it.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The program's leaks are not looked for: it is killed, not ended.
const QMap<QString, QString> Killed{{"ASAN_OPTIONS", "detect_leaks=0"}};

// How the person started the program.
enum class StartedFrom { Terminal, Launcher };

// The workspace of a home: the first start's, docked at the top, or one docked at the right edge
// (1000 x 600 pixels, overlapping the edge by 200 twips as a slid-out workspace does).
enum class Home { FirstStart, DockedAtTheRight };

void prepare(const ProgramHome &home, Home kind) {
    if (kind == Home::FirstStart)
        return;
    // The Windows key of the hotkey is icewm's own: Alt+S is free under both managers.
    testfiles::writeFile(home.dataFolder() + "/Tavendrel.ini",
                         "108\r\n[X]\r\n4400\r\n[Y]\r\n1500\r\n[W]\r\n15000\r\n[H]\r\n9000\r\n"
                         "[GlobalHotkeyMod]\r\n1\r\n");
}

// A startup notification id as a launcher makes one: its name, its process, the machine, what
// it started, a counter, and the X server's time of the click that asked for the start.
QString startupIdAt(quint32 time) {
    return QStringLiteral("launcher-%1-host-Tavendrel-0_TIME%2")
        .arg(QCoreApplication::applicationPid())
        .arg(time);
}

// The workspace's place while it is collapsed: out of the window manager's hands, at its edge.
bool collapsed(const WindowInfo &w) {
    return w.parked && (w.rect.right() < 10 || w.rect.bottom() < 10 || w.rect.left() > 1270);
}

QString describeFront(const XServer &x) {
    return describe(workspace(x)) + QStringLiteral(", the active window ") + activeWindow(x);
}

} // namespace

class TestStartInFrontE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void startedInFront_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<Home>("home");
        QTest::addColumn<StartedFrom>("from");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm}) {
            const QString name = XServer::windowManagerName(wm);
            for (const auto &[homeName, home] :
                 {std::pair{"first start, docked at the top", Home::FirstStart},
                  std::pair{"docked at the right", Home::DockedAtTheRight}}) {
                QTest::addRow("%s, %s, from a terminal", qPrintable(name), homeName)
                    << wm << home << StartedFrom::Terminal;
                QTest::addRow("%s, %s, from a launcher", qPrintable(name), homeName)
                    << wm << home << StartedFrom::Launcher;
            }
        }
    }

    // Active once started; out 3 seconds later with the pointer away; collapsed by a click on
    // the other program.
    void startedInFront() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(Home, home);
        QFETCH(StartedFrom, from);
        XServer x(manager);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome programHome(x);
        prepare(programHome, home);
        TypingProgram other(x);
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        xdotool(x, {"type", "--delay", "40", "tavendrel"});
        QMap<QString, QString> environment = Killed;
        if (from == StartedFrom::Launcher) {
            E2E_WAIT_FOR(other.userTime() != 0, "the other program tells the time of the click",
                         QStringLiteral("no user time"));
            environment.insert("DESKTOP_STARTUP_ID", startupIdAt(other.userTime()));
        }
        // As a person starts it: with its splash window.
        RunningProgram program(programHome, {}, environment);
        QVERIFY(program.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty() && activeWindow(x) == workspace(x).id,
                     "the workspace becomes the active window", describeFront(x));
        const WindowInfo shown = workspace(x);
        QVERIFY2(!collapsed(shown), qPrintable(describe(shown)));
        // The pointer away from it, on the other program.
        const QPoint away = infoOf(x, other.window()).rect.center();
        xdotool(x, {"mousemove", QString::number(away.x()), QString::number(away.y())});
        E2E_HOLDS_FOR(workspace(x).rect == shown.rect && activeWindow(x) == shown.id, 3s,
                      "the workspace stays out and in front", describeFront(x));
        xdotool(x, {"click", "1"});
        E2E_WAIT_FOR(collapsed(workspace(x)), "a click on the other program collapses it",
                     describeFront(x));
        QCOMPARE(other.typed(), QString("tavendrel"));
    }
};

TAVENDREL_TEST_MAIN(TestStartInFrontE2E)
#include "test_start_in_front_e2e.moc"
