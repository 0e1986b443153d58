// Adding 2,000 shortcuts to a container and laying them out, and what one shortcut costs in
// memory.
//   build/bin/bench_shortcuts [count | --smoke]
#include "bench/BenchRun.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace {

// Resident memory of the process in bytes.
long residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages, so 1200 pages of 4096 bytes give 4,915,200 bytes; an
    // unreadable or short file gives 0.
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    QApplication app(argc, argv);
    const int count = bench::size(argc, argv, 2000, 100);
    QDir().mkpath(root.path() + "/files");
    for (int i = 0; i < 50; ++i) {
        QFile f(root.path() + QString("/files/document%1.txt").arg(i));
        f.open(QIODevice::WriteOnly);
    }
    bench::fakeWorkspace(root.path());
    frmMain &m = MainForm();
    Surface *body = m.ContainerFrame(0); // the body of the first container
    // The default 2,000 shortcuts fill 20 columns of 100, the last at 57300, 30000, inside this
    // area.
    Twips::setGeometry(body, 200, 600, 60000, 60000);
    body->show();
    // Pending events from showing the body run before the first reading, so their cost is not
    // charged to the shortcuts.
    QCoreApplication::processEvents();

    const long before = residentBytes();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        QString path = root.path() + QString("/files/document%1.txt").arg(i % 50);
        // Columns hold 100 shortcuts: number 250 goes to column 2, row 50, at 6300, 15300. The 50
        // files repeat, so 2,000 shortcuts use each one 40 times.
        m.AddFile(path, body, float(300 + (i / 100) * 3000), float(300 + (i % 100) * 300));
    }
    // Restarting returns the adding time and zeroes the timer, so the layout time below excludes
    // it.
    const qint64 addMs = timer.restart();
    m.RefreshLinksAndShrinkIcons();
    QCoreApplication::processEvents();
    const qint64 layoutMs = timer.elapsed();
    // Read after the layout, so memory that it keeps counts towards each shortcut.
    const long after = residentBytes();
    if (state().ShortcutCount != count)
        return 1;

    std::printf("shortcuts added:          %d\n", count);
    std::printf("adding (with layout):     %lld ms (%.3f ms each)\n", (long long)addMs,
                double(addMs) / count);
    std::printf("laying out all again:     %lld ms\n", (long long)layoutMs);
    std::printf("memory per shortcut:      %.1f KiB\n", double(after - before) / count / 1024.0);
    releaseProgramState();
    return 0;
}
