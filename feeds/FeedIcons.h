#pragma once
// The feed mark over a feed container's shrink icon.
#include <cstdint>

namespace MainModule {
void DrawRSSContainerIcon(int16_t Index);
} // namespace MainModule
