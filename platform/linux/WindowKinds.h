#pragma once
// The table of the program's kinds of top-level windows (Windowing::WindowKind): what each
// asks of the window manager, and whether it gives the keyboard back when it closes.
class QWidget;

namespace WindowKinds {

// Whether the window's kind gives the keyboard back to the window it was opened from when the
// window closes; false for a window without a kind.
bool givesKeyboardBack(const QWidget *w);

} // namespace WindowKinds
