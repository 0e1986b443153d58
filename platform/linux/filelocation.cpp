/*
 * Asks the desktop's file manager over the session D-Bus to show an item, and runs the fallback
 * when there is no bus or the call comes back as an error. The call is asynchronous, so show
 * returns before the outcome is known.
 */
#include "platform/filelocation.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>
#include <QUrl>

namespace FileLocation {

void show(const QString &path, std::function<void()> fallback) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Queued, so that the fallback runs after show has returned, as it does when the call
        // fails.
        QTimer::singleShot(0, [fallback = std::move(fallback)] {
            if (fallback)
                fallback();
        });
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // A file URI, so blanks, "#" and letters beyond ASCII reach the file manager as they are.
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [fallback = std::move(fallback)](QDBusPendingCallWatcher *w) {
                         // The watcher has no parent, so it must delete itself.
                         w->deleteLater();
                         if (w->isError() && fallback)
                             fallback();
                     });
}

} // namespace FileLocation
