#pragma once
// The screen's mouse pointer in another shape (the hourglass, none at all) while an operation
// runs; the pointer the user had comes back however the operation ends.
#include <QApplication>

class PointerOverride {
public:
    explicit PointerOverride(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~PointerOverride() { QApplication::restoreOverrideCursor(); }
    PointerOverride(const PointerOverride &) = delete;
    PointerOverride &operator=(const PointerOverride &) = delete;
};
