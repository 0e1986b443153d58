#pragma once
// Mouse events as the forms' handlers take them: button bits 1 left, 2 right, 4 middle; shift
// bits 1 Shift, 2 Ctrl, 4 Alt; points in twips from the control's top-left corner.
#include "core/Twips.h"

#include <QMouseEvent>
#include <cstdint>
#include <functional>

class QWidget;

namespace MouseCodes {

constexpr int16_t LeftButton = 1;
constexpr int16_t RightButton = 2;
constexpr int16_t NoModifier = 0;
constexpr int16_t ShiftAlone = 1;
constexpr int16_t CtrlAlone = 2;

inline int16_t buttons(Qt::MouseButtons b) {
    return static_cast<int16_t>((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                                (b & Qt::MiddleButton ? 4 : 0));
}

inline int16_t shift(Qt::KeyboardModifiers m) {
    return static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) |
                                (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}

// A move reports the buttons held, a press or release the button that changed.
inline int16_t buttonsOf(const QMouseEvent *e) {
    return buttons(e->type() == QEvent::MouseMove ? e->buttons() : e->button());
}

inline float twipsX(const QMouseEvent *e) {
    return static_cast<float>(e->position().x() * Twips::PerPixel);
}

inline float twipsY(const QMouseEvent *e) {
    return static_cast<float>(e->position().y() * Twips::PerPixel);
}

inline bool isMouseEvent(const QEvent *e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// A move as a form's handler takes it: the buttons and keys held, the place on the form.
using MoveHandler = std::function<void(int16_t Button, int16_t Shift, float X, float Y)>;

// Hands each coming of the pointer onto `w` to `moved` as a move over it, with the buttons and
// keys held now, for as long as `w` lives: also where the toolkit reports no move (the pointer
// back at the place of the last move it reported, or a menu's hold on the pointer ending over
// the window).
void comingsAsMoves(QWidget *w, MoveHandler moved);

} // namespace MouseCodes
