// The pointer's coming onto a window as the X server tells it (a private Xvfb with openbox, the
// pointer moved by xdotool): each coming is told with the pointer's place, also where the
// toolkit reports no move (back at the place of the last move it reported); moves over the
// window are no comings.
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "platform/mouse.h"

#include <QList>
#include <QWidget>

using namespace xpointer;

namespace {

// Long enough for the X server and the tools on a loaded machine.
constexpr int Deadline = 30000;

// A window that counts the moves the toolkit hands it.
class MovesWindow : public QWidget {
public:
    MovesWindow() { setMouseTracking(true); }
    QList<QPoint> moves;

protected:
    void mouseMoveEvent(QMouseEvent *e) override { moves << e->globalPosition().toPoint(); }
};

} // namespace

class TestPointerEntriesX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestPointerEntriesX11", "comings", output, 300000), output);
    }

    // Away from the screen's corner: onto the window, over it, off it and back onto the very
    // pixel where the pointer left it.
    void comings() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        MovesWindow w;
        w.setWindowTitle("Entered");
        w.setGeometry(200, 100, 300, 200);
        QList<QPoint> entries;
        Mouse::followEntries(&w, [&entries](QPoint at) { entries << at; });
        pointerTo(QPoint(700, 600));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, Deadline));

        const QPoint on = w.mapToGlobal(QPoint(40, 50));
        pointerTo(on);
        QTRY_COMPARE_WITH_TIMEOUT(entries, QList<QPoint>{on}, Deadline);
        QTRY_VERIFY_WITH_TIMEOUT(w.moves.contains(on), Deadline);

        // Moves over the window are told as moves, not comings.
        const QPoint further = on + QPoint(30, 20);
        pointerTo(further);
        QTRY_VERIFY_WITH_TIMEOUT(w.moves.contains(further), Deadline);
        pointerTo(on);
        QTRY_COMPARE_WITH_TIMEOUT(w.moves.last(), on, Deadline);
        QCOMPARE(entries.size(), 1);

        // Off the window and back onto the pixel where it left it: a coming there again.
        pointerTo(QPoint(700, 600));
        pointerTo(on);
        QTRY_COMPARE_WITH_TIMEOUT(entries, (QList<QPoint>{on, on}), Deadline);
    }
};

TAVENDREL_TEST_MAIN(TestPointerEntriesX11)
#include "test_pointer_entries_x11.moc"
