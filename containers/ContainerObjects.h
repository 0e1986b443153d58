#pragma once
// The container object of a slot, for code that holds a slot number or a control index
// (the two are equal for a live container).
#include "core/ProgramState.h"

#include <cstdint>
#include <vector>

// The object of the slot, or nullptr for a slot that does not exist or was deleted.
inline clsContainer *ContainerObj(int n) {
    auto &slots = state().ContainerSlots;
    if (n < 0 || static_cast<size_t>(n) >= slots.size())
        return nullptr;
    return slots[static_cast<size_t>(n)].Obj.get();
}

// The slots in use, in slot order.
inline std::vector<int16_t> LiveContainers() {
    std::vector<int16_t> live;
    const auto &slots = state().ContainerSlots;
    for (size_t n = 0; n < slots.size(); ++n)
        if (slots[n].Index != -1 && slots[n].Obj)
            live.push_back(static_cast<int16_t>(n));
    return live;
}

// True for a slot in use: it holds a container whose controls carry its number.
inline bool LiveContainer(int n) {
    auto &slots = state().ContainerSlots;
    return n >= 0 && static_cast<size_t>(n) < slots.size() &&
           slots[static_cast<size_t>(n)].Index != -1 && slots[static_cast<size_t>(n)].Obj;
}
