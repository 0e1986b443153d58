#pragma once
// Runs one of the X command-line tools (xdotool, xwininfo, xprop) for a test.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the tool printed. A search of the window tree is run again when a window went away while
// it was being read: xdotool then dies of the X error before printing anything, and a window
// that stands on the screen all along would count as missing (a menu open on the screen read as
// no menu).
QString runXTool(const QString &program, const QStringList &args,
                 const QProcessEnvironment &environment, int timeoutMs = 10000);
