/*
 * Runs one test row again by starting this same executable under unshare, with a variable in its
 * environment that marks the child as already inside. The child's exit code and its merged output
 * together decide the result, so a skipped row does not count as passed. Inside the namespace a
 * SmallFileSystem keeps a tmpfs mounted on a folder for as long as the object lives.
 */
#include "support/MountNamespace.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace desktop {

NamespaceRun runInMountNamespace(const QString &function, const QString &tag, QString &output,
                                 int timeoutMs) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(InMountNamespace, "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("unshare", {"--user", "--map-root-user", "--mount",
                            QCoreApplication::applicationFilePath(), function + ":" + tag});
    if (!child.waitForStarted(30000)) {
        output = "unshare cannot start here";
        return NamespaceRun::CannotUnshare;
    }
    const bool finished = child.waitForFinished(timeoutMs);
    output = QString::fromLocal8Bit(child.readAll());
    // A message of unshare's own begins with its name, which tells a refused namespace from a row
    // that failed.
    if (finished && child.exitCode() != 0 && output.startsWith("unshare:"))
        return NamespaceRun::CannotUnshare;
    return finished && child.exitCode() == 0 && output.contains("PASS   : ") &&
                   !output.contains("SKIP   : ")
               ? NamespaceRun::Passed
               : NamespaceRun::Failed;
}

SmallFileSystem::SmallFileSystem(const QString &folder) : at(folder) {
    QDir().mkpath(folder);
    QProcess mount;
    mount.start("mount", {"-t", "tmpfs", "-o", "size=4m", "tmpfs", folder});
    on = mount.waitForFinished(30000) && mount.exitCode() == 0;
}

SmallFileSystem::~SmallFileSystem() {
    if (!on)
        return;
    QProcess unmount;
    unmount.start("umount", {at});
    unmount.waitForFinished(30000);
}

} // namespace desktop
