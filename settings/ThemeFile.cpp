/*
 * Turns the bytes of a theme or colour-theme file into a list of entries, and a theme back into
 * bytes. Reading goes line by line: without the marker on the first line nothing is collected, and
 * a known tag then takes its value lines from the same reader, so tags and values are paired by
 * position alone. Writing puts out the marker, the colours in the order of ColorTags and, when a
 * wallpaper is set, the wallpaper and button blocks that the reader understands.
 */
#include "settings/ThemeFile.h"

#include "persistence/format/TaggedLines.h"

#include <cmath>

namespace ThemeFile {

namespace {

// A colour only from 0 to white; anything else is no colour, so the swatch keeps its own.
std::optional<int32_t> toColor(QStringView text) {
    const std::optional<double> number = TaggedLines::toNumber(text);
    if (!number)
        return std::nullopt;
    const double rounded = std::nearbyint(*number);
    // The range is tested in its negated form so that a NaN, which fails both comparisons, is
    // refused before the cast. 16777215.4 rounds to 16777215 and passes; 16777215.6 rounds to
    // 16777216 and does not.
    if (!(rounded >= 0 && rounded <= LargestColor))
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

int colorTagOf(QStringView line) {
    for (size_t i = 0; i < ColorTags.size(); ++i)
        if (line == ColorTags[i])
            return static_cast<int>(i);
    return -1;
}

} // namespace

Content read(const QByteArray &bytes) {
    Content content;
    TaggedLines::LineReader in(bytes);
    const std::optional<QStringView> first = in.readLine();
    if (!first || *first != Marker)
        return content;
    content.marked = true;
    while (const std::optional<QStringView> line = in.readLine()) {
        Entry entry;
        if (const int tag = colorTagOf(*line); tag >= 0) {
            const std::optional<QStringView> value = in.readLine();
            // A tag with no value line after it ends the reading: its unfinished entry is dropped
            // and those before it are kept.
            if (!value)
                break;
            entry.kind = Entry::Color;
            entry.colorTag = tag;
            entry.color = toColor(*value);
        } else if (*line == QLatin1String("[Wallpaper]")) {
            const std::optional<QStringView> path = in.readLine();
            if (!path)
                break;
            entry.kind = Entry::Wallpaper;
            entry.text = TaggedLines::trimmed(path->toString());
            // A file that ends after the path still gives its wallpaper, with stretch unset. The
            // 1e9 bound keeps the cast within an int.
            if (const std::optional<QStringView> flag = in.readLine()) {
                if (const std::optional<double> n = TaggedLines::toNumber(*flag);
                    n && std::abs(*n) < 1e9)
                    entry.stretch = static_cast<int>(std::nearbyint(*n));
            }
        } else if (*line == QLatin1String("[Buttons]")) {
            const std::optional<QStringView> name = in.readLine();
            if (!name)
                break;
            entry.kind = Entry::Buttons;
            entry.text = TaggedLines::trimmed(name->toString());
        } else {
            continue; // not a tag: the line after it is read as a tag line
        }
        content.entries.push_back(std::move(entry));
    }
    return content;
}

QString printedColor(int32_t color) {
    return color >= 0 ? QLatin1Char(' ') + QString::number(color) : QString::number(color);
}

QByteArray write(const Theme &theme) {
    TaggedLines::LineWriter out(256);
    out << Marker;
    for (size_t i = 0; i < ColorTags.size(); ++i)
        out << ColorTags[i] << printedColor(theme.colors[i]);
    if (theme.wallpaper) {
        out << QLatin1String("[Wallpaper]") << TaggedLines::oneLine(theme.wallpaper->trimmed())
            << QLatin1String(theme.stretch ? "1" : "0") << QLatin1String("[Buttons]")
            << TaggedLines::oneLine(theme.buttons);
    }
    return out.bytes();
}

} // namespace ThemeFile
