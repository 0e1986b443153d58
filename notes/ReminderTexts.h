#pragma once
// The three texts that describe a reminder's due moment, as the reminder dialog and the snooze
// make them, and their reading back. They are read month first whatever the locale: the date as
// month, day and year separated by "/" (by "-" after a snooze), the time as hours 1 to 12,
// minutes and optional seconds, a blank and "AM" or "PM".
#include <QDateTime>
#include <QString>
#include <optional>

namespace ReminderTexts {

struct Texts {
    QString DateStr;
    QString TimeStr;
    QString ReadbleTimeString;
};

// The moment the two texts name; nullopt when they do not read as a date and a time.
std::optional<QDateTime> ReadMoment(const QString &DateStr, const QString &TimeStr);

// A date and a time of the 12-hour clock, or nullopt when they name none (hour outside 1 to
// 12, minute outside 0 to 59, a day the month lacks).
std::optional<QDateTime> MomentOf(int month, int day, int year, int hour12, int minute, bool pm);

// The dialog's forms: "3/5/2014" and "9:05:00 PM".
QString DialogDateStr(const QDate &date);
QString DialogTimeStr(const QTime &time);

// The snoozed forms for the moment t: "3-5-2014", "09:10 PM", "Mar 5, 2014 09:10 PM".
Texts Snoozed(const QDateTime &t);

// True once `now`, taken to the whole minute, has reached the due moment's minute.
bool IsDue(const QDateTime &due, const QDateTime &now);

// "Jan" for 1 up to "Dec" for 12, an empty text otherwise.
QString MonthAbbreviation(int month);

// The hour of the 12-hour clock ("12" for noon and midnight) and the half of the day.
int Hour12(const QTime &time);
QString HalfOfDay(const QTime &time);

} // namespace ReminderTexts
