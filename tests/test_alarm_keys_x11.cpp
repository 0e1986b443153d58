// A reminder's alarm that the person answers gives the keyboard back to the window they came to
// it from, under openbox and under icewm, while another program's window is open beside: a note
// of the workspace has the keys, the alarm shows by itself (it takes no keys), the person clicks
// its "Snooze", and every key typed next lands in the note again.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/TypingWindow.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "notes/ReminderTexts.h"
#include "notes/frmShowReminder.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 30000;

frmShowReminder *shownAlarm() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *alarm = qobject_cast<frmShowReminder *>(w); alarm && alarm->isVisible())
            return alarm;
    return nullptr;
}

void clickAt(QPoint p) {
    pointerTo(p);
    xdotool({"click", "1"});
}

QPoint centreOf(const QWidget *w) {
    return w->mapToGlobal(w->rect().center());
}

} // namespace

class TestAlarmKeysX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        XServer::addRowsUnderEachManager({{"snoozed: the keys back in the note", "snoozed"}});
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(int, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestAlarmKeysX11", function, output, 180000,
                                                    static_cast<XServer::WindowManager>(manager)),
                                 output);
    }

    // The other program of the rows, started by them.
    void typingWindow() {
        if (!XServer::inChild())
            QSKIP("started by the rows");
        TypingWindow::run();
    }

    void snoozed() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        TypingWindow other;
        Workspace ws;
        frmMain &m = ws.main();
        state().Animate = false;
        state().ExplodeEffect = false;
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        m.TimerHide.stop(); // only the row moves the workspace
        placeWorkspaceAt(m, QRect(200, 100, 800, 500));
        state().InsertX = 600;
        state().InsertY = 600;
        m.NewNote(QString(), "Note A", false);
        QPlainTextEdit *note = m.ContainerNote(static_cast<int16_t>(state().ContainerCount - 1));
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        // The person turns to the workspace's note.
        clickAt(centreOf(note->viewport()));
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow() && note->hasFocus(), Deadline);

        const QDateTime due = ws.clock().now().addSecs(60);
        m.AddReminder(6000, 600, "call Ann", ReminderTexts::DialogTimeStr(due.time()),
                      ReminderTexts::DialogDateStr(due.date()), 0x0080FF80, 0x00000080,
                      ReminderTexts::Snoozed(due).ReadbleTimeString);
        ws.clock().advance(61 * 1000);
        QTRY_VERIFY_WITH_TIMEOUT(shownAlarm() && QTest::qWaitForWindowExposed(shownAlarm()),
                                 Deadline);
        frmShowReminder *alarm = shownAlarm();
        // Shown at the lower right corner, fading in: clicked once it shows whole where it was
        // put (the window manager may still be placing it after the show).
        const QString id = QString::number(alarm->winId());
        const auto standsWherePut = [&] {
            return xdotool({QStringLiteral("getwindowgeometry"), id})
                .contains(QStringLiteral("Position: %1,%2 ").arg(alarm->x()).arg(alarm->y()));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(alarm->windowOpacity() > 0.99 && standsWherePut(),
                                  qPrintable(xdotool({QStringLiteral("getwindowgeometry"), id})),
                                  Deadline);
        clickAt(centreOf(alarm->lblSnooze));
        QTRY_VERIFY_WITH_TIMEOUT(!shownAlarm(), Deadline);
        {
            Typist typing("back42");
            QTRY_VERIFY_WITH_TIMEOUT(typing.done(), Deadline);
        }
        QTRY_COMPARE_WITH_TIMEOUT(note->toPlainText(), QString("back42"), Deadline);
        QCOMPARE(other.typed, QString());
    }
};

TAVENDREL_TEST_MAIN(TestAlarmKeysX11)
#include "test_alarm_keys_x11.moc"
