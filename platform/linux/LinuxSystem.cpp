#include "platform/linux/LinuxSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <sys/utsname.h>

OsVersion LinuxSystem::osVersion() {
    OsVersion v;
    utsname u{};
    if (uname(&u) != 0)
        return v;
    // "6.1.0-13-amd64": major, minor and the patch level as the build.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"))
            .match(QString::fromLatin1(u.release));
    if (!m.hasMatch())
        return v;
    v.major = m.captured(1).toInt();
    v.minor = m.captured(2).toInt();
    v.build = m.captured(3).toInt();
    v.platformId = 2;
    return v;
}

bool LinuxSystem::claimSingleInstance() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    lock = std::make_unique<QLockFile>(dir + QStringLiteral("/Tavendrel.lock"));
    lock->setStaleLockTime(0); // a lock left by a crashed instance is taken over
    return lock->tryLock(0);
}

void LinuxSystem::endProcess(int code) {
    ended = true;
    QCoreApplication::exit(code);
}
