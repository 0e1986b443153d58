#include "Feeds.h"

#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "feeds/FeedContainers.h"
#include "workspace/frmMain.h"

#include <QTest>

namespace testfeeds {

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
    const auto c = static_cast<int16_t>(state().ContainerCount - 1);
    return settled(m, c) ? c : int16_t(-1);
}

} // namespace testfeeds
