// Arrow steps and rubber-band releases among 2,000 loose shortcuts on the bare workspace: what
// one step of the keyboard focus and one band selection cost.
//   build/bin/bench_workspace_input [count | --smoke]
#include "bench/BenchRun.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Rows = 50; // shortcuts per column
constexpr double ColumnWidth = 1800;
constexpr double RowHeight = 300;

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    QApplication app(argc, argv);
    const int count = bench::size(argc, argv, 2000, 100);
    bench::fakeWorkspace(root.path());
    frmMain &m = MainForm();
    const int columns = (count + Rows - 1) / Rows;
    Twips::resize(m.picBack, 600 + columns * ColumnWidth, 600 + Rows * RowHeight);
    for (int i = 0; i < count; ++i) {
        QString path = root.path() + QString("/file%1.txt").arg(i);
        m.AddFile(path, m.picBack, float(300 + (i / Rows) * ColumnWidth),
                  float(300 + (i % Rows) * RowHeight));
    }
    if (state().ShortcutCount != count)
        return 1;

    // Down the first column, then right across the first row.
    m.FocusShortcut(0);
    QElapsedTimer timer;
    timer.start();
    int steps = 0;
    for (int i = 1; i < Rows && i < count; ++i, ++steps)
        m.HandleArrowKey(40);
    for (int i = 1; i < columns; ++i, ++steps)
        m.HandleArrowKey(39);
    const qint64 arrowMs = timer.restart();
    const int16_t last = int16_t(((columns - 1) * Rows) + std::min(Rows, count) - 1);
    if (steps > 0 && state().CurrentShortcut != last)
        return 2; // the walk ended elsewhere: the arrows went wrong

    // Bands over a quarter of the surface each, from the window's own screen place.
    const QPoint origin = m.picBack->mapToGlobal(QPoint(0, 0));
    const double ox = Twips::fromPixels(origin.x());
    const double oy = Twips::fromPixels(origin.y());
    const int bands = 20;
    const QRectF band(ox, oy, Twips::width(m.picBack) / 2, Twips::height(m.picBack) / 2);
    timer.restart();
    for (int i = 0; i < bands; ++i) {
        m.UnselectShortcuts(true, -1, -1);
        m.SelectInBand(band, 0);
    }
    const qint64 bandMs = timer.elapsed();
    if (state().SelectedShortcuts.isEmpty())
        return 3;

    std::printf("shortcuts:              %d in %d columns\n", count, columns);
    std::printf("arrow steps:            %d in %lld ms (%.3f ms each)\n", steps, (long long)arrowMs,
                steps ? double(arrowMs) / steps : 0.0);
    std::printf("band releases:          %d in %lld ms (%.2f ms each, %lld selected)\n", bands,
                (long long)bandMs, double(bandMs) / bands,
                (long long)state().SelectedShortcuts.size());
    releaseProgramState();
    return 0;
}
