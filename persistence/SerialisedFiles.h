#pragma once
// Each container file's bytes as the last save made them, kept with the values they were made
// from: at the next save a container whose values and items are the same is not serialised
// again, and items that did not change keep their records. The workspace's own item records
// (in the settings file) are kept the same way.
#include "core/clsPicture.h"
#include "core/clsShortcut.h"
#include "persistence/ParentItems.h"
#include "persistence/format/ContainerFile.h"

#include <QByteArray>
#include <map>
#include <variant>
#include <vector>

class SerialisedFiles {
public:
    // The file of container `c`, made of `header` (its values; no items) and its `items`.
    QByteArray container(int16_t c, const ContainerFileOutput &header,
                         const std::vector<LiveItem> &items);
    // The records of the workspace's own items.
    std::vector<ItemRecord> workspaceRecords(const std::vector<LiveItem> &items);
    // Forgets every container but those of `written` (the others were deleted).
    void keepOnly(const std::vector<int16_t> &written);

    // The records of `items`, made afresh.
    static std::vector<ItemRecord> records(const std::vector<LiveItem> &items);

private:
    // An item's values that its record is made of.
    struct ShortcutValues {
        clsShortcut values;
        double size = 0, left = 0, top = 0;
    };
    struct PictureValues {
        clsPicture values;
        double left = 0, top = 0, width = 0, height = 0;
    };
    using ItemValues = std::variant<ShortcutValues, PictureValues, ItemRecord>;
    struct Items {
        std::vector<ItemValues> from;
        std::vector<ItemRecord> records;
    };
    struct Container {
        ContainerFileOutput header;
        Items items;
        QByteArray bytes;
    };

    static ItemValues valuesOf(const LiveItem &item);
    static bool same(const ItemValues &values, const LiveItem &item);
    static ItemRecord recordOf(const ItemValues &values);
    // Makes the records again when an item changed; true when it did.
    static bool update(Items &made, const std::vector<LiveItem> &items);

    std::map<int16_t, Container> containers;
    Items workspace;
};
