// The effect of "Save Workspace": how long it stands on the screen and how many of its frames are
// drawn when each frame takes longer to draw, against the time of its frames (the burst's 12 at
// 50 a second and the blast's 5 at 30: 407 ms). Runs offscreen unless a display is given:
//   build/bin/bench_effects [rounds | --smoke]
#include "bench/BenchRun.h"
#include "workspace/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <cstdio>

namespace {

constexpr double FramesMs = 240.0 + 167.0;

// Times each effect window from its showing to its hiding, counts the frames drawn (the places it
// is painted at) and makes each of them take `drawMs` longer.
class EffectClock : public QObject {
public:
    int drawMs = 0;
    int frames = 0;
    double lastedMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (watched->objectName() != QLatin1String("frmExplode") || !watched->isWidgetType())
            return false;
        const QRect place = static_cast<QWidget *>(watched)->geometry();
        if (e->type() == QEvent::Show) {
            clock.start();
            frames = 0;
            lastPlace = QRect();
        } else if (e->type() == QEvent::Paint && place != lastPlace) {
            lastPlace = place;
            ++frames;
            QThread::msleep(static_cast<unsigned long>(drawMs));
        } else if (e->type() == QEvent::Hide && clock.isValid()) {
            lastedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            clock.invalidate();
        }
        return false;
    }

private:
    QElapsedTimer clock;
    QRect lastPlace;
};

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir home;
    bench::privateFolders(home.path());
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QApplication app(argc, argv);
    const int rounds = bench::size(argc, argv, 5, 1);
    bench::fakeWorkspace(QCoreApplication::applicationDirPath());
    frmMain &m = MainForm();
    m.TimerHide.stop();
    m.show();
    m.mnuSuspendSlideOut_Click(); // a collapse would end the effect early
    QCoreApplication::processEvents();

    EffectClock effect;
    qApp->installEventFilter(&effect);
    std::printf("draw ms/frame  frames drawn  effect ms  frames' time ms\n");
    bool everyEffectEnded = true;
    for (const int drawMs : {0, 20, 50, 100, 200}) {
        double total = 0;
        int frames = 0;
        for (int r = 0; r < rounds; ++r) {
            effect.drawMs = drawMs;
            effect.lastedMs = -1;
            m.mnuSave->trigger();
            everyEffectEnded = everyEffectEnded && effect.lastedMs >= 0;
            total += effect.lastedMs;
            frames += effect.frames;
        }
        std::printf("%13d  %12.1f  %9.1f  %15.1f\n", drawMs, static_cast<double>(frames) / rounds,
                    total / rounds, FramesMs);
    }
    qApp->removeEventFilter(&effect);
    releaseProgramState();
    return everyEffectEnded ? 0 : 1;
}
