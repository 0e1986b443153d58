#pragma once
// Colours that several forms paint with, as 0x00BBGGRR values, and a control's text colour.
#include "core/Twips.h"

#include <QPalette>
#include <QWidget>
#include <cstdint>

namespace Colours {
constexpr int32_t White = 0x00FFFFFF;
constexpr int32_t Red = 0x000000FF;
} // namespace Colours

inline void setTextColor(QWidget *w, int32_t bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, toQColor(bgr));
    w->setPalette(p);
}
