#pragma once
// All colours of one container at once.
#include <cstdint>

namespace MainModule {

// The container colour, text colour and note colours onto the container's controls, its
// shortcuts and its feed view.
void ApplyContainerColors(int16_t Index, int32_t containerColor, int32_t textColor,
                          int32_t noteBackColor, int32_t noteTextColor);

} // namespace MainModule
