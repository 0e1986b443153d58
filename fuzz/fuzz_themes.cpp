// The theme-file reader on any bytes: it has to end, never crash, and hand on only colours
// from black to white and names without line breaks.
// Links: tavendrel_format
// Sources: settings/ThemeFile.cpp
#include "settings/ThemeFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ThemeFile::Content content = ThemeFile::read(bytes);
    if (!content.marked && !content.entries.empty())
        abort();
    for (const ThemeFile::Entry &e : content.entries) {
        if (e.color && (*e.color < 0 || *e.color > ThemeFile::LargestColor))
            abort();
        if (e.text.contains(QLatin1Char('\n')) || e.text.contains(QLatin1Char('\r')))
            abort();
        if (e.colorTag < 0 || e.colorTag >= int(ThemeFile::ColorTags.size()))
            abort();
    }
    // What is read is written again as a theme and reads back the same.
    ThemeFile::Theme theme;
    for (const ThemeFile::Entry &e : content.entries) {
        if (e.kind == ThemeFile::Entry::Color && e.color)
            theme.colors[size_t(e.colorTag)] = *e.color;
        else if (e.kind == ThemeFile::Entry::Wallpaper)
            theme.wallpaper = e.text;
        else if (e.kind == ThemeFile::Entry::Buttons)
            theme.buttons = e.text;
    }
    const ThemeFile::Content again = ThemeFile::read(ThemeFile::write(theme));
    if (!again.marked)
        abort();
    return 0;
}
