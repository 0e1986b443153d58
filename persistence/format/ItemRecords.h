#pragma once
// The "[Link]" and "[Picture]" records that stand at the end of the settings file (the
// workspace's loose items) and of each container file (that container's items). Records are
// read into plain values here and written from plain values here; making shortcuts and
// pictures out of them, and collecting them from the workspace, is the loading's and the
// saving's business (persistence/workspaceitems.cpp).
#include "persistence/format/FormatTypes.h"
#include "persistence/format/TaggedLines.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

// One shortcut record, every value as the file holds it. `LinkY` is converted while the
// record is read; the others when the shortcut is made.
struct LinkRecord {
    QString Size, LinkX, LinkLabel, LinkType, LinkPath, LinkParam, Color, Bold, Confirm, Command,
        Icon, Tags, RunIn, TagStart, StartIn, Admin, SpeedLaunch = QStringLiteral("0"), Tip;
    float LinkY = 0;
    bool operator==(const LinkRecord &) const = default;
};

// One picture record, every value as the file holds it.
struct PictureRecord {
    QString Locked = QStringLiteral("0"), PicX, PicY, PicW, PicH, PicPath, Comment, SlideShow;
    bool operator==(const PictureRecord &) const = default;
};

// ItemRecord (FormatTypes.h) is either of them.

namespace ItemRecords {

// Which layout a file's version line selects.
enum class Layout { Tagged, Positional, None };
Layout layoutOf(const QString &version);

// Read the rest of a record whose start line was just read. nullopt when the record could
// not be read whole (the file ended inside it, LinkY did not convert, or the version
// selects no layout); the reader then stands where reading stopped. `inContainer` moves a
// positional shortcut 300 twips up, as the old layout stored it below the title strip.
std::optional<LinkRecord> readLink(TaggedLines::LineReader &in, const QString &version,
                                   bool inContainer);
std::optional<PictureRecord> readPicture(TaggedLines::LineReader &in, const QString &version);

// The tagged lines of a record, start and end line included. One-line values are written so
// that they stay one line.
void writeLink(TaggedLines::LineWriter &out, const LinkRecord &r);
void writePicture(TaggedLines::LineWriter &out, const PictureRecord &r);
void write(TaggedLines::LineWriter &out, const ItemRecord &r);

} // namespace ItemRecords
