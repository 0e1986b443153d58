#pragma once
// Starts Tavendrel as a process of its own and follows whether it still runs.
#include <QString>
#include <sys/types.h>

class Launcher {
public:
    // The folder of the running executable as the kernel names it (/proc/self/exe): how
    // Kestrune was called, through a link, from which folder or with what PATH, plays no part.
    // Empty when the kernel does not tell.
    static QString ownFolder();

    // Starts `path` directly (no shell), with no arguments, in a session of its own so that it
    // outlives Kestrune; gives the system's reason when it cannot be started, else "".
    QString start(const QString &path);

    // The process last started while it runs; 0 once it has ended (it is then reaped, so its
    // number cannot pass to another process while Kestrune still looks for its window).
    pid_t running();

private:
    pid_t child = 0;
};
