// Detached windows under a real X server with a window manager: the workspace runs on a private
// Xvfb in a child process and xdotool drives the pointer. A window collapsed to its strip stays
// beyond each edge, tabs stand at each edge, a title dragged to an edge collapses behind a tab,
// resting on a strip and clicking a tab reveal the window. Pictures of a shortcut window, a note
// window and a tab are saved into the folder that TAVENDREL_SCREENSHOT names.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "detached/frmContainerLabel.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>

using namespace testcontainers;

using namespace xpointer;

namespace {

// The screen's pixels of a window's rectangle as the X server has it placed.
QRect onScreen(const QWidget *w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

void snap(const QString &name) {
    const QString folder = qEnvironmentVariable("TAVENDREL_SCREENSHOT");
    if (folder.isEmpty())
        return;
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name);
}

} // namespace

class TestDetachedX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        XServer x(true);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        QString output;
        TAVENDREL_VERIFY_CHILD(x.runInChild("TestDetachedX11", "windowsUnderX", output, 120000),
                               output);
    }

    void windowsUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        state().ExplodeEffect = false;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();

        // A shortcut window and a note window, looked at as they stand.
        const int16_t links = make(m, 600, 600, 3200, 2200);
        m.ContainerLabel(links)->setText("Tools");
        addShortcut(ws, links, "report.txt", 400, 200);
        addShortcut(ws, links, "budget.txt", 400, 600);
        const int16_t note = make(m, 4200, 600, 3200, 2200);
        m.ContainerLabel(note)->setText("Note");
        m.lblPinNote_Click(note);
        m.ContainerNote(note)->setPlainText("Call the garage on Monday.");
        m.hide();
        frmContainer *shortcuts = detachTo(ws.main(), links, {300, 250});
        frmContainer *noteWindow = detachTo(ws.main(), note, {600, 250});
        QVERIFY(shortcuts && noteWindow);
        shortcuts->TimerHide.stop();
        noteWindow->TimerHide.stop();
        QTRY_COMPARE(onScreen(shortcuts).topLeft(), QPoint(300, 250));
        snap("detached-windows.png");
        noteWindow->AttachMe();
        noteWindow->Unload();

        // A strip stays beyond each edge: 60 twips (4 pixels) at the left, 40 (2 or 3) elsewhere.
        ContainerObj(links)->DetachedUseTab = false;
        shortcuts->mnuTab->setChecked(false);
        for (int edge = ScreenEdge::Left; edge <= ScreenEdge::Bottom; ++edge) {
            shortcuts->DockMe(edge);
            QCoreApplication::processEvents();
            QTest::qWait(200);
            const QRect r = onScreen(shortcuts);
            const QRect seen = r.intersected(screen);
            QVERIFY2(Windowing::isParked(shortcuts), qPrintable(QString::number(edge)));
            if (edge <= ScreenEdge::Right)
                QVERIFY2(seen.width() >= 2 && seen.width() <= 4,
                         qPrintable(QString("edge %1: %2 pixels").arg(edge).arg(seen.width())));
            else
                QVERIFY2(seen.height() >= 2 && seen.height() <= 3,
                         qPrintable(QString("edge %1: %2 pixels").arg(edge).arg(seen.height())));
            shortcuts->Undock();
            QCoreApplication::processEvents();
        }

        // Resting on the strip reveals the window.
        shortcuts->TimerHide.stop();
        shortcuts->DockMe(ScreenEdge::Left);
        QTest::qWait(200);
        pointerTo({1, onScreen(shortcuts).center().y()});
        QTRY_VERIFY_WITH_TIMEOUT(!shortcuts->IsCollapsed, TavendrelWaitMs);
        pointerTo({700, 700});

        // Tabs at each edge; a click on the tab reveals the window beside it.
        shortcuts->mnuTab->setChecked(true);
        ContainerObj(links)->DetachedUseTab = true;
        for (int edge = ScreenEdge::Left; edge <= ScreenEdge::Bottom; ++edge) {
            ContainerObj(links)->SetDetachedLabelPos(0, 0, -1, -1);
            shortcuts->UnloadFormLabel();
            shortcuts->DockMe(edge);
            QVERIFY(shortcuts->TabShown);
            frmContainerLabel *tab = shortcuts->TabWindow;
            QVERIFY(QTest::qWaitForWindowExposed(tab, TavendrelWaitMs));
            QTRY_VERIFY(!shortcuts->isVisible());
            const QRect t = onScreen(tab);
            QVERIFY2(t.intersects(screen), qPrintable(QString::number(edge)));
            if (edge == ScreenEdge::Right)
                snap("detached-tab.png");
            const QPoint inside = t.intersected(screen).center();
            pointerTo(inside);
            xdotool({"click", "1"});
            QTRY_VERIFY_WITH_TIMEOUT(shortcuts->isVisible(), TavendrelWaitMs);
            QVERIFY(!shortcuts->IsCollapsed);
            pointerTo({700, 700});
        }
        shortcuts->UnloadFormLabel();

        // The title dragged to the left edge: the window collapses at once behind a tab.
        shortcuts->TimerHide.stop();
        Twips::move(shortcuts, 6000, 4000);
        QTest::qWait(200);
        const QPoint grip = shortcuts->lblName->mapToGlobal(QPoint(20, 5));
        pointerTo(grip);
        xdotool({"mousedown", "1"});
        pointerTo(grip + QPoint(-100, 0));
        QTest::qWait(100);
        pointerTo(grip + QPoint(-150, 20));
        // The window follows the pointer while the button is held.
        QTRY_COMPARE_WITH_TIMEOUT(onScreen(shortcuts).topLeft(), QPoint(250, 287), TavendrelWaitMs);
        pointerTo({1, grip.y()});
        QTest::qWait(200);
        xdotool({"mouseup", "1"});
        QTRY_VERIFY2_WITH_TIMEOUT(shortcuts->TabShown,
                                  qPrintable(QString("window at %1,%2, grip %3,%4")
                                                 .arg(onScreen(shortcuts).x())
                                                 .arg(onScreen(shortcuts).y())
                                                 .arg(grip.x())
                                                 .arg(grip.y())),
                                  TavendrelWaitMs);
        QCOMPARE(shortcuts->ContainerDockedWhere, int32_t(ScreenEdge::Left));
        QVERIFY(shortcuts->IsCollapsed);
    }
};

TAVENDREL_TEST_MAIN(TestDetachedX11)
#include "test_detached_x11.moc"
