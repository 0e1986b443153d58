// Times leaving the program, in two settings.
// In this process (offscreen): the workspace's unload, its full save included, for 100
// containers of 20 shortcuts (2,000), loaded from the data folder as at a start, right after an
// edit of one container whose snapshot is still being written: the median and the worst of 20
// exits, and of each the part the save took.
// On a desktop: the real program on a private X server with openbox and a tray host, set up as
// a new user has it: the workspace docked at the top edge and collapsed behind another
// program's window, the same 2,000 shortcuts, five feeds from a local server and a sixth whose
// server never answers, all downloading since the start, three pictures and a reminder. Each
// exit is a SIGTERM, timed to the end of the process; the median and the worst, beside the same
// workspace without the feeds and the tray icon. The goal is an exit within 300 ms there.
//   build/bin/bench_exit [exits | --smoke]
// TAVENDREL_BENCH_PROGRAM names another build of the program to start on the desktop (say, an
// earlier one, to compare it with this one under the same load); by default the one built
// beside the bench.
#include "bench/BenchRun.h"
#include "core/Twips.h"
#include "feeds/FeedContainers.h"
#include "notes/ReminderTexts.h"
#include "persistence/Persistence.h"
#include "persistence/SavedFiles.h"
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Size {
    int containers, shortcuts;
};

double ms(const QElapsedTimer &t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? -1 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double worst(const std::vector<double> &v) {
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}

// The containers of shortcuts, through the real creators.
void addShortcuts(const QString &root, Size size) {
    frmMain &m = MainForm();
    state().MaxContainers = static_cast<int16_t>(size.containers + 20);
    for (int c = 0; c < size.containers; ++c) {
        state().InsertX = static_cast<float>(100 + 60 * c);
        m.CreateContainer(QStringLiteral("Container %1").arg(c), QString());
        for (int i = 0; i < size.shortcuts; ++i) {
            QString path = root + QStringLiteral("/file-%1-%2.txt").arg(c).arg(i);
            m.AddFile(path, m.ContainerFrame(static_cast<int16_t>(c)), 100,
                      static_cast<float>(300 + 250 * i));
        }
    }
}

// ---- In this process ----

// The workspace laid out once through the real creators and saved in full.
bool build(const QString &root, const QString &program, Size size) {
    QDir(root + QStringLiteral("/data/Tavendrel")).removeRecursively();
    bench::fakeWorkspace(program);
    addShortcuts(root, size);
    const bool saved = MainForm().SaveWorkspace(false, false);
    resetProgramState();
    return saved;
}

struct Exit {
    double total = 0, save = 0;
};

// A start, an edit of container `c` (moved to `left`) and the exit right after it.
bool exitAfterAnEdit(const QString &program, int16_t c, double left, Exit &out) {
    bench::fakeWorkspace(program);
    frmMain &m = MainForm();
    // The snapshot is handed over and written while the workspace goes on, as in the program.
    Persistence::savedFiles().awaitSnapshots = false;
    Twips::setLeft(m.Container(c), left);
    if (!m.SaveContainers(true))
        return false;
    QElapsedTimer t;
    t.start();
    m.mnuExitMainWin_Click();
    out.total = ms(t);
    const bool ended = state().ProcessEnded;
    resetProgramState();
    // The save alone, as the exit made it: the same edit saved again in full.
    bench::fakeWorkspace(program);
    Twips::setLeft(MainForm().Container(c), left + 15);
    t.restart();
    const bool saved = MainForm().SaveWorkspace(false, false);
    out.save = ms(t);
    resetProgramState();
    return ended && saved;
}

bool inProcess(const QString &root, const QString &program, bool smoke, int exits) {
    const Size size = smoke ? Size{5, 4} : Size{100, 20};
    if (!build(root, program, size))
        return false;
    std::vector<double> totals, saves;
    for (int e = 0; e < exits; ++e) {
        Exit x;
        const auto c = static_cast<int16_t>((e * 7) % size.containers);
        if (!exitAfterAnEdit(program, c, 4000 + 30 * e, x))
            return false;
        totals.push_back(x.total);
        saves.push_back(x.save);
    }
    std::printf("%d containers x %d shortcuts (%d), %d exits, each right after an edit\n",
                size.containers, size.shortcuts, size.containers * size.shortcuts, exits);
    std::printf("  exit (unload, full save included): median %8.1f ms, worst %8.1f ms\n",
                median(totals), worst(totals));
    std::printf("  its full save alone:               median %8.1f ms, worst %8.1f ms\n",
                median(saves), worst(saves));
    return true;
}

// ---- On a desktop ----

constexpr int Feeds = 5;                                 // that answer; one more never does
constexpr std::chrono::milliseconds DeskDeadline = 120s; // a sanitized build on a busy machine

QByteArray rss(int feed) {
    QByteArray items;
    for (int i = 0; i < 20; ++i)
        items += "<item><title>Feed " + QByteArray::number(feed) + " news " +
                 QByteArray::number(i) + "</title><description>About " + QByteArray::number(i) +
                 "</description><link>http://127.0.0.1/" + QByteArray::number(i) + "</link></item>";
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Feed " +
           QByteArray::number(feed) + "</title>" + items + "</channel></rss>";
}

bool writePhoto(const QString &path, int seed) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, image.width(), image.height());
    g.setColorAt(0, QColor::fromHsv((seed * 97) % 360, 200, 120));
    g.setColorAt(1, Qt::yellow);
    p.fillRect(image.rect(), g);
    p.end();
    return image.save(path, "JPG", 85);
}

// The home of a desktop setting, written by the program itself: its data in <home>/data, the
// shortcuts' and pictures' files in <home>/files. With `feedsAndTray`, the feeds (downloaded at
// every start) and the tray icon; without, neither.
bool makeHome(const QString &home, Size size, const HttpServer &server, bool feedsAndTray) {
    const QString files = home + QStringLiteral("/files");
    QDir().mkpath(files);
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit());
    bench::freshState(QCoreApplication::applicationDirPath());
    frmMain &m = MainForm();
    m.LoadSettings(); // a first start: docked at the top edge
    ProgramState &s = state();
    addShortcuts(files, size);
    if (feedsAndTray) {
        s.LoadingWorkspace = true; // made as the loading makes them, without a download
        for (int f = 0; f <= Feeds; ++f) {
            QString url = f < Feeds ? server.url(QStringLiteral("/feed%1").arg(f))
                                    : server.url(QStringLiteral("/silent"));
            if (!MainModule::AddRSSContainer(url))
                return false;
        }
        s.LoadingWorkspace = false;
    }
    s.RSSLoadOnStartup = feedsAndTray;
    s.TrayIconEnabled = feedsAndTray;
    for (int i = 0; i < 3; ++i) {
        const QString photo = files + QStringLiteral("/photo%1.jpg").arg(i);
        if (!writePhoto(photo, i) || !m.AddPicture(photo, QString(), -1))
            return false;
        m.PictureInitDefaults(static_cast<int16_t>(s.PictureCount - 1),
                              static_cast<float>(2000 + 2200 * i), 2500);
    }
    const QDateTime due = QDateTime::currentDateTime().addDays(1);
    if (!m.AddReminder(2000, 1000, QStringLiteral("Call back"),
                       ReminderTexts::DialogTimeStr(due.time()),
                       ReminderTexts::DialogDateStr(due.date()), 0x0080FF80, 0x00000080,
                       ReminderTexts::MonthAbbreviation(due.date().month()) + QLatin1Char(' ') +
                           QString::number(due.date().day())))
        return false;
    const bool saved = m.SaveWorkspace(false, false);
    releaseProgramState();
    return saved;
}

// A fresh copy of the folder, whatever an earlier run left at `to`.
bool copyTreeAnew(const QString &from, const QString &to) {
    QDir(to).removeRecursively();
    return testfiles::copyTree(from, to);
}

int asked(const HttpServer &server, const QByteArray &path) {
    const QList<HttpRequestSeen> seen = server.seen();
    return static_cast<int>(std::count_if(
        seen.begin(), seen.end(), [&](const HttpRequestSeen &r) { return r.path == path; }));
}

// One start in a fresh copy of the home, left alone until it is as the setting has it, and
// its exit: the milliseconds from the SIGTERM to the end of the process; nothing when the
// program never came to that state or did not end well.
std::optional<double> exitOnce(const XServer &x, desktop::OtherWindow &other,
                               const HttpServer &server, const QString &master, const QString &home,
                               bool feedsAndTray) {
    if (!copyTreeAnew(master, home))
        return std::nullopt;
    QProcessEnvironment env = x.environment();
    for (const auto &[variable, sub] : {std::pair{"HOME", "home"},
                                        {"XDG_DATA_HOME", "data"},
                                        {"XDG_CONFIG_HOME", "config"},
                                        {"XDG_CACHE_HOME", "cache"},
                                        {"XDG_RUNTIME_DIR", "run"}}) {
        const QString path = home + QLatin1Char('/') + QLatin1String(sub);
        QDir().mkpath(path);
        env.insert(QLatin1String(variable), path);
    }
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The update check of a new user's start goes to a proxy that is not there: nothing
    // leaves this machine. The loopback is never proxied.
    for (const char *proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        env.insert(QLatin1String(proxy), QStringLiteral("http://127.0.0.1:9"));
    const QString data = home + QStringLiteral("/data/Tavendrel");
    const int silentBefore = asked(server, "/silent");
    QProcess child;
    child.setProcessEnvironment(env);
    // What the program says (no sound device here, say) is no part of the figures.
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(home + QStringLiteral("/program.log"));
    // Started as a person starts it, with the splash window: the feeds download at the start.
    child.start(qEnvironmentVariable("TAVENDREL_BENCH_PROGRAM",
                                     QStringLiteral(TAVENDREL_BIN_DIR "/Tavendrel")),
                {});
    const auto stop = [&](const char *why) -> std::optional<double> {
        std::fprintf(stderr, "%s: %s\n", why, qPrintable(desktop::describe(desktop::workspace(x))));
        std::fprintf(stderr, "the program said:\n%s\n",
                     testfiles::readFile(home + QStringLiteral("/program.log")).constData());
        child.kill();
        child.waitForFinished(30000);
        return std::nullopt;
    };
    if (!child.waitForStarted(30000))
        return stop("the program did not start");
    if (!e2e::waitUntil([&] { return !desktop::workspace(x).id.isEmpty(); }, DeskDeadline))
        return stop("the workspace never showed");
    if (feedsAndTray && !e2e::waitUntil(
                            [&] {
                                return !desktop::trayIcon(x).id.isEmpty() &&
                                       asked(server, "/silent") > silentBefore;
                            },
                            DeskDeadline))
        return stop("the tray icon or the feeds' downloads never came");
    other.activate();
    if (!e2e::waitUntil([&] { return desktop::workspace(x).parked; }, DeskDeadline))
        return stop("the workspace never collapsed");
    // What the start still does (the feeds filling their containers, the site icons) is over.
    if (!e2e::holdsFor([&] { return desktop::workspace(x).parked; }, 1500ms))
        return stop("the workspace did not stay collapsed");
    QElapsedTimer t;
    t.start();
    child.terminate();
    if (!child.waitForFinished(static_cast<int>(DeskDeadline.count())))
        return stop("the program did not end");
    const double took = ms(t);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "the program ended with status %d:\n%s\n", child.exitCode(),
                     testfiles::readFile(home + QStringLiteral("/program.log")).constData());
        return std::nullopt;
    }
    // The exit writes only the files whose bytes changed, and may find none changed; what it must
    // leave is the workspace in its real files, with no snapshot or half-made set beside them.
    const QStringList leftOver =
        QDir(data).entryList({QStringLiteral("Tavendrel.REC"), QStringLiteral("Tavendrel.journal"),
                              QStringLiteral("Tavendrel.staging")},
                             QDir::AllEntries | QDir::Hidden);
    if (!QFileInfo::exists(data + QStringLiteral("/Tavendrel.ini")) || !leftOver.isEmpty()) {
        std::fprintf(stderr, "the exit did not leave the workspace in its files: %s\n",
                     qPrintable(leftOver.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    return took;
}

// 0 when measured; 1 when the desktop cannot be had here (no Xvfb or no tray host); 2 when a
// measurement went wrong.
int onDesktop(const QString &root, bool smoke, int exits) {
    XServer x(XServer::WindowManager::Openbox);
    if (!x.available()) {
        std::printf("on a desktop: left out, no X server can be started here\n");
        return 1;
    }
    desktop::TrayHost tray(x);
    if (!tray.started()) {
        std::printf("on a desktop: left out, no tray host (trayer) here\n");
        return 1;
    }
    desktop::OtherWindow other(x);
    if (!other.shown()) {
        std::fprintf(stderr, "the other program's window never showed\n");
        return 2;
    }
    HttpServerThread serving;
    HttpServer &server = serving.server();
    for (int f = 0; f < Feeds; ++f)
        server.route(QStringLiteral("/feed%1").arg(f).toLatin1(),
                     HttpRoute(200, rss(f), "application/rss+xml"));
    HttpRoute silent(200);
    silent.silent = true;
    server.route("/silent", silent);
    const Size size = smoke ? Size{5, 4} : Size{100, 20};
    const QString full = root + QStringLiteral("/desk-full"),
                  plain = root + QStringLiteral("/desk-plain");
    if (!makeHome(full, size, server, true) || !makeHome(plain, size, server, false)) {
        std::fprintf(stderr, "the desktop's workspace could not be made\n");
        return 2;
    }
    std::vector<double> withFeeds, without;
    for (int e = 0; e < exits; ++e) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool feedsAndTray = (e + turn) % 2 == 0; // alternating which goes first
            const std::optional<double> took =
                exitOnce(x, other, server, feedsAndTray ? full : plain,
                         root + QStringLiteral("/desk-run"), feedsAndTray);
            if (!took)
                return 2;
            (feedsAndTray ? withFeeds : without).push_back(*took);
        }
    }
    std::printf("on a desktop (openbox, a tray host; docked at the top and collapsed): %d "
                "containers x %d shortcuts, 3 pictures, a reminder; %d exits each, SIGTERM to "
                "the end of the process\n",
                size.containers, size.shortcuts, exits);
    std::printf("  %d feeds (one never answers), tray icon: median %8.1f ms, worst %8.1f ms\n",
                Feeds + 1, median(withFeeds), worst(withFeeds));
    std::printf("  no feeds, no tray icon:                 median %8.1f ms, worst %8.1f ms\n",
                median(without), worst(without));
    std::printf("  goal: below 300 ms with the feeds and the tray icon %s\n",
                worst(withFeeds) < 300 ? "met" : "NOT met");
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    // This process works offscreen; the program on the desktop uses the X server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool smoke = bench::smoke(argc, argv);
    const int exits = bench::size(argc, argv, 20, 2);
    const QString program = QCoreApplication::applicationDirPath();
    const bool measured = inProcess(root.path(), program, smoke, exits);
    releaseProgramState();
    if (!measured)
        return 1;
    const int desk = onDesktop(root.path(), smoke, smoke ? 1 : std::max(1, exits / 2));
    releaseProgramState();
    return desk == 2 ? 2 : 0;
}
