// Reading and writing the "[Link]" and "[Picture]" records as plain values.
#include "persistence/format/ItemRecords.h"

#include <array>
#include <utility>

using TaggedLines::LineReader;

namespace {

using LinkField = QString LinkRecord::*;
using PictureField = QString PictureRecord::*;

// The shortcut tags in the order they are written; "[LinkY]" is kept apart (a number).
const std::array<std::pair<const char *, LinkField>, 19> LinkTags = {{
    {"[Size]", &LinkRecord::Size},
    {"[LinkX]", &LinkRecord::LinkX},
    {"[LinkY]", nullptr},
    {"[LinkLabel]", &LinkRecord::LinkLabel},
    {"[LinkType]", &LinkRecord::LinkType},
    {"[LinkPath]", &LinkRecord::LinkPath},
    {"[LinkParam]", &LinkRecord::LinkParam},
    {"[Color]", &LinkRecord::Color},
    {"[Bold]", &LinkRecord::Bold},
    {"[Confirm]", &LinkRecord::Confirm},
    {"[Command]", &LinkRecord::Command},
    {"[Icon]", &LinkRecord::Icon},
    {"[Tags]", &LinkRecord::Tags},
    {"[RunIn]", &LinkRecord::RunIn},
    {"[TagStart]", &LinkRecord::TagStart},
    {"[StartIn]", &LinkRecord::StartIn},
    {"[Admin]", &LinkRecord::Admin},
    {"[SpeedLaunch]", &LinkRecord::SpeedLaunch},
    {"[Tip]", &LinkRecord::Tip},
}};

const std::array<std::pair<const char *, PictureField>, 8> PictureTags = {{
    {"[Locked]", &PictureRecord::Locked},
    {"[PicX]", &PictureRecord::PicX},
    {"[PicY]", &PictureRecord::PicY},
    {"[PicW]", &PictureRecord::PicW},
    {"[PicH]", &PictureRecord::PicH},
    {"[PicPath]", &PictureRecord::PicPath},
    {"[Comment]", &PictureRecord::Comment},
    {"[SlideShow]", &PictureRecord::SlideShow},
}};

// The value line of a positional pair: its tag line is read and not looked at.
std::optional<QString> readPair(LineReader &in) {
    if (!in.readLine())
        return std::nullopt;
    return in.readLine();
}

// "[LinkY]" is converted as it is read; false when it does not convert.
bool takeLinkY(LinkRecord &r, const QString &text, float shift) {
    const std::optional<float> y = TaggedLines::toSingle(text);
    if (y)
        r.LinkY = *y - shift;
    return y.has_value();
}

std::optional<LinkRecord> readPositionalLink(LineReader &in, bool inContainer) {
    // Size, LinkX, LinkY, LinkLabel, LinkType, LinkPath, LinkParam, Color, Bold, Confirm,
    // Command, Icon, Tags, RunIn, TagStart: the tagged order without its last four.
    LinkRecord r;
    for (size_t i = 0; i < 15; ++i) {
        const std::optional<QString> value = readPair(in);
        if (!value)
            return std::nullopt;
        if (LinkTags[i].second)
            r.*LinkTags[i].second = *value;
        else if (!takeLinkY(r, *value, inContainer ? 300 : 0))
            return std::nullopt;
    }
    r.RunIn = QStringLiteral("1");
    r.Admin = QStringLiteral("0");
    return r;
}

// The tagged lines of a record up to its end line, each known tag's value into its field (a
// tag without a field into `other`); other lines are passed over. nullopt when the file ends
// first, or when `other` refuses its value.
template <class Record, size_t N, class Other>
std::optional<Record>
readTagged(LineReader &in, QLatin1String endTag,
           const std::array<std::pair<const char *, QString Record::*>, N> &tags, Other other) {
    Record r;
    for (;;) {
        const std::optional<QString> line = in.readLine();
        if (!line)
            return std::nullopt;
        if (*line == endTag)
            return r;
        for (const auto &[tag, field] : tags) {
            if (*line != QLatin1String(tag))
                continue;
            const std::optional<QString> value = in.readLine();
            if (!value)
                return std::nullopt;
            if (field)
                r.*field = *value;
            else if (!other(r, *value))
                return std::nullopt;
            break;
        }
    }
}

std::optional<LinkRecord> readTaggedLink(LineReader &in) {
    return readTagged(in, QLatin1String("[End Link]"), LinkTags,
                      [](LinkRecord &r, const QString &value) { return takeLinkY(r, value, 0); });
}

std::optional<PictureRecord> readPositionalPicture(LineReader &in) {
    PictureRecord r;
    for (const auto &[tag, field] : PictureTags) {
        const std::optional<QString> value = readPair(in);
        if (!value)
            return std::nullopt;
        r.*field = *value;
    }
    r.SlideShow = TaggedLines::trimmed(r.SlideShow);
    if (TaggedLines::trimmed(r.Comment) == QLatin1String("TEMP"))
        r.Comment.clear();
    if (r.SlideShow == QLatin1String("TEMP"))
        r.SlideShow = QStringLiteral("-1");
    return r;
}

std::optional<PictureRecord> readTaggedPicture(LineReader &in) {
    return readTagged(in, QLatin1String("[End Picture]"), PictureTags,
                      [](PictureRecord &, const QString &) { return false; });
}

} // namespace

namespace ItemRecords {

Layout layoutOf(const QString &version) {
    if (version == TaggedLines::FormatVersion)
        return Layout::Tagged;
    if (version.compare(QLatin1String("106")) <= 0)
        return Layout::Positional;
    return Layout::None;
}

std::optional<LinkRecord> readLink(LineReader &in, const QString &version, bool inContainer) {
    switch (layoutOf(version)) {
    case Layout::Tagged:
        return readTaggedLink(in);
    case Layout::Positional:
        return readPositionalLink(in, inContainer);
    case Layout::None:
        break;
    }
    return std::nullopt;
}

std::optional<PictureRecord> readPicture(LineReader &in, const QString &version) {
    switch (layoutOf(version)) {
    case Layout::Tagged:
        return readTaggedPicture(in);
    case Layout::Positional:
        return readPositionalPicture(in);
    case Layout::None:
        break;
    }
    return std::nullopt;
}

void writeLink(QStringList &out, const LinkRecord &r) {
    out << QStringLiteral("[Link]");
    for (const auto &[tag, field] : LinkTags) {
        out << QLatin1String(tag);
        out << (field ? TaggedLines::oneLine(r.*field) : TaggedLines::printedSingle(r.LinkY));
    }
    out << QStringLiteral("[End Link]");
}

void writePicture(QStringList &out, const PictureRecord &r) {
    out << QStringLiteral("[Picture]");
    for (const auto &[tag, field] : PictureTags)
        out << QLatin1String(tag) << TaggedLines::oneLine(r.*field);
    out << QStringLiteral("[End Picture]");
}

void write(QStringList &out, const ItemRecord &r) {
    if (const auto *link = std::get_if<LinkRecord>(&r))
        writeLink(out, *link);
    else
        writePicture(out, std::get<PictureRecord>(r));
}

} // namespace ItemRecords
