// A random walk through the real program's commands that show or hide a window, checking after
// every step where the keys a person types next land (support/KeysWalk.h: the steps, the model
// of where the keys go and how a word's landing is seen). Under openbox ("Show in Taskbar" off,
// as a new user has it) and under icewm with its taskbar; the program started from another
// program's text field as a person starts it; the workspace at 200,100; only real clicks and
// keys (xdotool).
//
// Step 0 is the start itself; each step after it is one row of the walk's table, picked at
// random by its weight.
//
// The walk is replayable: its seed is printed first. TAVENDREL_WALK_SEED sets it,
// TAVENDREL_WALK_STEPS the number of steps (12 when unset), TAVENDREL_WALK_RUNS the number of
// walks, each with the next seed and a fresh start (1 when unset), and TAVENDREL_WALK_WITHOUT a
// regular expression of the steps to leave out (to look past a known fault; it changes what a
// seed does); TAVENDREL_WALK_AT_ONCE=1 adds the markers typed at once after a box closes, half
// the time (it changes what a seed does). They are left out unless asked for: the first keys
// typed in the same instant as a box closes by a click, Esc or the window manager still go
// astray now and then. The rows are the
// window managers: "walk:openbox", "walk:icewm". A long walk by hand, with those variables set to
// 1, 60 and 20:
//   build-tests/bin/test_keys_walk_e2e walk:openbox
// Many long walks side by side, a process each, with a table of seeds and faults at the end
// (20 seeds of 60 steps under each manager, 4 at a time, unless told otherwise):
//   bash scripts/long-walks.sh -n 20 -s 60 -k 4
#include "support/ButtonPlaces.h"
#include "support/Desktop.h"
#include "support/KeysWalk.h"
#include "support/TestMain.h"

#include <QRandomGenerator>

#include <cstdio>

using namespace desktop;

namespace {

int fromEnvironment(const char *name, int unset) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : unset;
}

} // namespace

class TestKeysWalkE2E : public QObject {
    Q_OBJECT
public:
    // A long walk outlasts the test support's limit for one test function: it gets two minutes
    // a step, and the start's.
    TestKeysWalkE2E() {
        const qint64 ms = qint64(fromEnvironment("TAVENDREL_WALK_RUNS", 1)) *
                          (qint64(fromEnvironment("TAVENDREL_WALK_STEPS", 12)) + 3) * 120000;
        if (ms > qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(ms));
    }

private Q_SLOTS:
    // The other program the program is started from.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the walk");
        runTypingWindow();
    }

    // Started on the display by the walk: where the toolkit's dialogs put their buttons.
    void buttonPlaces() {
        if (!buttonplaces::measuring())
            QSKIP("started by the walk");
        keyswalk::printButtonPlaces();
    }

    void walk_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::newRow("openbox") << XServer::WindowManager::Openbox;
        QTest::newRow("icewm") << XServer::WindowManager::Icewm;
    }

    void walk() {
        QFETCH(XServer::WindowManager, manager);
        const quint32 firstSeed = qEnvironmentVariableIsSet("TAVENDREL_WALK_SEED")
                                      ? quint32(qEnvironmentVariableIntValue("TAVENDREL_WALK_SEED"))
                                      : QRandomGenerator::global()->bounded(1u, 1000000u);
        const int stepCount = fromEnvironment("TAVENDREL_WALK_STEPS", 12);
        const int runs = fromEnvironment("TAVENDREL_WALK_RUNS", 1);
        std::fprintf(stderr,
                     "walk under %s: seed %u, %d steps, %d walks "
                     "(TAVENDREL_WALK_SEED=%u TAVENDREL_WALK_STEPS=%d replays the first)\n",
                     qPrintable(XServer::windowManagerName(manager)), firstSeed, stepCount, runs,
                     firstSeed, stepCount);
        QStringList failures;
        for (int run = 0; run < runs; ++run) {
            const quint32 seed = firstSeed + quint32(run);
            keyswalk::KeysWalk w(manager, seed);
            w.leaveOut(qEnvironmentVariable("TAVENDREL_WALK_WITHOUT"));
            w.typeAtOnceAfterBoxes(fromEnvironment("TAVENDREL_WALK_AT_ONCE", 0) != 0);
            if (!w.available())
                QSKIP("Xvfb cannot start here");
            const QString started = w.start();
            QVERIFY2(started.isEmpty(), qPrintable(started));
            const bool passed = w.walkAtRandom(stepCount);
            std::fprintf(stderr, "%s\n", qPrintable(w.report()));
            if (!passed) {
                std::fprintf(stderr, "%s\n", qPrintable(w.describeScreen()));
                failures << QStringLiteral("seed %1: %2").arg(seed).arg(w.fault());
            }
            std::fflush(stderr);
        }
        if (runs > 1)
            std::fprintf(stderr, "%lld of %d walks failed:\n%s\n",
                         static_cast<long long>(failures.size()), runs,
                         qPrintable(failures.join("\n")));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }
};

TAVENDREL_TEST_MAIN(TestKeysWalkE2E)
#include "test_keys_walk_e2e.moc"
