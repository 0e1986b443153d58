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

// A cursor over the lines of one file, as the readers consume them one by one.
class LineReader {
public:
    explicit LineReader(QStringList fileLines) : lines(std::move(fileLines)) {}
    bool atEnd() const { return next >= lines.size(); }
    // The next line; nullopt at the end of the file (a read past the end fails).
    std::optional<QString> readLine() {
        if (atEnd()) {
            overran = true;
            return std::nullopt;
        }
        return lines[next++];
    }
    qsizetype position() const { return next; }
    // Whether a reader wanted a line after the last one: the file ended inside an entry or
    // a record.
    bool ranPastEnd() const { return overran; }

private:
    QStringList lines;
    qsizetype next = 0;
    bool overran = false;
};

// A file cut short: it ends without a line break (a crash in the middle of a line, or an
// empty file), or inside an entry or record (`in` has read it through).
bool cutShort(const QByteArray &bytes, const LineReader &in);

// Read rules. Each returns nullopt when the text does not convert, so that the caller
// leaves its target as it was. Numbers are read whatever the locale: "." and "," both
// separate the fraction.
std::optional<double> toNumber(const QString &text); // trimmed decimal number of any size
std::optional<bool> toBool(const QString &text);     // trimmed; a number or True/False
std::optional<int16_t> toInt16(const QString &text); // trimmed; rounded, halves to even
std::optional<int32_t> toInt32(const QString &text);
std::optional<uint8_t> toByte(const QString &text);
std::optional<float> toSingle(const QString &text);
// Text: blanks removed at both ends (tabs stay, as the forms toolkit's Trim keeps them).
QString trimmed(const QString &text);

// Print forms.
QString flag(bool value);             // "1" / "0"
QString word(bool value);             // "True" / "False"
QString printed(int64_t value);       // " 12 " or "-12 "
QString printedSingle(double value);  // " 12.5 ", at most seven significant digits
QString digits(int64_t value);        // "12" or "-12"
QString singleDigits(double value);   // "9.75": as printedSingle, without the blanks
QString oneLine(const QString &text); // CR and LF become blanks: a value stays one line

} // namespace TaggedLines
