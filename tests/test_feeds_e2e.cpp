// The real program under a private X server, with a feed container whose feed trickles in
// from a local server for a minute: the refresh at start does not hold the window back, and
// while the feed still comes in the workspace takes a click and a key, collapses and slides
// out again.
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/RunningProgram.h"
#include "support/TestMain.h"

#include <QRegularExpression>

using namespace std::chrono_literals;

namespace {

// The workspace at the left edge: collapsed it keeps 3 pixels on the screen, slid out it stands
// where it stood docked, at x 0.
constexpr int SlidOutX = 0;

struct WindowInfo {
    QString id;
    QRect rect;
};

WindowInfo workspace(const XServer &x) {
    for (const QString &id : x.windowsNamed("Tavendrel")) {
        const QString out = x.run("xwininfo", {"-id", id});
        if (!out.contains("IsViewable"))
            continue;
        const auto number = [&](const char *label) {
            const QRegularExpression re(QString(label) + R"(:\s+(-?\d+))");
            return re.match(out).captured(1).toInt();
        };
        const QRect r(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                      number("Width"), number("Height"));
        if (r.width() > 600)
            return {id, r};
    }
    return {};
}

bool collapsed(const WindowInfo &w) {
    return !w.id.isEmpty() && w.rect.x() + w.rect.width() == 3;
}

// Another program's window, active, with the pointer away from the workspace.
class OtherWindow {
public:
    explicit OtherWindow(const XServer &x) : display(x) {
        process.setProcessEnvironment(x.environment());
        process.start("xmessage", {"-geometry", "+800+560", "another program"});
        shownAtAll = process.waitForStarted() &&
                     e2e::waitUntil([&] { return !display.windowsNamed("xmessage").isEmpty(); });
        const QStringList ids = display.windowsNamed("xmessage");
        if (!ids.isEmpty())
            display.run("xdotool", {"windowactivate", "--sync", ids.last()});
        display.run("xdotool", {"mousemove", "1000", "720"});
    }
    ~OtherWindow() {
        process.kill();
        process.waitForFinished(30000);
    }
    bool shown() const { return shownAtAll; }

private:
    const XServer &display;
    QProcess process;
    bool shownAtAll = false;
};

QString describe(const WindowInfo &w) {
    if (w.id.isEmpty())
        return QStringLiteral("no workspace window shown");
    return QStringLiteral("the workspace at %1, %2, %3 x %4")
        .arg(w.rect.x())
        .arg(w.rect.y())
        .arg(w.rect.width())
        .arg(w.rect.height());
}

QString trickling(HttpServer &server) {
    return QStringLiteral("%1 feed bodies being sent, %2 requests")
        .arg(server.sending())
        .arg(server.seen().size());
}

QByteArray feed() {
    QByteArray items;
    for (int i = 0; i < 30; ++i)
        items += "<item><title>Slow news " + QByteArray::number(i) + "</title></item>";
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Slow</title>" + items +
           "</channel></rss>";
}

const QMap<QString, QString> Killed{{"ASAN_OPTIONS", "detect_leaks=0"}};

} // namespace

class TestFeedsE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workspaceAnswersWhileAFeedTrickles() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        HttpServerThread thread;
        HttpServer &server = thread.server();
        HttpRoute slow(200, feed());
        slow.trickleBytes = 2;
        slow.trickleIntervalMs = 100; // well over a minute for the whole feed
        server.route("/slow", slow);

        ProgramHome home(x);
        testfiles::writeFile(home.dataFolder() + "/Tavendrel.ini",
                             "108\r\n[RSSLoadOnStartup]\r\n1\r\n");
        testfiles::writeFile(home.dataFolder() + "/Containers/0.con",
                             "108\r\n[RSS]\r\n" + server.url("/slow").toUtf8() +
                                 "\r\nSlow\r\n-1\r\n[Name]\r\nSlow\r\n");
        RunningProgram program(home, {}, Killed); // with the splash: the refresh at start runs
        QVERIFY(program.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty() && server.sending() > 0,
                     "the workspace window shows while its feed comes in",
                     describe(workspace(x)) + ", " + trickling(server));

        x.run("xdotool", {"windowmove", workspace(x).id, "0", "100"});
        // At the edge it may collapse at once: the splash window may have taken the focus.
        E2E_WAIT_FOR(workspace(x).rect.x() == 0 || collapsed(workspace(x)),
                     "the workspace moves to the left edge", describe(workspace(x)));
        // Another window in front: the workspace collapses to its strip.
        OtherWindow other(x);
        QVERIFY2(other.shown(), "another program's window never appeared");
        E2E_WAIT_FOR(collapsed(workspace(x)), "the workspace collapses", describe(workspace(x)));
        // A click on the strip slides it out; Esc on it collapses it again.
        x.run("xdotool", {"mousemove", "1", "300", "click", "1"});
        E2E_WAIT_FOR(workspace(x).rect.x() == SlidOutX, "a click on the strip slides it out",
                     describe(workspace(x)));
        x.run("xdotool", {"mousemove", "300", "300", "click", "1"});
        x.run("xdotool", {"windowactivate", "--sync", workspace(x).id});
        x.run("xdotool", {"key", "Escape"});
        E2E_WAIT_FOR(collapsed(workspace(x)), "Esc collapses the workspace",
                     describe(workspace(x)));
        QVERIFY2(server.sending() > 0, qPrintable("the feed still comes in: " + trickling(server)));
        QVERIFY(program.running());
    }
};

TAVENDREL_TEST_MAIN(TestFeedsE2E)
#include "test_feeds_e2e.moc"
