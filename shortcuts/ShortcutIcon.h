#pragma once
// The icon box beside a shortcut's label: a picture box that keeps what is drawn on it.
#include "core/Surface.h"

#include <cstdint>

class ShortcutIcon : public Surface {
    Q_OBJECT
public:
    explicit ShortcutIcon(QWidget *parent = nullptr);
    int16_t index() const;

Q_SIGNALS:
    void dblClick(int16_t index);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
