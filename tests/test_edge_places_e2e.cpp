// Where the real program's windows stand once the window manager has done its part, under
// openbox and under icewm with its taskbar, the program started from another program's text
// field and driven through the pointer and the keys:
// - started with a detached window saved over the floating workspace, the detached window comes
//   up in front of the workspace;
// - a container detached by a drag to the lower left and attached again by its window's menu
//   comes back whole inside the workspace;
// - with a panel at the bottom (icewm's taskbar; under openbox a panel program that keeps its
//   room), the workspace put at the bottom through its Position menu asks to stay above the
//   taskbar; answered Yes, its strip stays on the work area above the panel after every
//   collapse, and the pointer resting on it there slides the workspace out, whole on the work
//   area, every time;
// - a detached window docked at the bottom there slides out whole above the panel.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/PanelProgram.h"
#include "support/TestMain.h"

#include "core/Twips.h"

#include <QRegularExpression>

#include <optional>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

const QString DetachedTitle = QStringLiteral("TavendrelContainer");

QByteArray settingsFile(const QRect &workspace) {
    return QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                          "[GlobalHotkey]\r\n0\r\n[CheckForUpdatesOnStartup]\r\n0\r\n"
                          "[FloatingToolbar]\r\n0\r\n[Effect]\r\n0\r\n[Animate]\r\n0\r\n")
        .arg(Twips::fromPixels(workspace.x()))
        .arg(Twips::fromPixels(workspace.y()))
        .arg(Twips::fromPixels(workspace.width()))
        .arg(Twips::fromPixels(workspace.height()))
        .toUtf8();
}

QString twips(int pixels) {
    return QString::number(Twips::fromPixels(pixels));
}

// A note container detached in a window at `window` (screen pixels).
QByteArray detachedNote(const QRect &window) {
    return ("108\r\n[Container]\r\n-1\r\n[Name]\r\nTally\r\n[NOTE ON]\r\n1\r\n"
            "[START Note]\r\nhello\r\n[END Note]\r\n"
            "[X]\r\n600\r\n[Y]\r\n900\r\n[W]\r\n4500\r\n[H]\r\n3000\r\n"
            "[Detached]\r\n1\r\n[DetachedTab]\r\n0\r\n[DetachedFadeOut]\r\n0\r\n"
            "[DetachedX]\r\n" +
            twips(window.x()) + "\r\n[DetachedY]\r\n" + twips(window.y()) + "\r\n[DetachedW]\r\n" +
            twips(window.width()) + "\r\n[DetachedH]\r\n" + twips(window.height()) + "\r\n")
        .toUtf8();
}

QByteArray link(const QString &label, int top) {
    return ("[Link]\r\n[Size]\r\n 8 \r\n[LinkX]\r\n 300 \r\n[LinkY]\r\n " + QString::number(top) +
            " \r\n[LinkLabel]\r\n" + label +
            "\r\n[LinkType]\r\n 2 \r\n[LinkPath]\r\n/bin/true\r\n[LinkParam]\r\n\r\n"
            "[Color]\r\n-1\r\n[Bold]\r\n0\r\n[Confirm]\r\n0\r\n[Command]\r\n0\r\n[Icon]\r\n\r\n"
            "[Tags]\r\n\r\n[RunIn]\r\n 1 \r\n[TagStart]\r\n0\r\n[StartIn]\r\n\r\n[Admin]\r\n0\r\n"
            "[SpeedLaunch]\r\n 0 \r\n[Tip]\r\n\r\n[End Link]\r\n")
        .toUtf8();
}

// A container of four shortcuts at 40,60 of the surface, 200 x 250 pixels, its last shortcut
// near its bottom.
QByteArray toolsContainer() {
    return "108\r\n[Container]\r\n-1\r\n[Name]\r\nTools\r\n[X]\r\n600\r\n[Y]\r\n900\r\n"
           "[W]\r\n3000\r\n[H]\r\n3750\r\n" +
           link("First", 400) + link("Second", 1300) + link("Third", 2200) + link("Last", 3100);
}

QString describeRect(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The numbers of a property as xprop prints them: "NAME(TYPE) = 1, 2" or, for windows,
// "NAME(WINDOW): window id # 0x1, 0x2".
QList<long> numbers(const QString &xpropOutput) {
    QList<long> found;
    static const QRegularExpression number("(0x[0-9a-fA-F]+|\\d+)");
    const qsizetype values =
        std::max(xpropOutput.indexOf(QLatin1Char('=')), xpropOutput.indexOf(QLatin1Char('#')));
    if (values < 0)
        return found;
    for (auto it = number.globalMatch(xpropOutput.mid(values + 1)); it.hasNext();)
        found << it.next().captured(1).toLong(nullptr, 0);
    return found;
}

QRect workArea(const XServer &x) {
    const QList<long> n = numbers(x.run("xprop", {"-root", "_NET_WORKAREA"}));
    return n.size() >= 4 ? QRect(int(n[0]), int(n[1]), int(n[2]), int(n[3])) : QRect();
}

// Where the window stands in the window manager's stacking order, bottom first; -1 when it is
// not among its windows.
int stackingPlace(const XServer &x, const QString &id) {
    return int(numbers(x.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}))
                   .indexOf(id.toLong(nullptr, 0)));
}

// The shown detached window (an empty id when none shows).
WindowInfo detachedWindow(const XServer &x) {
    for (const QString &id : x.windowsNamed(DetachedTitle)) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable)
            return w;
    }
    return {};
}

// The pointer comes to rest at the point, as a person's hand does: two small moves.
void restAt(const XServer &x, QPoint p) {
    xdotool(x, {"mousemove", QString::number(p.x()), QString::number(p.y())});
    xdotool(x, {"mousemove", QString::number(p.x() + 1), QString::number(p.y())});
}

// A drag of the left button from `from` to `to` in 20 steps 25 ms apart, as a hand makes it:
// one run of xdotool plays it with its own timing.
void drag(const XServer &x, QPoint from, QPoint to) {
    QStringList hand{"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown",
                     "1"};
    for (int step = 1; step <= 20; ++step) {
        const QPoint p = from + (to - from) * step / 20;
        hand << "sleep"
             << "0.025"
             << "mousemove" << QString::number(p.x()) << QString::number(p.y());
    }
    hand << "mouseup"
         << "1";
    xdotool(x, hand);
}

// The other program, and the program started from its field in a home prepared first; with a
// panel at the bottom that keeps its room, where asked.
struct Run {
    Run(XServer::WindowManager wm, bool bottomPanel) : manager(wm), x(wm), home(x) {
        if (bottomPanel && wm == XServer::WindowManager::Openbox)
            panel.emplace(QStringList{"--edge", "bottom", "--widthtype", "percent", "--width",
                                      "100", "--height", "26", "--SetDockType", "true",
                                      "--SetPartialStrut", "true"},
                          x.environment());
    }
    // The work area ends above the panel, and stays so: a panel may tell its room in steps.
    bool panelReady() {
        return (!panel || panel->shown()) && e2e::waitUntil([&] {
                   return workArea(x).bottom() < 799 &&
                          e2e::holdsFor([&] { return workArea(x).bottom() < 799; }, 1s);
               });
    }
    const XServer::WindowManager manager;
    XServer x;
    ProgramHome home;
    std::optional<PanelProgram> panel;
    StartedFromTheField started;
};

} // namespace

class TestEdgePlacesE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void detachedComesUpInFront_data() { XServer::addManagerRows(); }

    void detachedComesUpInFront() {
        QFETCH(XServer::WindowManager, manager);
        Run r(manager, false);
        if (!r.x.available())
            QSKIP("Xvfb cannot start here");
        const QRect floating(200, 100, 900, 560);
        testfiles::writeFile(r.home.dataFolder() + "/Tavendrel.ini", settingsFile(floating));
        testfiles::writeFile(r.home.dataFolder() + "/Containers/0.con",
                             detachedNote(QRect(500, 300, 300, 200)));
        startFromTheField(r.x, r.home, r.started);
        if (QTest::currentTestFailed())
            return;
        const XServer &x = r.x;
        E2E_WAIT_FOR(!detachedWindow(x).id.isEmpty(), "the detached window shows",
                     x.describeScreen());
        const QString detached = detachedWindow(x).id;
        const QString main = workspace(x).id;
        E2E_WAIT_FOR(stackingPlace(x, detached) > stackingPlace(x, main),
                     "the detached window stands in front of the workspace",
                     QString("the detached window %1th from the bottom, the workspace %2th: %3")
                         .arg(stackingPlace(x, detached))
                         .arg(stackingPlace(x, main))
                         .arg(x.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"})));
        // Raised as the person's own window, not as one that asks for attention: a manager
        // gives such a window a taskbar button.
        const auto states = [&] {
            return x.run("xprop", {"-id", detached, "_NET_WM_STATE"});
        };
        E2E_HOLDS_FOR(stackingPlace(x, detached) > stackingPlace(x, main) &&
                          !states().contains("DEMANDS_ATTENTION"),
                      2s, "it stays in front, asking for no attention",
                      x.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}) + states());
    }

    void attachClampedIntoTheWorkspace_data() { XServer::addManagerRows(); }

    void attachClampedIntoTheWorkspace() {
        QFETCH(XServer::WindowManager, manager);
        Run r(manager, false);
        if (!r.x.available())
            QSKIP("Xvfb cannot start here");
        const QRect floating(300, 100, 600, 400);
        testfiles::writeFile(r.home.dataFolder() + "/Tavendrel.ini", settingsFile(floating));
        testfiles::writeFile(r.home.dataFolder() + "/Containers/0.con", toolsContainer());
        startFromTheField(r.x, r.home, r.started);
        if (QTest::currentTestFailed())
            return;
        const XServer &x = r.x;
        // The title's middle, then to the lower left: the outline lies wholly left of the
        // workspace, its top above the workspace's bottom.
        const QPoint title = floating.topLeft() + QPoint(3 + 40 + 100, 3 + 60 + 8);
        drag(x, title, QPoint(floating.left() - 150, floating.top() + 300));
        E2E_WAIT_FOR(!detachedWindow(x).id.isEmpty(), "the drag detaches the container",
                     x.describeScreen());
        const WindowInfo detached = detachedWindow(x);
        clickAt(x, detached.rect.topLeft() + QPoint(detached.rect.width() / 2, 8), 3);
        E2E_WAIT_FOR(r.started.program->openMenus().size() == 1, "the window's menu opens",
                     r.started.program->openMenus().join(' '));
        xdotool(x, {"key", "--window", r.started.program->openMenus().constFirst(), "a"});
        E2E_WAIT_FOR(detachedWindow(x).id.isEmpty(), "\"&Attach\" attaches it", x.describeScreen());
        // The attach writes a snapshot of the containers: the container's place in the work
        // surface, which is 3 pixels in from the workspace window's sides.
        const int surfaceHeight = Twips::fromPixels(floating.height() - 6);
        const int surfaceWidth = Twips::fromPixels(floating.width() - 6);
        QString seen;
        const auto inside = [&] {
            for (const QByteArray &file :
                 testfiles::filesEndingIn(r.home.dataFolder() + "/Containers", ".REC")) {
                const QString text = QString::fromUtf8(file);
                if (!text.contains("[Name]\r\nTools"))
                    continue;
                const auto value = [&](const char *tag) {
                    return text.section(QString(tag) + "\r\n", 1).section("\r\n", 0, 0).toInt();
                };
                seen = QString("at %1,%2, %3 x %4 twips in a surface of %5 x %6")
                           .arg(value("[X]"))
                           .arg(value("[Y]"))
                           .arg(value("[W]"))
                           .arg(value("[H]"))
                           .arg(surfaceWidth)
                           .arg(surfaceHeight);
                return value("[Y]") >= 0 && value("[X]") >= 0 &&
                       value("[Y]") + value("[H]") <= surfaceHeight &&
                       value("[X]") + value("[W]") <= surfaceWidth;
            }
            seen = "no snapshot of the container yet";
            return false;
        };
        E2E_WAIT_FOR(inside(), "the container comes back whole inside the workspace", seen);
    }

    void stripStaysAboveThePanel_data() { XServer::addManagerRows(); }

    void stripStaysAboveThePanel() {
        QFETCH(XServer::WindowManager, manager);
        Run r(manager, true);
        if (!r.x.available())
            QSKIP("Xvfb cannot start here");
        QVERIFY2(r.panelReady(), "no panel keeps its room at the bottom");
        const XServer &x = r.x;
        const QRect area = workArea(x);
        const QRect floating(300, 150, 600, 300);
        testfiles::writeFile(r.home.dataFolder() + "/Tavendrel.ini", settingsFile(floating));
        startFromTheField(r.x, r.home, r.started);
        if (QTest::currentTestFailed())
            return;
        // Its dock button's Position menu: "&Bottom".
        const WindowInfo shown = workspace(x);
        clickAt(x, QPoint(shown.rect.right() - 25, shown.rect.top() + 10), 3);
        E2E_WAIT_FOR(r.started.program->openMenus().size() == 1, "the Position menu opens",
                     r.started.program->openMenus().join(' '));
        xdotool(x, {"key", "--window", r.started.program->openMenus().constFirst(), "b"});
        E2E_WAIT_FOR(r.started.program->openMenus().isEmpty(), "\"&Bottom\" is chosen",
                     r.started.program->openMenus().join(' '));
        // Turned away from it: it collapses at the bottom and asks.
        clickAt(x, r.started.field);
        QString question;
        E2E_WAIT_FOR(!(question = messageBox(x)).isEmpty(),
                     "it asks to keep the workspace above the taskbar", x.describeScreen());
        xdotool(x, {"key", "--window", question, "y"});
        E2E_WAIT_FOR(!infoOf(x, question).viewable, "Yes answers it", x.describeScreen());
        for (int round = 1; round <= 3; ++round) {
            const QString at = QString("round %1: ").arg(round);
            clickAt(x, r.started.field);
            WindowInfo strip;
            E2E_WAIT_FOR((strip = workspace(x)).parked && strip.rect.top() > area.center().y(),
                         "the workspace collapses at the bottom", at + describe(workspace(x)));
            E2E_HOLDS_FOR((strip = workspace(x)).parked && strip.rect.top() < area.bottom() &&
                              strip.rect.top() >= area.bottom() - 4,
                          1500ms, "its strip stays on the work area, just above the panel",
                          at + describe(strip) + ", the work area " + describeRect(area));
            restAt(x, QPoint(strip.rect.center().x(), strip.rect.top() + 1));
            WindowInfo out;
            E2E_WAIT_FOR(!(out = workspace(x)).id.isEmpty() && !out.parked &&
                             out.rect.top() < area.bottom() - 100,
                         "the pointer resting on the strip slides the workspace out",
                         at + describe(workspace(x)));
            QVERIFY2(area.contains(out.rect), qPrintable(at + "slid out at " + describe(out) +
                                                         ", the work area " + describeRect(area)));
        }
    }

    void detachedSlidesOutAboveThePanel_data() { XServer::addManagerRows(); }

    void detachedSlidesOutAboveThePanel() {
        QFETCH(XServer::WindowManager, manager);
        Run r(manager, true);
        if (!r.x.available())
            QSKIP("Xvfb cannot start here");
        QVERIFY2(r.panelReady(), "no panel keeps its room at the bottom");
        const XServer &x = r.x;
        const QRect area = workArea(x);
        testfiles::writeFile(r.home.dataFolder() + "/Tavendrel.ini",
                             settingsFile(QRect(100, 100, 600, 400)));
        // At the screen's bottom edge, where a person docks it.
        testfiles::writeFile(r.home.dataFolder() + "/Containers/0.con",
                             detachedNote(QRect(800, 800 - 200, 300, 200)));
        startFromTheField(r.x, r.home, r.started);
        if (QTest::currentTestFailed())
            return;
        for (int round = 1; round <= 2; ++round) {
            const QString at = QString("round %1: ").arg(round);
            clickAt(x, r.started.field);
            WindowInfo strip;
            E2E_WAIT_FOR((strip = detachedWindow(x)).parked && strip.rect.top() > area.center().y(),
                         "the detached window collapses at the bottom",
                         at + describeRect(detachedWindow(x).rect));
            restAt(x, QPoint(strip.rect.center().x(), std::min(strip.rect.top() + 1, 799)));
            WindowInfo out;
            E2E_WAIT_FOR(!(out = detachedWindow(x)).id.isEmpty() && !out.parked,
                         "the pointer resting on its strip slides it out",
                         at + describeRect(detachedWindow(x).rect));
            QVERIFY2(area.contains(out.rect),
                     qPrintable(at + "the detached window slid out at " + describeRect(out.rect) +
                                ", the work area " + describeRect(area)));
        }
    }
};

TAVENDREL_TEST_MAIN(TestEdgePlacesE2E)
#include "test_edge_places_e2e.moc"
