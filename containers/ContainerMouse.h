#pragma once
// The mouse as the container handlers take it: button 1 left, 2 right; shift bits 1 Shift,
// 2 Ctrl, 4 Alt; points in twips inside the control.
#include "core/MouseCodes.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdint>

class QWidget;

namespace ContainerMouse {

using MouseCodes::CtrlAlone;
using MouseCodes::LeftButton;
using MouseCodes::RightButton;

// A press becomes a drag only after it has been held this long.
constexpr int64_t DragDelayMs = 150;

// A press point as the form keeps it: whole twips, in 32 bits for wide screens.
inline int32_t pressTwips(float twips) {
    return static_cast<int32_t>(std::clamp<double>(std::nearbyint(twips), INT32_MIN, INT32_MAX));
}

// The pointer's place on the screen, from a point in twips inside the control.
QPoint screenPoint(const QWidget *control, float X, float Y);

} // namespace ContainerMouse
