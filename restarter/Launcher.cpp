/*
 * Starts a program with posix_spawn and follows it through one stored process id. A successful
 * start sets the id, and polling clears it once the process has ended. A new start replaces the
 * id, so poll the previous process to its end first, or it is never reaped here.
 */
#include "Launcher.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

QString Launcher::ownFolder() {
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return executable.isEmpty() ? QString() : QFileInfo(executable).absolutePath();
}

QString Launcher::start(const QString &path) {
    const QByteArray file = QFile::encodeName(path);
    char *const argv[] = {const_cast<char *>(file.constData()), nullptr};

    // Only the standard channels pass on: the X connection and whatever Qt opened stay here.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    // Signals that Qt blocks or ignores would otherwise stay so in the new program.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    // The action of these two signals cannot be changed, so they stay out of the set to reset.
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    // The error number is the return value, not errno.
    const int error = posix_spawn(&pid, file.constData(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return QString::fromLocal8Bit(std::strerror(error));
    child = pid;
    return QString();
}

pid_t Launcher::running() {
    // Given 0, waitpid would look at any child in the process group.
    if (child == 0)
        return 0;
    int status = 0;
    pid_t result;
    do {
        result = waitpid(child, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    // 0 means still running; the id itself, say 4321, means ended and reaped, and -1 a failed
    // wait: both clear child.
    if (result != 0)
        child = 0;
    return child;
}
