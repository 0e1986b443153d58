// The real program on a private X server: a reminder that fell due while the program was
// closed fires at the next start; one whose alarm was open when the program was killed fires
// again at the start after.
#include "support/Files.h"
#include "support/RunningProgram.h"
#include "support/TestMain.h"

using namespace std::chrono_literals;

namespace {

const QString AlarmTitle = QStringLiteral("Tavendrel Reminder");

// A reminder container due on a morning long past, as an earlier run saved it.
QByteArray overdueReminder() {
    return "108\r\n[Container]\r\n-1\r\n[Name]\r\nDentist\r\n"
           "[START Note]\r\nBring the card\r\n[END Note]\r\n"
           "[Reminder]\r\n1\r\n[ReminderTime]\r\n9:00:00 AM\r\n[ReminderDate]\r\n1/5/2026\r\n"
           "[Readable]\r\nJan 5, 2026 9:00 AM\r\n"
           "[X]\r\n600\r\n[Y]\r\n600\r\n[W]\r\n2500\r\n[H]\r\n1500\r\n";
}

QString windowsSeen(const XServer &x) {
    return x.run("xdotool", {"search", "--onlyvisible", "--name", "."})
        .split('\n', Qt::SkipEmptyParts)
        .join(' ');
}

// Waits for the alarm of the reminder to be on the screen.
bool alarmShown(const XServer &x) {
    return e2e::waitUntil([&] { return x.windowShown(AlarmTitle); });
}

} // namespace

class TestRemindersE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aReminderDueWhileClosedFiresAndSurvivesAKill() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        testfiles::writeFile(home.dataFolder() + "/Containers/0.con", overdueReminder());
        {
            RunningProgram p(home);
            QVERIFY(p.started());
            if (!alarmShown(x))
                QFAIL(qPrintable(e2e::saw("the alarm window", windowsSeen(x))));
            QVERIFY(p.running());
        } // killed here, its alarm open
        RunningProgram again(home);
        QVERIFY(again.started());
        if (!alarmShown(x))
            QFAIL(qPrintable(e2e::saw("the alarm window again after the kill", windowsSeen(x))));
    }
};

TAVENDREL_TEST_MAIN(TestRemindersE2E)
#include "test_reminders_e2e.moc"
