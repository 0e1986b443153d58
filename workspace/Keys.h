#pragma once
// Keys as the workspace's key handler takes them: Windows virtual key codes.
#include <cstdint>

namespace MainModule {
// The virtual key code of a Qt key; 0 for a key the handler has no code for.
int16_t VirtualKeyOf(int qtKey);
} // namespace MainModule
