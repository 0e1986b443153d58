#pragma once
// Rounded window outlines.
#include <cstdint>

class QWidget;

namespace MainModule {

// Gives the window a rounded-rectangle outline `inset` pixels narrower and lower than itself,
// with corners `radius` pixels across, and clears what was drawn on it. The border width
// and height are what the callers draw around it, which the clearing removes.
void SetRoundedRegion(QWidget *window, int32_t radius, int16_t inset, int16_t borderWidth,
                      int16_t borderHeight);

} // namespace MainModule
