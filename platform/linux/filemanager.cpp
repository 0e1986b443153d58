#include "platform/filemanager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>

namespace {

// One of the file manager's calls on a single item. A file URI, so that blanks, "#" and
// letters beyond ASCII reach the file manager as they are.
QDBusMessage itemCall(const QString &method, const QString &path) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                       QStringLiteral("org.freedesktop.FileManager1"), method);
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    return call;
}

} // namespace

namespace FileManager {

void showItemProperties(const QString &path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = itemCall(QStringLiteral("ShowItemProperties"), path);
    call.setAutoStartService(true);
    bus.send(call);
}

void markTrusted(const QString &launcher) {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        return;
    // Most file systems keep no such mark without the desktop's metadata service, and the tool
    // then says so; that is expected and nothing for the terminal the program runs in.
    QProcess mark;
    mark.setProgram(gio);
    mark.setArguments({QStringLiteral("set"), launcher, QStringLiteral("metadata::trusted"),
                       QStringLiteral("true")});
    mark.setStandardInputFile(QProcess::nullDevice());
    mark.setStandardOutputFile(QProcess::nullDevice());
    mark.setStandardErrorFile(QProcess::nullDevice());
    mark.startDetached();
}

void showItems(const QString &path, std::function<void()> fallback) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QTimer::singleShot(0, [fallback = std::move(fallback)] {
            if (fallback)
                fallback();
        });
        return;
    }
    auto *watcher =
        new QDBusPendingCallWatcher(bus.asyncCall(itemCall(QStringLiteral("ShowItems"), path)));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [fallback = std::move(fallback)](QDBusPendingCallWatcher *w) {
                         w->deleteLater();
                         if (w->isError() && fallback)
                             fallback();
                     });
}

} // namespace FileManager
