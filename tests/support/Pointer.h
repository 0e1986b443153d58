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
// Saves the screen, or the box of it, as <name>.png into the folder TAVENDREL_SCREENSHOTS names;
// nothing when it is not set.
void screenshot(const QString &name, const QRect &box = QRect());

} // namespace xpointer
