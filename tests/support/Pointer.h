#pragma once
// The pointer and the screen of the X server a test runs on (DISPLAY): xdotool moves and
// presses, and pictures of the screen for the eye.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace xpointer {

// Runs xdotool with the arguments; what it printed.
QString xdotool(const QStringList &args);
void pointerTo(QPoint p);
// The pointer moved to the point and its button clicked there, as a person clicks.
void clickAt(QPoint p, int button = 1);
// A top-level window's frame as the X server has it: the window's place widened by the margins
// the window manager set on it (_NET_FRAME_EXTENTS). Toolkit caches can lag behind the window
// manager's reparenting; this cannot. Empty until the window manager has framed the window.
QRect frameOf(unsigned long window);
// A window's place on the screen, read from what `xwininfo -id` printed about it.
QRect placeIn(const QString &xwininfoOutput);
// A window's place on the screen as the X server has it now: the toolkit hears of a move by the
// window manager later. The window's own place, also while it stands outside any frame.
QRect placeOnScreen(unsigned long window);
// Saves the screen, or the box of it, as <name>.png into the folder TAVENDREL_SCREENSHOTS names;
// nothing when it is not set.
void screenshot(const QString &name, const QRect &box = QRect());

} // namespace xpointer
