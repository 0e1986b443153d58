#include "platform/linux/LinuxSystem.h"

#include "platform/linux/XcbQueries.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstdio>
#include <sys/utsname.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// What the program put on the clipboard (or selected) outlives it only when the desktop's
// clipboard keeper takes it over, which the toolkit asks for as it is taken apart.
bool clipboardToHandOver() {
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || (!clipboard->ownsClipboard() && !clipboard->ownsSelection()))
        return false;
    xcb_connection_t *c = XcbQueries::connection();
    if (!c)
        return false;
    const xcb_atom_t keeper = XcbQueries::existingAtom(c, QByteArrayLiteral("CLIPBOARD_MANAGER"));
    if (keeper == XCB_NONE)
        return false;
    const XcbQueries::ReplyPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, keeper), nullptr));
    return !owner || owner->owner != XCB_NONE;
}

} // namespace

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

void endProcessAtOnce(int code) {
    if (clipboardToHandOver())
        return;
    // The windows' last changes (the workspace hidden, the tray icon gone) reach the X server,
    // which takes back everything else of the program's once its connection closes.
    QGuiApplication::sync();
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // A sanitized build still looks for memory lost on the way, as at a normal end.
    __lsan_do_leak_check();
#endif
    _exit(code);
}
