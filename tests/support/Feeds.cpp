/*
 * Makes feed containers from a test server's answers, waits for their downloads and reads back
 * what was saved of them.
 */
#include "Feeds.h"

#include "Files.h"

#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "feeds/FeedContainers.h"
#include "workspace/frmMain.h"

#include <QTest>

namespace testfeeds {

// The container must exist, since the pointer is followed unchecked.
clsContainer &obj(int16_t c) {
    return *ContainerObj(c);
}

UserControl1 &view(frmMain &m, int16_t c) {
    return *m.LstRSS(obj(c).RSSListIndex);
}

bool settled(frmMain &m, int16_t c) {
    return QTest::qWaitFor(
        [&] {
            return !state().RSSDownloading &&
                   m.lblRSSLastUpdate(obj(c).RSSListIndex)->text() != "Downloading...";
        },
        20000);
}

int16_t feedOf(frmMain &m, HttpServer &server, const QByteArray &path, const HttpRoute &answer) {
    server.route(path, answer);
    QString url = server.url(QString::fromLatin1(path));
    if (!MainModule::AddRSSContainer(url))
        return -1;
    // The new container is the last one: with a count of 5 its index is 4.
    const auto c = static_cast<int16_t>(state().ContainerCount - 1);
    return settled(m, c) ? c : int16_t(-1);
}

QByteArray snapshotValue(const QString &dataFolder, const QString &address, const QByteArray &tag) {
    const QMap<QString, QByteArray> files = testfiles::filesEndingIn(
        dataFolder + QStringLiteral("/Containers"), QStringLiteral(".REC"));
    for (const QByteArray &file : files)
        if (file.contains("[RSS]\r\n" + address.toUtf8() + "\r\n")) {
            const qsizetype at = file.indexOf(tag + "\r\n");
            // Skips the tag and its two line-end characters, then takes the text up to the next
            // carriage return.
            return at < 0 ? QByteArray("missing")
                          : file.mid(at + tag.size() + 2).split('\r').value(0);
        }
    return {};
}

} // namespace testfeeds
