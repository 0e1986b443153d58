#pragma once
// The items of the workspace by the parent whose file they are written into: -1 the
// workspace's own (the settings file), else the container's control index. Each parent's
// come in the order of its file: the pictures kept as read, the live pictures in stacking
// order, the shortcuts in slot order, the shortcuts kept as read. One pass over the slots
// finds them all.
#include "persistence/format/FormatTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QWidget;
class clsShortcut;
class clsPicture;

// One item as the workspace holds it now: a live shortcut (its object and label), a live
// picture (its object and frame) or a record kept as it was read.
struct LiveItem {
    const clsShortcut *shortcut = nullptr;
    const QWidget *label = nullptr;
    const clsPicture *picture = nullptr;
    const QWidget *frame = nullptr;
    const ItemRecord *kept = nullptr;
};

class ParentItems {
public:
    // Of the workspace as it stands; with `only`, of that parent alone.
    explicit ParentItems(std::optional<int16_t> only = std::nullopt);
    const std::vector<LiveItem> &of(int16_t parent) const;

private:
    std::map<int16_t, std::vector<LiveItem>> byParent;
    std::vector<LiveItem> none;
};
