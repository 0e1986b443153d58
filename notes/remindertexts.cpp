// Reading and writing the reminder texts. Our own reader, not the locale's: a file written
// where days come first must still name the same moment.
#include "notes/ReminderTexts.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Whole digits only: "07" and "7" read, " 7", "+7" and "7a" do not.
std::optional<int> digitsOf(const QString &text, int maxLength) {
    // The length limit also keeps the sum below within an int; the callers allow two or four
    // digits.
    if (text.isEmpty() || text.size() > maxLength)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Shifts the earlier digits up one place: "12" gives 1, then 1 * 10 + 2 = 12.
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

std::optional<QDate> readDate(const QString &text) {
    const QString date = text.trimmed();
    // Both forms occur: DialogDateStr writes slashes, Snoozed writes dashes. A text that mixes
    // them, such as "3/7-2025", splits into two parts and is refused.
    const QChar separator = date.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('-');
    const QStringList parts = date.split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    const std::optional<int> month = digitsOf(parts[0], 2);
    const std::optional<int> day = digitsOf(parts[1], 2);
    // Exactly four digits, so that "25" is refused and not read as the year 25.
    const std::optional<int> year = parts[2].size() == 4 ? digitsOf(parts[2], 4) : std::nullopt;
    if (!month || !day || !year)
        return std::nullopt;
    const QDate d(*year, *month, *day);
    // QDate knows the lengths of the months, so "2/30/2025" ends here.
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QTime> readTime(const QString &text) {
    // Seconds and the blank before AM or PM are optional, which covers both "9:05:00 AM" and
    // "09:05 PM". Being static, the pattern is compiled once.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))? *([AaPp][Mm])$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.hasCaptured(3) ? m.captured(3).toInt() : 0;
    // The pattern limits only the number of digits, so "13:75 PM" matches it and is refused here.
    if (hour < 1 || hour > 12 || minute > 59 || second > 59)
        return std::nullopt;
    const bool pm = m.captured(4).toUpper() == QLatin1String("PM");
    // The remainder turns 12 into 0 before the half day is added: 12 AM becomes 0, 12 PM becomes
    // 12 and 3 PM becomes 15.
    return QTime(hour % 12 + (pm ? 12 : 0), minute, second);
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace ReminderTexts {

// Yields a moment only if both texts read; callers treat an empty result as "not known" and leave
// the stored texts alone.
std::optional<QDateTime> ReadMoment(const QString &DateStr, const QString &TimeStr) {
    const std::optional<QDate> date = readDate(DateStr);
    const std::optional<QTime> time = readTime(TimeStr);
    if (!date || !time)
        return std::nullopt;
    return QDateTime(*date, *time);
}

// The counterpart of ReadMoment for separate numbers, with the same 12-hour rule; seconds are
// zero.
std::optional<QDateTime> MomentOf(int month, int day, int year, int hour12, int minute, bool pm) {
    const QDate date(year, month, day);
    if (!date.isValid() || hour12 < 1 || hour12 > 12 || minute < 0 || minute > 59)
        return std::nullopt;
    return QDateTime(date, QTime(hour12 % 12 + (pm ? 12 : 0), minute));
}

QString DialogDateStr(const QDate &date) {
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

QString DialogTimeStr(const QTime &time) {
    return QString::number(Hour12(time)) + QLatin1Char(':') + twoDigits(time.minute()) +
           QLatin1Char(':') + twoDigits(time.second()) + QLatin1Char(' ') + HalfOfDay(time);
}

// March 7, 2025 at 15:04:30 gives "3-7-2025", "03:04 PM" and "Mar 7, 2025 03:04 PM". The seconds
// are dropped, and ReadMoment reads the first two texts back.
Texts Snoozed(const QDateTime &t) {
    const QDate d = t.date();
    Texts texts;
    texts.DateStr = QStringLiteral("%1-%2-%3").arg(d.month()).arg(d.day()).arg(d.year());
    texts.TimeStr = twoDigits(Hour12(t.time())) + QLatin1Char(':') + twoDigits(t.time().minute()) +
                    QLatin1Char(' ') + HalfOfDay(t.time());
    texts.ReadbleTimeString = MonthAbbreviation(d.month()) + QLatin1Char(' ') +
                              QString::number(d.day()) + QStringLiteral(", ") +
                              QString::number(d.year()) + QLatin1Char(' ') + texts.TimeStr;
    return texts;
}

// Both moments are cut to the minute: one due at 9:05:30 counts as due at 9:05:00. It stays due
// afterwards, so a reminder missed while the program was closed still fires.
bool IsDue(const QDateTime &due, const QDateTime &now) {
    const auto toMinute = [](const QDateTime &t) {
        return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
    };
    return toMinute(now) >= toMinute(due);
}

QString MonthAbbreviation(int month) {
    static const char *const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1 to 12 gives an empty text and never reaches the array.
    return month >= 1 && month <= 12 ? QLatin1String(names[month - 1]) : QString();
}

int Hour12(const QTime &time) {
    // Midnight and noon both leave 0, which a 12-hour clock shows as 12; 13 becomes 1.
    const int h = time.hour() % 12;
    return h == 0 ? 12 : h;
}

QString HalfOfDay(const QTime &time) {
    return time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

} // namespace ReminderTexts
