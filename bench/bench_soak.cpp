// The workspace kept busy the way weeks of use keep it: Refresh All over feed containers whose
// feeds come from a server on 127.0.0.1 (an RSS 2.0 feed of 40 items and an Atom feed of 5,
// their headlines moving on at every refresh), collapses and slide-outs, launcher openings
// with a few keys typed, hover tips on container titles and reminder alarms snoozed; offscreen,
// or on an X server when a display is given. Every kind runs with 2 feed containers and again
// with 50 (4 in the small run). Each kind is warmed up first; then its cycles run, and the
// resident memory and the heap in use are read before and after them. What a long-running
// workspace needs: after the warm-up, the heap in use grows by less than 50 KB per 1,000
// cycles of every kind, at 2 feed containers and at 50 (the resident memory is shown beside
// it: it moves in whole pages and with the allocator's arenas). Run it from a build without
// the sanitizers for figures that mean anything.
//   build/bin/bench_soak [cycles | --smoke] [the kinds whose name holds this text]
#include "bench/BenchRun.h"
#include "bench/SoakFeeds.h"
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/frmTip.h"
#include "feeds/UserControl1.h"
#include "notes/ReminderTexts.h"
#include "notes/frmShowReminder.h"
#include "support/Containers.h"
#include "support/Feeds.h"
#include "support/HttpServer.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

using soakfeeds::atomDocument;
using soakfeeds::rssDocument;

constexpr double GoalBytesPer1000 = 50 * 1024;
constexpr int WaitMs = 60000;

// ---- Memory ----

struct Memory {
    double resident = 0; // bytes
    double heap = 0;     // bytes handed out by malloc and not yet freed
};

// The event loop's turn between two actions of a person: whatever the action posted is
// delivered, and what it let go of is deleted.
void eventLoopTurn() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The fakes of the sound and the shell remember everything asked of them; the real ones do not.
void forgetFakeRecords() {
    ProgramState &s = state();
    static_cast<RecordingSound &>(*s.platform.sound).played.clear();
    static_cast<RecordingShell &>(*s.platform.shell).requests.clear();
}

// What is still held once every deferred deletion has run.
Memory measure() {
    eventLoopTurn();
    eventLoopTurn();
    Memory m;
    const struct mallinfo2 info = mallinfo2();
    m.heap = static_cast<double>(info.uordblks + info.hblkhd);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        m.resident = fields.value(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE));
    }
    return m;
}

double kb(double bytes) {
    return bytes / 1024.0;
}

// ---- Feeds ----

QByteArray feedPath(int i) {
    return "/feed" + QByteArray::number(i) + ".xml";
}

// Every feed served as it stands at the generation: every other one RSS, the others Atom.
void serveFeeds(HttpServer &server, int feeds, int generation) {
    const HttpRoute rss(200, rssDocument(generation), "application/rss+xml");
    const HttpRoute atom(200, atomDocument(generation), "application/atom+xml");
    for (int i = 0; i < feeds; ++i)
        server.route(feedPath(i), i % 2 == 0 ? rss : atom);
}

struct FeedSoak {
    frmMain &main;
    HttpServer &server;
    std::vector<int16_t> containers;
    int generation = 0;

    bool addUpTo(int feeds) {
        serveFeeds(server, feeds, generation);
        for (int i = static_cast<int>(containers.size()); i < feeds; ++i) {
            const int16_t c = testfeeds::feedOf(
                main, server, feedPath(i),
                HttpRoute(200, i % 2 == 0 ? rssDocument(generation) : atomDocument(generation)));
            if (c < 0)
                return false;
            containers.push_back(c);
        }
        return true;
    }

    // One Refresh All, over once every feed is in and filled with its newest headlines.
    bool cycle() {
        serveFeeds(server, static_cast<int>(containers.size()), ++generation);
        main.mnuRSSRefreshAll_Click();
        const bool done = QTest::qWaitFor([this] { return refreshed(); }, WaitMs);
        server.requests.clear(); // the server's own record is no part of the workspace
        return done;
    }

    bool refreshed() const {
        if (main.RefreshingFeeds || state().RSSDownloading)
            return false;
        const QString first = QStringLiteral("Story %1:").arg(generation);
        const QString entry = QStringLiteral("Entry %1").arg(generation);
        for (size_t i = 0; i < containers.size(); ++i) {
            const HeadlineLabel *line = testfeeds::view(main, containers[i]).LblHeadline(0);
            if (!line || !line->text().startsWith(i % 2 == 0 ? first : entry))
                return false;
        }
        return true;
    }
};

// ---- The other kinds ----

// The workspace collapsed at its right edge and slid out again.
bool collapseCycle(frmMain &m) {
    m.DockMe(ScreenEdge::Right, true);
    eventLoopTurn();
    const bool collapsed = state().CollapseEdge == ScreenEdge::Right;
    return m.Undock(true) && collapsed;
}

// The workspace in front, as the pointer or a click on it leaves it.
bool inFront(frmMain &m) {
    if (m.isActiveWindow())
        return true;
    m.activateWindow();
    return QTest::qWaitForWindowActive(&m, WaitMs);
}

// Keys go where the workspace has its keyboard focus, as the window system sends them.
QWidget *keyboardIn(frmMain &m) {
    return m.focusWidget() ? m.focusWidget() : &m;
}

// The launcher opened by a letter typed on the workspace, a few more typed into it, and closed
// with Esc (which first empties it).
bool launcherCycle(frmMain &m) {
    if (!inFront(m))
        return false;
    QTest::keyClick(keyboardIn(m), Qt::Key_N);
    if (!m.LauncherOpen())
        return false;
    QTest::keyClicks(keyboardIn(m), QStringLiteral("ote"));
    const bool typed =
        m.cboSearch->currentText().compare(QLatin1String("note"), Qt::CaseInsensitive) == 0;
    for (int i = 0; i < 2 && m.LauncherOpen(); ++i)
        QTest::keyClick(keyboardIn(m), Qt::Key_Escape);
    return typed && !m.LauncherOpen();
}

// The point of the bare surface nearest to container `n`'s top-left corner: new feed
// containers are kept inside the workspace and may come to lie next to it on any side.
std::optional<QPoint> bareBeside(frmMain &m, int16_t n) {
    const QPoint corner = m.Container(n)->geometry().topLeft();
    std::optional<QPoint> nearest;
    for (int y = 0; y < m.picBack->height(); y += 10) {
        for (int x = 0; x < m.picBack->width(); x += 10) {
            const QPoint p(x, y);
            if (m.picBack->childAt(p) || (nearest && (p - corner).manhattanLength() >=
                                                         (*nearest - corner).manhattanLength()))
                continue;
            nearest = p;
        }
    }
    return nearest;
}

// The pointer rests on a container's title until its tip shows, leaves it until the tip has
// faded out, and crosses the bare surface beside it, which lets the title's tip come again. On
// an X server the pointer's moves arrive as the server reports them, a moment later.
bool tipCycle(frmMain &m, int16_t n) {
    if (!inFront(m))
        return false;
    m.Container(n)->raise(); // over any feed container kept inside the workspace next to it
    testcontainers::hover(m.ContainerLabel(n), QPoint(20, 5));
    if (!QTest::qWaitFor([&m] { return m.TimerTip.isActive(); }, WaitMs))
        return false;
    m.TimerTip_Timer(); // the rest is over
    frmTip *tip = frmTip::Loaded();
    if (!tip)
        return false;
    const ScreenRect &r = state().TipRect;
    QCursor::setPos(r.Right + 20, r.Bottom + 20);
    tip->TimerMouseMove_Timer();
    for (int tick = 0; tick < 20 && frmTip::Loaded(); ++tick)
        tip->TimerFadeOut_Timer();
    if (frmTip::Loaded())
        return false;
    const std::optional<QPoint> bare = bareBeside(m, n);
    if (!bare)
        return false;
    testcontainers::hover(m.picBack, *bare);
    return QTest::qWaitFor([&m] { return !m.TipTarget; }, WaitMs);
}

frmShowReminder *openAlarm() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *a = qobject_cast<frmShowReminder *>(w); a && a->isVisible())
            return a;
    return nullptr;
}

// The clock moves on until the reminder is due, its alarm shows and is snoozed.
bool reminderCycle(frmMain &m, FakeClock &clock) {
    frmShowReminder *alarm = nullptr;
    for (int minute = 0; minute < 10 && !alarm; ++minute) {
        clock.advance(60 * 1000);
        m.TimerCheckReminders_Timer();
        alarm = openAlarm();
    }
    if (!alarm)
        return false;
    alarm->lblSnooze_Click();
    eventLoopTurn();
    return !openAlarm();
}

// ---- The run ----

struct Result {
    QString kind;
    int cycles = 0;
    Memory before, after;
    double seconds = 0;
    bool ran = true;
    double residentPer1000() const { return (after.resident - before.resident) * 1000 / cycles; }
    double heapPer1000() const { return (after.heap - before.heap) * 1000 / cycles; }
};

struct Kind {
    QString name;
    int warmUp = 0;
    int cycles = 0;
    std::function<bool()> cycle;
};

Result soak(const Kind &kind) {
    Result r;
    r.kind = kind.name;
    r.cycles = kind.cycles;
    const auto cycle = [&kind] {
        const bool ran = kind.cycle();
        eventLoopTurn();
        forgetFakeRecords();
        return ran;
    };
    for (int i = 0; i < kind.warmUp && r.ran; ++i)
        r.ran = cycle();
    malloc_trim(0);
    r.before = measure();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kind.cycles && r.ran; ++i)
        r.ran = cycle();
    r.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    malloc_trim(0);
    r.after = measure();
    std::printf("%-30s %6d  %9.0f %9.0f %9.0f %9.0f  %12.1f %12.1f  %6.1f%s\n",
                qPrintable(kind.name), kind.cycles, kb(r.before.resident), kb(r.after.resident),
                kb(r.before.heap), kb(r.after.heap), kb(r.residentPer1000()), kb(r.heapPer1000()),
                r.seconds, r.ran ? "" : "  FAILED");
    std::fflush(stdout);
    return r;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QApplication app(argc, argv);
    const bool smoke = bench::smoke(argc, argv);
    const int cycles = bench::size(argc, argv, 2000, 3);
    const int warmUp = smoke ? 1 : std::min(200, cycles);
    const int manyFeeds = smoke ? 4 : 50;
    bench::fakeWorkspace(QCoreApplication::applicationDirPath()); // the icons beside the program
    frmMain &m = MainForm();
    ProgramState &s = state();
    s.MaxContainers = static_cast<int16_t>(manyFeeds + 10);
    s.Animate = false;  // collapses jump: the animation's frames are timed by bench_collapse
    m.TimerHide.stop(); // the benchmark collapses by itself
    m.show();
    m.activateWindow();
    if (!QTest::qWaitForWindowActive(&m)) {
        std::fprintf(stderr, "the workspace window did not become active\n");
        return 1;
    }

    HttpServer server;
    FeedSoak feeds{m, server, {}, 0};
    const int16_t titled = testcontainers::make(m, 9000, 500, 3000, 2000);
    QString notes = root.path() + QStringLiteral("/Notes.txt");
    m.AddFile(notes, m.picBack, 1200, 4000);
    QString notepad = root.path() + QStringLiteral("/Notepad.txt");
    m.AddFile(notepad, m.picBack, 1200, 4300);
    auto &fakeClock = static_cast<FakeClock &>(*s.platform.clock);
    const QDateTime due = fakeClock.now().addSecs(120);
    m.AddReminder(6000, 5000, QStringLiteral("stand up"), ReminderTexts::DialogTimeStr(due.time()),
                  ReminderTexts::DialogDateStr(due.date()), 0x0080FF80, 0x00000080,
                  QStringLiteral("soon"));
    const auto refresh = [&] {
        return feeds.cycle();
    };
    const auto collapse = [&] {
        return collapseCycle(m);
    };
    const auto launcher = [&] {
        return launcherCycle(m);
    };
    const auto tip = [&] {
        return tipCycle(m, titled);
    };
    const auto reminder = [&] {
        return reminderCycle(m, fakeClock);
    };
    // Every kind with 2 feed containers, then again with 50; a refresh of 50 feeds takes some
    // seconds: fewer of them.
    const auto kindsAt = [&](int n) {
        const int refreshes = n > 2 && !smoke ? std::max(1, cycles / 20) : cycles;
        const int refreshWarmUp = n > 2 ? std::max(1, warmUp / 20) : warmUp;
        const QString at = QStringLiteral(", %1 feeds").arg(n);
        return std::vector<Kind>{
            {QStringLiteral("refresh all") + at, refreshWarmUp, refreshes, refresh},
            {QStringLiteral("collapse, slide-out") + at, warmUp, cycles, collapse},
            {QStringLiteral("launcher, 4 keys") + at, warmUp, cycles, launcher},
            {QStringLiteral("hover tip") + at, warmUp, cycles, tip},
            {QStringLiteral("alarm snoozed") + at, warmUp, cycles, reminder},
        };
    };
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    std::printf("%-30s %6s  %-19s %-19s  %-25s  %s\n", "", "", "resident KB", "heap in use KB",
                "growth KB per 1,000", "");
    std::printf("%-30s %6s  %9s %9s %9s %9s  %12s %12s  %6s\n", "kind", "cycles", "before", "after",
                "before", "after", "resident", "heap", "s");
    std::vector<Result> results;
    for (const int n : {2, manyFeeds}) {
        if (!feeds.addUpTo(n)) {
            std::fprintf(stderr, "the feed containers were not made\n");
            return 1;
        }
        for (const Kind &k : kindsAt(n))
            if (k.name.contains(only))
                results.push_back(soak(k));
    }

    bool ran = true, met = true;
    for (const Result &r : results) {
        ran = ran && r.ran;
        met = met && r.heapPer1000() < GoalBytesPer1000;
    }
    releaseProgramState();
    if (!results.empty() && results.front().before.heap == 0)
        std::printf("(the allocator of the sanitizers reports no heap in use)\n");
    if (!ran) {
        std::fprintf(stderr, "a cycle did not come out as it should\n");
        return 1;
    }
    if (smoke)
        return 0;
    std::printf("%s (heap in use: below 50 KB per 1,000 cycles of each kind)\n",
                met ? "met" : "NOT met");
    return met ? 0 : 1;
}
