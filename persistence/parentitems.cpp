/*
 * Sorts the items of the workspace into one list for each parent they are written with. The
 * constructor does the work: it walks the live pictures and shortcuts, has ParentKeys turn the
 * widget each stands on into a key, and joins them with the kept records; of() then only looks a
 * list up. The lists point into the program state and the kept items, so they must be used before
 * either changes.
 */
#include "persistence/ParentItems.h"

#include "core/ProgramState.h"
#include "persistence/KeptItems.h"
#include "workspace/frmMain.h"

#include <QHash>
#include <optional>

namespace {

// The parent an item is written with, from the widget it stands on: the work surface, or a
// container's frame by its control index. Items on anything else are written nowhere.
class ParentKeys {
public:
    std::optional<int16_t> of(const QWidget *parent) {
        // Items made one after the other mostly stand on the same parent.
        if (parent == last)
            return lastKey;
        last = parent;
        // A widget that gives no key is remembered too, as an empty value, so its name is compared
        // only once.
        const auto known = keys.constFind(parent);
        lastKey = known != keys.constEnd() ? *known : keyOf(parent);
        keys.insert(parent, lastKey);
        return lastKey;
    }

private:
    static std::optional<int16_t> keyOf(const QWidget *parent) {
        if (!parent)
            return std::nullopt;
        if (parent->objectName() == QLatin1String("picBack"))
            return -1;
        if (parent->objectName() == QLatin1String("ContainerFrame"))
            return static_cast<int16_t>(parent->property("ArrayIndex").toInt());
        return std::nullopt;
    }

    QHash<const QWidget *, std::optional<int16_t>> keys;
    // Null here matches the empty lastKey: a first item without a parent rightly gets no key.
    const QWidget *last = nullptr;
    std::optional<int16_t> lastKey;
};

} // namespace

// With only empty, every parent is collected; with -1, just the workspace.
ParentItems::ParentItems(std::optional<int16_t> only) {
    const ProgramState &s = state();
    frmMain &m = MainForm();
    ParentKeys keys;
    std::map<int16_t, std::vector<LiveItem>> pictures, shortcuts;
    for (const ZOrderEntry &e : s.ZOrderList) {
        // A negative Index becomes a huge size_t here, so the one range check below rejects it as
        // well.
        const auto k = static_cast<size_t>(e.Index);
        if (e.Kind != ZOrderEntry::KindPicture || k >= s.PictureSlots.size() ||
            s.PictureSlots[k].Index == -1 || !s.PictureSlots[k].Obj)
            continue;
        const QWidget *frame = m.PicContainer(s.PictureSlots[k].Index);
        const std::optional<int16_t> key = frame ? keys.of(frame->parentWidget()) : std::nullopt;
        if (key && (!only || key == only))
            pictures[*key].push_back(
                {nullptr, nullptr, s.PictureSlots[k].Obj.get(), frame, nullptr});
    }
    for (const ShortcutEntry &slot : s.ShortcutSlots) {
        const QWidget *label = slot.Index >= 0 ? m.lblShortcut(slot.Index) : nullptr;
        if (!label || !slot.Obj || slot.Obj->Path.isEmpty())
            continue;
        const std::optional<int16_t> key = keys.of(label->parentWidget());
        if (key && (!only || key == only))
            shortcuts[*key].push_back({slot.Obj.get(), label, nullptr, nullptr, nullptr});
    }
    const auto &kept = keptItems();
    const auto keptOf = [&](int16_t key, bool wantPictures, std::vector<LiveItem> &out) {
        const auto held = kept.find(key);
        if (held == kept.end())
            return;
        for (const ItemRecord &item : held->second)
            if (std::holds_alternative<PictureRecord>(item) == wantPictures)
                out.push_back({nullptr, nullptr, nullptr, nullptr, &item});
    };
    std::vector<int16_t> parents;
    const auto collect = [&parents](const auto &group) {
        for (const auto &entry : group)
            parents.push_back(entry.first);
    };
    collect(pictures);
    collect(shortcuts);
    collect(kept);
    // A key can come up once from each group: container 3 with a picture and a shortcut is listed
    // twice, and the second time is skipped, or its items would be doubled. The kept records were
    // not filtered by only before, so that is done here.
    for (const int16_t key : parents) {
        if (byParent.count(key) || (only && key != *only))
            continue;
        std::vector<LiveItem> &out = byParent[key];
        // The order within a parent is fixed: kept pictures, live pictures in ZOrderList order,
        // live shortcuts in slot order, kept links.
        keptOf(key, true, out);
        out.insert(out.end(), pictures[key].begin(), pictures[key].end());
        out.insert(out.end(), shortcuts[key].begin(), shortcuts[key].end());
        keptOf(key, false, out);
    }
}

const std::vector<LiveItem> &ParentItems::of(int16_t parent) const {
    const auto found = byParent.find(parent);
    return found == byParent.end() ? none : found->second;
}
