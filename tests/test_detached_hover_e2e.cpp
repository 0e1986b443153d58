// The real program started as a person starts it, from another program's text field, under
// openbox and under icewm with its taskbar, the workspace at 200,100: a detached window docked at
// the left, right or top edge, hidden behind its tab or collapsed to a strip of itself, slides
// out when the pointer comes to rest on the tab or the strip however it came there (back to the
// very pixel where it rested the time before, or moved there while a menu held the pointer), and
// the keys typed then still land in the other program; the pointer back on the other program
// collapses the window again. A click on the tab brings the window out as the active window.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The screen of the X server the rows start (XServer's default).
constexpr int ScreenWidth = 1280;
constexpr int TwipsPerPixel = 15;

// The detached window of the rows: 240 x 160 pixels.
constexpr int Width = 240;
constexpr int Height = 160;

// How often the pointer comes back to the tab or strip in a row.
constexpr int Rounds = 3;
// How long the pointer rests on the other program before it goes back.
constexpr std::chrono::milliseconds RestAway = 1500ms;

enum class Edge { Left, Right, Top };
// What stands at the edge for the collapsed window.
enum class Behind { Tab, Strip };
// Whose menu holds the pointer while it goes to the tab or strip.
enum class Menu { OtherPrograms, Desktops };

// The workspace at 200,100, 700 x 400 pixels, the hotkey on Alt+S (the Windows key is icewm's
// own), no floating toolbar and no effects.
QByteArray settings() {
    return "108\r\n[X]\r\n3000\r\n[Y]\r\n1500\r\n[W]\r\n10500\r\n[H]\r\n6000\r\n"
           "[GlobalHotkeyMod]\r\n1\r\n[FloatingToolbar]\r\n0\r\n[Effect]\r\n0\r\n";
}

// Where the window was saved collapsed (pixels): beyond its edge, clear of the workspace and of
// the other program's window.
QPoint collapsedPlace(Edge edge) {
    switch (edge) {
    case Edge::Left:
        return {-Width - 8, 520};
    case Edge::Right:
        return {ScreenWidth + 16, 520};
    default:
        return {1000, -Height - 8};
    }
}

// The detached container, saved docked and collapsed at its edge, without fading.
QByteArray container(Edge edge, Behind behind) {
    const QPoint at = collapsedPlace(edge) * TwipsPerPixel;
    return QStringLiteral(
               "108\r\n[Container]\r\n-1\r\n[Name]\r\nDocked Apart\r\n[Detached]\r\n1\r\n"
               "[DetachedTab]\r\n%1\r\n[DetachedFadeOut]\r\n0\r\n"
               "[DetachedUndockOnClick]\r\n0\r\n[DetachedX]\r\n%2\r\n[DetachedY]\r\n%3\r\n"
               "[DetachedH]\r\n%4\r\n[DetachedW]\r\n%5\r\n")
        .arg(behind == Behind::Tab ? 1 : 0)
        .arg(at.x())
        .arg(at.y())
        .arg(Height * TwipsPerPixel)
        .arg(Width * TwipsPerPixel)
        .toUtf8();
}

// The program's window titled as detached windows and their tabs are: the window itself, or
// its tab (thin across its edge).
WindowInfo detached(const XServer &x, bool tab) {
    for (const QString &id : x.windowsNamed(QStringLiteral("TavendrelContainer"))) {
        const WindowInfo w = infoOf(x, id);
        if ((std::min(w.rect.width(), w.rect.height()) < 40) == tab)
            return w;
    }
    return {};
}

// How many pixels of a window stand on the screen across its edge.
int onTheScreenAcross(const QRect &r, Edge edge) {
    switch (edge) {
    case Edge::Left:
        return r.right() + 1;
    case Edge::Right:
        return ScreenWidth - r.left();
    default:
        return r.bottom() + 1;
    }
}

QString describeDetached(const WindowInfo &w) {
    if (w.id.isEmpty())
        return QStringLiteral("none");
    return QStringLiteral("%1,%2 %3 x %4%5%6")
        .arg(w.rect.x())
        .arg(w.rect.y())
        .arg(w.rect.width())
        .arg(w.rect.height())
        .arg(w.viewable ? QStringLiteral(", shown") : QStringLiteral(", hidden"))
        .arg(w.parked ? QStringLiteral(", parked") : QString());
}

// A row's desktop: a private X server with the row's window manager, the program's home with
// the workspace and the docked detached window, the other program with the keyboard, and the
// program started from it.
struct Desk : StartedFromTheField {
    Desk(XServer::WindowManager manager, Edge atEdge, Behind behindWhat)
        : x(manager), edge(atEdge), behind(behindWhat) {}

    XServer x;
    Edge edge;
    Behind behind;
    std::unique_ptr<ProgramHome> home;

    WindowInfo window() const { return detached(x, false); }
    WindowInfo tab() const { return detached(x, true); }

    // Collapsed at its edge: hidden behind its tab on the screen, or out of the window manager's
    // hands with a strip of at most a few pixels left on the screen.
    bool collapsed() const {
        if (behind == Behind::Tab) {
            const WindowInfo t = tab();
            return t.viewable && onTheScreenAcross(t.rect, edge) > 0 && !window().viewable;
        }
        const WindowInfo w = window();
        const int shown = onTheScreenAcross(w.rect, edge);
        return w.viewable && w.parked && shown > 0 && shown <= 5;
    }

    // Slid out at its edge: on the screen but for the few pixels by which it may overlap it.
    bool slidOut() const {
        const WindowInfo w = window();
        const int across = edge == Edge::Top ? Height : Width;
        return w.viewable && w.rect.size() == QSize(Width, Height) &&
               onTheScreenAcross(w.rect, edge) >= across - 20;
    }

    // The pixel the pointer rests on: the middle of the tab's part on the screen, or one pixel
    // in from the screen's edge at the middle of the strip.
    QPoint restingPlace() const {
        if (behind == Behind::Tab)
            return tab().rect.intersected(QRect(0, 0, ScreenWidth, 800)).center();
        const QRect w = window().rect;
        switch (edge) {
        case Edge::Left:
            return {1, w.center().y()};
        case Edge::Right:
            return {ScreenWidth - 2, w.center().y()};
        default:
            return {w.center().x(), 1};
        }
    }

    QString seen() {
        return QStringLiteral("the detached window ") + describeDetached(window()) +
               QStringLiteral(", its tab ") + describeDetached(tab()) +
               QStringLiteral(", the active window ") + activeWindow(x) +
               QStringLiteral(" (the other program ") + other->window() +
               QStringLiteral("), the other program has \"") + other->typed() + "\"";
    }
};

// The person types the program's name into the other program's field and starts it; the
// workspace comes up in front, and the detached window docks at its edge. The person turns
// back to the field with a click.
void startFromTheOtherProgram(Desk &desk) {
    desk.home = std::make_unique<ProgramHome>(desk.x);
    testfiles::writeFile(desk.home->dataFolder() + "/Tavendrel.ini", settings());
    testfiles::writeFile(desk.home->dataFolder() + "/Containers/0.con",
                         container(desk.edge, desk.behind));
    startFromTheField(desk.x, *desk.home, desk);
}

// The window collapses, and stays so while the pointer rests away a moment.
void collapsedWhileRestingAway(Desk &desk) {
    E2E_WAIT_FOR(desk.collapsed(), "the detached window collapses at its edge", desk.seen());
    E2E_HOLDS_FOR(desk.collapsed(), RestAway,
                  "the detached window stays collapsed while the pointer rests away", desk.seen());
}

// The window slid out with the pointer on its tab or strip; the keys typed then land in the
// other program, which stays the active one; the pointer back on its field collapses the
// window.
void slidOutLeavingTheKeys(Desk &desk, const QString &how, const QString &keys) {
    if (!e2e::waitUntil([&] { return desk.slidOut(); }))
        QFAIL(qPrintable(how + ", the detached window does not slide out: " + desk.seen()));
    xdotool(desk.x, {"type", "--delay", "40", keys});
    desk.typed += keys;
    E2E_WAIT_FOR(desk.other->typed() == desk.typed, "the keys land in the other program",
                 desk.seen());
    QCOMPARE(activeWindow(desk.x), desk.other->window());
    pointerTo(desk.x, desk.field);
    E2E_WAIT_FOR(desk.collapsed(), "the detached window collapses once the pointer leaves",
                 desk.seen());
}

QString behindName(Behind behind) {
    return behind == Behind::Tab ? QStringLiteral("tab") : QStringLiteral("strip");
}

} // namespace

class TestDetachedHoverE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the rows.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void restingOnItAgain_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<Edge>("edge");
        QTest::addColumn<Behind>("behind");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm}) {
            const QByteArray name = XServer::windowManagerName(wm).toLatin1();
            QTest::addRow("%s, tab at the left edge", name.constData())
                << wm << Edge::Left << Behind::Tab;
            QTest::addRow("%s, tab at the right edge", name.constData())
                << wm << Edge::Right << Behind::Tab;
            QTest::addRow("%s, tab at the top edge", name.constData())
                << wm << Edge::Top << Behind::Tab;
        }
        // The strips of the other edges are in the rows with a menu.
        QTest::addRow("openbox, strip at the left edge")
            << XServer::WindowManager::Openbox << Edge::Left << Behind::Strip;
        QTest::addRow("icewm, strip at the top edge")
            << XServer::WindowManager::Icewm << Edge::Top << Behind::Strip;
    }

    // Three times the pointer comes from the other program's field straight to the same pixel of
    // the tab or strip and rests there: each time the window slides out and leaves the keys with
    // the other program.
    void restingOnItAgain() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(Edge, edge);
        QFETCH(Behind, behind);
        Desk desk(manager, edge, behind);
        if (!desk.x.available())
            QSKIP("Xvfb cannot start here");
        startFromTheOtherProgram(desk);
        if (QTest::currentTestFailed())
            return;
        QPoint rest;
        for (int round = 1; round <= Rounds; ++round) {
            collapsedWhileRestingAway(desk);
            if (QTest::currentTestFailed())
                return;
            if (round == 1)
                rest = desk.restingPlace();
            pointerTo(desk.x, rest);
            slidOutLeavingTheKeys(desk,
                                  QStringLiteral("round %1: the pointer resting at %2,%3 on the %4")
                                      .arg(round)
                                      .arg(rest.x())
                                      .arg(rest.y())
                                      .arg(behindName(behind)),
                                  QStringLiteral(" hover%1").arg(round));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void aMenuLetsGoOverIt_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<Behind>("behind");
        QTest::addColumn<Menu>("menu");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm}) {
            const QByteArray name = XServer::windowManagerName(wm).toLatin1();
            QTest::addRow("%s, tab, the other program's menu", name.constData())
                << wm << Behind::Tab << Menu::OtherPrograms;
            QTest::addRow("%s, tab, the desktop's menu", name.constData())
                << wm << Behind::Tab << Menu::Desktops;
            QTest::addRow("%s, strip, the other program's menu", name.constData())
                << wm << Behind::Strip << Menu::OtherPrograms;
        }
    }

    // Docked at the right edge. A right click opens a menu, of the other program's field or of
    // the window manager on the desktop, which holds the pointer; the pointer goes to the tab or
    // strip, and Esc closes the menu: the pointer resting there slides the window out.
    void aMenuLetsGoOverIt() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(Behind, behind);
        QFETCH(Menu, menu);
        Desk desk(manager, Edge::Right, behind);
        if (!desk.x.available())
            QSKIP("Xvfb cannot start here");
        startFromTheOtherProgram(desk);
        if (QTest::currentTestFailed())
            return;
        collapsedWhileRestingAway(desk);
        if (QTest::currentTestFailed())
            return;
        movedWhileAMenuHolds(desk.x, menu == Menu::OtherPrograms ? desk.field : QPoint(640, 560),
                             desk.restingPlace());
        if (QTest::currentTestFailed())
            return;
        slidOutLeavingTheKeys(
            desk,
            QStringLiteral("the pointer on the %1 as the menu closed").arg(behindName(behind)),
            QStringLiteral(" menu"));
    }

    void aClickOnTheTab_data() { XServer::addManagerRows(); }

    // Docked at the right edge behind its tab: a click on the tab brings the window out as the
    // active window, and a click on the other program's field gives that the keys back.
    void aClickOnTheTab() {
        QFETCH(XServer::WindowManager, manager);
        Desk desk(manager, Edge::Right, Behind::Tab);
        if (!desk.x.available())
            QSKIP("Xvfb cannot start here");
        startFromTheOtherProgram(desk);
        if (QTest::currentTestFailed())
            return;
        collapsedWhileRestingAway(desk);
        if (QTest::currentTestFailed())
            return;
        const QPoint tab = desk.restingPlace();
        xdotool(desk.x,
                {"mousemove", QString::number(tab.x()), QString::number(tab.y()), "click", "1"});
        E2E_WAIT_FOR(desk.slidOut() && activeWindow(desk.x) == desk.window().id,
                     "the window out as the active window", desk.seen());
        xdotool(desk.x, {"mousemove", QString::number(desk.field.x()),
                         QString::number(desk.field.y()), "click", "1"});
        E2E_WAIT_FOR(activeWindow(desk.x) == desk.other->window(),
                     "the other program is active again", desk.seen());
        xdotool(desk.x, {"type", "--delay", "40", " click"});
        E2E_WAIT_FOR(desk.other->typed() == desk.typed + " click",
                     "the keys land in the other program", desk.seen());
    }
};

TAVENDREL_TEST_MAIN(TestDetachedHoverE2E)
#include "test_detached_hover_e2e.moc"
