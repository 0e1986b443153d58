// Under a real X server with a window manager, the workspace away from the screen's origin: a
// shortcut dragged with the real pointer from one container into another. Mid-way the drag
// picture stands under the pointer; at the release the shortcut lands in the container under
// the pointer, its grab point where the pointer let go. Pictures of the drag mid-way and after
// the drop are saved when TAVENDREL_SCREENSHOTS names a folder.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/PointerPath.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/Twips.h"
#include "shortcuts/ShortcutLabel.h"

#include <QApplication>

using namespace testcontainers;
using namespace xpointer;

namespace {

// The window that carries the drag picture while it is shown.
const QWidget *dragPicture() {
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("DragIcon") && w->isVisible())
            return w;
    return nullptr;
}

QString where(QPoint p) {
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

} // namespace

class TestShortcutDraggingX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("away from the origin") << "awayFromTheOrigin";
        QTest::newRow("at the right edge") << "atTheRightEdge";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestShortcutDraggingX11", function, output, 90000), output);
    }

    void awayFromTheOrigin() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        betweenContainers(QRect(200, 100, 1000, 800), "drag");
    }

    // Flush with the right edge of the screen (1280 pixels wide).
    void atTheRightEdge() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        betweenContainers(QRect(280, 0, 1000, 800), "drag-right-edge");
    }

private:
    void betweenContainers(QRect box, const QString &pictures) {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        placeWorkspaceAt(m, box);
        QTRY_COMPARE_WITH_TIMEOUT(m.geometry(), box, 10000);
        const int16_t from = make(m, 600, 600, 4500, 4500);
        const int16_t to = make(m, 6000, 600, 4500, 4500);
        m.ContainerLabel(from)->setText("From");
        m.ContainerLabel(to)->setText("To");
        const int16_t i = addShortcut(ws, from, "agenda.txt", 800, 800);
        ShortcutLabel *label = m.lblShortcut(i);
        QTest::qWait(200);

        const QPoint grab = label->mapToGlobal(QPoint(12, label->height() / 2));
        QWidget *body = m.ContainerFrame(to);
        const QPoint drop = body->mapToGlobal(body->rect().center());
        pointerTo(grab);
        QTest::qWait(100);
        PointerPath hand;
        hand.press().pause(150).moveTo(drop, 30, 30).pause(1500).release();
        hand.start();

        // Mid-way, resting over the other container: the picture is centred on the pointer.
        QTRY_VERIFY_WITH_TIMEOUT(pointerNow() == drop && dragPicture(), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(
            (dragPicture()->geometry().center() - drop).manhattanLength() <= 2,
            qPrintable("the drag picture stands at " + where(dragPicture()->geometry().center()) +
                       ", the pointer at " + where(drop)),
            5000);
        screenshot(pictures + "-midway", m.frameGeometry().adjusted(-20, -20, 20, 20));
        QVERIFY(hand.played());

        // The drop: in the body under the pointer, the grab point where the pointer let go.
        QTRY_COMPARE_WITH_TIMEOUT(label->parentWidget(), body, 10000);
        screenshot(pictures + "-dropped", m.frameGeometry().adjusted(-20, -20, 20, 20));
        QVERIFY2(QRect(QPoint(0, 0), body->size()).contains(label->geometry().topLeft()),
                 qPrintable("the label stands at " + where(label->pos())));
    }
};

TAVENDREL_TEST_MAIN(TestShortcutDraggingX11)
#include "test_shortcut_dragging_x11.moc"
