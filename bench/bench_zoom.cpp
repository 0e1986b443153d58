// Zooming 250 selected shortcuts: how long one step of the zoom takes with the drawing of their
// surfaces held, and how often each label is painted for it (the aim is once: the surfaces draw
// when the last label has changed, not after each; a label painted twice fails the run).
//   build/bin/bench_zoom [count | --smoke]
#include "bench/BenchRun.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutLabel.h"
#include "support/Containers.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Counts the paints of shortcut labels.
class PaintCounter : public QObject {
public:
    QHash<const QObject *, int> paints;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && qobject_cast<ShortcutLabel *>(watched))
            ++paints[watched];
        return false;
    }
};

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    QApplication app(argc, argv);
    const int count = bench::size(argc, argv, 250, 20);
    const int steps = bench::smoke(argc, argv) ? 4 : 20;
    QDir().mkpath(root.path() + "/files");
    for (int i = 0; i < 25; ++i) {
        QFile f(root.path() + QString("/files/document%1.txt").arg(i));
        f.open(QIODevice::WriteOnly);
    }
    bench::fakeWorkspace(root.path());
    frmMain &m = MainForm();
    m.show();
    Twips::setGeometry(&m, 0, 0, 15000, 9000);
    const int16_t container = testcontainers::make(m, 300, 300, 14000, 8000);
    Surface *body = m.ContainerFrame(container);
    for (int i = 0; i < count; ++i) {
        QString path = root.path() + QString("/files/document%1.txt").arg(i % 25);
        m.AddFile(path, body, float(300 + (i / 25) * 1300), float(300 + (i % 25) * 280));
    }
    m.RefreshLinksAndShrinkIcons();
    QCoreApplication::processEvents();
    for (int16_t i = 0; i < state().ShortcutCount; ++i)
        m.SetSelection(m.lblShortcut(i), true);
    QCoreApplication::processEvents();

    PaintCounter counter;
    app.installEventFilter(&counter);
    QElapsedTimer timer;
    qint64 zoomNs = 0;
    int most = 0;
    int twice = 0;
    int painted = 0;
    for (int step = 0; step < steps; ++step) {
        counter.paints.clear();
        timer.start();
        if (step % 2 == 0)
            m.MakeIconsLarger();
        else
            m.MakeIconsSmaller();
        QCoreApplication::processEvents();
        zoomNs += timer.nsecsElapsed();
        for (const int n : std::as_const(counter.paints)) {
            most = std::max(most, n);
            twice += n > 1;
        }
        painted += int(counter.paints.size());
    }
    app.removeEventFilter(&counter);

    std::printf("shortcuts zoomed:          %d, %d steps\n", count, steps);
    std::printf("one step, drawn:           %.2f ms\n", double(zoomNs) / steps / 1e6);
    std::printf("labels painted per step:   %.1f\n", double(painted) / steps);
    std::printf("paints of one label, most: %d\n", most);
    std::printf("labels painted twice:      %.1f per step\n", double(twice) / steps);
    releaseProgramState();
    // Nothing painted: nothing was shown to measure. A label painted more than once in a step
    // means the window drew again after the sizes had changed.
    if (painted == 0) {
        std::fprintf(stderr, "no label was painted\n");
        return 1;
    }
    if (most > 1) {
        std::fprintf(stderr, "a label was painted %d times in one step\n", most);
        return 1;
    }
    return 0;
}
