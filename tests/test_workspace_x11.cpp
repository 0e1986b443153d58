// The workspace's own mouse under a real X server with a window manager (the workspace runs on
// a private Xvfb in a child process; xdotool drives the pointer): its margin resizes it, except
// at the screen edge it touches, its caption strip moves it, a click on the bare surface brings
// the floating toolbar that fades away once the pointer leaves it, and a file dragged over the
// collapsed strip slides the workspace out. Pictures of the toolbar, the lock hint and the
// workspace menu are saved into the folder TAVENDREL_SCREENSHOTS names, when it is set.
#include "support/Containers.h"
#include "support/DragSource.h"
#include "support/Files.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/frmToolbar.h"

#include <QMenu>
#include <QProcess>
#include <QScreen>

using namespace testcontainers;

using namespace xpointer;

namespace {

const char *const SourceFile = "TAVENDREL_DRAG_SOURCE_FILE";
const QString SourceTitle = QStringLiteral("File Source");

// A press at `from`, carried in small steps by `by`, released there.
void dragBy(QPoint from, QPoint by) {
    pointerTo(from);
    xdotool({"mousedown", "1"});
    // The window manager takes the move or resize over from the press on.
    QTest::qWait(300);
    for (int step = 1; step <= 10; ++step) {
        pointerTo(from + by * step / 10);
        QTest::qWait(20);
    }
    xdotool({"mouseup", "1"});
}

// The workspace's place on the screen, its frame left out.
QRect placeOf(const QWidget &w) {
    return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
}

// Moves the window and waits until the window system has it there.
bool moveTo(QWidget &w, QPoint to) {
    w.move(to);
    return QTest::qWaitFor([&] { return placeOf(w).topLeft() == to; }, 10000);
}

} // namespace

class TestWorkspaceX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        if (XServer::inChild() || qEnvironmentVariableIsSet(SourceFile))
            QSKIP("the child runs only its own part");
        XServer x(true);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        for (const char *part :
             {"marginAndCaptionStrip", "floatingToolbarFades", "aFileOverTheStripSlidesItOut"}) {
            QString output;
            TAVENDREL_VERIFY_CHILD(x.runInChild("TestWorkspaceX11", part, output, 300000), output);
        }
    }

    void dragSource() {
        if (!qEnvironmentVariableIsSet(SourceFile))
            QSKIP("runs as the other program of aFileOverTheStripSlidesItOut");
        dragsource::runSource(SourceFile, SourceTitle, Qt::CopyAction, 2000);
    }

    void marginAndCaptionStrip() {
        if (!XServer::inChild() || qEnvironmentVariableIsSet(SourceFile))
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        m.mnuSuspendSlideOut_Click(); // the tests' pointer comes and goes as it likes
        QVERIFY(moveTo(m, QPoint(200, 150)));
        const QRect before = placeOf(m);

        // The right margin: the window grows by the way the pointer went.
        dragBy(m.mapToGlobal(QPoint(m.width() - 2, m.height() / 2)), QPoint(60, 0));
        QTRY_VERIFY2_WITH_TIMEOUT(
            std::abs(placeOf(m).width() - (before.width() + 60)) <= 2,
            qPrintable(
                QStringLiteral("width %1, was %2").arg(placeOf(m).width()).arg(before.width())),
            TavendrelWaitMs);
        QCOMPARE(placeOf(m).topLeft(), before.topLeft());

        // The caption strip: the window follows the pointer.
        const QRect sized = placeOf(m);
        dragBy(m.picMoveMe->mapToGlobal(QPoint(m.picMoveMe->width() / 3, 4)), QPoint(40, 30));
        QTRY_VERIFY2_WITH_TIMEOUT(
            (placeOf(m).topLeft() - (sized.topLeft() + QPoint(40, 30))).manhattanLength() <= 2,
            qPrintable(QStringLiteral("at %1, %2, was at %3, %4")
                           .arg(placeOf(m).x())
                           .arg(placeOf(m).y())
                           .arg(sized.x())
                           .arg(sized.y())),
            TavendrelWaitMs);
        QCOMPARE(placeOf(m).size(), sized.size());

        // At the top edge of the screen the top margin resizes nothing; the bottom one does.
        QVERIFY(moveTo(m, QPoint(200, 0)));
        const QRect atTop = placeOf(m);
        dragBy(m.mapToGlobal(QPoint(m.width() / 2, 1)), QPoint(0, 50));
        QTest::qWait(500);
        QCOMPARE(placeOf(m), atTop);
        dragBy(m.mapToGlobal(QPoint(m.width() / 2, m.height() - 2)), QPoint(0, 50));
        QTRY_VERIFY2_WITH_TIMEOUT(
            std::abs(placeOf(m).height() - (atTop.height() + 50)) <= 2,
            qPrintable(
                QStringLiteral("height %1, was %2").arg(placeOf(m).height()).arg(atTop.height())),
            TavendrelWaitMs);
        QCOMPARE(placeOf(m).topLeft(), atTop.topLeft());
    }

    void floatingToolbarFades() {
        if (!XServer::inChild() || qEnvironmentVariableIsSet(SourceFile))
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        m.mnuSuspendSlideOut_Click();
        state().FloatingToolbar = true;
        QVERIFY(moveTo(m, QPoint(100, 100)));
        const QPoint bare =
            m.picBack->mapToGlobal(QPoint(m.picBack->width() / 2, m.picBack->height() / 2));
        pointerTo(bare);
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(frmToolbar::Loaded() && frmToolbar::Loaded()->isVisible(),
                                 TavendrelWaitMs);
        const frmToolbar *toolbar = frmToolbar::Loaded();
        screenshot("toolbar", toolbar->frameGeometry().adjusted(-40, -40, 40, 40));
        // Resting on it keeps it.
        pointerTo(toolbar->frameGeometry().center());
        QTest::qWait(1000);
        QVERIFY(frmToolbar::Loaded());
        // Away from it, it fades and goes.
        pointerTo(toolbar->frameGeometry().center() + QPoint(0, 300));
        QTRY_VERIFY_WITH_TIMEOUT(!frmToolbar::Loaded(), 20000);

        // The lock hint and the workspace menu, for the eye.
        const int16_t n = make(m, 600, 600, 3000, 2000);
        m.ContainerLabel(n)->setText("Locked");
        m.mnuLock->trigger();
        m.ShowLockedHint(m.Container(n), true, false);
        screenshot("lockhint", QRect(m.Container(n)->mapToGlobal(QPoint(-30, -30)),
                                     m.Container(n)->size() + QSize(60, 60)));
        m.mnuLock->trigger();
        const QPoint corner =
            m.picBack->mapToGlobal(QPoint(m.picBack->width() - 60, m.picBack->height() - 60));
        pointerTo(corner);
        xdotool({"click", "3"});
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuMain->isVisible(), TavendrelWaitMs);
        screenshot("menu", m.mnuMain->geometry().adjusted(-10, -10, 10, 10));
        m.mnuMain->close();
    }

    void aFileOverTheStripSlidesItOut() {
        if (!XServer::inChild() || qEnvironmentVariableIsSet(SourceFile))
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        QVERIFY(moveTo(m, QPoint(0, 100)));
        state().Animate = false;
        state().UndockOnClick = true; // a pointer only passing over the strip leaves it in
        m.DockMe(1, false);
        QTRY_VERIFY_WITH_TIMEOUT(state().CollapseEdge != 0, TavendrelWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(placeOf(m).right() < 10, TavendrelWaitMs);
        const QString file = testfiles::writeFile(ws.tempPath() + "/drag/plan.txt", "x");

        QProcess source;
        const QPoint from =
            dragsource::pressOnSource(source, SourceFile, {file}, "dragSource", SourceTitle);
        QVERIFY(!from.isNull());
        // Carried to the strip and held there: the workspace slides out under the drag.
        const QPoint strip(placeOf(m).right(), placeOf(m).center().y());
        for (int step = 1; step <= 20; ++step) {
            pointerTo(from + (strip - from) * step / 20);
            QTest::qWait(30);
        }
        for (int wiggle = 0; wiggle < 20 && state().CollapseEdge != 0; ++wiggle) {
            pointerTo(strip + QPoint(0, wiggle % 2));
            QTest::qWait(100);
        }
        QTRY_COMPARE_WITH_TIMEOUT(state().CollapseEdge, int16_t(0), TavendrelWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(placeOf(m).right() > 100, TavendrelWaitMs);
        xdotool({"key", "Escape"});
        xdotool({"mouseup", "1"});
        source.waitForFinished(30000);
    }
};

TAVENDREL_TEST_MAIN(TestWorkspaceX11)
#include "test_workspace_x11.moc"
