// Reminders: their texts read month first, the reminder dialog and every way out of each of its
// openers, the due check on the test clock, the alarm window and its answers, the reminder menu
// and the conversions between notes and reminders.
#include "support/TestMain.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Twips.h"
#include "notes/ReminderTexts.h"
#include "notes/frmReminder.h"
#include "notes/frmShowReminder.h"
#include "support/Containers.h"
#include "support/Files.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace testcontainers;

namespace {

// Answers for the program's own question boxes, queued with answerNextBoxes before the action that
// asks. A list such as {No} answers one question.
constexpr int Yes = 6;
constexpr int No = 7;

// A container made last stands in the last slot. Deleting a container does not lower the count, so
// this still names the last one made when an older one has gone. It tells nothing about whether
// that container is live.
int16_t newest() {
    return static_cast<int16_t>(state().ContainerCount - 1);
}

// A moment in month-number order, year first. Seconds default to 0, the shape the dialog's times
// have once they are written down.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A reminder made as the dialog's "&Set" makes it, due at the moment given.
int16_t reminder(frmMain &m, const QDateTime &due, const QString &text = "call Ann",
                 double left = 600, double top = 700) {
    // This readable text holds just month and day, for example "Jan 5", while the dialog's own
    // text also has the year and time. The alarm's title shows it as it stands, which is why a
    // test expects "Ann\nJan 5".
    const QString readable = ReminderTexts::MonthAbbreviation(due.date().month()) + " " +
                             QString::number(due.date().day());
    // The date and time go through the same writers the dialog uses, so 21:05 on January 5 is
    // stored as "9:05:00 PM" and "1/5/2026", and the due check has to read that back.
    m.AddReminder(float(left), float(top), text, ReminderTexts::DialogTimeStr(due.time()),
                  ReminderTexts::DialogDateStr(due.date()), 0x0080FF80, 0x00000080, readable);
    // Right only if AddReminder really made a container; after a refusal this would name whatever
    // container was last before.
    return newest();
}

// Tells a waiting reminder from one that has fired: a fired one is still live while its alarm is
// open, but its IsReminder is off. live is asked first, so the record of a deleted slot is not
// read.
bool active(frmMain &, int16_t n) {
    return live(n) && ContainerObj(n)->GetReminder().IsReminder;
}

// The alarm windows are found among the application's top-level widgets. Hidden ones are left out,
// so an alarm that stepped aside for the dialog does not count. The order is Qt's, not the order
// of firing, so tests with several alarms should not pick one by its index.
QList<frmShowReminder *> alarms() {
    QList<frmShowReminder *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *a = qobject_cast<frmShowReminder *>(w); a && a->isVisible())
            out.append(a);
    return out;
}

// One call is one due check, however far the clock jumps: tick(ws, 60) moves it a minute and
// checks once. The clock is moved first, so the check sees the new time.
void tick(Workspace &ws, int seconds = 1) {
    ws.clock().advance(seconds * 1000);
    ws.main().TimerCheckReminders_Timer();
}

// A full click, press and release, close to the widget's upper left corner. It goes to the widget
// directly, so neither the real pointer nor a window lying above matters.
void release(QWidget *w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
}

// The dialog's boxes set as a user sets them.
void setBoxes(frmReminder *f, const QString &hour, const QString &minute, const QString &half) {
    // setEditText takes words that are not in the list, so tests can enter "13" or "nine" as a
    // person typing would. The half of the day is picked from its list; a text not found there
    // would leave the box with nothing chosen.
    f->cboHour->setEditText(hour);
    f->cboMinute->setEditText(minute);
    f->cboAMPM->setCurrentIndex(f->cboAMPM->findText(half));
}

// All six boxes as one line, for example "Feb 1, 2027 12:03 AM". The texts are joined as they
// stand, with no padding added, so a minute typed as "7" shows as "9:7".
QString boxes(frmReminder *f) {
    return f->cboMonth->currentText() + " " + f->cboDay->currentText() + ", " +
           f->cboYear->currentText() + " " + f->cboHour->currentText() + ":" +
           f->cboMinute->currentText() + " " + f->cboAMPM->currentText();
}

// Runs the handler on the reminder dialog the next opener shows.
void onDialog(std::function<void(frmReminder *)> handler) {
    // To be set up before the opener is triggered, since the opener does not return until its
    // dialog has closed. The handler is copied into the lambda because it runs after this function
    // has returned.
    onNextModal([handler](QWidget *w) {
        auto *f = qobject_cast<frmReminder *>(w);
        // A failed check here leaves just the lambda, not the test function. The test goes on
        // after the opener returns, so results that matter are also compared there.
        QVERIFY(f);
        handler(f);
    });
}

// The dialog the test saw, once the opener has closed it; its fields read after the fact.
struct Seen {
    // Copies taken by the handler while the dialog was up, so the checks after the opener has
    // returned need no pointer to the dialog. openAfter stays false unless the dialog was still
    // visible after its "&Delete".
    QString cancelCaption;
    QString text;
    bool openAfter = false;
};

// The number is that of the file, not a container's slot. Callers look through several files for a
// text they know, so they need not assume which file a container was saved to.
QByteArray snapshotOf(Workspace &ws, int n) {
    return testfiles::readFile(ws.dataFolder() + QString("/Containers/%1.REC").arg(n));
}

} // namespace

// Each test builds its own Workspace, and with it a test clock. Unless a test sets that clock, it
// starts at 9:00:00 AM on January 5, 2026: a reminder due at 9:00 that day fires on the first
// tick, and the dialog then proposes 9:05.
class TestReminders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- The texts ----

    void textsAreReadMonthFirst_data() {
        // An invalid QDateTime as the expected moment means the texts must be refused. The first
        // two good rows have the two forms the program itself writes: slashes with seconds from
        // the dialog, dashes with a padded hour from a snooze.
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QDateTime>("moment");
        QTest::newRow("dialog") << "3/5/2027"
                                << "9:05:00 PM" << at(2027, 3, 5, 21, 5);
        QTest::newRow("snoozed") << "12-1-2027"
                                 << "09:10 AM" << at(2027, 12, 1, 9, 10);
        // On the twelve-hour clock 12 AM is hour 0 and 12 PM is hour 12. Adding 12 for every PM
        // would turn 12:03 PM into hour 24.
        QTest::newRow("12 AM is midnight") << "1/31/2027"
                                           << "12:30:00 AM" << at(2027, 1, 31, 0, 30);
        QTest::newRow("12 PM is noon") << "1/31/2027"
                                       << "12:03 PM" << at(2027, 1, 31, 12, 3);
        QTest::newRow("blanks around") << " 2/28/2027 "
                                       << " 11:59:59 PM " << at(2027, 2, 28, 23, 59, 59);
        // Read day first this would be May 13. It must be refused rather than swapped round, or a
        // damaged date would quietly become a different one.
        QTest::newRow("day 13 is no month") << "13/5/2027"
                                            << "9:05 PM" << QDateTime();
        QTest::newRow("February 30") << "2/30/2027"
                                     << "9:05 PM" << QDateTime();
        QTest::newRow("hour 13") << "3/5/2027"
                                 << "13:05 PM" << QDateTime();
        QTest::newRow("hour 0") << "3/5/2027"
                                << "0:05 AM" << QDateTime();
        QTest::newRow("minute 60") << "3/5/2027"
                                   << "9:60 PM" << QDateTime();
        // 21:05 could be understood, but the half of the day is required, so a time without AM or
        // PM is refused.
        QTest::newRow("no half of the day") << "3/5/2027"
                                            << "21:05" << QDateTime();
        QTest::newRow("two-digit year") << "3/5/27"
                                        << "9:05 PM" << QDateTime();
        QTest::newRow("empty") << ""
                               << "" << QDateTime();
        QTest::newRow("a locale's words") << "5. März 2027"
                                          << "21:05 Uhr" << QDateTime();
    }
    void textsAreReadMonthFirst() {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QDateTime, moment);
        // A locale that puts the day first changes nothing.
        const QLocale before;
        // The default locale belongs to the whole process. It is put back right after the reading
        // and before the first comparison, because a failed QCOMPARE returns at once and would
        // leave German set for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const std::optional<QDateTime> read = ReminderTexts::ReadMoment(date, time);
        QLocale::setDefault(before);
        // First whether there was a reading at all, then its value. The optional is dereferenced
        // only when it holds something.
        QCOMPARE(read.has_value(), moment.isValid());
        if (read)
            QCOMPARE(*read, moment);
    }

    // ---- The dialog ----

    void theDialogOpensFiveMinutesOn_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("shown");
        // The number of days listed for the month the dialog shows, not for the month of "now":
        // 11:58 PM on January 31, 2027 opens on February 1, so 28 days are listed.
        QTest::addColumn<int>("days");
        QTest::newRow("last of a month") << at(2027, 1, 31, 23, 58) << "Feb 1, 2027 12:03 AM" << 28;
        QTest::newRow("last of the year")
            << at(2027, 12, 31, 23, 58) << "Jan 1, 2028 12:03 AM" << 31;
        // Five minutes past 11:58 AM is 12:03 PM, so the half of the day changes while the date
        // stays. The year 2028 is a leap year, hence 29 days.
        QTest::newRow("before noon") << at(2028, 2, 10, 11, 58) << "Feb 10, 2028 12:03 PM" << 29;
        QTest::newRow("minutes off the list")
            << at(2027, 6, 3, 9, 2) << "Jun 3, 2027 9:07 AM" << 30;
    }
    void theDialogOpensFiveMinutesOn() {
        QFETCH(QDateTime, now);
        QFETCH(QString, shown);
        QFETCH(int, days);
        Workspace ws;
        // Set before the dialog is built: the boxes are filled from the clock during construction.
        ws.clock().time = now;
        frmReminder f(&ws.main());
        QCOMPARE(boxes(&f), shown);
        QCOMPARE(f.cboDay->count(), days);
        // A dialog for a new reminder has "&Close" on this button. For an existing reminder the
        // same button reads "&Delete" and removes it, as the editing tests check.
        QCOMPARE(f.CancelButton->text(), QString("&Close"));
        QCOMPARE(f.ReminderBackColor, -1);
    }

    void theYearsRunTenOn() {
        Workspace ws;
        ws.clock().time = at(2031, 7, 1, 8, 0);
        frmReminder f(&ws.main());
        // Eleven entries, because this year and the tenth year on are both listed: 2031 to 2041.
        QCOMPARE(f.cboYear->count(), 11);
        QCOMPARE(f.cboYear->itemText(0), QString("2031"));
        QCOMPARE(f.cboYear->itemText(10), QString("2041"));
        QCOMPARE(f.cboYear->currentText(), QString("2031"));
        // An edited reminder's own year is listed too, in its place.
        f.ShowMoment(at(2029, 3, 5, 21, 5));
        // 2029 lies before the first listed year, so it has to come in at the front. Appended at
        // the end it would be chosen but out of order, and the entry at 0 would still be 2031.
        QCOMPARE(f.cboYear->itemText(0), QString("2029"));
        QCOMPARE(f.cboYear->currentText(), QString("2029"));
        QCOMPARE(boxes(&f), QString("Mar 5, 2029 9:05 PM"));
    }

    void theStepLabelsMoveTheTime_data() {
        // These rows each carry the step over a boundary. From 11:25 PM on March 31 the dialog
        // opens at 11:30 PM, and one hour more is 12:30 AM on April 1, so date, hour and half of
        // the day all change together.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        // The dialog opens at now + 5 minutes.
        QTest::newRow("+ hour at 11:30 PM") << at(2027, 3, 31, 23, 25) << "lblPlusHour"
                                            << "Apr 1, 2027 12:30 AM";
        QTest::newRow("- hour at 12:05 AM") << at(2027, 1, 1, 0, 0) << "lblMinusHour"
                                            << "Dec 31, 2026 11:05 PM";
        // The dialog opens at 12:05 AM on March 1, 2028. Ten minutes back is 11:55 PM on the day
        // before, which is February 29 in that leap year.
        QTest::newRow("- 10 at 12:05 AM") << at(2028, 3, 1, 0, 0) << "lblMinus10Min"
                                          << "Feb 29, 2028 11:55 PM";
        QTest::newRow("+ 10 at 11:55 AM") << at(2027, 5, 5, 11, 50) << "lblPlus10Min"
                                          << "May 5, 2027 12:05 PM";
    }
    void theStepLabelsMoveTheTime() {
        QFETCH(QDateTime, now);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        Workspace ws;
        ws.clock().time = now;
        frmReminder f(&ws.main());
        f.show();
        // The rows are built before there is a dialog, so they name a label by text and the label
        // is looked up here. A name missing from this map would give a null pointer to the click.
        const QMap<QString, QLabel *> labels{{"lblPlusHour", f.lblPlusHour},
                                             {"lblMinusHour", f.lblMinusHour},
                                             {"lblPlus10Min", f.lblPlus10Min},
                                             {"lblMinus10Min", f.lblMinus10Min}};
        release(labels.value(label));
        QCOMPARE(boxes(&f), shown);
    }

    // Hour 13 names no time, so there is nothing to step from. The label leaves the boxes alone
    // and asks nothing; the complaint about such a time comes from "&Set".
    void aStepOnBoxesThatNameNoTimeChangesNothing() {
        Workspace ws;
        frmReminder f(&ws.main());
        f.show();
        setBoxes(&f, "13", "05", "PM");
        const QString before = boxes(&f);
        release(f.lblPlusHour);
        QCOMPARE(boxes(&f), before);
        QVERIFY(askedBoxes().isEmpty());
    }

    void aMonthCountsOnceChosen_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        QTest::newRow("common year") << 2027 << 28;
        QTest::newRow("leap year") << 2028 << 29;
    }
    void aMonthCountsOnceChosen() {
        QFETCH(int, year);
        QFETCH(int, days);
        Workspace ws;
        // January 31 is the starting day because February lacks it: choosing February forces the
        // day to be moved as well as the list to be shortened.
        ws.clock().time = at(year, 1, 31, 8, 0);
        frmReminder f(&ws.main());
        f.show();
        QCOMPARE(f.cboDay->currentText(), QString("31"));
        // "Feb" stands just above "Jan": the arrow key chooses it.
        f.cboMonth->setFocus();
        QTest::keyClick(f.cboMonth, Qt::Key_Up);
        QCOMPARE(f.cboMonth->currentText(), QString("Feb"));
        // The day list is rebuilt for the chosen month, and day 31 falls back to the last day
        // there is, 28 or 29 by the year.
        QCOMPARE(f.cboDay->count(), days);
        QCOMPARE(f.cboDay->currentText(), QString::number(days));
        // The step labels take the chosen month at once.
        release(f.lblPlusHour);
        // The clock stands at 8:00, the dialog opened at 8:05, and the hour step gives 9:05. The
        // new month and day must be taken in by the step, not the January date the dialog opened
        // with.
        QCOMPARE(boxes(&f), QString("Feb %1, %2 9:05 AM").arg(days).arg(year));
    }

    void typingInTheDateBoxesDoesNothing() {
        Workspace ws;
        frmReminder f(&ws.main());
        f.show();
        const QString before = boxes(&f);
        // "9" could pick a day and "Ma" a month, since a list box normally jumps to an entry by
        // its first letters. None of the three may react; choosing by arrow key is tested
        // separately and does work.
        for (QComboBox *box : {f.cboMonth, f.cboDay, f.cboYear}) {
            box->setFocus();
            QTest::keyClicks(box, "9Ma");
        }
        QCOMPARE(boxes(&f), before);
    }

    void setRefusesThePastAndTimesThatAreNone_data() {
        // Two kinds of refusal with different titles: a time that can be read but has passed, and
        // boxes that name no time. "9:00" belongs to the first kind because it means 9:00:00,
        // thirty seconds before the clock's 9:00:30.
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // Now is 9:00:30 AM.
        QTest::newRow("this minute") << "9"
                                     << "00"
                                     << "Can't schedule a reminder in the past..."
                                     << "Invalid Date/Time";
        QTest::newRow("a minute ago") << "8"
                                      << "59"
                                      << "Can't schedule a reminder in the past..."
                                      << "Invalid Date/Time";
        QTest::newRow("hour 13") << "13"
                                 << "05"
                                 << "Invalid Date!"
                                 << "Tavendrel";
        QTest::newRow("hour 0") << "0"
                                << "05"
                                << "Invalid Date!"
                                << "Tavendrel";
        QTest::newRow("minute 60") << "9"
                                   << "60"
                                   << "Invalid Date!"
                                   << "Tavendrel";
        QTest::newRow("words") << "nine"
                               << "05"
                               << "Invalid Date!"
                               << "Tavendrel";
        QTest::newRow("empty minute") << "9"
                                      << ""
                                      << "Invalid Date!"
                                      << "Tavendrel";
    }
    void setRefusesThePastAndTimesThatAreNone() {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, message);
        QFETCH(QString, title);
        Workspace ws;
        ws.clock().time = at(2027, 4, 1, 9, 0, 30);
        frmMain &m = ws.main();
        // Taken before the opener, so that the count afterwards shows exactly one new container:
        // the refused try must have left nothing behind.
        const int16_t before = state().ContainerCount;
        // The handler holds references to this function's locals. That is sound because it runs
        // inside the trigger below, before this function returns.
        onDialog([&](frmReminder *f) {
            setBoxes(f, hour, minute, "AM");
            f->OKButton->click();
            QVERIFY(f->isVisible()); // stays open, its boxes as they were
            QCOMPARE(f->cboHour->currentText(), hour);
            QCOMPARE(askedBoxes().size(), 1);
            QCOMPARE(askedBoxes()[0].text, message);
            QCOMPARE(askedBoxes()[0].title, title);
            QCOMPARE(askedBoxes()[0].style, 48);
            // The next minute is accepted.
            setBoxes(f, "9", "01", "AM");
            // Pressed a second time in the same dialog, to show that a refusal leaves the dialog
            // usable. 9:01:00 is thirty seconds ahead of the clock, so this time it is accepted
            // and the dialog closes.
            f->OKButton->click();
            QVERIFY(!f->isVisible());
        });
        m.mnuAddReminder->trigger();
        QCOMPARE(state().ContainerCount, int16_t(before + 1));
        QCOMPARE(ContainerObj(newest())->GetReminder().TimeStr, QString("9:01:00 AM"));
    }

    void setMakesAShrunkReminder() {
        Workspace ws;
        ws.clock().time = at(2027, 3, 5, 20, 0);
        frmMain &m = ws.main();
        // The icon has to lie in the program's folder before the reminder is made; the ShrinkPath
        // check below expects exactly this path.
        const QString icon = state().AppPath + "/reminder.ico";
        QVERIFY(QFile::copy(TAVENDREL_SOURCE_DIR "/resources/reminder.ico", icon));
        // The insertion point decides where the new reminder lands. It is in twips, as are the
        // positions compared below.
        state().InsertX = 1500;
        state().InsertY = 800;
        // Forgets earlier saves, so that the one found at the end comes from making the reminder.
        forgetSnapshot(ws);
        onDialog([](frmReminder *f) {
            // The blanks around the text are there to be cut off: the note must read "pick up the
            // parcel" without them.
            f->txtReminder->setPlainText("  pick up the parcel  ");
            setBoxes(f, "9", "7", "PM");
            f->OKButton->click();
        });
        m.mnuAddReminder->trigger();
        const int16_t n = newest();
        const ReminderRecord r = ContainerObj(n)->GetReminder();
        QVERIFY(r.IsReminder);
        QCOMPARE(r.DateStr, QString("3/5/2027"));
        // The typed hour 9, minute 7 and PM become a full time with a two-digit minute and
        // seconds. The readable text is made from the boxes instead and keeps "9:7", so it must
        // not be used to work out the due time.
        QCOMPARE(r.TimeStr, QString("9:07:00 PM"));
        QCOMPARE(r.ReadbleTimeString, QString("Mar 5, 2027 9:7 PM")); // the boxes as typed
        QCOMPARE(m.ContainerLabel(n)->text(), QString("Reminder"));
        QCOMPARE(m.ContainerNote(n)->toPlainText(), QString("pick up the parcel"));
        QVERIFY(Visible(m.ContainerNote(n)));
        QVERIFY(!Visible(m.lblPinNote(n)));
        QVERIFY(Visible(m.Container(n)));
        QVERIFY(shrunk(m, n));
        QCOMPARE(ContainerObj(n)->ShrinkPath, icon);
        QCOMPARE(Twips::left(m.Container(n)), 1500.0);
        QCOMPARE(Twips::top(m.Container(n)), 800.0);
        // The container is shown shrunk, but its record keeps the full size of 2500 by 1500 to be
        // expanded to.
        QCOMPARE(ContainerObj(n)->GetSize().W, 2500.0);
        QCOMPARE(ContainerObj(n)->GetSize().H, 1500.0);
        QCOMPARE(m.ContainerFrame(n)->BackColor(), state().ContainerForColor);
        QVERIFY(m.HasReminders);
        QVERIFY(snapshotWritten(ws));
        QVERIFY(m.TimerHide.isActive()); // the collapse held for the dialog is released
    }

    void anEmptyTextStillMakesAReminder() {
        Workspace ws;
        frmMain &m = ws.main();
        // Nothing is typed, so the time is the one proposed at opening, five minutes on, which
        // "&Set" accepts. An empty text is no reason to refuse.
        onDialog([](frmReminder *f) { f->OKButton->click(); });
        m.mnuAddReminder->trigger();
        QCOMPARE(m.ContainerLabel(newest())->text(), QString("Reminder"));
        QCOMPARE(m.ContainerNote(newest())->toPlainText(), QString());
        QVERIFY(active(m, newest()));
    }

    void closeAndEscMakeNothing_data() {
        QTest::addColumn<bool>("esc");
        QTest::newRow("&Close") << false;
        QTest::newRow("Esc") << true;
    }
    void closeAndEscMakeNothing() {
        QFETCH(bool, esc);
        Workspace ws;
        frmMain &m = ws.main();
        // Confirmation is switched on so that the absence of a question can be put down to the
        // reminder being new, and not to the setting.
        state().ConfirmDelete = true;
        const int16_t before = state().ContainerCount;
        onDialog([esc](frmReminder *f) {
            f->txtReminder->setPlainText("x");
            if (esc)
                QTest::keyClick(f->txtReminder, Qt::Key_Escape);
            else
                f->CancelButton->click();
            QVERIFY(!f->isVisible());
        });
        m.mnuAddReminder->trigger();
        QCOMPARE(state().ContainerCount, before);
        QVERIFY(askedBoxes().isEmpty()); // a new reminder's "&Close" never asks
    }

    // ---- Editing ----

    void editWaysOut_data() {
        // "answers" are given to the questions in order. "kept" says the old reminder is still
        // there afterwards, "replaced" that a new container took its place. "&Set" replaces even
        // when nothing was changed.
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("&Set unchanged") << "set" << true << QList<int>{} << false << true;
        QTest::newRow("&Delete, Yes") << "delete" << true << QList<int>{Yes} << false << false;
        QTest::newRow("&Delete without asking")
            << "delete" << false << QList<int>{} << false << false;
        QTest::newRow("&Delete, No, then Esc")
            << "delete" << true << QList<int>{No} << true << false;
        QTest::newRow("Esc") << "esc" << true << QList<int>{} << true << false;
    }
    void editWaysOut() {
        QFETCH(QString, way);
        QFETCH(bool, confirm);
        QFETCH(QList<int>, answers);
        QFETCH(bool, kept);
        QFETCH(bool, replaced);
        Workspace ws;
        frmMain &m = ws.main();
        state().ConfirmDelete = confirm;
        const int16_t old = reminder(m, at(2026, 1, 5, 21, 5), "call Ann", 900, 1300);
        m.ContainerLabel(old)->setText("Ann");
        // Colours are read now because the old container may be gone once the dialog closes, and
        // the replacement has to match them.
        const int32_t back = m.ContainerFrame(old)->BackColor();
        const int32_t fore = m.ContainerFrame(old)->ForeColor();
        // The menu's actions work on the current container, so it must be set before the trigger.
        state().CurrentContainer = old;
        answerNextBoxes(answers);
        Seen seen;
        onDialog([&](frmReminder *f) {
            seen.cancelCaption = f->CancelButton->text();
            seen.text = f->txtReminder->toPlainText();
            QCOMPARE(boxes(f), QString("Jan 5, 2026 9:05 PM"));
            if (way == "set") {
                f->OKButton->click();
            } else if (way == "esc") {
                QTest::keyClick(f, Qt::Key_Escape);
            } else {
                f->CancelButton->click();
                // Yes, or no question at all, closes the dialog; No leaves it open. It must then
                // be closed with Esc, or the opener would go on waiting for it.
                seen.openAfter = f->isVisible();
                if (seen.openAfter)
                    QTest::keyClick(f, Qt::Key_Escape);
            }
        });
        m.mnuEditReminder->trigger();
        QCOMPARE(seen.cancelCaption, QString("&Delete"));
        QCOMPARE(seen.text, QString("call Ann"));
        if (confirm && way == "delete") {
            QCOMPARE(askedBoxes().size(), 1);
            QCOMPARE(askedBoxes()[0].text,
                     QString("Are you sure you want to delete the reminder?"));
            QCOMPARE(askedBoxes()[0].style, 52);
            QCOMPARE(seen.openAfter, answers == QList<int>{No});
        } else {
            QVERIFY(askedBoxes().isEmpty());
        }
        QCOMPARE(live(old), kept);
        if (kept)
            QVERIFY(active(m, old));
        // "&Set" does not change the old container: it makes a new one with the old title, text,
        // colours and place, and the old one is deleted.
        if (replaced) {
            const int16_t n = newest();
            QVERIFY(n != old);
            QCOMPARE(m.ContainerLabel(n)->text(), QString("Ann"));
            QCOMPARE(m.ContainerNote(n)->toPlainText(), QString("call Ann"));
            QCOMPARE(m.ContainerFrame(n)->BackColor(), back);
            QCOMPARE(m.ContainerFrame(n)->ForeColor(), fore);
            QCOMPARE(Twips::left(m.Container(n)), 900.0);
            QCOMPARE(Twips::top(m.Container(n)), 1300.0);
            QCOMPARE(ContainerObj(n)->GetReminder().DateStr, QString("1/5/2026"));
            QCOMPARE(ContainerObj(n)->GetReminder().TimeStr, QString("9:05:00 PM"));
        } else {
            // Holds for a deleted reminder as well as a kept one, since the slot of a deleted
            // container stays in the count.
            QCOMPARE(state().ContainerCount, int16_t(old + 1));
        }
    }

    void aRefusedReplacementKeepsTheReminder() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t old = reminder(m, at(2026, 1, 5, 21, 5));
        m.ContainerLabel(old)->setText("Ann");
        // Made after the reminder, so it is the last container. If a refused replacement went
        // unnoticed, the title "Ann" would be put on this one, which the last check would catch.
        const int16_t other = make(m, 5000, 500);
        m.ContainerLabel(other)->setText("Tools");
        state().MaxContainers = state().ContainerCount; // full: the next is refused
        state().CurrentContainer = old;
        onDialog([](frmReminder *f) { f->OKButton->click(); });
        m.mnuEditReminder->trigger();
        QVERIFY(active(m, old));
        QCOMPARE(m.ContainerLabel(other)->text(), QString("Tools")); // not titled "Ann"
    }

    // ---- The due check ----

    void aReminderFiresAtItsMinuteNeverBefore() {
        Workspace ws;
        frmMain &m = ws.main();
        // Two seconds early: the first tick reaches 9:04:59 and must stay quiet, the second
        // reaches 9:05:00 and must fire.
        ws.clock().time = at(2026, 1, 5, 21, 4, 58);
        const int16_t n = reminder(m, at(2026, 1, 5, 21, 5), "call Ann");
        m.ContainerLabel(n)->setText("Ann");
        tick(ws); // 9:04:59 PM
        QVERIFY(alarms().isEmpty());
        QVERIFY(active(m, n));
        tick(ws); // 9:05:00 PM
        QCOMPARE(alarms().size(), 1);
        frmShowReminder *a = alarms()[0];
        QCOMPARE(a->lblTitle->text(), QString("Ann\nJan 5"));
        QCOMPARE(a->txtReminder->toPlainText(), QString("call Ann"));
        QCOMPARE(a->ReminderName, QString("Ann"));
        QCOMPARE(a->ContainerIndex, n);
        QCOMPARE(a->BackColor(), m.ContainerFrame(n)->BackColor());
        QCOMPARE(played(ws).count("alarm.wav"), 1);
        QVERIFY(!Visible(m.Container(n)));
        // The flag goes off when the alarm opens, which keeps the next tick from firing the same
        // reminder again. The date and time texts stay in the record.
        QVERIFY(!ContainerObj(n)->GetReminder().IsReminder);
        QCOMPARE(ContainerObj(n)->GetReminder().TimeStr, QString("9:05:00 PM")); // kept
        QVERIFY(m.HasReminders); // the check goes on while the alarm is open
        tick(ws);
        QCOMPARE(alarms().size(), 1);
        a->close();
    }

    void theAlarmFadesInAtTheLowerRight() {
        Workspace ws;
        frmMain &m = ws.main();
        reminder(m, at(2026, 1, 5, 9, 0));
        tick(ws);
        frmShowReminder *a = alarms().value(0);
        QVERIFY(a);
        QCOMPARE(a->windowOpacity(), 0.0);
        QVERIFY(a->windowFlags() & Qt::Tool);
        QVERIFY(a->windowFlags() & Qt::FramelessWindowHint);
        QList<int> steps;
        // The timer's handler is called by hand, so the steps can be counted without waiting. The
        // limit of 30 ends the loop should the fade fail to stop its timer.
        while (m.TimerFadeInReminder.isActive() && steps.size() < 30) {
            m.TimerFadeInReminder_Timer();
            steps.append(qRound(a->windowOpacity() * 255));
        }
        // Opacity rises by 13 of 255 a step: 13 after the first, 13 x 19 = 247 after the
        // nineteenth. The twentieth would make 260 and is held at 255, where the timer stops.
        QCOMPARE(steps.size(), 20);
        QCOMPARE(steps.first(), 13);
        QCOMPARE(steps[18], 247);
        QCOMPARE(steps.last(), 255);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The window stands 200 twips in from the screen's right edge. One pixel of difference is
        // allowed for rounding from twips to pixels.
        QVERIFY(qAbs(screen.right() - a->frameGeometry().right() - Twips::toPixels(200)) <= 1);
        QVERIFY(a->frameGeometry().bottom() < screen.bottom());
        a->close();
    }

    void dueRemindersFireOneATickInSlotOrder() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = reminder(m, at(2026, 1, 5, 9, 0), "first");
        const int16_t b = reminder(m, at(2026, 1, 5, 9, 0), "second");
        const int16_t c = reminder(m, at(2026, 1, 5, 9, 0), "third");
        QStringList fired;
        for (int i = 0; i < 3; ++i) {
            // All three are due at the same moment, yet one check opens one alarm. After round i
            // there must be i + 1 windows, and the rest wait for later ticks.
            tick(ws);
            QCOMPARE(alarms().size(), i + 1);
            fired.clear();
            for (int16_t n : {a, b, c})
                if (!active(m, n))
                    fired << m.ContainerNote(n)->toPlainText();
        }
        QCOMPARE(fired, (QStringList{"first", "second", "third"}));
        QCOMPARE(played(ws).count("alarm.wav"), 3);
        const QPoint place = alarms()[0]->pos();
        // The list is a copy made by alarms(), so closing the windows inside the loop does not
        // disturb it. They all open at the same place, one over another.
        for (frmShowReminder *w : alarms()) {
            QCOMPARE(w->pos(), place);
            w->close();
        }
    }

    // Due means at or past the moment, not equal to it. The jump goes from 9:00 AM to 2:00 PM,
    // past 10:00 and 11:30, which fire on the first two ticks. The third tick finds nothing, as
    // 3:00 PM is still ahead.
    void aJumpOfHoursFiresEveryOverdueReminder() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = reminder(m, at(2026, 1, 5, 10, 0));
        const int16_t b = reminder(m, at(2026, 1, 5, 11, 30));
        const int16_t later = reminder(m, at(2026, 1, 5, 15, 0));
        tick(ws, 5 * 3600); // a resume from sleep at 2 PM
        tick(ws);
        tick(ws);
        QVERIFY(!active(m, a));
        QVERIFY(!active(m, b));
        QVERIFY(active(m, later));
        QCOMPARE(alarms().size(), 2);
        for (frmShowReminder *w : alarms())
            w->close();
    }

    void anUnreadableReminderIsPassedOverAndKept() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t bad = reminder(m, at(2026, 1, 5, 9, 0), "bad");
        // Overwritten with texts the reader refuses: dots in the date and no half of the day in
        // the time. It holds a lower slot than the good one, so the check has to get past it to
        // reach the other.
        ContainerObj(bad)->SetReminder(true, "5.1.2026", "09:00", "damaged");
        const int16_t good = reminder(m, at(2026, 1, 5, 9, 0), "good");
        tick(ws);
        QCOMPARE(alarms().size(), 1);
        QCOMPARE(alarms()[0]->txtReminder->toPlainText(), QString("good"));
        QVERIFY(active(m, bad));
        QVERIFY(!active(m, good));
        tick(ws);
        QCOMPARE(alarms().size(), 1);
        // Written back as it stands.
        m.SaveContainers(true);
        // The file must hold the unreadable texts letter for letter, each on the line after its
        // heading. Tidying or emptying them on saving would lose what the person could still read.
        bool found = false;
        for (int i = 0; i < 4; ++i)
            found = found || snapshotOf(ws, i).contains(
                                 "[ReminderTime]\r\n09:00\r\n[ReminderDate]\r\n5.1.2026\r\n");
        QVERIFY(found);
        alarms()[0]->close();
    }

    void aFiredReminderIsSavedAsActiveWhileItsAlarmIsOpen() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = reminder(m, at(2026, 1, 5, 9, 0), "still open");
        tick(ws);
        QCOMPARE(alarms().size(), 1);
        // In memory the fired reminder's flag is off, but the file must still say 1. Otherwise a
        // program that ended with the alarm unanswered would come back without the reminder.
        m.SaveContainers(true);
        QByteArray file;
        // The file is known by the note's text, not by its number.
        for (int i = 0; i < 4; ++i)
            if (snapshotOf(ws, i).contains("still open"))
                file = snapshotOf(ws, i);
        QVERIFY2(file.contains("[Reminder]\r\n1\r\n"), file.constData());
        QVERIFY(file.contains("[ReminderTime]\r\n9:00:00 AM\r\n"));
        // Once the alarm is answered with Delete, it is gone from the files too.
        alarms()[0]->lblDelete_Click();
        QVERIFY(!live(n));
        // No save is called for here: the alarm's Delete has to write the files itself, and none
        // of them may still hold the text.
        for (int i = 0; i < 4; ++i)
            QVERIFY(!snapshotOf(ws, i).contains("still open"));
    }

    void remindersFireWhileTheCollapseIsSuspended() {
        Workspace ws;
        frmMain &m = ws.main();
        reminder(m, at(2026, 1, 5, 9, 1));
        m.mnuSuspendSlideOut->trigger();
        QVERIFY(m.mnuSuspendSlideOut->isChecked());
        QVERIFY(!m.TimerHide.isActive());
        QVERIFY(m.TimerCheckReminders.isActive());
        // The clock alone is moved, to 9:01:00, and the check is not called by hand as tick does.
        // The alarm can then come only from the program's running timer.
        ws.clock().advance(60 * 1000);
        QTRY_COMPARE_WITH_TIMEOUT(alarms().size(), 1, 20000); // the real one-second timer
        alarms()[0]->close();
        m.mnuSuspendSlideOut->trigger();
    }

    void aHiddenReminderWaitsUntilShown() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = reminder(m, at(2026, 1, 5, 9, 0));
        m.Container(n)->hide(); // the tag view hides it
        // The reminder is due at this tick but its container is hidden. It must not be used up:
        // once the container shows again, the next tick still fires it.
        tick(ws);
        QVERIFY(alarms().isEmpty());
        m.Container(n)->show();
        tick(ws);
        QCOMPARE(alarms().size(), 1);
        alarms()[0]->close();
    }

    void theAlarmEndsWholeOverTheDialog() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = reminder(m, at(2026, 1, 5, 9, 0), "Bring the insurance card.");
        m.ContainerLabel(n)->setText("Dentist");
        frmReminder dialog(&m);
        dialog.txtReminder->setPlainText("Call the plumber about the kitchen tap.");
        // Shown without being run as a modal dialog, so the test keeps control and can let a
        // reminder fall due over it.
        dialog.show();
        tick(ws);
        frmShowReminder *a = alarms().value(0);
        QVERIFY(a);
        // The real fade timer brings it to full opacity.
        QTRY_COMPARE(a->windowOpacity(), 1.0);
        QVERIFY(!m.TimerFadeInReminder.isActive());
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(a->frameGeometry()));
        // Saved as pictures when TAVENDREL_SCREENSHOT names a folder.
        const QString folder = qEnvironmentVariable("TAVENDREL_SCREENSHOT");
        if (!folder.isEmpty()) {
            QTest::qWait(300);
            QVERIFY(dialog.grab().save(folder + "/reminder-dialog.png"));
            QVERIFY(a->grab().save(folder + "/reminder-alarm.png"));
        }
        a->close();
    }

    // ---- The alarm's answers ----

    void snoozeIsFiveMinutesOn_data() {
        QTest::addColumn<QDateTime>("pressed");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("readable");
        // A snooze counts from the moment the button is pressed, not from when the reminder was
        // due. Its date has dashes and no padding, its time a two-digit hour and no seconds,
        // unlike what the dialog writes.
        QTest::newRow("before noon") << at(2026, 1, 5, 11, 58) << "1-5-2026"
                                     << "12:03 PM"
                                     << "Jan 5, 2026 12:03 PM";
        // 11:58 PM on December 31, 2026 plus five minutes is 12:03 AM on January 1, 2027: day,
        // month, year and half of the day all move on.
        QTest::newRow("before midnight") << at(2026, 12, 31, 23, 58) << "1-1-2027"
                                         << "12:03 AM"
                                         << "Jan 1, 2027 12:03 AM";
        QTest::newRow("morning") << at(2026, 3, 5, 9, 5) << "3-5-2026"
                                 << "09:10 AM"
                                 << "Mar 5, 2026 09:10 AM";
    }
    void snoozeIsFiveMinutesOn() {
        QFETCH(QDateTime, pressed);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, readable);
        Workspace ws;
        frmMain &m = ws.main();
        // One second early, because the tick that fires the alarm moves the clock on by one. The
        // snooze is then pressed at exactly the row's moment.
        ws.clock().time = pressed.addSecs(-1);
        const int16_t n = reminder(m, at(2026, 1, 5, 9, 0));
        tick(ws);
        QCOMPARE(alarms().size(), 1);
        forgetSnapshot(ws);
        // Switched off by hand, so that finding it on afterwards shows the snooze turned it on;
        // the due check depends on it.
        m.HasReminders = false;
        alarms()[0]->lblSnooze_Click();
        QVERIFY(alarms().isEmpty());
        const ReminderRecord r = ContainerObj(n)->GetReminder();
        QVERIFY(r.IsReminder);
        QCOMPARE(r.DateStr, date);
        QCOMPARE(r.TimeStr, time);
        QCOMPARE(r.ReadbleTimeString, readable);
        QVERIFY(Visible(m.Container(n)));
        QVERIFY(m.HasReminders);
        QVERIFY(snapshotWritten(ws));
        // Due again five minutes on, not before.
        tick(ws, 4 * 60);
        QVERIFY(alarms().isEmpty());
        // Four minutes and one more make exactly five, the snoozed minute itself: pressed at
        // 11:58:00, it fires at 12:03:00.
        tick(ws, 60);
        QCOMPARE(alarms().size(), 1);
        alarms()[0]->close();
    }

    void theAlarmAnswersAltKeysOnly_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        // The modifiers must be Alt alone. The bare letter does nothing, nor does Ctrl+Alt, which
        // some keyboards send for AltGr. Esc leaves the alarm open, so a reminder cannot be waved
        // away by a stray key.
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << "snoozed";
        QTest::newRow("Alt+D") << int(Qt::Key_D) << int(Qt::AltModifier) << "deleted";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "open";
        QTest::newRow("S") << int(Qt::Key_S) << 0 << "open";
        QTest::newRow("Ctrl+Alt+S")
            << int(Qt::Key_S) << int(Qt::AltModifier | Qt::ControlModifier) << "open";
    }
    void theAlarmAnswersAltKeysOnly() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = reminder(m, at(2026, 1, 5, 9, 0));
        tick(ws);
        frmShowReminder *a = alarms().value(0);
        QVERIFY(a);
        // Sent to the text box, where the key would land in use; the window has to catch it from
        // there.
        QTest::keyClick(a->txtReminder, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (after == "open") {
            QCOMPARE(alarms().size(), 1);
            // The state of a fired, unanswered reminder: its container is still there but no
            // longer counts as waiting.
            QVERIFY(live(n) && !active(m, n));
            a->close();
        } else if (after == "snoozed") {
            QVERIFY(alarms().isEmpty());
            QVERIFY(active(m, n));
        } else {
            QVERIFY(alarms().isEmpty());
            QVERIFY(!live(n));
        }
    }

    void deleteInTheAlarmDeletesAndSaves() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = reminder(m, at(2026, 1, 5, 9, 0));
        tick(ws);
        // Done after the tick, so that a save made by the firing itself is not taken for the one
        // Delete must make.
        forgetSnapshot(ws);
        release(alarms()[0]->lblDelete);
        QVERIFY(alarms().isEmpty());
        QVERIFY(!live(n));
        QVERIFY(snapshotWritten(ws));
        QVERIFY(askedBoxes().isEmpty());
    }

    void openWaysOut_data() {
        // "alarmBack" says the alarm shows again once the dialog has closed. Only Esc brings it
        // back, since the other two ways settle the reminder.
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("alarmBack");
        QTest::addColumn<bool>("oldKept");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("&Set") << "set" << false << false << true;
        QTest::newRow("&Delete") << "delete" << false << false << false;
        QTest::newRow("Esc") << "esc" << true << true << false;
    }
    void openWaysOut() {
        QFETCH(QString, way);
        QFETCH(bool, alarmBack);
        QFETCH(bool, oldKept);
        QFETCH(bool, replaced);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t old = reminder(m, at(2026, 1, 5, 9, 0), "call Ann", 700, 900);
        m.ContainerLabel(old)->setText("Ann");
        const int32_t back = m.ContainerFrame(old)->BackColor();
        tick(ws);
        frmShowReminder *a = alarms().value(0);
        QVERIFY(a);
        bool alarmHidden = false;
        QString caption;
        onDialog([&](frmReminder *f) {
            alarmHidden = !a->isVisible();
            caption = f->CancelButton->text();
            QCOMPARE(f->txtReminder->toPlainText(), QString("call Ann"));
            // Opened from an alarm, the dialog proposes a new time five minutes from now. Opened
            // from the menu it shows the reminder's own time, as editWaysOut checks.
            QCOMPARE(boxes(f), QString("Jan 5, 2026 9:05 AM")); // now (9:00:01) + 5 minutes
            if (way == "set")
                f->OKButton->click();
            else if (way == "delete")
                f->CancelButton->click();
            else
                QTest::keyClick(f, Qt::Key_Escape);
        });
        a->lblOpen_Click();
        QVERIFY(alarmHidden);
        QCOMPARE(caption, QString("&Delete"));
        QCOMPARE(alarms().size(), alarmBack ? 1 : 0);
        QCOMPARE(live(old), oldKept);
        if (replaced) {
            const int16_t n = newest();
            QCOMPARE(m.ContainerLabel(n)->text(), QString("Ann"));
            QCOMPARE(m.ContainerFrame(n)->BackColor(), back);
            QCOMPARE(Twips::left(m.Container(n)), 700.0);
            QCOMPARE(Twips::top(m.Container(n)), 900.0);
            // The clock was at 9:00:01, but the boxes carry no seconds, so the new reminder is due
            // at 9:05:00 sharp.
            QCOMPARE(ContainerObj(n)->GetReminder().TimeStr, QString("9:05:00 AM"));
        } else {
            QCOMPARE(state().ContainerCount, int16_t(old + 1));
        }
        if (alarmBack) {
            // The returned alarm still answers for its reminder.
            alarms()[0]->lblSnooze_Click();
            QVERIFY(active(m, old));
        }
    }

    void anAlarmWhoseContainerWentOnlyCloses() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = reminder(m, at(2026, 1, 5, 9, 0));
        tick(ws);
        frmShowReminder *a = alarms().value(0);
        QVERIFY(a);
        // The container goes while its alarm is still open, and another is made afterwards. The
        // alarm's slot number no longer stands for anything, so its snooze must neither revive the
        // slot, add a container nor touch the other one.
        m.DeleteContainer(n, false);
        const int16_t other = make(m, 500, 500);
        const int16_t count = state().ContainerCount;
        a->lblSnooze_Click();
        QVERIFY(alarms().isEmpty());
        QVERIFY(live(other));
        QCOMPARE(state().ContainerCount, count);
        QVERIFY(!m.ReminderAlarmOpen(n));
    }

    // ---- The reminder menu and the conversions ----

    void theReminderMenuOffersKeepExpandedOnlyWhenExpanded() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = reminder(m, at(2026, 1, 5, 21, 0));
        m.ShowReminderMenu(n);
        QVERIFY(!m.mnuReminderKeepExpanded->isVisible());
        QCOMPARE(m.mnuReminder->defaultAction(), m.mnuEditReminder);
        m.mnuReminder->hide();
        // The menu goes by this field: "Keep Expanded" is offered, as the default entry, while the
        // container the menu is for is the one expanded by hovering.
        state().HoverExpandedContainer = n;
        m.ShowReminderMenu(n);
        QVERIFY(m.mnuReminderKeepExpanded->isVisible());
        QCOMPARE(m.mnuReminder->defaultAction(), m.mnuReminderKeepExpanded);
        m.mnuReminder->hide();
        m.mnuReminderKeepExpanded->trigger();
        // -1 means that no container is expanded by hovering. Choosing the entry clears the field,
        // so the container is no longer treated as one opened in passing.
        QCOMPARE(state().HoverExpandedContainer, int16_t(-1));
        QCOMPARE(state().CurrentContainer, n);
    }

    void deleteInTheMenuTakesTheSelectedReminders_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("no question") << false << 0 << true;
        QTest::newRow("Yes") << true << Yes << true;
        QTest::newRow("No") << true << No << false;
    }
    void deleteInTheMenuTakesTheSelectedReminders() {
        QFETCH(bool, confirm);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        Workspace ws;
        frmMain &m = ws.main();
        state().ConfirmDelete = confirm;
        // Four cases in one go: a selected note that is no reminder, a selected reminder, a
        // reminder not selected, and the current one, which was not selected beforehand. Only the
        // second and the last may be deleted.
        const int16_t plain = make(m, 6000, 500);
        const int16_t other = reminder(m, at(2026, 1, 5, 21, 0));
        const int16_t unselected = reminder(m, at(2026, 1, 5, 21, 0));
        const int16_t current = reminder(m, at(2026, 1, 5, 21, 0));
        m.SelectContainer(plain);
        m.SelectContainer(other);
        state().CurrentContainer = current;
        if (confirm)
            answerNextBoxes({answer});
        forgetSnapshot(ws);
        m.mnuDeleteReminder->trigger();
        if (confirm) {
            QCOMPARE(askedBoxes().size(), 1);
            QCOMPARE(askedBoxes()[0].text, QString("Delete Selected Reminders?"));
            QCOMPARE(askedBoxes()[0].style, 52);
            QCOMPARE(askedBoxes()[0].title, QString("Tavendrel"));
        } else {
            QVERIFY(askedBoxes().isEmpty());
        }
        QCOMPARE(live(current), !deleted);
        QCOMPARE(live(other), !deleted);
        QVERIFY(live(unselected));
        QVERIFY(live(plain));
        // The files are written when something was deleted and not after No.
        QCOMPARE(snapshotWritten(ws), deleted);
        if (!deleted)
            QVERIFY(FontBold(m.ContainerLabel(current))); // stays selected
    }

    void deleteRemindersLeavesAnOpenAlarmWorking() {
        Workspace ws;
        frmMain &m = ws.main();
        // Its alarm will be open when all reminders are deleted. Firing has turned its flag off,
        // so the deletion passes it over and the alarm still has a container to answer for.
        const int16_t fired = reminder(m, at(2026, 1, 5, 9, 0));
        const int16_t waiting = reminder(m, at(2026, 1, 5, 21, 0));
        const int16_t plain = make(m, 6000, 500);
        tick(ws);
        QCOMPARE(alarms().size(), 1);
        answerNextBoxes({Yes});
        m.mnuRemindersDelete->trigger();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text, QString("Are you sure you want to delete all reminders?"));
        QVERIFY(!live(waiting));
        QVERIFY(live(fired));
        QVERIFY(live(plain));
        // The deletion turns this off although an alarm is still open. The snooze below has to
        // turn it on again, or the snoozed reminder would not be checked.
        QVERIFY(!m.HasReminders);
        alarms()[0]->lblSnooze_Click();
        QVERIFY(active(m, fired));
        QVERIFY(m.HasReminders);
    }

    void deleteRemindersAnsweredNoChangesNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = reminder(m, at(2026, 1, 5, 21, 0));
        // The question must leave both the reminder and the flag that keeps the due check going as
        // they were.
        answerNextBoxes({No});
        m.mnuRemindersDelete->trigger();
        QVERIFY(active(m, n));
        QVERIFY(m.HasReminders);
    }

    void convertToNote_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << Yes;
        QTest::newRow("No") << No;
    }
    void convertToNote() {
        QFETCH(int, answer);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = reminder(m, at(2026, 1, 5, 21, 0), "water the plants", 1100, 1700);
        m.ContainerLabel(n)->setText("Plants");
        state().CurrentContainer = n;
        answerNextBoxes({answer});
        forgetSnapshot(ws);
        m.mnuTurnToNote->trigger();
        QCOMPARE(askedBoxes().value(0).text, QString("Convert the selected reminder into a note?"));
        QCOMPARE(askedBoxes().value(0).style, 36);
        // Checked before the answers part ways: the files are written after No as well as after
        // Yes.
        QVERIFY(snapshotWritten(ws));
        if (answer == No) {
            QVERIFY(active(m, n));
            // A bold title marks a selected container. Refusing the conversion must not leave the
            // reminder selected.
            QVERIFY(!FontBold(m.ContainerLabel(n)));
            return;
        }
        QVERIFY(!live(n));
        // The note is a new container carrying over title, text and place; the reminder's own
        // container is deleted, not changed.
        const int16_t note = newest();
        QCOMPARE(m.ContainerLabel(note)->text(), QString("Plants"));
        QCOMPARE(m.ContainerNote(note)->toPlainText(), QString("water the plants"));
        QVERIFY(!ContainerObj(note)->GetReminder().IsReminder);
        QVERIFY(Visible(m.ContainerNote(note)));
        QCOMPARE(Twips::left(m.Container(note)), 1100.0);
        QCOMPARE(Twips::top(m.Container(note)), 1700.0);
    }

    void convertToReminderWaysOut_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("noteKept");
        QTest::addColumn<bool>("made");
        QTest::newRow("No") << No << "" << true << false;
        QTest::newRow("Yes, &Set") << Yes << "set" << false << true;
        QTest::newRow("Yes, &Close") << Yes << "close" << true << false;
        QTest::newRow("Yes, Esc") << Yes << "esc" << true << false;
    }
    void convertToReminderWaysOut() {
        QFETCH(int, answer);
        QFETCH(QString, way);
        QFETCH(bool, noteKept);
        QFETCH(bool, made);
        Workspace ws;
        frmMain &m = ws.main();
        // Set to a place other than the note's. The new reminder must stand at 2100, 1200, where
        // the note was, and not at the insertion point.
        state().InsertX = 0;
        state().InsertY = 0;
        const int16_t note = make(m, 2100, 1200);
        m.lblPinNote_Click(note);
        m.ContainerNote(note)->setPlainText("dentist");
        m.ContainerLabel(note)->setText("Health");
        state().CurrentContainer = note;
        answerNextBoxes({answer});
        QString text;
        // Installed just for Yes, since after No no dialog opens and the handler would be left
        // waiting.
        if (answer == Yes)
            onDialog([&](frmReminder *f) {
                text = f->txtReminder->toPlainText();
                if (way == "set")
                    f->OKButton->click();
                else if (way == "close")
                    f->CancelButton->click();
                else
                    QTest::keyClick(f, Qt::Key_Escape);
            });
        m.mnuTurnToReminder->trigger();
        QVERIFY(askedBoxes().value(0).text.startsWith(
            "Remove the selected note container from the workspace and convert it into a "
            "reminder?\r\n\r\n* Schedule the reminder in the next dialog."));
        // Yes alone does not cost the note: it goes only when the dialog is ended with "&Set".
        // Closing the dialog or pressing Esc keeps it.
        QCOMPARE(live(note), noteKept);
        if (noteKept) {
            QCOMPARE(m.ContainerNote(note)->toPlainText(), QString("dentist"));
            QVERIFY(!FontBold(m.ContainerLabel(note)));
        }
        if (answer == Yes)
            QCOMPARE(text, QString("dentist"));
        // A reminder made adds one slot, and the deleted note's slot stays in the count: with the
        // note in slot 0 the count is 2 afterwards, otherwise 1.
        QCOMPARE(state().ContainerCount, int16_t(made ? note + 2 : note + 1));
        if (made) {
            const int16_t n = newest();
            // Text and place come from the note but its title "Health" does not: the new reminder
            // gets the standard title. The other direction, from reminder to note, keeps the
            // title.
            QCOMPARE(m.ContainerLabel(n)->text(), QString("Reminder"));
            QCOMPARE(m.ContainerNote(n)->toPlainText(), QString("dentist"));
            QCOMPARE(Twips::left(m.Container(n)), 2100.0);
            QCOMPARE(Twips::top(m.Container(n)), 1200.0);
            QVERIFY(active(m, n));
        }
        // The workspace's collapse must be running again after every way out, also where the
        // dialog was never opened.
        QVERIFY(m.TimerHide.isActive());
    }

    void aNoteWithShortcutsIsNotConverted() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t note = make(m, 500, 500);
        m.lblPinNote_Click(note);
        // One shortcut is enough to refuse the conversion, because a reminder would have no place
        // for it.
        addShortcut(ws, note, "one.txt", 300, 400);
        state().CurrentContainer = note;
        const int16_t count = state().ContainerCount;
        m.mnuTurnToReminder->trigger();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text,
                 QString("Only note containers without shortcuts can be turned into reminders"));
        QCOMPARE(askedBoxes()[0].style, 48);
        QVERIFY(live(note));
        QVERIFY(!FontBold(m.ContainerLabel(note)));
        QCOMPARE(state().ContainerCount, count);
        // Refused before the schedule dialog is reached: the message box is the one thing shown.
        QVERIFY(state().seams.modalsShown.isEmpty());
    }
};

// The test class is declared in this source file and not in a header, so the code moc makes for
// its Q_OBJECT has to be included here at the end; without it the class would not link.
TAVENDREL_TEST_MAIN(TestReminders)
#include "test_reminders.moc"
