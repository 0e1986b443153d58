// The reminder dialog under a real X server with a window manager, clicked with xdotool, the
// workspace away from the screen's origin: its "+" and "-" beside the hour and the minutes step
// the time and leave the dialog where it stands, so that the next click lands on the control
// under the pointer. Its title drags it, as the title of the window of a reminder fallen due
// drags that window, only while the button is held.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/EventHook.h"
#include "core/Twips.h"
#include "notes/frmReminder.h"
#include "notes/frmShowReminder.h"

#include <QComboBox>
#include <QLabel>

using namespace testcontainers;
using namespace xpointer;

namespace {

QPoint centreOf(const QWidget *w) {
    return w->mapToGlobal(w->rect().center());
}

QString timeOf(const frmReminder &form) {
    return form.cboHour->currentText() + QLatin1Char(':') + form.cboMinute->currentText() +
           QLatin1Char(' ') + form.cboAMPM->currentText();
}

} // namespace

class TestReminderDialogX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("the dialog") << "stepsLeaveTheDialogInPlace";
        QTest::newRow("the alarm window") << "theAlarmsTitleDragsItWhileHeld";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestReminderDialogX11", function, output, 120000), output);
    }

    // The window that shows a reminder fallen due moves with its title while the button is
    // held, and stays where it was left.
    void theAlarmsTitleDragsItWhileHeld() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        const QRect box(280, 200, 1000, 600);
        m.mnuSuspendSlideOut_Click(); // a collapse on a busy machine would move it back first
        placeWorkspaceAt(m, box);
        QTRY_COMPARE_WITH_TIMEOUT(m.geometry(), box, TavendrelWaitMs);
        const int16_t n = make(m, 1200, 1200, 3000, 2500);
        makeReminder(n);
        m.ContainerNote(n)->setPlainText("Water the plants");
        auto *alarm = new frmShowReminder;
        alarm->ShowReminderOf(n);
        alarm->show();
        QVERIFY(QTest::qWaitForWindowExposed(alarm, TavendrelWaitMs));
        const QPoint at = alarm->pos();

        // Pressed once the X server has the pointer over the title: on a busy machine the window
        // manager may not yet have put the window where Qt counts it.
        const QPoint grip = centreOf(alarm->lblTitle);
        pointerTo(grip);
        QTRY_VERIFY_WITH_TIMEOUT(alarm->lblTitle->underMouse(), TavendrelWaitMs);
        xdotool({"mousedown", "1"});
        for (int step = 1; step <= 10; ++step)
            pointerTo(grip + QPoint(6 * step, 4 * step));
        QTRY_COMPARE_WITH_TIMEOUT(alarm->pos(), at + QPoint(60, 40), TavendrelWaitMs);
        xdotool({"mouseup", "1"});
        // The pointer moves on and clicks the note: the click reaches it, and the window stays.
        int presses = 0;
        QWidget *note = alarm->txtReminder->viewport();
        EventHook::install(note, [&presses](QEvent *e) {
            presses += e->type() == QEvent::MouseButtonPress;
            return false;
        });
        clickAt(note->mapToGlobal(QPoint(20, 10)));
        QTRY_COMPARE_WITH_TIMEOUT(presses, 1, TavendrelWaitMs);
        QCOMPARE(alarm->pos(), at + QPoint(60, 40));
        alarm->close();
    }

    void stepsLeaveTheDialogInPlace() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        const QRect box(200, 100, 1000, 600);
        m.mnuSuspendSlideOut_Click(); // a collapse on a busy machine would move it back first
        placeWorkspaceAt(m, box);
        QTRY_COMPARE_WITH_TIMEOUT(m.geometry(), box, TavendrelWaitMs);
        // 10:30 PM: the steps below stay on the same day.
        ws.clock().time = QDateTime(QDate(2026, 3, 5), QTime(22, 25));

        bool stepped = false;
        onNextModal([&stepped](QWidget *w) {
            auto &form = *static_cast<frmReminder *>(w);
            QVERIFY(QTest::qWaitForWindowExposed(&form, TavendrelWaitMs));
            QTRY_COMPARE(timeOf(form), QString("10:30 PM"));
            const QPoint at = form.pos();
            // Each click lands on the control the pointer is on: the dialog stays put.
            const struct {
                QLabel *step;
                const char *time;
            } clicks[] = {{form.lblPlusHour, "11:30 PM"},
                          {form.lblPlus10Min, "11:40 PM"},
                          {form.lblMinusHour, "10:40 PM"},
                          {form.lblMinus10Min, "10:30 PM"},
                          {form.lblPlus10Min, "10:40 PM"}};
            for (const auto &c : clicks) {
                clickAt(centreOf(c.step));
                QTRY_COMPARE_WITH_TIMEOUT(timeOf(form), QString(c.time), TavendrelWaitMs);
                QCOMPARE(form.pos(), at);
            }

            // The title drags the dialog while the button is held, and only until the release.
            const QPoint grip = centreOf(form.lblTitle);
            pointerTo(grip);
            xdotool({"mousedown", "1"});
            for (int step = 1; step <= 10; ++step)
                pointerTo(grip + QPoint(6 * step, 4 * step));
            QTRY_COMPARE_WITH_TIMEOUT(form.pos(), at + QPoint(60, 40), TavendrelWaitMs);
            xdotool({"mouseup", "1"});
            clickAt(centreOf(form.lblPlusHour));
            QTRY_COMPARE_WITH_TIMEOUT(timeOf(form), QString("11:40 PM"), TavendrelWaitMs);
            QCOMPARE(form.pos(), at + QPoint(60, 40));
            stepped = true;
        });
        m.mnuAddReminder_Click();
        QVERIFY(stepped);
    }
};

TAVENDREL_TEST_MAIN(TestReminderDialogX11)
#include "test_reminder_dialog_x11.moc"
