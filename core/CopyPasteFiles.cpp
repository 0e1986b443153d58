#include "core/CopyPasteFiles.h"

#include "core/MainModule.h"
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace CopyPasteFiles {

QString TrimAtNull(const QString &text) {
    const auto nul = text.indexOf(QChar(0));
    if (nul >= 0)
        return text.left(nul);
    return MainModule::TrimBlanks(text);
}

bool CopyFilesToClipboard(const QStringList &paths) {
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
    clipboard->setMimeData(data);
    const QMimeData *now = clipboard->mimeData();
    return now && now->hasUrls();
}

int PasteFilesFromClipboard(QStringList &files) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data)
        return 0;
    const QStringList found = ClipboardFiles::fromMimeData(*data);
    if (found.isEmpty())
        return 0;
    files = found;
    return static_cast<int>(found.size());
}

} // namespace CopyPasteFiles
