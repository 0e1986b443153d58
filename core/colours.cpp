#include "core/MainModule.h"

#include <algorithm>

namespace {

struct Components {
    int32_t red, green, blue;
};

// Signed division and remainder, as the stored values are read: a negative value (a system
// colour reference) gives components at or below zero.
Components split(int32_t color) {
    return {color % 256, (color / 256) % 256, ((color / 256) / 256) % 256};
}

int32_t shifted(int32_t color, int32_t delta) {
    const Components c = split(color);
    auto clamp = [delta](int32_t v) {
        return std::clamp(v + delta, 0, 255);
    };
    return clamp(c.red) + 256 * clamp(c.green) + 65536 * clamp(c.blue);
}

} // namespace

namespace MainModule {

int32_t LightenColor(int32_t color) {
    return shifted(color, 40);
}

int32_t DarkenColor(int32_t color) {
    return shifted(color, -40);
}

int32_t ContrastShade(int32_t color) {
    return split(color).red <= 128 ? LightenColor(color) : DarkenColor(color);
}

} // namespace MainModule
