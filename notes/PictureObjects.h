#pragma once
// Reaching a live picture through its slot: the object, its frame and its image.
#include "core/MainModule.h"
#include "core/ProgramState.h"

#include <cstdint>
#include <vector>

// The object of picture k, or nullptr when the slot is free or deleted.
inline clsPicture *PictureObj(int k) {
    const auto &slots = state().PictureSlots;
    if (k < 0 || k >= static_cast<int>(slots.size()) || slots[static_cast<size_t>(k)].Index == -1)
        return nullptr;
    return slots[static_cast<size_t>(k)].Obj.get();
}

// The live pictures in slot order.
inline std::vector<int16_t> LivePictures() {
    std::vector<int16_t> live;
    const auto &slots = state().PictureSlots;
    for (size_t k = 0; k < slots.size(); ++k)
        if (slots[k].Index != -1 && slots[k].Obj)
            live.push_back(static_cast<int16_t>(k));
    return live;
}

// Whether a picture file is a JPEG by its name (only JPEGs are offered for the desktop).
inline bool isJpegPath(const QString &path) {
    return MainModule::TrimBlanks(path.right(3).toLower()) == QLatin1String("jpg");
}
