#pragma once
// A test row run again in a child with a user and mount namespace of its own, so that it may
// mount a small file system without touching the machine's mounts.
#include "support/XServer.h"

#include <QString>
#include <QTest>

namespace desktop {

// Set in the child's environment: the row is already in its own mount namespace.
inline constexpr const char *InMountNamespace = "TAVENDREL_IN_MOUNT_NAMESPACE";

enum class NamespaceRun { Passed, Failed, CannotUnshare };

// Runs the row `tag` of the test function in the child, giving it `timeoutMs` to finish;
// `output` is what it printed, or why it could not be started.
NamespaceRun runInMountNamespace(const QString &function, const QString &tag, QString &output,
                                 int timeoutMs);

// A small file system of its own (4 MB) on the folder, taken off again at the end, so that the
// folder's home can be removed.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString &folder);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;
    bool mounted() const { return on; }

private:
    QString at;
    bool on = false;
};

} // namespace desktop

// The parent's half of a row run in a mount namespace of its own: skipped where no namespace can
// be had, failed with what the child printed unless it passed.
#define TAVENDREL_VERIFY_IN_MOUNT_NAMESPACE(timeoutMs)                                             \
    do {                                                                                           \
        QString childOutput;                                                                       \
        const desktop::NamespaceRun childRun = desktop::runInMountNamespace(                       \
            QTest::currentTestFunction(), QTest::currentDataTag(), childOutput, (timeoutMs));      \
        if (childRun == desktop::NamespaceRun::CannotUnshare)                                      \
            QSKIP(qPrintable("no file system of its own can be mounted here: " + childOutput));    \
        if (childRun != desktop::NamespaceRun::Passed)                                             \
            printChildOutput(childOutput);                                                         \
        QVERIFY2(childRun == desktop::NamespaceRun::Passed,                                        \
                 "the run in the child failed: what it printed is above");                         \
    } while (false)
