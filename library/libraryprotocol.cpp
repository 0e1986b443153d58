/*
 * Builds the form bodies sent to the web server and reads its text replies back into rows, boxes
 * and words. Request bodies pass through formBody, which puts the version first and encodes what
 * follows. Replies are tested for their marks before anything is parsed, since a message or an
 * error comes in place of the expected data. The number readers write their result on success
 * alone, so callers can chain them with || and give up at the first failure. Nothing here keeps
 * state between calls.
 */
#include "library/LibraryProtocol.h"

#include "core/Version.h"

#include <QUrl>
#include <cmath>
#include <limits>

namespace LibraryProtocol {

namespace {

const QString Title = QStringLiteral("Tavendrel");
const QLatin1String EndLine("[ENDLINE]");
const QLatin1String FieldMark("@$$@");
const QLatin1String ShortcutMark("###");
const QLatin1String MessageMark("message:");
const QLatin1String ErrorMark("##%##");
// The number of fields shortcutEntry writes and the step readShortcutList takes from one entry to
// the next; the two functions and this number must change together.
constexpr int ShortcutFields = 12;

QByteArray encoded(const QString &text) {
    return QUrl::toPercentEncoding(text);
}

// True is written as "-1"; toTruth reads it back, since it takes a number other than 0 as true.
QString flag(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

// A number written the way the list format carries positions: plain digits, "." as the mark.
QString single(float v) {
    // Seven significant digits are kept, so 1234.5678 becomes "1234.568". QString::number ignores
    // the locale, which keeps the mark a point.
    return QString::number(static_cast<double>(v), 'g', 7);
}

} // namespace

// Takes the text behind "message:" without the reply's last character: "message:Hello." gives
// "Hello". A reply that is no more than the mark returns false and leaves the box untouched.
bool serverMessage(const QString &reply, LibraryBox &box) {
    if (!reply.startsWith(MessageMark) || reply.size() <= MessageMark.size())
        return false;
    box = {boxText(reply.mid(MessageMark.size(), reply.size() - MessageMark.size() - 1)), 64,
           Title};
    return true;
}

// Replaces the two characters before formBody does its percent-encoding, so the server still finds
// the markers after decoding: "R&D 5%" becomes "R@@AND@@D 5@@PER@@".
QString escapeText(const QString &text) {
    QString t = text;
    t.replace(QLatin1Char('&'), QLatin1String("@@AND@@"));
    t.replace(QLatin1Char('%'), QLatin1String("@@PER@@"));
    return t;
}

// The joining '&' and '=' are added outside encoded(), so the same characters inside a key or
// value arrive as %26 and %3D and cannot split a field.
QByteArray formBody(const QList<QPair<QString, QString>> &fieldsAfterVersion) {
    QByteArray body = "version=" + encoded(Version::Text);
    for (const auto &[key, value] : fieldsAfterVersion)
        body += '&' + encoded(key) + '=' + encoded(value);
    return body;
}

QByteArray listBody(const QString &search, int offset) {
    return formBody(
        {{QStringLiteral("tags"), search}, {QStringLiteral("to"), QString::number(offset)}});
}

QByteArray voteBody(const QString &id) {
    return formBody({{QStringLiteral("id"), id}});
}

QByteArray deleteBody(const QString &name, const QString &deleteString) {
    return formBody(
        {{QStringLiteral("name"), name}, {QStringLiteral("deleteString"), deleteString}});
}

QByteArray addBody(const LibrarySubmission &s) {
    QString tags = s.Tags;
    // Commas are dropped, not turned into blanks: "a,b" is sent as "ab".
    tags.remove(QLatin1Char(','));
    return formBody({
        {QStringLiteral("isRSS"), s.IsRSS ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("isNOTE"), s.IsNote ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("tags"), escapeText(tags)},
        {QStringLiteral("name"), escapeText(s.Name)},
        {QStringLiteral("URL"), escapeText(s.URL)},
        {QStringLiteral("des"), escapeText(s.Description)},
        {QStringLiteral("backcolor"), QString::number(s.BackColor)},
        {QStringLiteral("forecolor"), QString::number(s.ForeColor)},
        {QStringLiteral("note"), escapeText(s.Note)},
        {QStringLiteral("H"), QString::number(s.H)},
        {QStringLiteral("W"), QString::number(s.W)},
        {QStringLiteral("shortcuts"), s.IsRSS ? QString() : s.Shortcuts},
    });
}

// Each entry opens with the mark instead of ending with it, so entries can be appended to one
// another as they are. The order of the fields is the order readShortcutList picks them by, from
// p[k] to p[k + 11].
QString shortcutEntry(const LibraryShortcut &s) {
    const QStringList fields = {
        s.Caption,
        single(s.Left),
        single(s.Top),
        QString::number(s.Color),
        flag(s.Command),
        flag(s.Confirm),
        flag(s.Bold),
        QString::number(s.FontSize),
        QString::number(s.Type),
        s.Path,
        s.Parameters,
        s.Tags,
    };
    return ShortcutMark + fields.join(ShortcutMark);
}

QString boxText(const QString &text) {
    return text.size() > MaxBoxText ? text.left(MaxBoxText) : text;
}

// Accepts the words True and False in either case, then any number toSingle can read: "-1" is
// true, "0" and "0,0" are false. Other text returns false and leaves value as it was.
bool toTruth(QStringView text, bool &value) {
    const QStringView t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    float n = 0;
    if (!toSingle(t, n))
        return false;
    value = n != 0;
    return true;
}

bool toLong(QStringView text, int32_t &value) {
    const QStringView t = text.trimmed();
    // Twelve characters leave room for "-2147483648" and keep the sum below far inside 64 bits, so
    // n cannot overflow before its range is checked.
    if (t.isEmpty() || t.size() > 12)
        return false;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        i = 1;
    }
    // A sign with no digit behind it is no number.
    if (i == t.size())
        return false;
    int64_t n = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            return false;
        n = n * 10 + (t[i].unicode() - u'0');
    }
    if (negative)
        n = -n;
    // The sign is applied before this test, because the negative side reaches one further:
    // -2147483648 fits, 2147483648 does not.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(n);
    return true;
}

bool toSingle(QStringView text, float &value) {
    const QStringView t = text.trimmed();
    if (t.isEmpty() || t.size() > 40)
        return false;
    QString plain;
    plain.reserve(t.size());
    bool mark = false;
    bool digit = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = true;
            plain += c;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !mark) {
            mark = true;
            plain += QLatin1Char('.');
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0) {
            plain += c;
        } else {
            return false;
        }
    }
    // Without this test a lone sign or mark would go on to the conversion.
    if (!digit)
        return false;
    bool ok = false;
    const double d = plain.toDouble(&ok);
    // The range is tested on the double, because converting a value beyond float's range is
    // undefined.
    if (!ok || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(d);
    return true;
}

// Splits one record at its field marks. p[0] is what stands before the first mark, such as the
// "[ENDLINE]" that opens the record, and is not used. The fields collect in r and move to row at
// the end, so a failed record leaves the caller's row unchanged.
bool readRecord(const QString &record, LibraryRow &row) {
    const QStringList p = record.split(FieldMark);
    // p[12] is the last piece read, so 13 are required; further pieces are ignored.
    if (p.size() < 13)
        return false;
    LibraryRow r;
    r.ID = p[1];
    r.Name = p[4];
    r.URL = p[5];
    r.Description = p[6];
    r.Note = p[9];
    r.Shortcuts = p[12];
    if (!toTruth(p[2], r.IsRSS) || !toTruth(p[3], r.IsNote) || !toLong(p[7], r.BackColor) ||
        !toLong(p[8], r.ForeColor) || !toLong(p[10], r.H) || !toLong(p[11], r.W))
        return false;
    row = std::move(r);
    return true;
}

// Sorts the reply in a fixed order: message, error, blank, then records. A blank reply is a valid
// list without rows, whereas a bare "message:" counts as failed.
ListReply readListReply(const QString &reply) {
    ListReply out;
    if (reply.startsWith(MessageMark)) {
        out.hasBox = serverMessage(reply, out.box);
        out.failed = !out.hasBox;
        return out;
    }
    if (reply.contains(ErrorMark)) {
        out.hasBox = true;
        out.box = {boxText(reply), 48, QStringLiteral("Error")};
        return out;
    }
    if (reply.trimmed().isEmpty())
        return out;
    // A record ends where the next "[ENDLINE]" begins; that "[ENDLINE]" opens the next
    // record's text, and text after the last one belongs to no record.
    qsizetype start = 0;
    // The search starts at 1 so that a mark at the very beginning opens the first record instead
    // of ending an empty one. In "A[ENDLINE]B[ENDLINE]" the marks are found at 1 and 11, which
    // gives the records "A" and "[ENDLINE]B".
    qsizetype end = reply.indexOf(EndLine, 1);
    while (end >= 0) {
        // A record beyond a full page marks the reply as failed, but the rows read so far stay in
        // out.rows. The same holds for an unreadable record below.
        if (out.rows.size() == PageSize) {
            out.failed = true;
            break;
        }
        LibraryRow row;
        if (!readRecord(reply.mid(start, end - start), row)) {
            out.failed = true;
            break;
        }
        out.rows.append(std::move(row));
        start = end;
        end = reply.indexOf(EndLine, end + 1);
    }
    return out;
}

// The tests run from the outside in: the HTTP status, the error mark, a blank reply, then success.
// Each outcome but success fills the box, so the caller has something to show.
AddReply readAddReply(int status, const QString &statusText, const QString &reply) {
    AddReply out;
    if (status != 200) {
        out.box = {QStringLiteral("Connection Error\r\n\r\nError: ") + boxText(statusText), 48,
                   Title};
    } else if (reply.contains(ErrorMark)) {
        out.box = {boxText(reply), 48, QStringLiteral("Error")};
    } else if (reply.trimmed().isEmpty()) {
        out.box = {QStringLiteral("There was an error adding the container. This might have to do "
                                  "with the letters in the name,") +
                       QStringLiteral(" description, shortcuts, tags or the URL (in case of RSS "
                                      "news feeds). Some special characters are not accepted, so "
                                      "try to only use letters, ") +
                       QStringLiteral(" numbers or rewrite the name and description again"),
                   48, QStringLiteral("Error")};
    } else if (reply.contains(QLatin1String("Success!"))) {
        out.success = true;
        // "Success!" has 8 characters, so "Success!k7" leaves "k7" as the delete string.
        out.deleteString = reply.mid(8);
    } else {
        out.box = {boxText(reply), 48, Title};
    }
    return out;
}

bool readVoteReply(int status, const QString &reply, LibraryBox &box) {
    if (status != 200)
        return false;
    box = {boxText(reply), 64, Title};
    return true;
}

// Reads up to limit entries. The leading mark makes piece 0 empty, so the first entry starts at 1:
// one entry splits into 13 pieces, k = 1 passes as 12 < 13, and k = 13 ends the loop. An
// incomplete entry at the end is left out.
QList<LibraryShortcut> readShortcutList(const QString &list, int limit) {
    QList<LibraryShortcut> out;
    const QStringList p = list.split(ShortcutMark);
    for (qsizetype k = 1; k + ShortcutFields - 1 < p.size() && out.size() < limit;
         k += ShortcutFields) {
        LibraryShortcut s;
        s.Caption = p[k];
        s.Path = p[k + 9];
        s.Parameters = p[k + 10];
        s.Tags = p[k + 11];
        // An entry with an unreadable number ends the reading; the entries before it are kept.
        if (!toSingle(p[k + 1], s.Left) || !toSingle(p[k + 2], s.Top) ||
            !toLong(p[k + 3], s.Color) || !toTruth(p[k + 4], s.Command) ||
            !toTruth(p[k + 5], s.Confirm) || !toTruth(p[k + 6], s.Bold) ||
            !toLong(p[k + 7], s.FontSize) || !toLong(p[k + 8], s.Type))
            break;
        out.append(std::move(s));
    }
    return out;
}

// The words must match exactly, including case, so an extra line break gives None. A message needs
// at least one character behind its mark, the same condition serverMessage sets.
UpdateWord readUpdateReply(const QString &reply) {
    if (reply == QLatin1String("need update"))
        return UpdateWord::NeedUpdate;
    if (reply.startsWith(MessageMark))
        return reply.size() > MessageMark.size() ? UpdateWord::Message : UpdateWord::Failed;
    if (reply == QLatin1String("cancelupdate"))
        return UpdateWord::Cancel;
    if (reply == QLatin1String("we're good"))
        return UpdateWord::Good;
    if (reply == QLatin1String("beta"))
        return UpdateWord::Beta;
    return UpdateWord::None;
}

QString updateAddress(const QString &base, bool beta, int major, int minor, int patch) {
    QString address = base + QStringLiteral("tavendrelupdatepost.php?version=") + Version::Text;
    if (beta)
        address += QStringLiteral("&beta=1");
    // Version 10, 0, 19045 is appended as "&OS=10.0.19045".
    return address + QStringLiteral("&OS=%1.%2.%3").arg(major).arg(minor).arg(patch);
}

} // namespace LibraryProtocol
