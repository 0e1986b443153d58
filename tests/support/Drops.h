#pragma once
// Files and text dropped from other programs, as the window system hands a drop to a widget:
// the drag entering, moving over it and its release.
#include <QMimeData>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace drops {

struct Dropped {
    bool entered = false;  // the drag-over accepted the drag
    bool accepted = false; // the drop was taken
    Qt::DropAction answered = Qt::IgnoreAction;
};

// A drag entering `target` at `at`, moving there, and its drop, as the window system sends them.
// `beforeRelease` runs between the last move and the drop.
Dropped drop(QWidget *target, QPoint at, const QMimeData &data,
             Qt::KeyboardModifiers keys = Qt::NoModifier,
             Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
             const std::function<void()> &beforeRelease = {});
// The drag data of local files, as a file manager offers them.
QMimeData *files(const QStringList &paths);

} // namespace drops
