// A web shortcut's site icon, fetched without waiting: the shortcut shows the icon it has
// until "/favicon.ico" of its host has arrived in the icon cache, and then that one. A reply
// for a shortcut that has gone or changed meanwhile is dropped, and so is a failed one: a
// brief loss of the network must not take away an icon the person chose.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

namespace {

constexpr int TimeLimitMs = 10000;
constexpr qint64 SizeLimit = 256 * 1024; // an icon is a few kilobytes

// The host (and port) of an address, without a user name and password and without a query
// or fragment glued to it.
QString siteOf(const QString &address) {
    QString host = MainModule::UrlHost(address);
    const qsizetype end = host.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (end >= 0)
        host.truncate(end);
    const qsizetype at = host.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        host.remove(0, at + 1);
    return host;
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

// A site without an icon often answers with a page of its own.
bool isIcon(const HttpReply &reply) {
    return reply.error.isEmpty() && reply.status == 200 && !QImage::fromData(reply.body).isNull();
}

} // namespace

void frmMain::DownloadFavicon(int16_t Index) {
    QPointer<ShortcutLabel> label = lblShortcut(Index);
    const int16_t slot = ShortcutParents::slotOf(label);
    const ShortcutEntry *entry = ShortcutParents::liveEntry(slot);
    if (!entry || entry->Obj->ShortcutType != 1)
        return;
    const QString site = siteOf(entry->Obj->Path);
    if (site.isEmpty())
        return;
    const clsShortcut *obj = entry->Obj.get();
    const QString address = obj->Path;
    HttpRequest request;
    request.url = QStringLiteral("http://") + site + QStringLiteral("/favicon.ico");
    request.timeoutMs = TimeLimitMs;
    request.maxBytes = SizeLimit;
    const auto arrived = [this, label, slot, obj, address](const HttpReply &reply) {
        if (state().ExitingProgram || !isIcon(reply)) // the exit save has the last word
            return;
        ShortcutEntry *now = ShortcutParents::liveEntry(slot);
        if (!label || !now || now->Obj.get() != obj || ShortcutParents::slotOf(label) != slot ||
            obj->Path != address)
            return;
        const QString file = newCacheFile();
        if (!store(reply.body, file))
            return;
        now->Obj->Icon = file;
        MoveLinkIcon(label->index(), false);
        SaveWorkspace(true, false);
    };
    HttpTransfer::start(request, arrived, this);
}
