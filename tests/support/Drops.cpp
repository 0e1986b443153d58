/*
 * Plays a drag and drop to a widget inside one process by sending it the enter, move and drop
 * events in order and recording its answers.
 */
#include "Drops.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QUrl>

namespace drops {

Dropped drop(QWidget *target, QPoint at, const QMimeData &data, Qt::KeyboardModifiers keys,
             Qt::DropActions offered, const std::function<void()> &beforeRelease) {
    Dropped out;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(target, &enter);
    out.entered = enter.isAccepted();
    // A refused enter ends the drag: no move or drop is sent and `beforeRelease` does not run.
    if (!out.entered)
        return out;
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(target, &move);
    if (beforeRelease)
        beforeRelease();
    QDropEvent release(QPointF(at), offered, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(target, &release);
    out.accepted = release.isAccepted();
    out.answered = release.dropAction();
    return out;
}

QMimeData *files(const QStringList &paths) {
    // Has no parent, so the caller owns it and must keep it alive during drop().
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls.append(QUrl::fromLocalFile(p));
    data->setUrls(urls);
    return data;
}

} // namespace drops
