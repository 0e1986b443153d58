// The container menu's "&Detach" under a real X server with a window manager, chosen with the
// pointer through xdotool, the workspace away from the screen's origin and flush with the
// screen's right edge: the container right-clicked leaves for a window of its own, also after a
// reminder was opened by a click on its clock icon and closed again by a click on the bare
// workspace.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/Twips.h"
#include "detached/frmContainer.h"

#include <QMenu>
#include <QPlainTextEdit>

using namespace testcontainers;
using namespace xpointer;

namespace {

frmContainer *windowOf(int16_t n) {
    for (frmContainer *w : frmContainer::loadedWindows())
        if (w->G_GroupIndex == n)
            return w;
    return nullptr;
}

int16_t shrunkReminder(frmMain &m) {
    const int16_t n = make(m, 5200, 1200, 3000, 2500);
    makeReminder(n);
    m.ContainerNote(n)->setPlainText("Call the plumber");
    m.ContainerNote(n)->show();
    m.ShrinkExpandContainer(n, false);
    return n;
}

// A right click on the container's title and a left click on "&Detach" in the menu it opens.
void detachByMenu(frmMain &m, int16_t n) {
    QLabel *title = m.ContainerLabel(n);
    pointerTo(title->mapToGlobal(QPoint(20, title->height() / 2)));
    xdotool({"click", "3"});
    QTRY_VERIFY_WITH_TIMEOUT(m.mnuContainer->isVisible(), TavendrelWaitMs);
    const QRect item = m.mnuContainer->actionGeometry(m.mnuDetachContainer);
    pointerTo(m.mnuContainer->mapToGlobal(item.center()));
    xdotool({"click", "1"});
}

} // namespace

class TestDetachMenuX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("away from the origin") << "awayFromTheOrigin";
        QTest::newRow("at the right edge") << "atTheRightEdge";
        QTest::newRow("a note holds the keyboard") << "whileANoteHoldsTheKeyboard";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestDetachMenuX11", function, output, 120000),
                                 output);
    }

    void awayFromTheOrigin() { detachAfterAReminderClick(QRect(200, 100, 1000, 600)); }
    // The screen is 1280 x 800.
    void atTheRightEdge() { detachAfterAReminderClick(QRect(280, 200, 1000, 600)); }

    // The menu of another container, opened while a note has the keyboard: the note gets the
    // keyboard back when the menu closes, and "&Detach" still takes the container clicked.
    void whileANoteHoldsTheKeyboard() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        const QRect box(280, 200, 1000, 600);
        placeWorkspaceAt(m, box);
        QTRY_COMPARE_WITH_TIMEOUT(m.geometry(), box, TavendrelWaitMs);
        const int16_t plain = make(m, 900, 1200, 3600, 2400);
        objectOf(plain).DetachedFadeOut = false;
        const int16_t note = make(m, 5400, 1200, 3600, 2400);
        m.ContainerLabel(note)->setText("Shopping");
        m.lblPinNote_Click(note);
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), TavendrelWaitMs);

        QPlainTextEdit *text = m.ContainerNote(note);
        pointerTo(text->mapToGlobal(QPoint(20, 20)));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(text->hasFocus(), TavendrelWaitMs);

        detachByMenu(m, plain);
        QTRY_VERIFY2_WITH_TIMEOUT(windowOf(plain), "\"&Detach\" left the container in place",
                                  TavendrelWaitMs);
        QVERIFY2(!windowOf(note), "the note that held the keyboard was detached");
        QVERIFY(m.Container(note)->isVisible());
    }

private:
    void detachAfterAReminderClick(QRect box) {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        placeWorkspaceAt(m, box);
        QTRY_COMPARE_WITH_TIMEOUT(m.geometry(), box, TavendrelWaitMs);
        const int16_t plain = make(m, 900, 1200, 3600, 2400);
        m.ContainerLabel(plain)->setText("Invoices");
        objectOf(plain).DetachedFadeOut = false;
        const int16_t reminder = shrunkReminder(m);
        QTRY_VERIFY(shrunk(m, reminder));
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), TavendrelWaitMs);

        // The reminder opened by a click on its clock icon, then left by a click on the bare
        // workspace.
        pointerTo(m.ContainerIcon(reminder)->mapToGlobal(QPoint(10, 10)));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(!shrunk(m, reminder), TavendrelWaitMs);
        pointerTo(m.picBack->mapToGlobal(QPoint(m.picBack->width() - 60, 400)));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(shrunk(m, reminder), TavendrelWaitMs);

        detachByMenu(m, plain);
        QTRY_VERIFY2_WITH_TIMEOUT(windowOf(plain), "\"&Detach\" left the container in place",
                                  TavendrelWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(windowOf(plain)->isVisible(), TavendrelWaitMs);
        QVERIFY(!m.Container(plain)->isVisible());
        QVERIFY(!windowOf(reminder));
    }
};

TAVENDREL_TEST_MAIN(TestDetachMenuX11)
#include "test_detach_menu_x11.moc"
