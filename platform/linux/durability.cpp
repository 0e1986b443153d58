/*
 * Wraps the POSIX calls that rename, link and flush files, and ends the process without any
 * cleanup.
 */
#include "platform/durability.h"

#include <QFile>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Durability {

bool renameOver(const QString &source, const QString &target) {
    return std::rename(QFile::encodeName(source).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

bool linkFile(const QString &existing, const QString &link) {
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) ==
           0;
}

bool syncFile(int handle) {
    return handle >= 0 && ::fsync(handle) == 0;
}

// A rename or a new link survives a power cut only once its folder is synced too. Failure is not
// reported.
void syncFolder(const QString &folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void killProcessNow() {
    ::kill(::getpid(), SIGKILL);
    // 137 is 128 + 9, the status a shell shows for SIGKILL.
    std::_Exit(137);
}

} // namespace Durability
