#pragma once
// The icon box beside a shortcut's label: a picture box that keeps what is drawn on it. With a
// ShortcutMouse, its presses and releases go there and a pressed move stays with the box (so
// the body under it draws no band); the hover over it stays the body's.
#include "core/Surface.h"

#include <cstdint>

class ShortcutMouse;

class ShortcutIcon : public Surface {
    Q_OBJECT
public:
    explicit ShortcutIcon(QWidget *parent = nullptr, ShortcutMouse *receiver = nullptr);
    int16_t index() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    ShortcutMouse *mouse;
};
