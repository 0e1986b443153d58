#pragma once
// One remembered container position of the undo stack: twips in the work surface.
#include <cstdint>

struct UndoEntry {
    float Left = 0;
    float Top = 0;
    int16_t Index = 0; // the container's control index
};
