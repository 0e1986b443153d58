#pragma once
// Another program that drags files out, as a file manager would: the test starts its own
// executable again, in a process of its own, as a small window that starts a real drag of its
// files when pressed. xdotool presses on it and carries the drag wherever the test wants.
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace dragsource {

// The other program's side, run by the test function the source was started as: shows the
// window titled `title` with the files the environment variable lists. A press drags them out
// with `actions`, prints "answered N" (the drop's action) and ends `stayMs` later: the drop's
// data is fetched from this program after the release.
int runSource(const char *variable, const QString &title, Qt::DropActions actions, int stayMs);

// The test's side: starts this executable's test function `slot` as the other program, with the
// files in the environment variable, waits for its window and presses the left button on it.
// The place of the press, or a null point when the window did not show within 30 s.
QPoint pressOnSource(QProcess &source, const char *variable, const QStringList &files,
                     const QString &slot, const QString &title);

} // namespace dragsource
