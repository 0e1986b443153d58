// The shared line format: bytes to lines and back, read rules and print forms.
#include "persistence/format/TaggedLines.h"

#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace TaggedLines {

namespace {

// Windows-1252 from 0x80 to 0x9F; the five holes of the code page keep their C1 value.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Windows-1252 into `out`, whose room the failed UTF-8 decoding has left.
void fromWindows1252(const QByteArray &bytes, QString &out) {
    // Each byte becomes exactly one character, so the text gets its final size here and the loop
    // can write through a bare pointer.
    out.resize(bytes.size());
    QChar *to = out.data();
    for (const char c : bytes) {
        // `char` may be signed, and a byte from 0x80 up would then be negative and make a wrong
        // index. Byte 0x80 takes entry 0, U+20AC, while 0xE9 lies outside the table's range and
        // keeps its value as U+00E9.
        const auto b = static_cast<unsigned char>(c);
        *to++ = b >= 0x80 && b < 0xA0 ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
}

QString decodeText(const QByteArray &bytes) {
    // Stateless makes an incomplete sequence at the end of the bytes count as an error too. One
    // error anywhere causes the whole text to be read again as Windows-1252, so the two encodings
    // are not mixed within a file.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        fromWindows1252(bytes, text);
        return text;
    }
    // A byte order mark left here would become part of the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool isDigit(QChar c) {
    // Only the ten ASCII digits, since wholeNumber() gets a digit's value by subtracting '0'.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Passes the digits from `i`; returns how many there were.
qsizetype skipDigits(QStringView s, qsizetype &i) {
    // `i` is the caller's own position and is left on the first character that is not a digit, or
    // at the end.
    const qsizetype from = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i - from;
}

// Whole numbers, most of what the files hold, are summed up digit by digit: up to 15 digits
// a double holds them exactly, so the value is the one the general reading gives (the sign
// of a "-0" included), at a fraction of its cost.
constexpr qsizetype ExactWholeDigits = 15;

// Expects the form toNumber() has already checked: an optional sign, then digits. "-12" adds up as
// 1, then 12, and the sign is applied last, so "-0" gives a negative zero.
double wholeNumber(QStringView s) {
    const bool negative = s.front() == QLatin1Char('-');
    double value = 0;
    for (const QChar c : s)
        if (isDigit(c))
            value = value * 10 + (c.unicode() - u'0');
    return negative ? -value : value;
}

template <class T> std::optional<T> toWhole(QStringView text) {
    const std::optional<double> n = toNumber(text);
    if (!n)
        return std::nullopt;
    // Halves go to the even neighbour in the default rounding mode: "2.5" gives 2 and "3.5" gives
    // 4. The range is tested after rounding, so for a byte "255.4" passes as 255 and "255.5" is
    // refused as 256. The test must come before the cast, which is undefined for a value that does
    // not fit. A double holds the limits of the types used here exactly.
    const double r = std::nearbyint(*n);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}

QString withoutBlanks(double value) {
    // Also catches a negative zero, which would otherwise be printed with a sign.
    if (value == 0)
        return QStringLiteral("0");
    // Seven significant digits suit single precision. 12345678 becomes "1.234568e+07", which the
    // lines below rebuild as "1.234568E+07".
    QString s = QString::number(value, 'g', 7);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e < 0)
        return s;
    // Exponent form as the forms toolkit prints it: 1.234568E+07, 1E-05.
    QString mantissa = s.left(e);
    int exponent = s.mid(e + 1).toInt();
    return mantissa + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
           QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
}

} // namespace

LineReader::LineReader(const QByteArray &bytes) : text(decodeText(bytes)) {}

// Each line gets a line end, the last one too, so lines from a list are read the same way as those
// of a file.
LineReader::LineReader(const QStringList &fileLines) {
    for (const QString &line : fileLines) {
        text += line;
        text += QLatin1Char('\n');
    }
}

// Remembers the next place of `c` in `found` and searches again only once `at` has moved past it.
// If there is none, the text's size is kept, so a file without any CR is searched for one just
// once and not again for every line.
qsizetype LineReader::nextOf(QChar c, qsizetype &found) const {
    if (found < at) {
        found = QStringView(text).indexOf(c, at);
        if (found < 0)
            found = text.size();
    }
    return found;
}

std::optional<QStringView> LineReader::readLine() {
    // Asking for a line when none is left is recorded, and cutShort() later takes it as a sign
    // that the file ends too early. Callers that expect the end test atEnd() first.
    if (atEnd()) {
        overran = true;
        return std::nullopt;
    }
    // Both positions are brought up to date here, which the CR LF test below relies on. With
    // neither character left, `end` is the text's size and the rest is the last line. In
    // "ab\r\ncd" the positions are 2 and 3, the line is "ab" and the next one starts at 4.
    const qsizetype end =
        std::min(nextOf(QLatin1Char('\r'), nextCR), nextOf(QLatin1Char('\n'), nextLF));
    const QStringView rest(text);
    const QStringView line = rest.sliced(at, end - at);
    at = end;
    if (at < rest.size()) {
        // CR LF is one line end; a lone CR or LF is one too.
        if (end == nextCR && nextLF == end + 1)
            ++at;
        ++at;
    }
    ++linesRead;
    // A view into the reader's text, not a copy, so it must not be used after the reader is gone.
    return line;
}

QStringList decodeLines(const QByteArray &bytes) {
    LineReader in(bytes);
    QStringList lines;
    while (const std::optional<QStringView> line = in.readLine())
        lines.append(line->toString());
    return lines;
}

LineWriter &LineWriter::operator<<(QStringView line) {
    // In an ASCII line each character is one byte, so it can be copied straight into the enlarged
    // buffer without a temporary UTF-8 array.
    if (QtPrivate::isAscii(line)) {
        const qsizetype from = out.size();
        out.resize(from + line.size());
        char *to = out.data() + from;
        for (const QChar c : line)
            *to++ = static_cast<char>(c.unicode());
    } else {
        out.append(line.toUtf8());
    }
    out.append("\r\n", 2);
    return *this;
}

QStringList LineWriter::lines() const {
    const QString text = QString::fromUtf8(out);
    QStringList lines;
    for (qsizetype from = 0; from < text.size();) {
        // Relies on operator<< having ended every line with CR LF, so the search finds one each
        // time. A line that itself held CR LF would come back as two, which is why texts go
        // through oneLine() first.
        const qsizetype end = text.indexOf(QLatin1String("\r\n"), from);
        lines.append(text.sliced(from, end - from));
        from = end + 2;
    }
    return lines;
}

QByteArray encodeLines(const QStringList &lines) {
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text.append(line);
        text.append(QLatin1String("\r\n"));
    }
    return text.toUtf8();
}

bool cutShort(const QByteArray &bytes, const LineReader &in) {
    // Meaningful only after `in` has been read to its end. A file whose last line is "[Opacity]"
    // with a proper line end still counts as cut, because the missing value made the reader ask
    // for one more line.
    return bytes.isEmpty() || (!bytes.endsWith('\n') && !bytes.endsWith('\r')) || in.ranPastEnd();
}

std::optional<double> toNumber(QStringView text) {
    const QStringView s = trimmed(text);
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    // Counts the digits on both sides of the point together, so ".5" has a mantissa while a lone
    // "." or a sign alone is refused.
    qsizetype mantissaDigits = skipDigits(s, i);
    if (i == s.size() && mantissaDigits > 0 && mantissaDigits <= ExactWholeDigits)
        return wholeNumber(s);
    // Point and comma both mark the decimals: "1,5" is 1.5 and "1,234" is 1.234, not a thousand. A
    // second mark, as in "1,234.5", fails the test for leftover characters below.
    if (i < s.size() && (s[i] == QLatin1Char('.') || s[i] == QLatin1Char(','))) {
        ++i;
        mantissaDigits += skipDigits(s, i);
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            ++i;
        // An "e" without digits after it makes the whole text invalid; the part before it is not
        // used.
        if (skipDigits(s, i) == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    bool ok = false;
    if (!s.contains(QLatin1Char(','))) {
        const double value = s.toDouble(&ok);
        // "1e999" has a valid form but no finite value, so it counts as no number.
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    // The number's own characters with a comma taken for the point; on the stack unless the
    // number is very long.
    QVarLengthArray<QChar, 64> normal;
    normal.reserve(s.size());
    for (const QChar c : s)
        normal.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    const double value = QStringView(normal.constData(), normal.size()).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> toBool(QStringView text) {
    const QStringView s = trimmed(text);
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Any number other than 0 is true, "-1" and "0.4" included, as nothing is rounded here.
    const std::optional<double> n = toNumber(s);
    if (!n)
        return std::nullopt;
    return *n != 0;
}

std::optional<int16_t> toInt16(QStringView text) {
    return toWhole<int16_t>(text);
}

std::optional<int32_t> toInt32(QStringView text) {
    return toWhole<int32_t>(text);
}

std::optional<uint8_t> toByte(QStringView text) {
    return toWhole<uint8_t>(text);
}

std::optional<float> toSingle(QStringView text) {
    const std::optional<double> n = toNumber(text);
    // Tested before the cast, since narrowing a double beyond the range of float is undefined.
    if (!n || std::abs(*n) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*n);
}

// Removes only the blank character; tabs and other white space stay. The result is a view into the
// caller's text, empty if there was nothing but blanks.
QStringView trimmed(QStringView text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.sliced(from, to - from);
}

QString trimmed(const QString &text) {
    const QStringView kept = trimmed(QStringView(text));
    // With nothing to cut, the given string is returned and shares its data, which saves a copy.
    return kept.size() == text.size() ? text : kept.toString();
}

QString flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString word(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString printed(int64_t value) {
    // Built in place: these numbers make up most of what a save writes.
    std::array<char, 24> text{};
    char *end = text.data();
    if (value >= 0)
        *end++ = ' ';
    // The blank in front stands where a minus sign would: 5 gives " 5 " and -5 gives "-5 ". The
    // limit passed to to_chars leaves room for the closing blank. The longest value has 20
    // characters with its sign, so 24 are enough.
    end = std::to_chars(end, text.data() + text.size() - 1, value).ptr;
    *end++ = ' ';
    return QString::fromLatin1(text.data(), end - text.data());
}

QString printedSingle(double value) {
    // Narrowed to float first, so the digits are those of the single-precision value. 1.5 gives "
    // 1.5 " and -3 gives "-3 ".
    const auto single = static_cast<double>(static_cast<float>(value));
    const QString body = singleDigits(single);
    QString out;
    out.reserve(body.size() + 2);
    if (!body.startsWith(QLatin1Char('-')))
        out.append(QLatin1Char(' '));
    out.append(body);
    out.append(QLatin1Char(' '));
    return out;
}

QString digits(int64_t value) {
    return QString::number(value);
}

QString singleDigits(double value) {
    return withoutBlanks(static_cast<double>(static_cast<float>(value)));
}

QString oneLine(const QString &text) {
    QString out = text;
    // A line break inside a value would split it and shift every tag and value after it. CR and LF
    // are replaced separately, so a CR LF pair leaves two blanks.
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

} // namespace TaggedLines
