#include "core/CopyPasteFiles.h"

#include "core/MainModule.h"
#include "platform/clipboard.h"

#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>
#include <QUrl>

namespace CopyPasteFiles {

namespace {

// The program's own list beside the standard one: the paths as the shortcuts store them.
const QString StoredPathsFormat = QStringLiteral("application/x-tavendrel-stored-paths");

QByteArray storedPathsBytes(const QStringList &paths) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << paths;
    return bytes;
}

// The stored list, when it is there and stands for exactly the files listed beside it.
QStringList storedPathsOf(QByteArray bytes, qsizetype fileCount) {
    if (bytes.isEmpty())
        return {};
    QDataStream in(&bytes, QIODevice::ReadOnly);
    QStringList paths;
    in >> paths;
    if (in.status() != QDataStream::Ok || paths.size() != fileCount)
        return {};
    return paths;
}

} // namespace

QString TrimAtNull(const QString &text) {
    const auto nul = text.indexOf(QChar(0));
    if (nul >= 0)
        return text.left(nul);
    return MainModule::TrimBlanks(text);
}

bool CopyFilesToClipboard(const QStringList &paths, const QStringList &storedPaths) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || paths.isEmpty())
        return false;
    QList<QUrl> urls;
    QByteArray fileManagerList("copy");
    for (const QString &p : paths) {
        urls.append(QUrl::fromLocalFile(p));
        fileManagerList += '\n' + urls.last().toEncoded();
    }
    auto *data = new QMimeData;
    data->setUrls(urls);
    // The file managers paste their own list; without it they paste the addresses as text.
    data->setData(QStringLiteral("x-special/gnome-copied-files"), fileManagerList);
    if (storedPaths.size() == paths.size())
        data->setData(StoredPathsFormat, storedPathsBytes(storedPaths));
    clipboard->setMimeData(data);
    const QMimeData *now = clipboard->mimeData();
    return now && now->hasUrls();
}

int PasteFilesFromClipboard(QStringList &files) {
    const QStringList found = ClipboardFiles::fromClipboard();
    if (found.isEmpty())
        return 0;
    const QStringList stored =
        storedPathsOf(ClipboardFiles::clipboardData(StoredPathsFormat), found.size());
    files = stored.isEmpty() ? found : stored;
    return static_cast<int>(files.size());
}

QString TextToPaste() {
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->mimeData())
        return {};
    const QString text = clipboard->text();
    if (MainModule::TrimBlanks(text).isEmpty())
        return {};
    // A file manager puts the copied files' names beside them as text: they are still files.
    const QStringList files = ClipboardFiles::fromClipboard();
    if (!files.isEmpty() && ClipboardFiles::textRepeatsFiles(text, files))
        return {};
    return text;
}

} // namespace CopyPasteFiles
