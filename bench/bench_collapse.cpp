// The collapse and slide-out of the workspace: how many frames the collapse animation shows
// and how long each frame and each whole move takes, against the 50 frames a second (20 ms a
// frame) the animation aims at. Runs offscreen unless a display is given:
//   build/bin/bench_collapse [rounds | --smoke]
#include "bench/BenchRun.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

// Records the moment of every move of the workspace window: one per frame shown.
class FrameClock : public QObject {
public:
    explicit FrameClock(QElapsedTimer &t) : clock(t) {}
    std::vector<qint64> moves; // nanoseconds
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Move)
            moves.push_back(clock.nsecsElapsed());
        return false;
    }

private:
    QElapsedTimer &clock;
};

double ms(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir home;
    bench::privateFolders(home.path());
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QApplication app(argc, argv);
    const int rounds = bench::size(argc, argv, 20, 1);
    bench::freshState(QCoreApplication::applicationDirPath());
    frmMain &m = MainForm();
    m.LoadSettings();
    m.TimerHide.stop(); // the benchmark collapses by itself
    state().Animate = true;

    QElapsedTimer clock;
    FrameClock frames(clock);
    m.installEventFilter(&frames);
    const int16_t edges[] = {1, 2, 3, 4};
    const char *names[] = {"left", "right", "top", "bottom"};
    std::printf("edge    collapse ms  frames  mean frame ms  worst frame ms  target ms  "
                "slide-out ms\n");
    bool everyCollapseMoved = true;
    for (int e = 0; e < 4; ++e) {
        double collapseTotal = 0, slideTotal = 0, frameTotal = 0, worst = 0;
        size_t frameCount = 0;
        for (int r = 0; r < rounds; ++r) {
            Twips::setGeometry(&m, 3000, 3000, 9000, 4500);
            QCoreApplication::processEvents();
            frames.moves.clear();
            clock.start();
            m.DockMe(edges[e], true);
            const qint64 collapsed = clock.nsecsElapsed();
            everyCollapseMoved = everyCollapseMoved && !frames.moves.empty();
            // The last move is the landing on the collapsed place, not an animation frame.
            const size_t shown = frames.moves.empty() ? 0 : frames.moves.size() - 1;
            for (size_t i = 1; i < shown; ++i) {
                const double frame = ms(frames.moves[i] - frames.moves[i - 1]);
                frameTotal += frame;
                worst = std::max(worst, frame);
            }
            frameCount += shown > 1 ? shown - 1 : 0;
            collapseTotal += ms(collapsed);
            clock.start();
            m.Undock(true);
            slideTotal += ms(clock.nsecsElapsed());
            frames.moves.clear();
        }
        std::printf("%-7s %11.1f  %6.1f  %13.2f  %14.2f  %9.1f  %12.3f\n", names[e],
                    collapseTotal / rounds, static_cast<double>(frameCount) / rounds + 1,
                    frameCount ? frameTotal / static_cast<double>(frameCount) : 0.0, worst, 20.0,
                    slideTotal / rounds);
    }
    m.removeEventFilter(&frames);
    releaseProgramState();
    return everyCollapseMoved ? 0 : 1;
}
