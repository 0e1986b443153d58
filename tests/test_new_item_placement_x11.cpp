// New items made at the pointer under a real X server with a window manager, the pointer driven
// and the menus chosen through xdotool, the workspace away from the screen's origin and flush
// with the screen's right and bottom edges: a shortcut, a note, a reminder and a feed container
// made close to an edge of the workspace, and a shortcut made close to a container's edge, stand
// wholly on their parent, the shortcut's icon included.
#include "support/Containers.h"
#include "support/Feeds.h"
#include "support/Files.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/Twips.h"
#include "notes/frmReminder.h"

#include <QMenu>
#include <QPushButton>

using namespace testcontainers;
using namespace xpointer;

namespace {

// What of the control does not lie on its parent, for a failure's report; empty when all does.
QString overhang(const QWidget *w) {
    const QRect on = w->parentWidget()->rect();
    const QRect g = w->geometry();
    if (on.contains(g))
        return QString();
    return QStringLiteral("%1 at %2,%3 %4x%5 on a parent of %6x%7")
        .arg(w->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(on.width())
        .arg(on.height());
}

// The pointer comes to the point of the surface and opens its menu there; the keys choose the
// item of the menu and of its "&New".
void chooseAt(QWidget *surface, QPoint at, QMenu *menu, QMenu *submenu, const char *item) {
    pointerTo(surface->mapToGlobal(at - QPoint(4, 4)));
    pointerTo(surface->mapToGlobal(at));
    xdotool({"click", "3"});
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), TavendrelWaitMs);
    xdotool({"key", "n"});
    QTRY_VERIFY_WITH_TIMEOUT(submenu->isVisible(), TavendrelWaitMs);
    xdotool({"key", item});
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), TavendrelWaitMs);
}

int16_t newestShortcut() {
    return static_cast<int16_t>(state().ShortcutCount - 1);
}

int16_t newestContainer() {
    return static_cast<int16_t>(state().ContainerCount - 1);
}

} // namespace

class TestNewItemPlacementX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("away from the origin") << "awayFromTheOrigin";
        QTest::newRow("at the right and bottom edges") << "atTheScreensEdges";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestNewItemPlacementX11", function, output, 150000), output);
    }

    void awayFromTheOrigin() { newItemsStayOnTheirParents(QRect(200, 100, 1000, 600)); }
    // The screen is 1280 x 800.
    void atTheScreensEdges() { newItemsStayOnTheirParents(QRect(280, 200, 1000, 600)); }

private:
    void newItemsStayOnTheirParents(QRect box) {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        state().ExplodeEffect = false;
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        placeWorkspaceAt(m, box);
        QTRY_COMPARE_WITH_TIMEOUT(m.geometry(), box, TavendrelWaitMs);
        const int16_t holder = make(m, 600, 1500, 3000, 3000);
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), TavendrelWaitMs);
        const int width = m.picBack->width(), height = m.picBack->height();

        // A file shortcut close to the workspace's right edge.
        state().seams.openFileAnswers = {
            testfiles::writeFile(ws.tempPath() + "/Write stamp.txt", "x")};
        chooseAt(m.picBack, QPoint(width - 12, height / 3), m.mnuMain, m.mnuNewMenu, "f");
        QTRY_VERIFY_WITH_TIMEOUT(newestShortcut() >= 0 &&
                                     m.lblShortcut(newestShortcut())->text() == "Write stamp.txt",
                                 TavendrelWaitMs);
        QCOMPARE(m.lblShortcut(newestShortcut())->parentWidget(), m.picBack);
        QVERIFY2(overhang(m.lblShortcut(newestShortcut())).isEmpty(),
                 qPrintable(overhang(m.lblShortcut(newestShortcut()))));
        QVERIFY2(overhang(m.picShortcut(newestShortcut())).isEmpty(),
                 qPrintable(overhang(m.picShortcut(newestShortcut()))));

        // A file shortcut close to a container's right edge.
        QWidget *body = m.ContainerFrame(holder);
        const int16_t before = newestShortcut();
        state().seams.openFileAnswers = {
            testfiles::writeFile(ws.tempPath() + "/Time sheet.txt", "x")};
        chooseAt(body, QPoint(body->width() - 8, body->height() / 2), m.mnuContainer, m.mnuConNew,
                 "f");
        QTRY_VERIFY_WITH_TIMEOUT(newestShortcut() > before, TavendrelWaitMs);
        QCOMPARE(m.lblShortcut(newestShortcut())->parentWidget(), body);
        QVERIFY2(overhang(m.lblShortcut(newestShortcut())).isEmpty(),
                 qPrintable(overhang(m.lblShortcut(newestShortcut()))));
        QVERIFY2(overhang(m.picShortcut(newestShortcut())).isEmpty(),
                 qPrintable(overhang(m.picShortcut(newestShortcut()))));

        // A note in the workspace's bottom right corner.
        const int16_t containers = newestContainer();
        chooseAt(m.picBack, QPoint(width - 10, height - 10), m.mnuMain, m.mnuNewMenu, "n");
        QTRY_VERIFY_WITH_TIMEOUT(newestContainer() > containers, TavendrelWaitMs);
        QVERIFY(m.ContainerNote(newestContainer())->isVisible());
        QVERIFY2(overhang(m.Container(newestContainer())).isEmpty(),
                 qPrintable(overhang(m.Container(newestContainer()))));

        // A reminder close to the bottom edge, set in its dialog; and expanded there.
        bool set = false;
        onNextModal([&set](QWidget *w) {
            auto *form = static_cast<frmReminder *>(w);
            QVERIFY(QTest::qWaitForWindowExposed(form, TavendrelWaitMs));
            pointerTo(form->OKButton->mapToGlobal(form->OKButton->rect().center()));
            xdotool({"click", "1"});
            QTRY_VERIFY_WITH_TIMEOUT(form->ReminderMade, TavendrelWaitMs);
            set = true;
        });
        const int16_t notes = newestContainer();
        chooseAt(m.picBack, QPoint(width / 3, height - 6), m.mnuMain, m.mnuNewMenu, "r");
        QTRY_VERIFY_WITH_TIMEOUT(set, TavendrelWaitMs);
        QCOMPARE(newestContainer(), int16_t(notes + 1));
        const int16_t reminder = newestContainer();
        QVERIFY(shrunk(m, reminder));
        QVERIFY2(overhang(m.Container(reminder)).isEmpty(),
                 qPrintable(overhang(m.Container(reminder))));
        m.ShrinkExpandContainer(reminder, false);
        QTRY_VERIFY(!shrunk(m, reminder));
        QVERIFY2(overhang(m.Container(reminder)).isEmpty(),
                 qPrintable(overhang(m.Container(reminder))));

        // A feed container made with the pointer close to the right edge, near the top.
        HttpServer server;
        const QPoint nearTheTop(width - 10, 40);
        pointerTo(m.picBack->mapToGlobal(nearTheTop - QPoint(4, 4)));
        pointerTo(m.picBack->mapToGlobal(nearTheTop));
        QTRY_COMPARE_WITH_TIMEOUT(Twips::toPixels(state().InsertX), nearTheTop.x(),
                                  TavendrelWaitMs);
        const int16_t feed =
            testfeeds::feedOf(m, server, "/news.xml",
                              HttpRoute(200, "<rss><channel><title>News</title></channel></rss>",
                                        "application/rss+xml"));
        QVERIFY(feed >= 0);
        QVERIFY2(overhang(m.Container(feed)).isEmpty(), qPrintable(overhang(m.Container(feed))));
    }
};

TAVENDREL_TEST_MAIN(TestNewItemPlacementX11)
#include "test_new_item_placement_x11.moc"
