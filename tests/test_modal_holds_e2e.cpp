// The real program under a private X server, openbox and icewm: Settings (F3) or the Container
// Library (F6) opened while Refresh All (F11) downloads a feed that trickles in from a local
// server. With the pointer away, the workspace at the left edge stays out behind the dialog
// after the refresh has ended, and collapses once the dialog is closed and another program is
// in front.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/TestMain.h"

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// Some 1,400 bytes sent ten at a time every 100 ms: the refresh runs for about 14 seconds.
QByteArray slowFeed() {
    QByteArray items;
    for (int i = 0; i < 30; ++i)
        items += "<item><title>News " + QByteArray::number(i) + "</title></item>";
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Slow</title>" + items +
           "</channel></rss>";
}

bool collapsed(const WindowInfo &w) {
    return !w.id.isEmpty() && (w.parked || w.rect.right() < 10);
}

bool outAtTheLeftEdge(const WindowInfo &w) {
    return !w.id.isEmpty() && !w.parked && w.rect.x() <= 0 && w.rect.x() > -20;
}

QString trickling(HttpServer &server) {
    return QStringLiteral("%1 feed bodies being sent, %2 requests")
        .arg(server.sending())
        .arg(server.seen().size());
}

const QMap<QString, QString> Killed{{"ASAN_OPTIONS", "detect_leaks=0"}};

} // namespace

class TestModalHoldsE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDialogKeepsTheWorkspaceOutThroughTheEndOfARefresh_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm}) {
            const QByteArray name = XServer::windowManagerName(wm).toUtf8();
            QTest::addRow("settings, %s", name.constData()) << wm << "F3"
                                                            << "Tavendrel Settings";
            QTest::addRow("container library, %s", name.constData()) << wm << "F6"
                                                                     << "Container Library";
        }
    }
    void aDialogKeepsTheWorkspaceOutThroughTheEndOfARefresh() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(QString, key);
        QFETCH(QString, title);
        XServer x(manager);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        HttpServerThread thread;
        HttpServer &server = thread.server();
        HttpRoute slow(200, slowFeed(), "application/rss+xml");
        slow.trickleBytes = 10;
        slow.trickleIntervalMs = 100;
        server.route("/slow", slow);

        ProgramHome home(x);
        testfiles::writeFile(home.dataFolder() + "/Tavendrel.ini",
                             "108\r\n[CheckForUpdatesOnStartup]\r\n0\r\n[GlobalHotkey]\r\n0\r\n");
        testfiles::writeFile(home.dataFolder() + "/Containers/0.con",
                             "108\r\n[RSS]\r\n" + server.url("/slow").toUtf8() +
                                 "\r\nSlow\r\n-1\r\n[Name]\r\nSlow\r\n");
        RunningProgram program(home, {"/nosplash"}, Killed);
        QVERIFY(program.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace window appears",
                     describe(workspace(x)));
        const QString id = workspace(x).id;

        // F11 on the workspace refreshes the feed; the dialog's key opens it meanwhile.
        xdotool(x, {"windowactivate", "--sync", id});
        E2E_WAIT_FOR(activeWindow(x) == id, "the workspace is in front",
                     QStringLiteral("the active window is ") + activeWindow(x) + " not " + id +
                         "\n" + x.describeScreen());
        xdotool(x, {"key", "F11"});
        E2E_WAIT_FOR(server.sending() > 0, "the refresh downloads the feed", trickling(server));
        xdotool(x, {"key", key});
        E2E_WAIT_FOR(x.windowShown(title), "the dialog opens",
                     QStringLiteral("no window titled ") + title);

        // The workspace at the left edge, the pointer away from it and from the dialog.
        xdotool(x, {"windowmove", id, "0", "100"});
        xdotool(x, {"mousemove", "1000", "700"});
        E2E_WAIT_FOR(outAtTheLeftEdge(workspace(x)), "the workspace moves to the left edge",
                     describe(workspace(x)));
        QVERIFY2(
            server.sending() > 0,
            qPrintable("the refresh ended before the dialog stood open: " + trickling(server)));

        // The refresh ends: the workspace stays out while the dialog is open.
        E2E_WAIT_FOR(server.sending() == 0, "the whole feed is sent", trickling(server));
        E2E_HOLDS_FOR(outAtTheLeftEdge(workspace(x)), 5s,
                      "the workspace stays out behind the open dialog", describe(workspace(x)));
        QVERIFY(x.windowShown(title));

        // Closed, and another program in front: the collapse is no longer held.
        xdotool(x, {"key", "Escape"});
        E2E_WAIT_FOR(!x.windowShown(title), "Esc closes the dialog",
                     QStringLiteral("still shown: ") + title);
        OtherWindow other(x);
        QVERIFY2(other.shown(), "another program's window never appeared");
        E2E_WAIT_FOR(collapsed(workspace(x)), "the workspace collapses once the dialog is closed",
                     describe(workspace(x)));
        QVERIFY(program.running());
    }
};

TAVENDREL_TEST_MAIN(TestModalHoldsE2E)
#include "test_modal_holds_e2e.moc"
