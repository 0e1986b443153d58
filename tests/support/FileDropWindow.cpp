/*
 * A drop target that moves local files into its folder and keeps track of what arrived. Enter and
 * move events settle whether a drop may come; the drop itself then renames the files.
 */
#include "FileDropWindow.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

namespace {

bool offersLocalFiles(const QMimeData *data) {
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // One address that is not a local file refuses the whole drag.
    return std::all_of(urls.cbegin(), urls.cend(), [](const QUrl &u) { return u.isLocalFile(); });
}

} // namespace

FileDropWindow::FileDropWindow(const QString &folderPath) : folder(folderPath) {
    setWindowTitle(QStringLiteral("Drop target"));
    setAcceptDrops(true);
    QDir().mkpath(folder);
}

void FileDropWindow::dragEnterEvent(QDragEnterEvent *event) {
    if (offersLocalFiles(event->mimeData()) && (event->possibleActions() & Qt::MoveAction)) {
        // Chosen explicitly because the action proposed by the source may be a copy.
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void FileDropWindow::dragMoveEvent(QDragMoveEvent *event) {
    if (offersLocalFiles(event->mimeData()) && (event->possibleActions() & Qt::MoveAction)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void FileDropWindow::dropEvent(QDropEvent *event) {
    if (!offersLocalFiles(event->mimeData()))
        return;
    for (const QUrl &url : event->mimeData()->urls()) {
        const QString from = url.toLocalFile();
        const QString name = QFileInfo(from).fileName();
        // QFile::rename does not overwrite: when the name is already in the folder, the file stays
        // where it was and is not listed.
        if (QFile::rename(from, folder + QLatin1Char('/') + name))
            movedNames.append(name);
    }
    // Counts drops, not files: two files of which one could be moved add one here and one name
    // above.
    ++drops;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
