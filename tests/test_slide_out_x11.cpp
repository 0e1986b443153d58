// Under a real X server with a window manager, the pointer driven by xdotool: a workspace that
// collapsed while another window was active slides out when the pointer rests on its strip,
// stands where it belongs at each edge, and shows the tips of its shortcuts although it is not
// the active window.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/MultiLineTooltips.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmTip.h"
#include "shortcuts/ShortcutLabel.h"
#include "workspace/ScreenEdges.h"

#include <QScreen>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 20000;

// Another window of the desktop, active, so that the workspace is not.
class OtherWindow : public QWidget {
public:
    OtherWindow() {
        setWindowTitle(QStringLiteral("Other"));
        setGeometry(420, 330, 240, 120);
    }
};

// A point of the strip that the workspace collapsed to at `edge`.
QPoint onTheStrip(const frmMain &m, int16_t edge) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect g = m.geometry();
    switch (edge) {
    case ScreenEdge::Left:
        return {screen.left() + 1, g.center().y()};
    case ScreenEdge::Right:
        return {screen.right() - 1, g.center().y()};
    case ScreenEdge::Top:
        return {g.center().x(), screen.top() + 1};
    default:
        return {g.center().x(), screen.bottom() - 1};
    }
}

// A point of the screen off the window.
QPoint awayFrom(const QRect &window) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry().adjusted(20, 20, -20, -20);
    for (const QPoint p :
         {screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight()})
        if (!window.contains(p))
            return p;
    return screen.center();
}

// The workspace collapses to the edge it touches once another window is in front and the
// pointer is away from it; then the pointer rests on the strip until it slides out.
bool collapseAndSlideOut(frmMain &m, OtherWindow &other, int16_t edge) {
    pointerTo(awayFrom(m.frameGeometry()));
    other.activateWindow();
    if (!QTest::qWaitFor([&] { return state().CollapseEdge == edge && m.TimerShow.isActive(); },
                         Deadline))
        return false;
    const QPoint strip = onTheStrip(m, edge);
    pointerTo(strip + QPoint(1, 1));
    pointerTo(strip);
    return QTest::qWaitFor([&] { return state().CollapseEdge == 0 && m.isVisible(); }, Deadline);
}

QString describe(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestSlideOutX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("slid-out places") << "slidOutPlacesAtEachEdge";
        QTest::newRow("tips after a hover") << "tipsShowOnAWorkspaceSlidOutByHover";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestSlideOutX11", function, output, 300000),
                                 output);
    }

    // The slid-out window stands where it stood docked at its edge, so that it keeps touching
    // it; the coordinate along the edge stays.
    void slidOutPlacesAtEachEdge() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize size(1000, 600);
        struct Case {
            int16_t edge;
            QRect shown;
            QPoint slidOut;
        };
        const Case cases[] = {
            {ScreenEdge::Left, QRect(QPoint(0, 110), size), QPoint(0, 110)},
            {ScreenEdge::Right, QRect(QPoint(screen.width() - 1000, 120), size),
             QPoint(screen.width() - 1000, 120)},
            {ScreenEdge::Top, QRect(QPoint(130, 0), size), QPoint(130, 0)},
            {ScreenEdge::Bottom, QRect(QPoint(140, screen.height() - 600), size),
             QPoint(140, screen.height() - 600)},
        };
        for (const Case &c : cases) {
            Workspace ws;
            frmMain &m = ws.main();
            state().ExplodeEffect = false;
            state().FloatingToolbar = false;
            OtherWindow other;
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&m));
            placeWorkspaceAt(m, c.shown);
            QTRY_COMPARE_WITH_TIMEOUT(m.geometry(), c.shown, Deadline);
            for (int round = 1; round <= 2; ++round) {
                QVERIFY2(collapseAndSlideOut(m, other, c.edge),
                         qPrintable(QStringLiteral("edge %1, round %2: at %3, collapsed to %4")
                                        .arg(c.edge)
                                        .arg(round)
                                        .arg(describe(m.geometry()))
                                        .arg(state().CollapseEdge)));
                QTRY_VERIFY2_WITH_TIMEOUT(
                    m.geometry() == QRect(c.slidOut, size),
                    qPrintable(QStringLiteral("edge %1, round %2: slid out to %3, not %4")
                                   .arg(c.edge)
                                   .arg(round)
                                   .arg(describe(m.geometry()))
                                   .arg(describe(QRect(c.slidOut, size)))),
                    Deadline);
                QCOMPARE(MainModule::ScreenEdgeOfForm(&m), c.edge);
            }
        }
    }

    // Docked at the right edge and slid out by the pointer resting on the strip, the workspace
    // is not the active window; a shortcut rested on still shows its tip.
    void tipsShowOnAWorkspaceSlidOutByHover() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        state().ExplodeEffect = false;
        state().FloatingToolbar = false;
        OtherWindow other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        placeWorkspaceAt(m, QRect(screen.width() - 1000, 150, 1000, 600));
        const int16_t n = make(m, 1500, 1500, 4000, 3000);
        const int16_t slot = addShortcut(ws, n, "agenda.txt", 300, 300);
        QVERIFY(slot >= 0);
        QVERIFY(collapseAndSlideOut(m, other, ScreenEdge::Right));
        QVERIFY(!m.isActiveWindow());

        ShortcutLabel *label = m.lblShortcut(slot);
        const QPoint on = label->mapToGlobal(label->rect().center());
        pointerTo(on + QPoint(-3, 0));
        pointerTo(on);
        QTRY_VERIFY2_WITH_TIMEOUT(state().TipShown && frmTip::Loaded() &&
                                      frmTip::Loaded()->isVisible(),
                                  "the shortcut's tip does not show", Deadline);
        QVERIFY(frmTip::Loaded()->lblTip->text().contains("agenda.txt"));

        // The tip of its own that the shortcut's icon has shows too.
        QWidget *icon = m.picShortcut(slot);
        icon->setToolTip("Weekly plan");
        pointerTo(
            m.picBack->mapToGlobal(QPoint(m.picBack->width() - 30, m.picBack->height() - 30)));
        QTRY_VERIFY_WITH_TIMEOUT(!state().TipShown, Deadline);
        const QPoint onIcon = icon->mapToGlobal(icon->rect().center());
        pointerTo(onIcon + QPoint(0, -3));
        pointerTo(onIcon);
        QTRY_VERIFY2_WITH_TIMEOUT(MultiLineTooltips::ShownTip() &&
                                      MultiLineTooltips::ShownText() == "Weekly plan",
                                  "the icon's tip does not show", Deadline);
        QVERIFY(!m.isActiveWindow());
    }
};

TAVENDREL_TEST_MAIN(TestSlideOutX11)
#include "test_slide_out_x11.moc"
