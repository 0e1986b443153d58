// Containers under a real X server with a window manager: the workspace runs on a private Xvfb
// in a child process and xdotool drives the pointer. A title is dragged through the outline
// window onto the grid, a shrunk container expands when the pointer rests on its shrink button
// and shrinks back when it leaves, and a folded, a shrunk and an expanded container stand side
// by side (saved as a picture when TAVENDREL_SCREENSHOT names a file).
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Twips.h"

#include <QProcess>
#include <QScreen>

using namespace testcontainers;

using namespace xpointer;

class TestContainerX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestContainerX11", "containersUnderX", output, 90000), output);
    }

    void containersUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        state().ExplodeEffect = false; // the picture shows where things end
        const int16_t dragged = make(m, 600, 600, 3000, 2000);
        const int16_t foldedOne = make(m, 600, 3000, 3000, 1500);
        const int16_t shrunkOne = make(m, 5400, 2800, 2500, 2500);
        const int16_t expanded = make(m, 7000, 600, 2500, 3000);
        for (int16_t n : {dragged, foldedOne, shrunkOne, expanded})
            m.ContainerLabel(n)->setText(QString("Container %1").arg(n));
        addShortcut(ws, expanded, "notes.txt", 300, 400);
        addShortcut(ws, expanded, "plans.txt", 300, 800);

        // A real drag of the title: press, wait past 150 ms, move, release.
        QLabel *title = m.ContainerLabel(dragged);
        const QPoint press = title->mapToGlobal(QPoint(10, title->height() / 2));
        pointerTo(press);
        xdotool({"mousedown", "1"});
        QTRY_COMPARE(m.UndoCount, int16_t(1));
        QTest::qSleep(200); // the person holds the button before moving it
        pointerTo(press + QPoint(30, 10));
        QTRY_VERIFY(state().SelectionShown);
        QVERIFY(!Visible(m.Container(dragged)));
        const QPoint to = press + QPoint(137, 71);
        pointerTo(to);
        QTRY_COMPARE(m.CursorPos, to); // the hidden title still follows the pointer
        xdotool({"mouseup", "1"});
        QTRY_VERIFY(!state().SelectionShown);
        QVERIFY(Visible(m.Container(dragged)));
        const QPointF origin(Twips::left(&m) + Twips::left(m.picBack),
                             Twips::top(&m) + Twips::top(m.picBack));
        const int dropLeft =
            int(std::nearbyint(Twips::fromPixels(to.x() - Twips::toPixels(1500)) - origin.x()));
        QCOMPARE(ContainerObj(dragged)->GetSize().X, dropLeft);
        const double left = Twips::left(m.Container(dragged));
        QCOMPARE(std::fmod(left, 100.0), 0.0);
        QVERIFY(std::abs(left - dropLeft) <= 50);

        // Hover: the shrunk container opens while the pointer rests on its shrink button and
        // shrinks back when the pointer moves on to the bare work surface.
        m.FoldUnfoldContainer(foldedOne, false);
        m.ShrinkExpandContainer(shrunkOne, false);
        m.ShrinkExpandContainer(expanded, false);
        pointerTo(m.picBack->mapToGlobal(QPoint(300, 320)));
        QTRY_COMPARE(state().JustShrunkContainer, int32_t(-1));
        pointerTo(m.Container(expanded)->mapToGlobal(shrinkButton(m, expanded)));
        QTRY_VERIFY(!shrunk(m, expanded));
        pointerTo(m.picBack->mapToGlobal(QPoint(300, 320)));
        QTRY_VERIFY(shrunk(m, expanded));
        // A click on the tile opens it again for the picture.
        const QPoint tile = m.ContainerIcon(expanded)->mapToGlobal(QPoint(10, 10));
        pointerTo(tile);
        xdotool({"click", "1"});
        QTRY_VERIFY(!shrunk(m, expanded));
        QVERIFY(folded(m, foldedOne));
        QCOMPARE(Twips::height(m.Container(foldedOne)), 320.0);
        QVERIFY(shrunk(m, shrunkOne));

        const QString picture = qEnvironmentVariable("TAVENDREL_SCREENSHOT");
        if (!picture.isEmpty()) {
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).save(picture);
        }
    }
};

TAVENDREL_TEST_MAIN(TestContainerX11)
#include "test_container_x11.moc"
