// How fast a big workspace starts and how much memory it keeps, each next to a bare Qt window
// started the same way: both as child processes on one private X server (no window manager, so
// that every top-level window maps on the root window), alternating, median of several runs.
// Time to map is from the start of the process to the map of its window, as the X server
// reports it; memory is the resident size once the process has settled. In this process, the
// same workspace is also loaded offscreen with the reading of its files timed apart.
//   build/bin/bench_startup [runs | --smoke]
//   build/bin/bench_startup --make-home <folder> <containers> <shortcuts>
// The second form only writes such a workspace into a home folder (its data in <folder>/data,
// its shortcuts' files in <folder>/targets), to start the program on by hand.
// TAVENDREL_BENCH_PROGRAM names another build of the program to start (say, an earlier one, to
// compare it with this one under the same load); by default the one built beside the bench.
// The full run measures 50 containers of 40 shortcuts, then 200 of 50 to show how the time
// grows with the number of shortcuts.
#include "bench/BenchRun.h"
#include "persistence/DataFolderFiles.h"
#include "persistence/Persistence.h"
#include "persistence/format/ContainerFile.h"
#include "support/Files.h"
#include "support/XServer.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

const char *const MakeHomeMode = "--make-home";
const QString BareTitle = QStringLiteral("Bare window"); // bench/bare_window.cpp
constexpr int DeadlineMs = 120000;                       // a sanitized build on a busy machine

struct Size {
    int containers, shortcuts;
    int total() const { return containers * shortcuts; }
};

// Files of a few kinds, so that the workspace shows several distinct icons as a real one does.
QString targetFile(const QString &folder, int c, int i) {
    static const char *const kinds[] = {"txt", "html", "png", "sh", "pdf", "odt", "zip", "c"};
    return folder + QStringLiteral("/file-%1-%2.%3").arg(c).arg(i).arg(QLatin1String(kinds[i % 8]));
}

// The data folder of a workspace of that size, written by the program itself through its own
// creators and its full save; `root` is the home it lands in.
bool generate(const QString &root, const Size &size) {
    const QString targets = root + QStringLiteral("/targets");
    QDir().mkpath(targets);
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    bench::freshState(QCoreApplication::applicationDirPath());
    frmMain &m = MainForm();
    m.LoadSettings();
    state().MaxContainers = static_cast<int16_t>(size.containers + 10);
    for (int c = 0; c < size.containers; ++c) {
        // Side by side and partly over each other, as containers come to lie in a full
        // workspace.
        state().InsertX = static_cast<float>(100 + 1500 * (c % 6));
        state().InsertY = static_cast<float>(100 + 1200 * ((c / 6) % 3));
        if (!m.CreateContainer(QStringLiteral("Container %1").arg(c), QString()))
            return false;
        for (int i = 0; i < size.shortcuts; ++i) {
            QString path = targetFile(targets, c, i);
            QFile(path).open(QIODevice::WriteOnly);
            m.AddFile(path, m.ContainerFrame(static_cast<int16_t>(c)), 400,
                      static_cast<float>(300 + 250 * i));
        }
    }
    const bool saved = m.SaveWorkspace(false, false) && state().ShortcutCount == size.total();
    releaseProgramState();
    return saved;
}

// Loads the data folder in this process (offscreen): all of it, and only the reading and
// parsing of its container files, in milliseconds.
struct LoadSplit {
    double reading = 0, whole = 0;
};

LoadSplit loadInProcess(const QString &home) {
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit());
    LoadSplit split;
    bench::freshState(QCoreApplication::applicationDirPath());
    QElapsedTimer t;
    t.start();
    MainForm().LoadSettings();
    QCoreApplication::processEvents();
    split.whole = double(t.nsecsElapsed()) / 1e6;
    const DataFolderFiles disk = Persistence::dataFolderFiles();
    t.restart();
    int items = 0;
    for (int k = 0;; ++k) {
        const std::optional<QByteArray> bytes = DataFolderFiles::readWhole(disk.containerFile(k));
        if (!bytes)
            break;
        items += static_cast<int>(ContainerFile::read(*bytes).Items.size());
    }
    split.reading = double(t.nsecsElapsed()) / 1e6;
    releaseProgramState();
    if (items == 0)
        split.reading = -1;
    return split;
}

// Top-level windows as the X server maps them: a window watcher on the root window.
class MapWatch {
public:
    explicit MapWatch(const XServer &server) : x(server) {
        watcher.setProcessEnvironment(server.environment());
        watcher.start(QStringLiteral("stdbuf"),
                      {QStringLiteral("-oL"), QStringLiteral("xev"), QStringLiteral("-root"),
                       QStringLiteral("-event"), QStringLiteral("substructure")});
    }
    ~MapWatch() {
        watcher.kill();
        watcher.waitForFinished(5000);
    }
    bool started() { return watcher.waitForStarted(DeadlineMs); }

    // Waits for the map of a window that process `pid` made with that name; true when it came.
    bool waitForMap(qint64 pid, const QString &name, const QDeadlineTimer &deadline) {
        static const QRegularExpression mapped(
            QStringLiteral("MapNotify event[^\\n]*\\n\\s*event 0x[0-9a-f]+, window (0x[0-9a-f]+)"));
        while (!deadline.hasExpired()) {
            pending += watcher.readAllStandardOutput();
            QRegularExpressionMatch m = mapped.match(QString::fromLatin1(pending));
            if (!m.hasMatch()) {
                watcher.waitForReadyRead(10);
                continue;
            }
            pending = pending.mid(m.capturedEnd());
            const QString window = m.captured(1);
            const QString props = x.run(QStringLiteral("xprop"),
                                        {QStringLiteral("-id"), window,
                                         QStringLiteral("_NET_WM_PID"), QStringLiteral("WM_NAME")});
            if (props.contains(QStringLiteral("_NET_WM_PID(CARDINAL) = %1").arg(pid)) &&
                props.contains(QLatin1Char('"') + name + QLatin1Char('"')))
                return true;
        }
        return false;
    }

private:
    const XServer &x;
    QProcess watcher;
    QByteArray pending;
};

long residentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The resident size once it has not changed for half a second (the work that follows the map,
// such as the first paint, is then done).
long settledKiB(qint64 pid) {
    long last = residentKiB(pid);
    const QDeadlineTimer deadline(DeadlineMs);
    QElapsedTimer still;
    still.start();
    while (!deadline.hasExpired() && still.elapsed() < 500) {
        QThread::msleep(50);
        const long now = residentKiB(pid);
        if (now != last)
            still.restart();
        last = now;
    }
    return last;
}

struct Start {
    double ms = -1;
    long kib = -1;
};

// One start in a fresh copy of the home: time to the map of its window, settled memory.
Start startOnce(const XServer &x, MapWatch &watch, const QString &master, const QString &home,
                bool bare, int deadlineMs = DeadlineMs) {
    QDir(home).removeRecursively();
    if (!testfiles::copyTree(master, home))
        return {};
    QProcessEnvironment env = x.environment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    QDir().mkpath(home + QStringLiteral("/run"));
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer t;
    t.start();
    if (bare)
        child.start(QStringLiteral(TAVENDREL_BIN_DIR "/startup_bare_window"), {});
    else
        child.start(qEnvironmentVariable("TAVENDREL_BENCH_PROGRAM",
                                         QStringLiteral(TAVENDREL_BIN_DIR "/Tavendrel")),
                    {QStringLiteral("/nosplash")});
    Start s;
    if (child.waitForStarted(DeadlineMs) &&
        watch.waitForMap(child.processId(), bare ? BareTitle : QStringLiteral("Tavendrel"),
                         QDeadlineTimer(deadlineMs))) {
        s.ms = double(t.nsecsElapsed()) / 1e6;
        s.kib = settledKiB(child.processId());
    }
    child.kill();
    child.waitForFinished(DeadlineMs);
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? -1 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
    double programMs, bareMs, programMiB, bareMiB;
};

std::optional<Figures> measure(const XServer &x, MapWatch &watch, const QString &root,
                               const Size &size, int runs) {
    const QString master = root + QStringLiteral("/master");
    QDir(master).removeRecursively();
    if (!generate(master, size)) {
        std::fprintf(stderr, "the workspace of %d x %d could not be made\n", size.containers,
                     size.shortcuts);
        return std::nullopt;
    }
    const LoadSplit split = loadInProcess(master);
    std::vector<double> programMs, bareMs, programKiB, bareKiB;
    for (int r = 0; r < runs; ++r) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool bare = (r + turn) % 2 == 0; // alternating which goes first
            const Start s = startOnce(x, watch, master, root + QStringLiteral("/run"), bare);
            if (s.ms < 0) {
                std::fprintf(stderr, "%s never mapped its window\n",
                             bare ? "the bare window" : "the program");
                return std::nullopt;
            }
            (bare ? bareMs : programMs).push_back(s.ms);
            (bare ? bareKiB : programKiB).push_back(double(s.kib));
        }
    }
    QDir(root + QStringLiteral("/run")).removeRecursively();
    QDir(master).removeRecursively();
    const Figures f{median(programMs), median(bareMs), median(programKiB) / 1024,
                    median(bareKiB) / 1024};
    std::printf("%d containers x %d shortcuts (%d), median of %d alternating runs\n",
                size.containers, size.shortcuts, size.total(), runs);
    std::printf("  time to a mapped window:  %8.1f ms, bare window %6.1f ms, ratio %.2f\n",
                f.programMs, f.bareMs, f.programMs / f.bareMs);
    std::printf(
        "  resident memory:          %8.1f MiB, bare window %6.1f MiB, difference %+.1f MiB\n",
        f.programMiB, f.bareMiB, f.programMiB - f.bareMiB);
    std::printf("  loading in one process:   %8.1f ms, of which reading the files %.1f ms and "
                "making the containers %.1f ms\n",
                split.whole, split.reading, split.whole - split.reading);
    return f;
}

// The watcher says nothing before it watches: bare windows are started until it has seen one
// map (which also brings the libraries into the page cache for every start after).
bool warmUp(const XServer &x, MapWatch &watch, const QString &root) {
    const QString empty = root + QStringLiteral("/empty");
    QDir().mkpath(empty);
    for (int attempt = 0; attempt < 20; ++attempt)
        if (startOnce(x, watch, empty, root + QStringLiteral("/run"), true, 3000).ms >= 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 5 && std::strcmp(argv[1], MakeHomeMode) == 0) {
        const QString home = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
        bench::privateFolders(home);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return generate(home, Size{std::atoi(argv[3]), std::atoi(argv[4])}) ? 0 : 1;
    }
    QTemporaryDir root;
    bench::privateFolders(root.path());
    // This process only generates and loads offscreen; the children use the X server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool smoke = bench::smoke(argc, argv);
    const int runs = bench::size(argc, argv, 5, 1);
    XServer x(false);
    if (!x.available()) {
        std::fprintf(stderr, "no X server could be started\n");
        return 1;
    }
    MapWatch watch(x);
    if (!watch.started() || !warmUp(x, watch, root.path())) {
        std::fprintf(stderr, "the map watcher did not start\n");
        return 1;
    }
    const Size base = smoke ? Size{3, 4} : Size{50, 40};
    const std::optional<Figures> f = measure(x, watch, root.path(), base, runs);
    if (!f)
        return 2;
    std::printf("  goals: time ratio <= 2.0 %s, memory <= bare + 30 MiB %s\n",
                f->programMs / f->bareMs <= 2.0 ? "met" : "NOT met",
                f->programMiB - f->bareMiB <= 30 ? "met" : "NOT met");
    const Size big = smoke ? Size{6, 5} : Size{200, 50};
    const std::optional<Figures> g = measure(x, watch, root.path(), big, runs);
    if (!g)
        return 3;
    std::printf("  goals: time ratio <= 5.0 %s, memory <= bare + 50 MiB %s\n",
                g->programMs / g->bareMs <= 5.0 ? "met" : "NOT met",
                g->programMiB - g->bareMiB <= 50 ? "met" : "NOT met");
    // The program's own share of the time (over the bare window's), per shortcut.
    const double perBase = (f->programMs - f->bareMs) / base.total();
    const double perBig = (g->programMs - g->bareMs) / big.total();
    std::printf("growth: %.3f ms per shortcut at %d, %.3f ms at %d (%s)\n", perBase, base.total(),
                perBig, big.total(),
                perBig <= perBase * 1.1 ? "no faster than the shortcuts"
                                        : "faster than the shortcuts");
    return 0;
}
