#pragma once
// The item records that were read but made no shortcut or picture: kept as they were read and
// written back with their parent.
#include "persistence/format/ItemRecords.h"

#include <cstdint>
#include <map>
#include <vector>

struct KeptItemRecords {
    std::map<int16_t, std::vector<ItemRecord>> byParent; // -1 the workspace, else the slot
};

// Those of the program state, by parent.
std::map<int16_t, std::vector<ItemRecord>> &keptItems();
