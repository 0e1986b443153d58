// Times leaving the program (the workspace's unload, its full save included) for 100
// containers of 20 shortcuts (2,000), loaded from the data folder as at a start, right after
// an edit of one container whose snapshot is still being written: the median and the worst
// of 20 exits, and of each the part the save took.
//   build/bin/bench_exit [exits | --smoke]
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
#include <vector>

namespace {

struct Size {
    int containers, shortcuts;
};

double ms(const QElapsedTimer &t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The workspace laid out once through the real creators and saved in full.
bool build(const QString &root, const QString &program, Size size) {
    QDir(root + QStringLiteral("/data/Tavendrel")).removeRecursively();
    bench::fakeWorkspace(program);
    frmMain &m = MainForm();
    state().MaxContainers = static_cast<int16_t>(size.containers + 10);
    for (int c = 0; c < size.containers; ++c) {
        state().InsertX = static_cast<float>(100 + 60 * c);
        m.CreateContainer(QStringLiteral("Container %1").arg(c), QString());
        for (int i = 0; i < size.shortcuts; ++i) {
            QString path = root + QStringLiteral("/file-%1-%2.txt").arg(c).arg(i);
            m.AddFile(path, m.ContainerFrame(static_cast<int16_t>(c)), 100,
                      static_cast<float>(300 + 250 * i));
        }
    }
    const bool saved = m.SaveWorkspace(false, false);
    resetProgramState();
    return saved;
}

struct Exit {
    double total = 0, save = 0;
};

// A start, an edit of container `c` (moved to `left`) and the exit right after it.
bool exitAfterAnEdit(const QString &program, int16_t c, double left, Exit &out) {
    bench::fakeWorkspace(program);
    frmMain &m = MainForm();
    // The snapshot is handed over and written while the workspace goes on, as in the program.
    Persistence::savedFiles().awaitSnapshots = false;
    Twips::setLeft(m.Container(c), left);
    if (!m.SaveContainers(true))
        return false;
    QElapsedTimer t;
    t.start();
    m.mnuExitMainWin_Click();
    out.total = ms(t);
    const bool ended = state().ProcessEnded;
    resetProgramState();
    // The save alone, as the exit made it: the same edit saved again in full.
    bench::fakeWorkspace(program);
    Twips::setLeft(MainForm().Container(c), left + 15);
    t.restart();
    const bool saved = MainForm().SaveWorkspace(false, false);
    out.save = ms(t);
    resetProgramState();
    return ended && saved;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    QApplication app(argc, argv);
    const bool smoke = bench::smoke(argc, argv);
    const int exits = bench::size(argc, argv, 20, 2);
    const Size size = smoke ? Size{5, 4} : Size{100, 20};
    const QString program = QCoreApplication::applicationDirPath();
    if (!build(root.path(), program, size)) {
        releaseProgramState();
        return 1;
    }
    std::vector<double> totals, saves;
    for (int e = 0; e < exits; ++e) {
        Exit x;
        const auto c = static_cast<int16_t>((e * 7) % size.containers);
        if (!exitAfterAnEdit(program, c, 4000 + 30 * e, x)) {
            releaseProgramState();
            return 2;
        }
        totals.push_back(x.total);
        saves.push_back(x.save);
    }
    std::printf("%d containers x %d shortcuts (%d), %d exits, each right after an edit\n",
                size.containers, size.shortcuts, size.containers * size.shortcuts, exits);
    std::printf("  exit (unload, full save included): median %8.1f ms, worst %8.1f ms\n",
                median(totals), *std::max_element(totals.begin(), totals.end()));
    std::printf("  its full save alone:               median %8.1f ms, worst %8.1f ms\n",
                median(saves), *std::max_element(saves.begin(), saves.end()));
    releaseProgramState();
    return 0;
}
