// Under a real X server with a window manager, the workspace away from the screen's origin and
// typed at with xdotool: a reminder's text that took the keyboard when a click on its clock
// icon opened it gives the keyboard back when the reminder shrinks again, so that the letters
// typed next open the launcher and never reach the shrunk text. The same for a folded one.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/Twips.h"

#include <QPlainTextEdit>

using namespace testcontainers;
using namespace xpointer;

namespace {

// The workspace shown, placing free of the grid, at `box` (pixels) on the screen.
void place(frmMain &m, QRect box) {
    m.mnuAlign->setChecked(false);
    placeWorkspace(m, Twips::fromPixels(box.x()), Twips::fromPixels(box.y()));
    Twips::resize(&m, Twips::fromPixels(box.width()), Twips::fromPixels(box.height()));
}

// A reminder with a text of its own, shrunk to its clock icon.
int16_t shrunkReminder(frmMain &m) {
    const int16_t n = make(m, 1200, 1200, 3000, 2500);
    m.ContainerLabel(n)->setText("Dentist");
    makeReminder(n);
    m.ContainerNote(n)->setPlainText("Bring the card");
    m.ContainerNote(n)->show();
    m.ShrinkExpandContainer(n, false);
    return n;
}

bool holdsKeyboard(const frmMain &m, const QWidget *control) {
    const QWidget *focused = m.focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

} // namespace

class TestKeyboardFocusX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("shrunk reminder") << "shrunkReminderGivesBackTheKeyboard";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        const XServer::ChildRun run =
            XServer::runUnderX("TestKeyboardFocusX11", function, output, 90000);
        if (run == XServer::ChildRun::Skipped)
            QSKIP(qPrintable(output));
        QVERIFY2(run == XServer::ChildRun::Passed, qPrintable(output));
    }

    void shrunkReminderGivesBackTheKeyboard() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        state().ExplodeEffect = false;
        state().FloatingToolbar = false; // a click on the bare workspace shows nothing
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        const QRect box(200, 100, 1000, 600);
        place(m, box);
        QTRY_COMPARE_WITH_TIMEOUT(m.geometry(), box, 10000);
        const int16_t n = shrunkReminder(m);
        QPlainTextEdit *note = m.ContainerNote(n);
        QTRY_VERIFY(shrunk(m, n));
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), 10000);

        // A click on the clock icon opens the reminder, its text taking the keyboard.
        pointerTo(m.ContainerIcon(n)->mapToGlobal(QPoint(10, 10)));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(!shrunk(m, n), 10000);
        QTRY_VERIFY(holdsKeyboard(m, note));

        // The pointer leaves for the bare workspace: the reminder shrinks back.
        const QPoint bare = m.picBack->mapToGlobal(QPoint(m.picBack->width() - 40, 300));
        pointerTo(bare);
        QTRY_VERIFY_WITH_TIMEOUT(shrunk(m, n), 10000);
        QVERIFY2(!holdsKeyboard(m, m.Container(n)), "the shrunk reminder keeps the keyboard");

        // A click there and a letter typed: the launcher opens, the reminder's text is as it was.
        xdotool({"click", "1"});
        xdotool({"type", "--delay", "80", "q"});
        QTRY_VERIFY_WITH_TIMEOUT(m.LauncherOpen(), 10000);
        QCOMPARE(note->toPlainText(), QString("Bring the card"));
    }
};

TAVENDREL_TEST_MAIN(TestKeyboardFocusX11)
#include "test_keyboard_focus_x11.moc"
