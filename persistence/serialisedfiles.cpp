/*
 * Turns the live items of containers and of the workspace into stored records, and containers into
 * file bytes, making again only what changed since the last call. Beside each record lie the plain
 * values it was made from: same() holds a live item against them, valuesOf() reads them from the
 * widgets and recordOf() formats them. update() runs that comparison over a whole list,
 * container() adds the header and keeps the finished bytes, and keepOnly() drops what is kept for
 * containers that were not written.
 */
#include "persistence/SerialisedFiles.h"

#include "core/Twips.h"

#include <QWidget>
#include <algorithm>

namespace TL = TaggedLines;

namespace {

// The values of a shortcut that its record holds (its font size and place come from the
// label).
bool sameRecordValues(const clsShortcut &a, const clsShortcut &b) {
    // This list has to cover every shortcut value that recordOf() stores. One that is stored but
    // not compared here would change without being noticed, and the old record would be saved
    // again.
    return a.FullCaption == b.FullCaption && a.ShortcutType == b.ShortcutType && a.Path == b.Path &&
           a.Parameters == b.Parameters && a.Color == b.Color && a.FontBold == b.FontBold &&
           a.Confirm == b.Confirm && a.Command == b.Command && a.Icon == b.Icon &&
           a.Tags == b.Tags && a.RunIn == b.RunIn && a.TagStart == b.TagStart &&
           a.StartIn == b.StartIn && a.Admin == b.Admin && a.SpeedLaunch == b.SpeedLaunch &&
           a.Tip == b.Tip;
}

bool sameRecordValues(const clsPicture &a, const clsPicture &b) {
    return a.Path == b.Path && a.Comment == b.Comment && a.counter == b.counter;
}

} // namespace

// An item that is neither a shortcut nor a picture must have `kept` set, since it is dereferenced
// without a check.
SerialisedFiles::ItemValues SerialisedFiles::valuesOf(const LiveItem &item) {
    if (item.shortcut) {
        const QRectF g = Twips::geometry(item.label);
        return ShortcutValues{*item.shortcut, item.label->font().pointSizeF(), g.x(), g.y()};
    }
    if (item.picture) {
        const QRectF g = Twips::geometry(item.frame);
        return PictureValues{*item.picture, g.x(), g.y(), g.width(), g.height()};
    }
    return *item.kept;
}

// Values of another kind than the live item count as changed, so a picture that takes a shortcut's
// place in the list gets a record of its own. Sizes and places are compared exactly, which works
// because both sides are read in the same way.
bool SerialisedFiles::same(const ItemValues &values, const LiveItem &item) {
    if (item.shortcut) {
        const auto *v = std::get_if<ShortcutValues>(&values);
        if (!v || !sameRecordValues(v->values, *item.shortcut) ||
            v->size != item.label->font().pointSizeF())
            return false;
        const QRectF g = Twips::geometry(item.label);
        return v->left == g.x() && v->top == g.y();
    }
    if (item.picture) {
        const auto *v = std::get_if<PictureValues>(&values);
        if (!v || !sameRecordValues(v->values, *item.picture))
            return false;
        const QRectF g = Twips::geometry(item.frame);
        return v->left == g.x() && v->top == g.y() && v->width == g.width() &&
               v->height == g.height();
    }
    const auto *kept = std::get_if<ItemRecord>(&values);
    return kept && *kept == *item.kept;
}

ItemRecord SerialisedFiles::recordOf(const ItemValues &values) {
    if (const auto *v = std::get_if<ShortcutValues>(&values)) {
        const clsShortcut &s = v->values;
        LinkRecord r;
        r.Size = TL::printedSingle(v->size);
        r.LinkX = TL::printedSingle(v->left);
        r.LinkY = static_cast<float>(v->top);
        r.LinkLabel = s.FullCaption;
        r.LinkType = TL::printed(s.ShortcutType);
        r.LinkPath = s.Path;
        r.LinkParam = s.Parameters;
        r.Color = s.Color == -1 ? QStringLiteral("-1") : TL::printed(s.Color);
        r.Bold = TL::flag(s.FontBold);
        r.Confirm = TL::flag(s.Confirm);
        r.Command = TL::flag(s.Command);
        r.Icon = s.Icon;
        r.Tags = s.Tags;
        r.RunIn = TL::printed(s.RunIn);
        r.TagStart = TL::flag(s.TagStart);
        r.StartIn = s.StartIn;
        r.Admin = TL::flag(s.Admin);
        r.SpeedLaunch = s.SpeedLaunch ? TL::digits(s.SpeedLaunch) : TL::printed(0);
        r.Tip = s.Tip;
        return r;
    }
    if (const auto *v = std::get_if<PictureValues>(&values)) {
        const clsPicture &p = v->values;
        PictureRecord r;
        r.PicX = TL::printedSingle(v->left);
        r.PicY = TL::printedSingle(v->top);
        r.PicW = TL::printedSingle(v->width);
        r.PicH = TL::printedSingle(v->height);
        r.PicPath = p.Path;
        r.Comment = p.Comment;
        r.SlideShow = p.counter == -1 ? QStringLiteral("-1") : TL::printed(p.counter);
        return r;
    }
    // Only a kept record is left here, and it goes back as it was read.
    return std::get<ItemRecord>(values);
}

// Compares by position and returns whether anything differed. With items A, B, C, adding D at the
// end makes one record, but removing A shifts B and C and makes both again. `from` and `records`
// must stay equally long, as one index serves both.
bool SerialisedFiles::update(Items &made, const std::vector<LiveItem> &items) {
    const bool unchanged =
        made.from.size() == items.size() &&
        std::equal(made.from.begin(), made.from.end(), items.begin(),
                   [](const ItemValues &v, const LiveItem &item) { return same(v, item); });
    if (unchanged)
        return false;
    // Only the items that changed are made again: a move or an edit touches few of them.
    std::vector<ItemValues> from;
    std::vector<ItemRecord> records;
    from.reserve(items.size());
    records.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // An old entry is looked at only in the round of its own index, so it can be moved out
        // here.
        if (i < made.from.size() && same(made.from[i], items[i])) {
            from.push_back(std::move(made.from[i]));
            records.push_back(std::move(made.records[i]));
            continue;
        }
        from.push_back(valuesOf(items[i]));
        // Made from the values just stored, not from the widgets a second time, so that record and
        // values agree.
        records.push_back(recordOf(from.back()));
    }
    made.from = std::move(from);
    made.records = std::move(records);
    return true;
}

std::vector<ItemRecord> SerialisedFiles::records(const std::vector<LiveItem> &items) {
    std::vector<ItemRecord> out;
    out.reserve(items.size());
    for (const LiveItem &item : items)
        out.push_back(recordOf(valuesOf(item)));
    return out;
}

QByteArray SerialisedFiles::container(int16_t c, const ContainerFileOutput &header,
                                      const std::vector<LiveItem> &items) {
    Container &kept = containers[c];
    // Called on its own, before the condition, because a short-circuit there could skip it and
    // leave old records for the write below. For a new container without items it returns false (0
    // items against 0), and the null bytes then force the first write.
    const bool itemsChanged = update(kept.items, items);
    if (!itemsChanged && !kept.bytes.isNull() && kept.header == header)
        return kept.bytes;
    kept.header = header;
    // The items go into a copy: `kept.header` has to stay as the caller passed it, to be compared
    // with the next one.
    ContainerFileOutput out = header;
    out.Items = kept.items.records;
    kept.bytes = ContainerFile::write(out);
    return kept.bytes;
}

std::vector<ItemRecord> SerialisedFiles::workspaceRecords(const std::vector<LiveItem> &items) {
    update(workspace, items);
    return workspace.records;
}

// A container missing from `written` loses its kept values and bytes, and is made from the start
// if it is saved again.
void SerialisedFiles::keepOnly(const std::vector<int16_t> &written) {
    std::erase_if(containers, [&](const auto &entry) {
        return std::find(written.begin(), written.end(), entry.first) == written.end();
    });
}
