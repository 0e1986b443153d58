#pragma once
// The slot arrays tie each object to the controls that show it: the slot number is the
// controls' index; a deleted slot keeps Index -1 and no object until the workspace is cleared
// (a shortcut's slot until a new shortcut takes it).
#include "core/clsContainer.h"
#include "core/clsPicture.h"
#include "core/clsShortcut.h"

#include <cstdint>
#include <memory>

struct ContainerEntry {
    int16_t Index = -1;
    std::unique_ptr<clsContainer> Obj;
};

struct ShortcutEntry {
    int16_t Index = -1;
    std::unique_ptr<clsShortcut> Obj;
};

struct PictureEntry {
    int16_t Index = -1;
    std::unique_ptr<clsPicture> Obj;
};

// Stacking order of containers and pictures, bottom first.
struct ZOrderEntry {
    enum : uint8_t { KindContainer = 1, KindPicture = 2 };
    uint8_t Kind = 0;
    int16_t Index = 0;
    bool operator==(const ZOrderEntry &) const = default;
};
