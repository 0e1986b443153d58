// Times the workspace's files for 50 containers holding 2,000 shortcuts, built through the
// real creators on a workspace in a temporary data folder: a full save, loading it all back at
// start, and the snapshot that follows one edit.
//   build/bin/bench_persistence [rounds | --smoke]
#include "bench/BenchRun.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

double ms(const QElapsedTimer &t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void freshWorkspace(const QString &program) {
    bench::freshState(program);
    MainForm().LoadSettings();
}

void build(const QString &targets, int containers, int shortcuts) {
    frmMain &m = MainForm();
    state().MaxContainers = static_cast<int16_t>(containers + 10);
    for (int c = 0; c < containers; ++c) {
        state().InsertX = static_cast<float>(100 + 60 * c);
        m.CreateContainer(QStringLiteral("Container %1").arg(c), QString());
        for (int i = 0; i < shortcuts; ++i) {
            QString path = targets + QStringLiteral("/file-%1-%2.txt").arg(c).arg(i);
            m.AddFile(path, m.ContainerFrame(static_cast<int16_t>(c)), 100,
                      static_cast<float>(300 + 250 * i));
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    QApplication app(argc, argv);
    const bool smoke = bench::smoke(argc, argv);
    const int rounds = bench::size(argc, argv, 3, 1);
    const int containers = smoke ? 5 : 50, shortcuts = smoke ? 4 : 40;
    const QString program = QCoreApplication::applicationDirPath();
    double save = 0, load = 0, snapshot = 0;
    for (int r = 0; r < rounds; ++r) {
        QDir(root.path() + QStringLiteral("/data/Tavendrel")).removeRecursively();
        freshWorkspace(program);
        build(root.path(), containers, shortcuts);
        QElapsedTimer t;
        t.start();
        if (!MainForm().SaveWorkspace(false, false))
            return 1;
        save += ms(t);

        resetProgramState();
        t.restart();
        freshWorkspace(program);
        load += ms(t);
        if (state().ContainerCount != containers || state().ShortcutCount != containers * shortcuts)
            return 2;

        Twips::setLeft(MainForm().Container(static_cast<int16_t>(containers / 2)), 5000);
        t.restart();
        if (!MainForm().SaveWorkspace(true, false))
            return 3;
        snapshot += ms(t);
    }
    std::printf("%d containers, %d shortcuts, %d rounds\n", containers, containers * shortcuts,
                rounds);
    std::printf("load at start:              %8.1f ms\n", load / rounds);
    std::printf("full save:                  %8.1f ms\n", save / rounds);
    std::printf("snapshot after one edit:    %8.1f ms\n", snapshot / rounds);
    releaseProgramState();
    return 0;
}
