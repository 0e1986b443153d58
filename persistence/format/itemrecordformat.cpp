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

std::optional<float> linkY(const QString &text, float shift) {
    const std::optional<float> y = TaggedLines::toSingle(text);
    if (!y)
        return std::nullopt;
    return *y - shift;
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
        else if (const std::optional<float> y = linkY(*value, inContainer ? 300 : 0))
            r.LinkY = *y;
        else
            return std::nullopt;
    }
    r.RunIn = QStringLiteral("1");
    r.Admin = QStringLiteral("0");
    return r;
}

std::optional<LinkRecord> readTaggedLink(LineReader &in) {
    LinkRecord r;
    for (;;) {
        const std::optional<QString> line = in.readLine();
        if (!line)
            return std::nullopt;
        if (*line == QLatin1String("[End Link]"))
            return r;
        for (const auto &[tag, field] : LinkTags) {
            if (*line != QLatin1String(tag))
                continue;
            const std::optional<QString> value = in.readLine();
            if (!value)
                return std::nullopt;
            if (field)
                r.*field = *value;
            else if (const std::optional<float> y = linkY(*value, 0))
                r.LinkY = *y;
            else
                return std::nullopt;
            break;
        }
    }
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
    PictureRecord r;
    for (;;) {
        const std::optional<QString> line = in.readLine();
        if (!line)
            return std::nullopt;
        if (*line == QLatin1String("[End Picture]"))
            return r;
        for (const auto &[tag, field] : PictureTags) {
            if (*line != QLatin1String(tag))
                continue;
            const std::optional<QString> value = in.readLine();
            if (!value)
                return std::nullopt;
            r.*field = *value;
            break;
        }
    }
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
