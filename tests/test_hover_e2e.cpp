// The real program started as a person starts it, from another program's text field, under
// openbox and under icewm with its taskbar, the workspace docked at the left, right or top edge
// (away from the screen's corner along it): the pointer coming to rest on the collapsed strip
// slides the workspace out however it came there (back to the very pixel where it rested the
// time before, or moved there while a menu held the pointer), to where it stands docked at its
// edge, and the keys typed then still land in the other program; the pointer leaving collapses
// the workspace again.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QProcess>

#include <cstdlib>
#include <memory>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The screen of the X server the rows start (XServer's default).
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 800;

// The workspace of the rows: 700 x 401 pixels.
constexpr int Width = 700;
constexpr int Height = 401; // odd: centred by the Position menu, half a pixel off the grid

// How often the pointer comes back to the strip in a row.
constexpr int Rounds = 4;
// How long the pointer rests on the other program before it goes back to the strip.
constexpr std::chrono::milliseconds RestAway = 1500ms;

enum class Edge { Left, Right, Top };

// Where the workspace stands at the start (pixels): touching its edge, away from the corner.
QPoint startPlace(Edge edge) {
    switch (edge) {
    case Edge::Left:
        return {0, 100};
    case Edge::Right:
        return {ScreenWidth - Width, 120};
    default:
        return {200, 0};
    }
}

// The settings of a row: the workspace at its place, the hotkey on Alt+S (the Windows key is
// icewm's own), no floating toolbar and no effects.
QByteArray settingsAt(QPoint place) {
    return QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                          "[GlobalHotkeyMod]\r\n1\r\n[FloatingToolbar]\r\n0\r\n[Effect]\r\n0\r\n")
        .arg(place.x() * 15)
        .arg(place.y() * 15)
        .arg(Width * 15)
        .arg(Height * 15)
        .toUtf8();
}

// The pixel of the strip the pointer comes to, one pixel in from the screen's edge.
QPoint onTheStrip(Edge edge) {
    const QPoint start = startPlace(edge);
    switch (edge) {
    case Edge::Left:
        return {1, start.y() + Height / 2};
    case Edge::Right:
        return {ScreenWidth - 2, start.y() + Height / 2};
    default:
        return {start.x() + Width / 2, 1};
    }
}

// Collapsed against its edge: out of the window manager's hands, a strip of 3 pixels left on
// the screen.
bool collapsed(const WindowInfo &w, Edge edge) {
    if (!w.parked || w.rect.width() != Width)
        return false;
    switch (edge) {
    case Edge::Left:
        return w.rect.right() >= 0 && w.rect.right() < 3;
    case Edge::Right:
        return w.rect.left() >= ScreenWidth - 3 && w.rect.left() < ScreenWidth;
    default:
        return w.rect.bottom() >= 0 && w.rect.bottom() < 3;
    }
}

// Slid out: back in the window manager's hands, on the screen but for the few pixels by which
// it overlaps its edge.
bool slidOut(const WindowInfo &w, Edge edge) {
    if (w.parked || !w.viewable || w.rect.size() != QSize(Width, Height))
        return false;
    switch (edge) {
    case Edge::Left:
        return w.rect.left() <= 0 && w.rect.left() > -20;
    case Edge::Right:
        return w.rect.right() >= ScreenWidth - 1 && w.rect.right() < ScreenWidth + 20;
    default:
        return w.rect.top() <= 0 && w.rect.top() > -20;
    }
}

// A row's desktop: a private X server with the row's window manager, the program's home with
// the workspace at its edge, the other program with the keyboard, and the program started from
// it.
struct Desk : StartedFromTheField {
    Desk(XServer::WindowManager manager, Edge atEdge) : x(manager), edge(atEdge) {}

    XServer x;
    Edge edge;
    std::unique_ptr<ProgramHome> home;

    QString seen() {
        return describe(workspace(x)) + ", the active window " + activeWindow(x) +
               " (the other program " + other->window() + "), the other program has \"" +
               other->typed() + "\"";
    }
};

// The person types the program's name into the other program's field and starts it; the
// workspace comes up in front. The person turns back to the field with a click, and the
// workspace collapses while the pointer rests there.
void startFromTheOtherProgram(Desk &desk) {
    desk.home = std::make_unique<ProgramHome>(desk.x);
    testfiles::writeFile(desk.home->dataFolder() + "/Tavendrel.ini",
                         settingsAt(startPlace(desk.edge)));
    startFromTheField(desk.x, *desk.home, desk);
}

// The workspace collapses, and stays so while the pointer rests away a moment: the slide-out
// check that each collapse starts has long found the pointer away by then.
void collapsedWhileRestingAway(Desk &desk) {
    E2E_WAIT_FOR(collapsed(workspace(desk.x), desk.edge), "the workspace collapses", desk.seen());
    E2E_HOLDS_FOR(collapsed(workspace(desk.x), desk.edge), RestAway,
                  "the workspace stays collapsed while the pointer rests away", desk.seen());
}

// The row's start, then the workspace collapsed while the pointer rests away; false when either
// failed.
bool startedAndCollapsed(Desk &desk) {
    startFromTheOtherProgram(desk);
    if (!QTest::currentTestFailed())
        collapsedWhileRestingAway(desk);
    return !QTest::currentTestFailed();
}

// The workspace slid out with the pointer on the strip; the keys typed then land in the other
// program, which stays the active one; the pointer back on its field collapses the workspace.
void slidOutLeavingTheKeys(Desk &desk, const QString &how, const QString &keys) {
    if (!e2e::waitUntil([&] { return slidOut(workspace(desk.x), desk.edge); }))
        QFAIL(qPrintable(how + ", the workspace does not slide out: " + desk.seen()));
    xdotool(desk.x, {"type", "--delay", "40", keys});
    desk.typed += keys;
    E2E_WAIT_FOR(desk.other->typed() == desk.typed, "the keys land in the other program",
                 desk.seen());
    QCOMPARE(activeWindow(desk.x), desk.other->window());
    pointerTo(desk.x, desk.field);
    E2E_WAIT_FOR(collapsed(workspace(desk.x), desk.edge),
                 "the workspace collapses once the pointer leaves", desk.seen());
}

// The top of the workspace that the dock button's Position menu put at its edge (pixels): in
// the middle of the screen's height, within the pixel it rounds to.
bool atDockedTop(const WindowInfo &w) {
    return std::abs(w.rect.y() - (ScreenHeight - Height) / 2) <= 1;
}

// Docked: at its edge, on the screen but for what overlaps the edge, and in the window
// manager's hands.
bool touchesItsEdge(const WindowInfo &w, Edge edge) {
    return !w.parked &&
           (edge == Edge::Left ? w.rect.left() <= 0 : w.rect.right() >= ScreenWidth - 1);
}

// The dock button on the workspace's caption strip, near its right end.
QPoint dockButton(const WindowInfo &w) {
    return {w.rect.x() + w.rect.width() - 26, w.rect.y() + 10};
}

// The window is told that it stands at `place`, as its window manager would tell it, while the
// X server keeps it where it is.
void tellThePlace(const XServer &x, const QString &id, const QRect &place) {
    QProcess tell;
    tell.setProcessEnvironment(x.environment());
    tell.start(QStringLiteral(TAVENDREL_PYTHON),
               {QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/x_configure_notify.py"), id,
                QString::number(place.x()), QString::number(place.y()),
                QString::number(place.width()), QString::number(place.height())});
    QVERIFY2(tell.waitForFinished(30000) && tell.exitCode() == 0,
             qPrintable("the window was not told its place: " + tell.readAllStandardError()));
}

// Whose menu holds the pointer while it goes to the strip.
enum class Menu { OtherPrograms, Desktops };

} // namespace

class TestHoverE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the rows.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void restingOnTheStripAgain_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<Edge>("edge");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm}) {
            const QString name = XServer::windowManagerName(wm);
            QTest::addRow("%s, left edge", qPrintable(name)) << wm << Edge::Left;
            QTest::addRow("%s, right edge", qPrintable(name)) << wm << Edge::Right;
            QTest::addRow("%s, top edge", qPrintable(name)) << wm << Edge::Top;
        }
    }

    // Four times the pointer comes from the other program's field straight to the same pixel of
    // the strip and rests there: each time the workspace slides out and leaves the keys with the
    // other program.
    void restingOnTheStripAgain() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(Edge, edge);
        Desk desk(manager, edge);
        if (!desk.x.available())
            QSKIP("Xvfb cannot start here");
        startFromTheOtherProgram(desk);
        if (QTest::currentTestFailed())
            return;
        const QPoint strip = onTheStrip(edge);
        for (int round = 1; round <= Rounds; ++round) {
            collapsedWhileRestingAway(desk);
            if (QTest::currentTestFailed())
                return;
            pointerTo(desk.x, strip);
            slidOutLeavingTheKeys(desk,
                                  QStringLiteral("round %1: the pointer resting at %2,%3 on the "
                                                 "strip")
                                      .arg(round)
                                      .arg(strip.x())
                                      .arg(strip.y()),
                                  QStringLiteral(" hover%1").arg(round));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void slidOutWhereDocked_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<Edge>("edge");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm}) {
            const QString name = XServer::windowManagerName(wm);
            QTest::addRow("%s, left edge", qPrintable(name)) << wm << Edge::Left;
            QTest::addRow("%s, right edge", qPrintable(name)) << wm << Edge::Right;
        }
    }

    // Slid out by the pointer, the person docks the workspace at its edge from the dock button's
    // Position menu and turns back to the other program's field: the workspace collapses, and
    // the pointer resting on the strip slides it out to the very place where it stood docked.
    void slidOutWhereDocked() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(Edge, edge);
        Desk desk(manager, edge);
        if (!desk.x.available())
            QSKIP("Xvfb cannot start here");
        if (!startedAndCollapsed(desk))
            return;
        const QPoint strip = onTheStrip(edge);
        pointerTo(desk.x, strip);
        E2E_WAIT_FOR(slidOut(workspace(desk.x), edge), "the workspace slides out", desk.seen());

        QVERIFY2(chooseFromWorkspaceMenu(desk.x, *desk.program, dockButton(workspace(desk.x)),
                                         edge == Edge::Left ? "l" : "r"),
                 "the Position menu did not take its edge's key");
        // Where the menu puts it, as far as the window manager lets it overlap the edge.
        E2E_WAIT_FOR(atDockedTop(workspace(desk.x)) && touchesItsEdge(workspace(desk.x), edge),
                     "the workspace moves to where the Position menu puts it", desk.seen());
        const QRect docked = workspace(desk.x).rect;
        E2E_HOLDS_FOR(workspace(desk.x).rect == docked, 1000ms,
                      "the docked workspace stays where it stands", desk.seen());
        const auto seen = [&] {
            return desk.seen() + QStringLiteral("; docked it stands at %1, %2, %3 x %4")
                                     .arg(docked.x())
                                     .arg(docked.y())
                                     .arg(docked.width())
                                     .arg(docked.height());
        };

        xdotool(desk.x, {"mousemove", QString::number(desk.field.x()),
                         QString::number(desk.field.y()), "click", "1"});
        collapsedWhileRestingAway(desk);
        if (QTest::currentTestFailed())
            return;
        pointerTo(desk.x, strip);
        E2E_WAIT_FOR(!workspace(desk.x).parked && workspace(desk.x).rect == docked,
                     "the workspace slides out to where it stood docked", seen());
    }

    void aMenuLetsGoOverTheStrip_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<Menu>("menu");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm}) {
            const QString name = XServer::windowManagerName(wm);
            QTest::addRow("%s, the other program's menu", qPrintable(name))
                << wm << Menu::OtherPrograms;
            QTest::addRow("%s, the desktop's menu", qPrintable(name)) << wm << Menu::Desktops;
        }
    }

    // Docked at the right edge. A right click opens a menu, of the other program's field or of
    // the window manager on the desktop, which holds the pointer; the pointer goes to the strip,
    // and Esc closes the menu: the pointer resting on the strip slides the workspace out.
    void aMenuLetsGoOverTheStrip() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(Menu, menu);
        Desk desk(manager, Edge::Right);
        if (!desk.x.available())
            QSKIP("Xvfb cannot start here");
        if (!startedAndCollapsed(desk))
            return;
        movedWhileAMenuHolds(desk.x, menu == Menu::OtherPrograms ? desk.field : QPoint(640, 560),
                             onTheStrip(Edge::Right));
        if (QTest::currentTestFailed())
            return;
        slidOutLeavingTheKeys(desk, QStringLiteral("the pointer on the strip as the menu closed"),
                              QStringLiteral(" menu"));
    }

    void aPlaceTheToolkitGotWrong_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm})
            QTest::newRow(qPrintable(XServer::windowManagerName(wm))) << wm;
    }

    // Docked at the right edge and slid out by the pointer. A window manager that takes the
    // window back may move its frame after the toolkit read the window's place from it (openbox
    // creates the frame in the screen's corner and moves it a moment later; seen on a loaded
    // machine): the toolkit's record says the corner while the window stands at the right edge.
    // The pointer leaving collapses the workspace at the edge where it stands, at its height.
    void aPlaceTheToolkitGotWrong() {
        QFETCH(XServer::WindowManager, manager);
        Desk desk(manager, Edge::Right);
        if (!desk.x.available())
            QSKIP("Xvfb cannot start here");
        if (!startedAndCollapsed(desk))
            return;
        pointerTo(desk.x, onTheStrip(Edge::Right));
        E2E_WAIT_FOR(slidOut(workspace(desk.x), Edge::Right), "the workspace slides out",
                     desk.seen());
        const WindowInfo out = workspace(desk.x);
        tellThePlace(desk.x, out.id, QRect(QPoint(0, 0), out.rect.size()));

        pointerTo(desk.x, desk.field);
        E2E_WAIT_FOR(collapsed(workspace(desk.x), Edge::Right) &&
                         workspace(desk.x).rect.y() == out.rect.y(),
                     "the workspace collapses at the right edge, at its height", desk.seen());
    }
};

TAVENDREL_TEST_MAIN(TestHoverE2E)
#include "test_hover_e2e.moc"
