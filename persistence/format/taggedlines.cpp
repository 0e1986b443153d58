// The shared line format: bytes to lines and back, read rules and print forms.
#include "persistence/format/TaggedLines.h"

#include <QStringDecoder>
#include <array>
#include <cmath>
#include <limits>

namespace TaggedLines {

namespace {

// Windows-1252 from 0x80 to 0x9F; the five holes of the code page keep their C1 value.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray &bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(Cp1252High[b - 0x80]) : QChar(b));
    }
    return out;
}

QString decodeText(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return fromWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Digits from `i`; returns how many were taken.
qsizetype takeDigits(const QString &s, qsizetype &i, QString &out) {
    const qsizetype from = i;
    while (i < s.size() && isDigit(s[i]))
        out.append(s[i++]);
    return i - from;
}

template <class T> std::optional<T> toWhole(const QString &text) {
    const std::optional<double> n = toNumber(text);
    if (!n)
        return std::nullopt;
    const double r = std::nearbyint(*n);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}

QString withoutBlanks(double value) {
    if (value == 0)
        return QStringLiteral("0");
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

QStringList decodeLines(const QByteArray &bytes) {
    const QString text = decodeText(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QByteArray encodeLines(const QStringList &lines) {
    QByteArray out;
    for (const QString &line : lines) {
        out.append(line.toUtf8());
        out.append("\r\n", 2);
    }
    return out;
}

bool cutShort(const QByteArray &bytes, const LineReader &in) {
    return bytes.isEmpty() || (!bytes.endsWith('\n') && !bytes.endsWith('\r')) || in.ranPastEnd();
}

std::optional<double> toNumber(const QString &text) {
    const QString s = trimmed(text);
    QString normal;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        normal.append(s[i++]);
    qsizetype mantissaDigits = takeDigits(s, i, normal);
    if (i < s.size() && (s[i] == QLatin1Char('.') || s[i] == QLatin1Char(','))) {
        normal.append(QLatin1Char('.'));
        ++i;
        mantissaDigits += takeDigits(s, i, normal);
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        normal.append(QLatin1Char('e'));
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            normal.append(s[i++]);
        if (takeDigits(s, i, normal) == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> toBool(const QString &text) {
    const QString s = trimmed(text);
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> n = toNumber(s);
    if (!n)
        return std::nullopt;
    return *n != 0;
}

std::optional<int16_t> toInt16(const QString &text) {
    return toWhole<int16_t>(text);
}

std::optional<int32_t> toInt32(const QString &text) {
    return toWhole<int32_t>(text);
}

std::optional<uint8_t> toByte(const QString &text) {
    return toWhole<uint8_t>(text);
}

std::optional<float> toSingle(const QString &text) {
    const std::optional<double> n = toNumber(text);
    if (!n || std::abs(*n) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*n);
}

QString trimmed(const QString &text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

QString flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString word(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString printed(int64_t value) {
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value) +
           QLatin1Char(' ');
}

QString printedSingle(double value) {
    const auto single = static_cast<double>(static_cast<float>(value));
    const QString body = singleDigits(single);
    return (body.startsWith(QLatin1Char('-')) ? QString() : QStringLiteral(" ")) + body +
           QLatin1Char(' ');
}

QString digits(int64_t value) {
    return QString::number(value);
}

QString singleDigits(double value) {
    return withoutBlanks(static_cast<double>(static_cast<float>(value)));
}

QString oneLine(const QString &text) {
    QString out = text;
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

} // namespace TaggedLines
