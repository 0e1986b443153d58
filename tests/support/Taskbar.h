#pragma once
// What a desktop's taskbar shows of the program's windows, asked of the X server with its tools
// (xprop, xwininfo, xdotool): on the current display, or through an XServer's `run` from a test
// that drives one of its own.
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

namespace taskbar {

// Runs an X tool with the arguments; what it printed.
using XTool = std::function<QString(const QString &program, const QStringList &args)>;
// The X tools on the current display.
XTool onThisDisplay();

// The windows the window manager lists on a taskbar that are named so: managed ones that do not
// ask to be left out of it (hexadecimal ids, as xprop names them).
QStringList entriesNamed(const XTool &run, const QString &name);
// The buttons icewm's taskbar shows (the viewable windows of its task pane), by their centres.
QList<QPoint> icewmTaskButtons(const XTool &run);

} // namespace taskbar
