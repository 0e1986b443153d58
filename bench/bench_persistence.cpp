// Times the workspace's files for 50 containers of 40 shortcuts and for 200 containers of 50,
// built through the real creators on a workspace in a temporary data folder: a full save,
// loading it all back at start, and the snapshots that follow edits of one container each:
// the time the edit's snapshot keeps the UI thread, and the time until it is on disk.
//   build/bin/bench_persistence [edits | --smoke]
#include "bench/BenchRun.h"
#include "core/Twips.h"
#include "persistence/Persistence.h"
#include "persistence/SavedFiles.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

struct Size {
    int containers, shortcuts;
};

struct Times {
    double load = 0, save = 0, firstUi = 0, firstDurable = 0;
    double ui = 0, uiMax = 0, uiCpu = 0, durable = 0;
};

double ms(const QElapsedTimer &t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The processor time of the calling thread: on a machine busy with other work the UI
// thread's share of an edit, without the time it waited for a processor.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void freshWorkspace(const QString &program) {
    bench::freshState(program);
    MainForm().LoadSettings();
    // The snapshot is timed as the program takes it: handed over, not waited for.
    Persistence::savedFiles().awaitSnapshots = false;
}

void build(const QString &targets, Size size) {
    frmMain &m = MainForm();
    state().MaxContainers = static_cast<int16_t>(size.containers + 10);
    for (int c = 0; c < size.containers; ++c) {
        state().InsertX = static_cast<float>(100 + 60 * c);
        m.CreateContainer(QStringLiteral("Container %1").arg(c), QString());
        for (int i = 0; i < size.shortcuts; ++i) {
            QString path = targets + QStringLiteral("/file-%1-%2.txt").arg(c).arg(i);
            m.AddFile(path, m.ContainerFrame(static_cast<int16_t>(c)), 100,
                      static_cast<float>(300 + 250 * i));
        }
    }
}

// Moves one container, then takes the snapshot the move asks for: the time until the call
// returns (the UI thread's share) and until the snapshot is on disk.
bool edit(int16_t container, double left, double &ui, double &cpu, double &durable) {
    Twips::setLeft(MainForm().Container(container), left);
    QElapsedTimer t;
    t.start();
    const double cpuAtStart = threadCpuMs();
    if (!MainForm().SaveContainers(true))
        return false;
    cpu = threadCpuMs() - cpuAtStart;
    ui = ms(t);
    const bool written = Persistence::waitForSnapshot();
    durable = ms(t);
    return written;
}

int measure(const QString &root, const QString &program, Size size, int edits, Times &out) {
    QDir(root + QStringLiteral("/data/Tavendrel")).removeRecursively();
    freshWorkspace(program);
    build(root, size);
    QElapsedTimer t;
    t.start();
    if (!MainForm().SaveWorkspace(false, false))
        return 1;
    out.save = ms(t);

    resetProgramState();
    t.restart();
    freshWorkspace(program);
    out.load = ms(t);
    if (state().ContainerCount != size.containers ||
        state().ShortcutCount != size.containers * size.shortcuts)
        return 2;
    // The first snapshot after a start writes every file; the ones after it, what changed.
    double cpu = 0;
    if (!edit(0, 5000, out.firstUi, cpu, out.firstDurable))
        return 3;
    for (int e = 0; e < edits; ++e) {
        double ui = 0, durable = 0;
        const auto c = static_cast<int16_t>((e * 7 + 1) % size.containers);
        if (!edit(c, 5000 + 100 * (e + 1), ui, cpu, durable))
            return 3;
        out.ui += ui / edits;
        out.uiCpu += cpu / edits;
        out.uiMax = std::max(out.uiMax, ui);
        out.durable += durable / edits;
    }
    resetProgramState();
    return 0;
}

void report(Size size, int edits, const Times &t) {
    std::printf("%d containers x %d shortcuts (%d), %d edits of one container\n", size.containers,
                size.shortcuts, size.containers * size.shortcuts, edits);
    std::printf("  load at start:                    %8.1f ms\n", t.load);
    std::printf("  full save:                        %8.1f ms\n", t.save);
    std::printf("  first snapshot, UI thread:        %8.2f ms\n", t.firstUi);
    std::printf("  first snapshot, on disk:          %8.2f ms\n", t.firstDurable);
    std::printf("  UI thread per edit:               %8.2f ms (longest %.2f ms)\n", t.ui, t.uiMax);
    std::printf("  UI thread per edit, its CPU time: %8.2f ms\n", t.uiCpu);
    std::printf("  durable snapshot after an edit:   %8.2f ms\n", t.durable);
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    QApplication app(argc, argv);
    const bool smoke = bench::smoke(argc, argv);
    const int edits = bench::size(argc, argv, 20, 2);
    const std::vector<Size> sizes =
        smoke ? std::vector<Size>{{5, 4}, {10, 5}} : std::vector<Size>{{50, 40}, {200, 50}};
    const QString program = QCoreApplication::applicationDirPath();
    for (const Size size : sizes) {
        Times t;
        if (const int failed = measure(root.path(), program, size, edits, t)) {
            releaseProgramState();
            return failed;
        }
        report(size, edits, t);
    }
    releaseProgramState();
    return 0;
}
