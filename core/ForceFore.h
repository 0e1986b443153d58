#pragma once
class QWidget;

namespace ForceFore {
// Brings the window to the foreground and shows it; true when it is or became the active one.
bool ForceForeground(QWidget *window);
} // namespace ForceFore
