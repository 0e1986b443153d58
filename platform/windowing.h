#pragma once
// What the program asks of the window manager for its own windows.
#include <Qt>

class QWidget;

namespace Windowing {

// Puts the window into the top-most band or takes it out, keeping it shown when it was.
void setStaysOnTop(QWidget *w, bool onTop);
// Changes window flags without losing the window's place or visibility.
void setWindowFlag(QWidget *w, Qt::WindowType flag, bool on);

} // namespace Windowing
