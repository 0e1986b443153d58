/*
 * Turns the file lists on the clipboard into absolute local paths, and tells whether a text merely
 * names those files again. Both list formats pass through linesOf and addLocalFile, which drops
 * unusable entries without a word. Nothing here checks that a file exists, and duplicates stay.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <QUrl>

namespace {

const QString UriList = QStringLiteral("text/uri-list");
const QString CopiedFiles = QStringLiteral("x-special/gnome-copied-files");

// Lines of either format end in CR LF or LF.
QList<QByteArray> linesOf(const QByteArray &bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines)
        line = line.trimmed();
    return lines;
}

void addLocalFile(QStringList &files, const QByteArray &address) {
    const QUrl url(QString::fromUtf8(address), QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile())
        return;
    // A file of another machine, or a path that is not absolute, is no file of this one.
    const QString host = url.host();
    if (!host.isEmpty() && host != QLatin1String("localhost"))
        return;
    // Decoded before the checks, so an encoded slash or zero character is judged as it would stand
    // in the path.
    const QString path = url.path(QUrl::FullyDecoded);
    if (path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1String("//")) &&
        !path.contains(QChar(0)))
        files.append(path);
}

} // namespace

namespace ClipboardFiles {

QStringList fromLists(const QByteArray &uriList, const QByteArray &copiedFiles) {
    QStringList files;
    for (const QByteArray &line : linesOf(uriList))
        if (!line.isEmpty() && !line.startsWith('#'))
            addLocalFile(files, line);
    // The second format counts only when the first gave no usable path; merging them could list a
    // file twice.
    if (!files.isEmpty())
        return files;
    const QList<QByteArray> copied = linesOf(copiedFiles);
    // The first line says whether the files were copied or cut.
    for (qsizetype i = 1; i < copied.size(); ++i)
        if (!copied[i].isEmpty())
            addLocalFile(files, copied[i]);
    return files;
}

QByteArray clipboardData(const QString &format) {
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data ? data->data(format) : QByteArray();
}

QStringList fromClipboard() {
    const QByteArray uriList = clipboardData(UriList);
    return fromLists(uriList, clipboardData(CopiedFiles));
}

// True when at least one line has text and each such line names one of the files; not every file
// need be named.
bool textRepeatsFiles(const QString &text, const QStringList &files) {
    if (files.isEmpty())
        return false;
    QSet<QString> named;
    for (const QString &file : files) {
        named.insert(file);
        named.insert(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
        named.insert(QUrl::fromLocalFile(file).toString());
    }
    bool any = false;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (!named.contains(line))
            return false;
        // Stays false for a blank text, which therefore does not count as repeating the files.
        any = true;
    }
    return any;
}

} // namespace ClipboardFiles
