#pragma once
// The line format that the settings file and the container files share: a version line,
// then tag lines in square brackets each followed by its value lines. This header holds
// the pieces every reader and writer of that format uses: decoding and encoding the bytes,
// the read rules that turn a value line into a value, and the print forms that turn a value
// into a line. Nothing here touches the workspace.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace TaggedLines {

// The version line every file of the format is written with.
inline const QString FormatVersion = QStringLiteral("108");

// Text of a file: UTF-8 when its bytes are valid UTF-8, else Windows-1252 (files written on
// Windows). Lines end at CR LF, LF or a lone CR; a line break at the very end adds no line.
QStringList decodeLines(const QByteArray &bytes);
// Every line followed by CR LF, in UTF-8.
QByteArray encodeLines(const QStringList &lines);

// A cursor over the lines of one file, as the readers consume them one by one. The file's
// text is decoded once and each line is handed out as a view into it, found only when it is
// read: a line that is passed over costs no copy, and a reader copies only the values it
// keeps. A view stays valid as long as the reader.
class LineReader {
public:
    // The lines of a file's bytes, decoded and split as decodeLines does.
    explicit LineReader(const QByteArray &bytes);
    // Lines already split (none holding a line break, as decodeLines gives them).
    explicit LineReader(const QStringList &fileLines);
    bool atEnd() const { return at >= text.size(); }
    // The next line; nullopt at the end of the file (a read past the end fails).
    std::optional<QStringView> readLine();
    qsizetype position() const { return linesRead; }
    // Whether a reader wanted a line after the last one: the file ended inside an entry or
    // a record.
    bool ranPastEnd() const { return overran; }

private:
    qsizetype nextOf(QChar c, qsizetype &found) const;

    QString text;
    qsizetype at = 0;
    // Where the next CR and the next LF at or after `at` stand (the text's size when there is
    // none): each is searched for once, however many lines it ends.
    qsizetype nextCR = -1, nextLF = -1;
    qsizetype linesRead = 0;
    bool overran = false;
};

// The lines of one file as they are written: gathered in UTF-8 in one buffer, each followed
// by CR LF, so that writing a file costs a few allocations, not one or two for each line.
class LineWriter {
public:
    // `expectedSize`: about how many bytes the file will take.
    explicit LineWriter(qsizetype expectedSize) { out.reserve(expectedSize); }
    LineWriter &operator<<(QStringView line);
    LineWriter &operator<<(QLatin1String asciiLine) {
        out.append(asciiLine.data(), asciiLine.size());
        out.append("\r\n", 2);
        return *this;
    }
    LineWriter &operator<<(const QString &line) { return *this << QStringView(line); }
    // The file's bytes.
    const QByteArray &bytes() const { return out; }
    // The lines written, without their line ends.
    QStringList lines() const;

private:
    QByteArray out;
};

// A file cut short: it ends without a line break (a crash in the middle of a line, or an
// empty file), or inside an entry or record (`in` has read it through).
bool cutShort(const QByteArray &bytes, const LineReader &in);

// Sets `target` to a value that was read; leaves it as it was when the value did not convert.
template <class T> void store(T &target, const std::optional<T> &value) {
    if (value)
        target = *value;
}
template <class T> void store(std::optional<T> &target, const std::optional<T> &value) {
    if (value)
        target = value;
}

// Read rules. Each returns nullopt when the text does not convert, so that the caller
// leaves its target as it was. Numbers are read whatever the locale: "." and "," both
// separate the fraction.
std::optional<double> toNumber(QStringView text); // trimmed decimal number of any size
std::optional<bool> toBool(QStringView text);     // trimmed; a number or True/False
std::optional<int16_t> toInt16(QStringView text); // trimmed; rounded, halves to even
std::optional<int32_t> toInt32(QStringView text);
std::optional<uint8_t> toByte(QStringView text);
std::optional<float> toSingle(QStringView text);
// Text: blanks removed at both ends (tabs stay, as the forms toolkit's Trim keeps them).
QString trimmed(const QString &text);
QStringView trimmed(QStringView text);

// Print forms.
QString flag(bool value);             // "1" / "0"
QString word(bool value);             // "True" / "False"
QString printed(int64_t value);       // " 12 " or "-12 "
QString printedSingle(double value);  // " 12.5 ", at most seven significant digits
QString digits(int64_t value);        // "12" or "-12"
QString singleDigits(double value);   // "9.75": as printedSingle, without the blanks
QString oneLine(const QString &text); // CR and LF become blanks: a value stays one line

} // namespace TaggedLines
