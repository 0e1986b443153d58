#pragma once
// What every benchmark shares (the conventions are in bench/CMakeLists.txt): its own home and
// data folder, every message box and modal window answered at once, and the smoke size.
#include "core/ProgramState.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeSystem.h"
#include "platform/testing/RecordingShell.h"
#include "platform/testing/RecordingSound.h"
#include "workspace/frmMain.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace bench {

// "--smoke" as the first argument: the small size that scripts/test.sh runs.
inline bool smoke(int argc, char **argv) {
    return argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
}

// A number given as the first argument, the small size of a smoke run, else the full size.
inline int size(int argc, char **argv, int full, int small) {
    if (smoke(argc, argv))
        return small;
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : full;
}

// Before the application exists: offscreen unless a display or a platform is given, and
// HOME, the data folder and the runtime folder inside `root`, so that nothing of the user's
// is read or written and no running Tavendrel is taken for a first instance.
inline void privateFolders(const QString &root) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    const QString runtime = root + QStringLiteral("/run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
}

// A fresh program-wide state whose boxes and modal windows never wait for a person (each is
// answered with its first button), started from `program` without the splash window.
inline void freshState(const QString &program) {
    resetProgramState();
    ProgramState &s = state();
    s.seams.active = true;
    s.AppPath = program;
    s.CommandLine = QStringLiteral("/nosplash");
}

// A fresh state as above whose shell, system, clock and sound are the test fakes, so that
// nothing starts, waits or plays, with the workspace's settings loaded from the data folder.
inline void fakeWorkspace(const QString &program) {
    freshState(program);
    ProgramState &s = state();
    s.platform.shell = std::make_unique<RecordingShell>();
    s.platform.system = std::make_unique<FakeSystem>();
    s.platform.clock = std::make_unique<FakeClock>();
    s.platform.sound = std::make_unique<RecordingSound>();
    MainForm().LoadSettings();
}

} // namespace bench
