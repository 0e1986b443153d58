// The frame ticker and the window effects: frame timing, dropped and caught-up frames, a held
// click, and the explode, implode and blast of the ghost window.
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/Twips.h"
#include "core/clsTick.h"
#include "core/frmExplode.h"

#include <QMouseEvent>
#include <QThread>
#include <QWindow>
#include <functional>

namespace {

// A counter of milliseconds that moves only when the ticker sleeps or the test says so.
struct ManualCounter {
    int64_t now = 1000;
    QList<int> sleeps;
    clsTick::Counter counter() {
        clsTick::Counter c;
        c.frequency = 1000;
        c.now = [this] {
            return now;
        };
        c.sleep = [this](int ms) {
            sleeps.append(ms);
            now += ms;
        };
        return c;
    }
};

// Records what of the input the widget is given, in order, with where the pointer was.
struct InputLog : QObject {
    QStringList seen;
    bool eventFilter(QObject *, QEvent *e) override {
        const auto at = [e] {
            const QPoint p = static_cast<QMouseEvent *>(e)->position().toPoint();
            return QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
        };
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            seen << "press" + at();
            break;
        case QEvent::MouseMove:
            seen << "move" + at();
            break;
        case QEvent::MouseButtonRelease:
            seen << "release" + at();
            break;
        case QEvent::KeyPress:
            seen << "key";
            break;
        default:
            break;
        }
        return false;
    }
};

// A window of the program that logs the input it is given.
struct LoggingWindow : QWidget {
    InputLog log;
    LoggingWindow() {
        resize(100, 100);
        installEventFilter(&log);
        show();
    }
};

// The frames an effect window draws: the places it is painted at, one per frame, each frame as
// slow to draw as asked; `onFirst` runs while the first frame is drawn.
struct DrawnFrames : QObject {
    explicit DrawnFrames(QWidget *effect, int ms = 0) : drawMs(ms) {
        effect->installEventFilter(this);
    }
    QList<QRect> places;
    int drawMs;
    std::function<void()> onFirst;
    bool eventFilter(QObject *watched, QEvent *e) override {
        const QRect place = static_cast<QWidget *>(watched)->geometry();
        if (e->type() != QEvent::Paint || (!places.isEmpty() && places.last() == place))
            return false;
        places << place;
        QThread::msleep(static_cast<unsigned long>(drawMs));
        if (places.size() == 1 && onFirst)
            onFirst();
        return false;
    }
};

ExplodeRect rect(int32_t left, int32_t top, int32_t width, int32_t height) {
    return {left, top, width, height};
}

// A new effect window on its start rectangle, as the callers prepare it.
QPointer<frmExplode> ghost(int16_t container, const ExplodeRect &from, const ExplodeRect &to) {
    auto *fx = new frmExplode();
    fx->setBackColor(0x00290700);
    fx->ContainerIndex = container;
    state().AnimatedContainer = container;
    state().ExplodeFrom = from;
    state().ExplodeTo = to;
    Twips::setGeometry(fx, from.Left, from.Top, from.Width, from.Height);
    fx->show();
    return fx;
}

} // namespace

class TestEffects : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addRefusesBadSources_data() {
        QTest::addColumn<double>("fps");
        QTest::addColumn<int>("id");
        QTest::newRow("no frames") << 0.0 << 0;
        QTest::newRow("negative rate") << -50.0 << 0;
        QTest::newRow("negative id") << 50.0 << -1;
    }
    void addRefusesBadSources() {
        QFETCH(double, fps);
        QFETCH(int, id);
        ManualCounter clock;
        clsTick tick(clock.counter());
        QCOMPARE(tick.Add(fps, id), -1);
        QVERIFY(!tick.start());
        QCOMPARE(tick.Add(50), 0);
        QCOMPARE(tick.Add(40, 7), 1);
        QVERIFY(tick.start());
    }

    void framesComeAtTheirRate() {
        ManualCounter clock;
        clsTick tick(clock.counter());
        tick.Add(50);
        QVERIFY(tick.start());
        QCOMPARE(tick.WaitForNext(), 0); // due at once
        QCOMPARE(tick.WaitForNext(), 0);
        QCOMPARE(tick.WaitForNext(), 0);
        QCOMPARE(clock.sleeps, QList<int>({20, 20}));
    }

    void twoSourcesInterleaveByDueTime() {
        ManualCounter clock;
        clsTick tick(clock.counter());
        tick.Add(50); // every 20 ms
        tick.Add(40); // every 25 ms
        tick.start();
        QList<int> order;
        for (int i = 0; i < 7; ++i)
            order.append(tick.WaitForNext());
        // due: 0:0 1:0 | 0:20 1:25 0:40 1:50 0:60 0:80 1:75 ...; ties go to the lower index
        QCOMPARE(order, QList<int>({0, 1, 0, 1, 0, 1, 0}));
    }

    void aLateLoopDropsOrCatchesUp_data() {
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<bool>("noFrameSkip");
        QTest::addColumn<int>("framesDue");
        QTest::addColumn<int>("nextDueIn");
        // due at 1020, 1040, 1060 and now (1080): the one handed out stands for all four
        QTest::newRow("60 ms behind: frames dropped") << 60 << false << 4 << 20;
        QTest::newRow("70 ms behind: frames dropped") << 70 << false << 4 << 10;
        QTest::newRow("30 ms behind: catches up by 20 ms steps") << 30 << false << 1 << 0;
        QTest::newRow("60 ms behind without frame skip: catches up") << 60 << true << 1 << 0;
    }
    void aLateLoopDropsOrCatchesUp() {
        QFETCH(int, lateMs);
        QFETCH(bool, noFrameSkip);
        QFETCH(int, framesDue);
        QFETCH(int, nextDueIn);
        ManualCounter clock;
        clsTick tick(clock.counter());
        tick.Add(50, 0, noFrameSkip);
        tick.start();
        tick.WaitForNext(); // frame at 1000, next due 1020
        QCOMPARE(tick.framesDue(), 1);
        clock.now += 20 + lateMs; // the frame's drawing took long
        tick.WaitForNext();       // late: no sleep
        QVERIFY(clock.sleeps.isEmpty());
        QCOMPARE(tick.framesDue(), framesDue);
        // dropped: next due = now + 20; caught up: next due = 1040 (already past)
        tick.WaitForNext();
        const int slept = clock.sleeps.isEmpty() ? 0 : clock.sleeps.first();
        QCOMPARE(slept, nextDueIn);
    }

    // A loop that goes on from a part of the animation that ended late starts behind: the frames
    // whose time has passed are dropped at once.
    void aLoopStartedBehindDropsThePassedFrames() {
        ManualCounter clock;
        clsTick tick(clock.counter());
        tick.Add(30); // 33 ms a frame
        QVERIFY(tick.start(100));
        QCOMPARE(tick.elapsedMs(), 100.0);
        tick.WaitForNext(); // due 100, 67, 34 and 1 ms ago
        QCOMPARE(tick.framesDue(), 4);
        tick.WaitForNext();
        QCOMPARE(clock.sleeps, QList<int>({32}));
        QCOMPARE(tick.elapsedMs(), 132.0);
    }

    void aHeldClickLetsTheFramesComeAtOnce() {
        LoggingWindow target;
        QVERIFY(QTest::qWaitForWindowExposed(&target, TavendrelWaitMs));
        {
            ManualCounter clock;
            clsTick tick(clock.counter());
            tick.Add(50);
            tick.start();
            tick.WaitForNext();
            // as real input comes: to the window first
            QTest::mousePress(target.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
            QVERIFY(tick.mouseButtonPending());
            QCOMPARE(target.log.seen, QStringList()); // held while the effect plays
            for (int i = 0; i < 5; ++i)
                QCOMPARE(tick.WaitForNext(), 0);
            QVERIFY(clock.sleeps.isEmpty()); // no pauses any more
        }
        QTRY_COMPARE(target.log.seen, QStringList({"press 50,50"})); // once the ticker goes
        QTest::mouseRelease(target.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    }

    // A click, the moves of a drag, its release and a key while the ticker lives: all held, and
    // handed on in order once it is released.
    void whatFollowsAHeldClickComesAfterIt() {
        LoggingWindow target;
        QVERIFY(QTest::qWaitForWindowExposed(&target, TavendrelWaitMs));
        {
            ManualCounter clock;
            clsTick tick(clock.counter());
            tick.Add(50);
            tick.start();
            QWindow *window = target.windowHandle();
            QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::mouseMove(window, QPoint(40, 40));
            QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(40, 40));
            QTest::keyClick(window, Qt::Key_X);
            QVERIFY(tick.mouseButtonPending());
            tick.WaitForNext();
            QCOMPARE(target.log.seen, QStringList());
        }
        QTRY_COMPARE(target.log.seen,
                     QStringList({"press 10,10", "move 40,40", "release 40,40", "key"}));
    }

    // However slowly its frames are drawn, the effect keeps its time: frames whose time has
    // passed are dropped, so that the frames drawn take no longer than the time of them all
    // (the explode's 12 at 50 a second and the blast's 5 at 30) and one more, and the effect
    // still ends where it is to end. A busier machine only drops more of them.
    void aSlowlyDrawnEffectKeepsItsTime_data() {
        QTest::addColumn<int>("drawMs");
        // each more than the 50 ms a loop may lag before frames drop
        QTest::newRow("60 ms a frame") << 60;
        QTest::newRow("100 ms a frame") << 100;
        QTest::newRow("150 ms a frame") << 150;
    }
    void aSlowlyDrawnEffectKeepsItsTime() {
        QFETCH(int, drawMs);
        Workspace ws;
        state().ContainerSlots.resize(3);
        QPointer<frmExplode> fx =
            ghost(1, rect(3000, 3000, 1000, 600), rect(1500, 1500, 4000, 3600));
        DrawnFrames drawn(fx, drawMs);
        fx->Explode();
        const int framesMs = 12 * 1000 / 50 + 5 * 1000 / 30;
        QVERIFY2(drawn.places.size() * drawMs <= framesMs + drawMs,
                 qPrintable(QString::number(drawn.places.size()) + " frames drawn"));
        QCOMPARE(fx->effectPlace(), QRectF(1500 - 200, 1500 - 200, 4000 + 400, 3600 + 400));
        QCOMPARE(fx->alphaValue(), int16_t(0));
        QCOMPARE(state().AnimatedContainer, int16_t(-1));
        QVERIFY(fx->isHidden());
    }

    // A click during an effect ends it at once, with no frame drawn after it, and reaches its
    // window once the effect is over.
    void aClickEndsTheEffectAtOnce() {
        Workspace ws;
        state().ContainerSlots.resize(3);
        LoggingWindow target;
        QVERIFY(QTest::qWaitForWindowExposed(&target, TavendrelWaitMs));
        QPointer<frmExplode> fx =
            ghost(1, rect(3000, 3000, 1000, 600), rect(1500, 1500, 4000, 3600));
        DrawnFrames drawn(fx);
        drawn.onFirst = [&] {
            QTest::mousePress(target.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
        };
        fx->Explode();
        QCOMPARE(drawn.places.size(), 1);
        QCOMPARE(state().AnimatedContainer, int16_t(-1));
        QVERIFY(fx->isHidden());
        QTRY_COMPARE(target.log.seen, QStringList({"press 10,10"}));
        QTest::mouseRelease(target.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    }

    void explodeGrowsInTwelveFrames() {
        Workspace ws;
        state().ContainerSlots.resize(3);
        QPointer<frmExplode> fx =
            ghost(2, rect(3000, 3000, 1000, 600), rect(1500, 1500, 4000, 3600));
        state().AnimatedContainer = 5; // another animation: the blast ends before its first frame
        state().DontShrink = true;
        QElapsedTimer t;
        t.start();
        fx->Explode();
        QVERIFY(t.elapsed() >= 200); // 12 frames at 50 a second
        QVERIFY(fx);                 // unloaded, gone with the next event round
        QVERIFY(fx->isHidden());
        QCOMPARE(fx->effectPlace(), QRectF(1500, 1500, 4000, 3600)); // steps -125, -125, 250, 250
        QCOMPARE(fx->alphaValue(), int16_t(50));                     // the blast's start
        QCOMPARE(state().AnimatedContainer, int16_t(-1));
        QVERIFY(!state().DontShrink);
        QTRY_VERIFY(fx.isNull());
    }

    void blastGrowsAndFadesInFiveFrames() {
        Workspace ws;
        state().ContainerSlots.resize(3);
        QPointer<frmExplode> fx = ghost(1, rect(3000, 3000, 1500, 900), rect(0, 0, 0, 0));
        fx->FadeOut();
        QCOMPARE(fx->alphaValue(), int16_t(180));
        fx->BlastEffect(30);
        QCOMPARE(fx->alphaValue(), int16_t(0));
        QCOMPARE(fx->effectPlace(), QRectF(3000 - 200, 3000 - 200, 1500 + 400, 900 + 400));
        QCOMPARE(state().AnimatedContainer, int16_t(-1));
        QTRY_VERIFY(fx.isNull());
    }

    void anotherAnimationEndsTheBlastUnlessForced_data() {
        QTest::addColumn<bool>("anyways");
        QTest::addColumn<double>("width");
        QTest::newRow("stops before its first frame") << false << 1500.0;
        QTest::newRow("ExplodeAnyways runs it to its end") << true << 1900.0;
    }
    void anotherAnimationEndsTheBlastUnlessForced() {
        QFETCH(bool, anyways);
        QFETCH(double, width);
        Workspace ws;
        state().ContainerSlots.resize(3);
        QPointer<frmExplode> fx = ghost(1, rect(3000, 3000, 1500, 900), rect(0, 0, 0, 0));
        fx->ExplodeAnyways = anyways;
        state().AnimatedContainer = 2;
        fx->FadeOut();
        fx->BlastEffect(30);
        QCOMPARE(fx->effectPlace().width(), width);
        QCOMPARE(state().AnimatedContainer, int16_t(-1));
        QVERIFY(fx->isHidden());
    }

    void implodeFadesOut_data() {
        QTest::addColumn<bool>("translucent");
        QTest::addColumn<int>("frames");
        QTest::newRow("from 180: six frames") << false << 6;
        QTest::newRow("from 200: seven frames") << true << 7;
    }
    void implodeFadesOut() {
        QFETCH(bool, translucent);
        QFETCH(int, frames);
        Workspace ws;
        state().ContainerSlots.resize(3);
        state().Translucent = translucent;
        state().Opacity = 200;
        QPointer<frmExplode> fx =
            ghost(1, rect(1000, 1000, 10000, 10000), rect(5000, 5000, 1000, 1000));
        state().AnimatedContainer = 2; // leaves the implode's last place unchanged by the blast
        fx->Implode();
        // steps 400, 400, -900, -900 a frame
        QCOMPARE(fx->effectPlace(), QRectF(1000 + 400 * frames, 1000 + 400 * frames,
                                           10000 - 900 * frames, 10000 - 900 * frames));
        QCOMPARE(state().JustShrunkContainer, int16_t(1));
    }

    void implodeStopsWhenTheContainerIsDetached() {
        Workspace ws;
        state().ContainerSlots.resize(3);
        state().ContainerSlots[1].Obj = std::make_unique<clsContainer>();
        state().ContainerSlots[1].Obj->Detached = true;
        QPointer<frmExplode> fx =
            ghost(1, rect(1000, 1000, 10000, 10000), rect(5000, 5000, 1000, 1000));
        fx->Implode();
        QCOMPARE(fx->effectPlace(), QRectF(1000, 1000, 10000, 10000));
        QCOMPARE(state().AnimatedContainer, int16_t(-1));
    }

    void aCollapsedWorkspaceEndsTheEffect() {
        Workspace ws;
        state().ContainerSlots.resize(3);
        QPointer<frmExplode> fx =
            ghost(1, rect(3000, 3000, 1000, 600), rect(1500, 1500, 4000, 3600));
        state().CollapseEdge = 1;
        fx->Explode();
        QCOMPARE(fx->effectPlace(), QRectF(3000, 3000, 1000, 600));
        QCOMPARE(state().AnimatedContainer, int16_t(-1));
        QVERIFY(fx->isHidden());
        state().CollapseEdge = 0;
    }

    void explodeEndsWhenTheStepIsBelowAPixel() {
        Workspace ws;
        state().ContainerSlots.resize(3);
        QPointer<frmExplode> fx =
            ghost(1, rect(3000, 3000, 1500, 900), rect(3000, 3000, 1540, 950));
        state().AnimatedContainer = 2;
        fx->Explode(); // steps of 3 and 4 twips never change the pixels
        QCOMPARE(state().AnimatedContainer, int16_t(-1));
    }
};

TAVENDREL_TEST_MAIN(TestEffects)
#include "test_effects.moc"
