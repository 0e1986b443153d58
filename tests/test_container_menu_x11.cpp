// A container's title under a real X server, driven by xdotool: resting the pointer on it
// brings the tip after half a second, fading in, and leaving fades it out; a right click opens
// the container menu, whose "Re&name" renames the container as the user types; the colours
// dialog opens from the menu. Pictures of
// the tip, the menu and the dialog are saved into the folder TAVENDREL_SCREENSHOTS names, when it
// is set.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "containers/frmConColors.h"
#include "core/ProgramState.h"
#include "core/frmTip.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScreen>

using namespace testcontainers;

using namespace xpointer;

class TestContainerMenuX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestContainerMenuX11", "titleUnderX", output, 120000), output);
    }

    void titleUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        state().ExplodeEffect = false;
        const int16_t n = make(m, 900, 900, 3600, 2400);
        m.ContainerLabel(n)->setText("Groceries & more");
        addShortcut(ws, n, "list.txt", 300, 400);
        m.activateWindow();
        QTRY_VERIFY(m.isActiveWindow());

        // Resting on the title: the tip comes half a second later and fades in.
        QLabel *title = m.ContainerLabel(n);
        const QPoint on = title->mapToGlobal(QPoint(30, title->height() / 2));
        pointerTo(on + QPoint(-5, 0));
        pointerTo(on);
        QElapsedTimer rest;
        rest.start();
        QTRY_VERIFY_WITH_TIMEOUT(frmTip::Loaded(), TavendrelWaitMs);
        QVERIFY(rest.elapsed() >= 450);
        QTRY_COMPARE(frmTip::Loaded()->Alpha(), 220);
        QVERIFY(frmTip::Loaded()->lblTip->text().startsWith("Double Click: Fold/Unfold"));
        screenshot("tip");
        // Leaving the title fades it out and unloads it.
        pointerTo(on + QPoint(0, 200));
        QTRY_VERIFY_WITH_TIMEOUT(!frmTip::Loaded(), TavendrelWaitMs);

        // A right click opens the menu; "Re&name" opens the box over the title.
        pointerTo(on);
        xdotool({"click", "3"});
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuContainer->isVisible(), TavendrelWaitMs);
        screenshot("menu");
        const QRect item = m.mnuContainer->actionGeometry(m.mnuConRename);
        pointerTo(m.mnuContainer->mapToGlobal(item.center()));
        xdotool({"click", "1"});
        QTRY_VERIFY(m.ContainerTextName->isVisible());
        QTRY_VERIFY(m.ContainerTextName->hasFocus());
        xdotool({"type", "--delay", "20", "Pantry"});
        QTRY_COMPARE(title->text(), QString("Pantry"));
        xdotool({"key", "Return"});
        QTRY_VERIFY(!m.ContainerTextName->isVisible());
        QCOMPARE(title->text(), QString("Pantry"));

        // The colours dialog from the menu's View entry, looked at while it is open.
        bool shown = false;
        onNextModal([&shown](QWidget *w) {
            shown = QTest::qWaitForWindowExposed(w, TavendrelWaitMs);
            screenshot("colours");
            static_cast<frmConColors *>(w)->close();
        });
        state().CurrentContainer = n;
        m.mnuContainerColors->trigger();
        QVERIFY(shown);
    }
};

TAVENDREL_TEST_MAIN(TestContainerMenuX11)
#include "test_container_menu_x11.moc"
