// The program itself (bin/Tavendrel beside this benchmark) refreshing its feeds for a long
// time, as a person leaves it running: on a private X server with openbox, two feed containers
// whose feeds come from a server on 127.0.0.1 (an RSS 2.0 feed of 40 items and an Atom feed of
// 5, their headlines moving on at every refresh), and Refresh All (F11) pressed every half
// second, each time once the last refresh has asked for both feeds. The program's resident
// memory (VmRSS) is read after a warm-up and every 100 refreshes after it. What a program left
// running needs: it grows by less than 50 KB per 1,000 refreshes. Run it from a build without
// the sanitizers (build-release) for figures that mean anything; without Xvfb it says so and
// measures nothing.
//   build-release/bin/bench_feed_refresh [refreshes | --smoke] [warm-up refreshes]
#include "bench/BenchRun.h"
#include "bench/SoakFeeds.h"
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/RunningProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

using soakfeeds::atomDocument;
using soakfeeds::rssDocument;

constexpr double GoalKbPer1000 = 50;
constexpr int IntervalMs = 500;
constexpr int RoundDeadlineMs = 20000;
constexpr int SampleEvery = 100;

const QByteArray Feeds[] = {"/news.xml", "/log.xml"};

void serve(HttpServer &server, int generation) {
    server.route(Feeds[0], HttpRoute(200, rssDocument(generation), "application/rss+xml"));
    server.route(Feeds[1], HttpRoute(200, atomDocument(generation), "application/atom+xml"));
}

// The workspace at 200,100 pixels, away from every edge (it never collapses), with the two
// feed containers side by side.
void lay(const ProgramHome &home, const HttpServer &server) {
    testfiles::writeFile(home.dataFolder() + QStringLiteral("/Tavendrel.ini"),
                         "108\r\n[X]\r\n3000\r\n[Y]\r\n1500\r\n[W]\r\n12000\r\n[H]\r\n7500\r\n");
    for (int i = 0; i < 2; ++i)
        testfiles::writeFile(
            home.dataFolder() + QStringLiteral("/Containers/%1.con").arg(i),
            "108\r\n[RSS]\r\n" + server.url(QString::fromLatin1(Feeds[i])).toUtf8() +
                "\r\nFeed\r\n-1\r\n[Name]\r\nFeed\r\n[X]\r\n" + QByteArray::number(600 + 5600 * i) +
                "\r\n[Y]\r\n600\r\n[W]\r\n5000\r\n[H]\r\n5000\r\n");
}

int asked(const HttpServer &server, const QByteArray &path) {
    int n = 0;
    for (const HttpRequestSeen &r : server.requests)
        n += r.path == path;
    return n;
}

// The program's process: this benchmark's child named as the program.
QString programPid() {
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromUtf8(stat.readAll());
        const qsizetype close = line.lastIndexOf(QLatin1Char(')'));
        if (line.contains(QLatin1String("(Tavendrel)")) &&
            line.mid(close + 2).split(QLatin1Char(' ')).value(1) == self)
            return pid;
    }
    return QString();
}

// The process's resident memory in KB; -1 when it cannot be read.
double residentKb(const QString &pid) {
    QFile status(QStringLiteral("/proc/") + pid + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return -1;
}

// The slope of the straight line that fits the points best (least squares).
double slope(const std::vector<std::pair<double, double>> &points) {
    double n = 0, x = 0, y = 0, xx = 0, xy = 0;
    for (const auto &[px, py] : points) {
        n += 1;
        x += px;
        y += py;
        xx += px * px;
        xy += px * py;
    }
    const double spread = n * xx - x * x;
    return spread > 0 ? (n * xy - x * y) / spread : 0;
}

// One Refresh All: F11 on the workspace, again when a refresh under way took the first press,
// until the program has asked for every feed once more; then the rest of the half second.
bool refresh(const XServer &x, HttpServer &server, int round) {
    QElapsedTimer since;
    since.start();
    serve(server, round);
    const auto askedForAll = [&] {
        for (const QByteArray &feed : Feeds)
            if (asked(server, feed) < round)
                return false;
        return true;
    };
    bool asked = false;
    for (int press = 0; press < 5 && !asked; ++press) {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F11")});
        asked = QTest::qWaitFor(askedForAll, RoundDeadlineMs / 5);
    }
    if (!asked)
        return false;
    QTest::qWait(std::max(0, IntervalMs - static_cast<int>(since.elapsed())));
    return true;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    QCoreApplication app(argc, argv);
    const bool smoke = bench::smoke(argc, argv);
    const int refreshes = bench::size(argc, argv, 2000, 3);
    const int warmUp = smoke ? 2 : (argc > 2 ? std::max(1, std::atoi(argv[2])) : 100);

    XServer x(XServer::WindowManager::Openbox);
    if (!x.available()) {
        std::printf("Xvfb cannot start here: nothing measured\n");
        return 0;
    }
    HttpServer server;
    ProgramHome home(x);
    lay(home, server);
    // Killed at the end: the sanitizers' leak search of a smoke run is no part of it.
    RunningProgram program(home, {QStringLiteral("/nosplash")},
                           {{QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0")}});
    if (!program.started() ||
        !e2e::waitUntil([&] { return !desktop::workspace(x).id.isEmpty(); })) {
        std::fprintf(stderr, "the program's workspace never showed\n");
        return 1;
    }
    const QString pid = programPid();
    x.run(QStringLiteral("xdotool"),
          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), desktop::workspace(x).id});

    int round = 0;
    for (; round < warmUp; ++round)
        if (!refresh(x, server, round + 1)) {
            std::fprintf(stderr, "refresh %d of the warm-up never asked for both feeds\n",
                         round + 1);
            return 1;
        }
    // The memory moves in whole pages: it is read every 100 refreshes, and its growth is the
    // slope of the line that fits those readings best.
    std::vector<std::pair<double, double>> readings{{0, residentKb(pid)}};
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= refreshes; ++i, ++round) {
        if (!refresh(x, server, round + 1)) {
            std::fprintf(stderr, "refresh %d never asked for both feeds\n", i);
            return 1;
        }
        if (i % SampleEvery == 0 || i == refreshes)
            readings.emplace_back(i, residentKb(pid));
    }
    const double before = readings.front().second;
    const double after = readings.back().second;
    std::printf("Refresh All of 2 feed containers, %d refreshes after %d of warm-up, %.0f s\n",
                refreshes, warmUp, static_cast<double>(clock.elapsed()) / 1000.0);
    std::printf("resident KB: %.0f before, %.0f after (%.1f KB per 1,000 refreshes); read every "
                "%d: %.1f KB per 1,000 refreshes\n",
                before, after, (after - before) * 1000 / refreshes, SampleEvery,
                slope(readings) * 1000);
    for (const auto &reading : readings)
        if (reading.second < 0) {
            std::fprintf(stderr, "the program's memory could not be read (did it end?)\n");
            return 1;
        }
    if (!program.running()) {
        std::fprintf(stderr, "the program ended\n");
        return 1;
    }
    if (smoke)
        return 0;
    const bool met = slope(readings) * 1000 < GoalKbPer1000;
    std::printf("%s (resident: below 50 KB per 1,000 refreshes)\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
