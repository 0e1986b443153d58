// A drop of 250 files from another program onto a container body while the workspace already
// holds 2,000 shortcuts: every dropped file is looked for among them, becomes a shortcut, and
// the new ones are sorted and stacked.
//   build/bin/bench_drops [existing | --smoke]
#include "bench/BenchRun.h"
#include "core/Twips.h"
#include "support/Containers.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    QApplication app(argc, argv);
    const int existing = bench::size(argc, argv, 2000, 100);
    const int dropped = bench::smoke(argc, argv) ? 25 : 250;
    bench::fakeWorkspace(root.path());
    frmMain &m = MainForm();
    const int16_t n = testcontainers::make(m, 200, 600, 50000, 50000);
    Surface *body = m.ContainerFrame(n);
    for (int i = 0; i < existing; ++i) {
        QString path = root.path() + QString("/old/document%1.txt").arg(i);
        m.AddFile(path, m.picBack, float(300 + (i / 100) * 3000), float(300 + (i % 100) * 300));
    }
    QList<QUrl> urls;
    for (int i = 0; i < dropped; ++i)
        urls.append(QUrl::fromLocalFile(root.path() + QString("/new/file%1.txt").arg(i)));
    QMimeData data;
    data.setUrls(urls);
    QCoreApplication::processEvents();

    const QPoint at(20, 20);
    QElapsedTimer timer;
    timer.start();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(body, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(body, &drop);
    const qint64 dropMs = timer.elapsed();
    if (state().ShortcutCount != existing + dropped)
        return 1;

    std::printf("shortcuts before the drop: %d\n", existing);
    std::printf("files dropped:             %d\n", dropped);
    std::printf("drop (with sort and stack): %lld ms (%.3f ms a file)\n", (long long)dropMs,
                double(dropMs) / dropped);
    releaseProgramState();
    return 0;
}
