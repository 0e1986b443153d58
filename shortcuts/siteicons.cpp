// A web shortcut's site icon, fetched without waiting: the shortcut shows the web-page icon
// until "/favicon.ico" of its host has arrived in the icon cache, and then that one. A reply
// for a shortcut that has gone or changed meanwhile is dropped.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "platform/folders.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QUuid>

namespace {

constexpr int TimeLimitMs = 30000;
constexpr qint64 SizeLimit = 1 << 20; // an icon is a few kilobytes

QNetworkAccessManager &downloads() {
    auto &manager = state().SiteIconDownloads;
    if (!manager) {
        // Replies still on their way when the workspace goes are ended without a word.
        manager.reset(new QNetworkAccessManager, [](QNetworkAccessManager *m) {
            for (QNetworkReply *r : m->findChildren<QNetworkReply *>())
                r->disconnect();
            delete m;
        });
        MainModule::ApplySystemProxy(*manager);
    }
    return *manager;
}

// A new file of the icon cache, "" when the cache folder cannot be made.
QString newCacheFile() {
    const QString folder = state().DataFolder + Folders::Separator + QStringLiteral("iconcache");
    if (!QDir().mkpath(folder))
        return QString();
    return folder + Folders::Separator + MainModule::GuidToString(QUuid::createUuid()) +
           QStringLiteral(".ico");
}

bool store(const QByteArray &icon, const QString &file) {
    QSaveFile out(file);
    return !file.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(icon) == icon.size() &&
           out.commit();
}

} // namespace

void frmMain::DownloadFavicon(int16_t Index) {
    QPointer<ShortcutLabel> label = lblShortcut(Index);
    const int16_t slot = ShortcutParents::slotOf(label);
    const ShortcutEntry *entry = ShortcutParents::liveEntry(slot);
    if (!entry || entry->Obj->ShortcutType != 1)
        return;
    const clsShortcut *obj = entry->Obj.get();
    const QString address = obj->Path;
    QNetworkRequest request(QUrl(QStringLiteral("http://") + MainModule::UrlHost(address) +
                                 QStringLiteral("/favicon.ico")));
    request.setTransferTimeout(TimeLimitMs);
    QNetworkReply *reply = downloads().get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > SizeLimit)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, label, slot, obj, address] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
            return; // the shortcut keeps the web-page icon
        ShortcutEntry *now = ShortcutParents::liveEntry(slot);
        if (!label || !now || now->Obj.get() != obj || ShortcutParents::slotOf(label) != slot ||
            obj->Path != address)
            return;
        const QString file = newCacheFile();
        if (!store(reply->readAll(), file))
            return;
        now->Obj->Icon = file;
        MoveLinkIcon(label->index(), false);
        SaveWorkspace(true, false);
    });
}
