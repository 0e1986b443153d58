// Times the workspace's files for 50 containers holding 2,000 shortcuts, built through the
// real creators on an offscreen workspace in a temporary data folder: a full save, loading
// it all back at start, and the snapshot that follows one edit.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_persistence [rounds]
#include "core/ProgramState.h"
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
    resetProgramState();
    state().AppPath = program;
    state().CommandLine = QStringLiteral("/nosplash");
    MainForm().LoadSettings();
}

void build(const QString &targets) {
    frmMain &m = MainForm();
    state().MaxContainers = 60;
    for (int c = 0; c < 50; ++c) {
        state().InsertX = static_cast<float>(100 + 60 * c);
        m.CreateContainer(QStringLiteral("Container %1").arg(c), QString());
        for (int i = 0; i < 40; ++i) {
            QString path = targets + QStringLiteral("/file-%1-%2.txt").arg(c).arg(i);
            m.AddFile(path, m.ContainerFrame(static_cast<int16_t>(c)), 100,
                      static_cast<float>(300 + 250 * i));
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    qputenv("XDG_DATA_HOME", root.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QString program = QCoreApplication::applicationDirPath();
    double save = 0, load = 0, snapshot = 0;
    for (int r = 0; r < rounds; ++r) {
        QDir(root.path() + QStringLiteral("/Tavendrel")).removeRecursively();
        freshWorkspace(program);
        build(root.path());
        QElapsedTimer t;
        t.start();
        if (!MainForm().SaveWorkspace(false, false))
            return 1;
        save += ms(t);

        resetProgramState();
        t.restart();
        freshWorkspace(program);
        load += ms(t);
        if (state().ContainerCount != 50 || state().ShortcutCount != 2000)
            return 2;

        Twips::setLeft(MainForm().Container(7), 5000);
        t.restart();
        if (!MainForm().SaveWorkspace(true, false))
            return 3;
        snapshot += ms(t);
    }
    std::printf("50 containers, 2000 shortcuts, %d rounds\n", rounds);
    std::printf("load at start:              %8.1f ms\n", load / rounds);
    std::printf("full save:                  %8.1f ms\n", save / rounds);
    std::printf("snapshot after one edit:    %8.1f ms\n", snapshot / rounds);
    releaseProgramState();
    return 0;
}
