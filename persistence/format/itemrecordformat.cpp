// Reading and writing the "[Link]" and "[Picture]" records as plain values.
#include "persistence/format/ItemRecords.h"

#include <array>
#include <utility>

using TaggedLines::LineReader;

namespace {

using LinkField = QString LinkRecord::*;
using PictureField = QString PictureRecord::*;

// The shortcut tags in the order they are written; "[LinkY]" is kept apart (a number).
const std::array<std::pair<QLatin1String, LinkField>, 19> LinkTags = {{
    {QLatin1String("[Size]"), &LinkRecord::Size},
    {QLatin1String("[LinkX]"), &LinkRecord::LinkX},
    {QLatin1String("[LinkY]"), nullptr},
    {QLatin1String("[LinkLabel]"), &LinkRecord::LinkLabel},
    {QLatin1String("[LinkType]"), &LinkRecord::LinkType},
    {QLatin1String("[LinkPath]"), &LinkRecord::LinkPath},
    {QLatin1String("[LinkParam]"), &LinkRecord::LinkParam},
    {QLatin1String("[Color]"), &LinkRecord::Color},
    {QLatin1String("[Bold]"), &LinkRecord::Bold},
    {QLatin1String("[Confirm]"), &LinkRecord::Confirm},
    {QLatin1String("[Command]"), &LinkRecord::Command},
    {QLatin1String("[Icon]"), &LinkRecord::Icon},
    {QLatin1String("[Tags]"), &LinkRecord::Tags},
    {QLatin1String("[RunIn]"), &LinkRecord::RunIn},
    {QLatin1String("[TagStart]"), &LinkRecord::TagStart},
    {QLatin1String("[StartIn]"), &LinkRecord::StartIn},
    {QLatin1String("[Admin]"), &LinkRecord::Admin},
    {QLatin1String("[SpeedLaunch]"), &LinkRecord::SpeedLaunch},
    {QLatin1String("[Tip]"), &LinkRecord::Tip},
}};

const std::array<std::pair<QLatin1String, PictureField>, 8> PictureTags = {{
    {QLatin1String("[Locked]"), &PictureRecord::Locked},
    {QLatin1String("[PicX]"), &PictureRecord::PicX},
    {QLatin1String("[PicY]"), &PictureRecord::PicY},
    {QLatin1String("[PicW]"), &PictureRecord::PicW},
    {QLatin1String("[PicH]"), &PictureRecord::PicH},
    {QLatin1String("[PicPath]"), &PictureRecord::PicPath},
    {QLatin1String("[Comment]"), &PictureRecord::Comment},
    {QLatin1String("[SlideShow]"), &PictureRecord::SlideShow},
}};

// The value line of a positional pair: its tag line is read and not looked at.
std::optional<QStringView> readPair(LineReader &in) {
    if (!in.readLine())
        return std::nullopt;
    return in.readLine();
}

// "[LinkY]" is converted as it is read; false when it does not convert.
bool takeLinkY(LinkRecord &r, QStringView text, float shift) {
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
        const std::optional<QStringView> value = readPair(in);
        if (!value)
            return std::nullopt;
        if (LinkTags[i].second)
            r.*LinkTags[i].second = value->toString();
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
           const std::array<std::pair<QLatin1String, QString Record::*>, N> &tags, Other other) {
    Record r;
    for (;;) {
        const std::optional<QStringView> line = in.readLine();
        if (!line)
            return std::nullopt;
        if (!line->startsWith(QLatin1Char('[')))
            continue; // a value line out of place, no tag
        if (*line == endTag)
            return r;
        for (const auto &[tag, field] : tags) {
            if (*line != tag)
                continue;
            const std::optional<QStringView> value = in.readLine();
            if (!value)
                return std::nullopt;
            if (field)
                r.*field = value->toString();
            else if (!other(r, *value))
                return std::nullopt;
            break;
        }
    }
}

std::optional<LinkRecord> readTaggedLink(LineReader &in) {
    return readTagged(in, QLatin1String("[End Link]"), LinkTags,
                      [](LinkRecord &r, QStringView value) { return takeLinkY(r, value, 0); });
}

std::optional<PictureRecord> readPositionalPicture(LineReader &in) {
    PictureRecord r;
    for (const auto &[tag, field] : PictureTags) {
        const std::optional<QStringView> value = readPair(in);
        if (!value)
            return std::nullopt;
        r.*field = value->toString();
    }
    r.SlideShow = TaggedLines::trimmed(r.SlideShow);
    if (TaggedLines::trimmed(QStringView(r.Comment)) == QLatin1String("TEMP"))
        r.Comment.clear();
    if (r.SlideShow == QLatin1String("TEMP"))
        r.SlideShow = QStringLiteral("-1");
    return r;
}

std::optional<PictureRecord> readTaggedPicture(LineReader &in) {
    return readTagged(in, QLatin1String("[End Picture]"), PictureTags,
                      [](PictureRecord &, QStringView) { return false; });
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

void writeLink(TaggedLines::LineWriter &out, const LinkRecord &r) {
    out << QLatin1String("[Link]");
    for (const auto &[tag, field] : LinkTags) {
        out << tag;
        out << (field ? TaggedLines::oneLine(r.*field) : TaggedLines::printedSingle(r.LinkY));
    }
    out << QLatin1String("[End Link]");
}

void writePicture(TaggedLines::LineWriter &out, const PictureRecord &r) {
    out << QLatin1String("[Picture]");
    for (const auto &[tag, field] : PictureTags)
        out << tag << TaggedLines::oneLine(r.*field);
    out << QLatin1String("[End Picture]");
}

void write(TaggedLines::LineWriter &out, const ItemRecord &r) {
    if (const auto *link = std::get_if<LinkRecord>(&r))
        writeLink(out, *link);
    else
        writePicture(out, std::get<PictureRecord>(r));
}

} // namespace ItemRecords
