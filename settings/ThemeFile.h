#pragma once
// Theme (".kvt") and colour-theme (".kvc") files: a marker line, then tag lines each followed
// by its value lines. A colour theme holds six colours; a theme adds a wallpaper with its
// stretch flag and a button set. Files come from anywhere, so the reader only collects what
// it finds, in file order, and never acts on it.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ThemeFile {

inline const QString Marker = QStringLiteral("[1.01]");

// The six colour tags, in the order every file is written.
inline const std::array<QString, 6> ColorTags = {
    QStringLiteral("[Background]"),       QStringLiteral("[ContainerFor]"),
    QStringLiteral("[ContainerLabel]"),   QStringLiteral("[ContainerTextBack]"),
    QStringLiteral("[ContainerTextFor]"), QStringLiteral("[Foreground]")};
constexpr int32_t LargestColor = 0x00FFFFFF;

struct Entry {
    enum Kind { Color, Wallpaper, Buttons } kind = Color;
    int colorTag = 0;             // Color: the index into ColorTags
    std::optional<int32_t> color; // Color: nullopt when the value is no colour
    QString text;                 // Wallpaper: the trimmed path; Buttons: the trimmed name
    std::optional<int> stretch;   // Wallpaper: the flag line, when there is one that converts
    bool operator==(const Entry &) const = default;
};

struct Content {
    bool marked = false; // the first line is the marker; without it no entry is read
    std::vector<Entry> entries;
};

Content read(const QByteArray &bytes);

// What a save writes: the six colours, and for a theme its wallpaper, stretch and buttons.
struct Theme {
    std::array<int32_t, 6> colors{};
    std::optional<QString> wallpaper; // set: a theme, else a colour theme
    bool stretch = false;
    QString buttons;
};
QByteArray write(const Theme &theme);

// A colour as the files print it: a blank in front of a number that is not negative.
QString printedColor(int32_t color);

} // namespace ThemeFile
