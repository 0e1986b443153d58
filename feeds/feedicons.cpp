// Feed icons: the feed mark over a feed container's shrink icon, the site's own icon fetched
// for it, and the deletion of a fetched icon.
#include "feeds/FeedIcons.h"

#include "containers/ContainerObjects.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "feeds/FeedContainers.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QUuid>

namespace {

QString iconCacheFolder() {
    return state().DataFolder + Folders::Separator + QStringLiteral("iconcache");
}

QString programFeedIcon() {
    return state().AppPath + Folders::Separator + QStringLiteral("rss.ico");
}

// The site's icon into a new file of the icon cache: only a reply of status 200 whose body is
// an image counts; "" otherwise.
QString keepSiteIcon(const HttpReply &reply) {
    if (reply.status != 200 || !reply.error.isEmpty() || QImage::fromData(reply.body).isNull())
        return {};
    const QString folder = iconCacheFolder();
    if (!QDir().mkpath(folder))
        return {};
    const QString file = folder + Folders::Separator +
                         QUuid::createUuid().toString(QUuid::WithBraces).toUpper() +
                         QStringLiteral(".ico");
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(reply.body) != reply.body.size() ||
        !out.commit())
        return {};
    return file;
}

// A new icon object every time would leave another copy of the mark in the toolkit's pixmap
// cache at each fill, for as long as the program runs.
QPixmap feedMark(const QString &file) {
    QHash<QString, QPixmap> &marks = state().FeedMarks;
    if (const auto kept = marks.constFind(file); kept != marks.constEnd())
        return *kept;
    const QPixmap mark = QIcon(file).pixmap(16, 16);
    if (!mark.isNull())
        marks.insert(file, mark);
    return mark;
}

// The icon once the site has answered, when the container is still the feed container it was.
void takeShrinkIcon(int16_t slot, int16_t r, const QString &file) {
    const ProgramState &s = state();
    clsContainer *obj = ContainerObj(slot);
    if (s.ExitingProgram || !s.MainForm || !LiveContainer(slot) || !obj->RSS ||
        obj->RSSListIndex != r) {
        if (!file.isEmpty())
            QFile::remove(file);
        return;
    }
    QString path = file.isEmpty() ? programFeedIcon() : file;
    obj->ShrinkPath = path;
    s.MainForm->AddShrinkIcon(path, slot);
}

} // namespace

namespace MainModule {

void DrawRSSContainerIcon(int16_t Index) {
    frmMain &main = MainForm();
    const clsContainer *obj = ContainerObj(Index);
    Surface *icon = main.ContainerIcon(Index);
    if (!obj || !icon)
        return;
    const bool large = obj->GetShrinkSize().X > 410;
    const QString file =
        state().AppPath + Folders::Separator +
        (large ? QStringLiteral("rss-small.ico") : QStringLiteral("rss-small_t.ico"));
    const QPixmap mark = feedMark(file);
    if (mark.isNull())
        return;
    QPainter p(&icon->layer());
    p.drawPixmap(large ? QPoint(19, 16) : QPoint(6, 2), mark);
    icon->update();
}

void SetRSSShrinkIcon(QString &address, int16_t slot) {
    clsContainer *obj = ContainerObj(slot);
    if (!obj)
        return;
    frmMain &main = MainForm();
    if (!obj->ShrinkPath.isEmpty() && QFileInfo::exists(obj->ShrinkPath) &&
        !obj->ShrinkPath.contains(QLatin1String("rss.ico"))) {
        address = obj->ShrinkPath;
        main.AddShrinkIcon(address, slot);
        return;
    }
    // The site's "/favicon.ico", fetched on its own: the container keeps the icon it shows
    // until the answer is in, and the fetch is tried again at every fill until one is kept.
    const QString host = UrlHost(address);
    const int16_t r = obj->RSSListIndex;
    if (host.isEmpty()) {
        address = programFeedIcon();
        takeShrinkIcon(slot, r, QString());
        return;
    }
    const FeedState &s = state();
    HttpRequest request;
    request.url = QStringLiteral("http://") + host + QStringLiteral("/favicon.ico");
    request.timeoutMs = s.SiteIconTimeoutMs;
    request.maxBytes = s.SiteIconMaxBytes;
    address = request.url;
    HttpTransfer::start(
        request,
        [slot, r](const HttpReply &reply) { takeShrinkIcon(slot, r, keepSiteIcon(reply)); }, &main);
}

} // namespace MainModule

// Only a file of the icon cache itself goes, however the stored path names it.
void frmMain::DeleteCachedFeedIcon(int16_t Index) {
    const clsContainer *obj = ContainerObj(Index);
    if (!obj || !obj->RSS || obj->ShrinkPath.isEmpty())
        return;
    const QFileInfo icon(obj->ShrinkPath);
    const QString cache = QFileInfo(iconCacheFolder()).canonicalFilePath();
    if (cache.isEmpty() || !icon.isFile() || icon.isSymLink() ||
        QFileInfo(icon.canonicalPath()).canonicalFilePath() != cache)
        return;
    QFile::remove(icon.canonicalFilePath());
}
