// Feeds on a private X server, driven by xdotool, with feeds from a local server: a detached
// window's refresh is not started twice however the pointer and the keys go while its download
// runs; the headline tip panel goes when the pointer reaches it and when a headline opens; the
// menus open while feeds download; a headline or the online tour that nothing can open says so;
// a feed whose server never answers shows its download, takes no second one and times out.
#include "support/Containers.h"
#include "support/Feeds.h"
#include "support/HttpServer.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "containers/ContainerObjects.h"
#include "core/Label_UNL.h"
#include "core/Surface.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "feeds/FeedContainers.h"
#include "feeds/UserControl1.h"
#include "feeds/clsReader.h"
#include "platform/shell.h"

#include <QLabel>
#include <QMenu>

using namespace testcontainers;
using namespace testfeeds;
using namespace xpointer;

namespace {

QByteArray rss(int n) {
    QByteArray items;
    for (int i = 0; i < n; ++i)
        items += "<item><title>News " + QByteArray::number(i) + "</title><description>About " +
                 QByteArray::number(i) + "</description><link>http://127.0.0.1/" +
                 QByteArray::number(i) + "</link></item>";
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Channel</title>" + items +
           "</channel></rss>";
}

// The feed of n headlines, a few bytes at a time: some seconds for the whole of it.
HttpRoute trickling(int n) {
    HttpRoute slow(200, rss(n), "application/rss+xml");
    slow.trickleBytes = 16;
    slow.trickleIntervalMs = 100;
    return slow;
}

int asked(const HttpServer &server, const QByteArray &path) {
    int n = 0;
    for (const HttpRequestSeen &r : server.seen())
        n += r.path == path;
    return n;
}

QPoint centreOf(const QWidget *w) {
    return w->mapToGlobal(w->rect().center());
}

// Pointer onto the control, and a left click there.
void clickOn(const QWidget *w) {
    pointerTo(centreOf(w) + QPoint(0, 1));
    pointerTo(centreOf(w));
    xdotool({"click", "1"});
}

QStringList windowLines(frmContainer *w) {
    QStringList out;
    UserControl1 *v = w->LstRSS;
    for (int i = 0; i < v->LblHeadline.size(); ++i)
        if (const HeadlineLabel *l = v->LblHeadline(i); l && l->isVisibleTo(v))
            out << l->text();
    return out;
}

} // namespace

class TestFeedsX11 : public QObject {
    Q_OBJECT

    static void inChild(const char *function) {
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestFeedsX11", QString::fromLatin1(function), output, 240000),
            output);
    }

private Q_SLOTS:
    void detachedRefreshUnderX() { inChild("detachedRefreshRunsOnce"); }
    void tipPanelUnderX() { inChild("tipPanelGoes"); }
    void menusUnderX() { inChild("menusOpenWhileFeedsDownload"); }
    void nothingOpensUnderX() { inChild("nothingOpensSaysSo"); }
    void hangingFeedUnderX() { inChild("aHangingFeedTimesOut"); }

    // While the window's download runs, the pointer over the window and over "R" rewrites the
    // last-update line; F5, the menu's Refresh, the automatic refresh and Refresh All then find
    // the download under way and start no other.
    void detachedRefreshRunsOnce() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(showWorkspace(m));
        HttpServer server;
        const int16_t c = feedOf(m, server, "/feed", HttpRoute(200, rss(5), "application/rss+xml"));
        QVERIFY(c >= 0);
        // Beside the workspace, which may stay on top of other windows.
        const QPoint beside = m.frameGeometry().topRight() + QPoint(40, 0);
        QVERIFY(m.DetachContainer(c, float(Twips::fromPixels(beside.x())),
                                  float(Twips::fromPixels(beside.y()))));
        frmContainer *w = nullptr;
        for (frmContainer *f : frmContainer::loadedWindows())
            if (f->G_GroupIndex == c)
                w = f;
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY_WITH_TIMEOUT(!w->DetachedFeed->Downloading() && !w->LastFeedUpdate.isEmpty(),
                                 30000);
        const QString title = w->lblName->text();
        const int before = asked(server, "/feed");

        server.route("/feed", trickling(5));
        clickOn(w->lblRSSRefresh);
        QTRY_COMPARE(w->lblName->text(), QString("Refreshing..."));
        QTRY_VERIFY(w->DetachedFeed->Downloading());
        // Over the window's edge and over "R": the line no longer reads "Downloading...".
        pointerTo(w->mapToGlobal(QPoint(w->width() / 2, 2)));
        pointerTo(centreOf(&w->LstRSS->lblSetAllAsRead));
        QTRY_COMPARE(w->lblRSSLastUpdate->text(), QString("Set all as read"));
        w->activateWindow();
        QTRY_VERIFY(w->isActiveWindow());
        xdotool({"key", "F5"});
        w->mnuRefreshNewsFeed_Click();
        w->SetAutoRefresh(5);
        for (int i = 0; i < 5; ++i)
            w->TimerRefreshRSS_Timer();
        m.mnuRSSRefreshAll_Click();
        QVERIFY(w->DetachedFeed->Downloading());

        QTRY_VERIFY_WITH_TIMEOUT(!w->DetachedFeed->Downloading(), 60000);
        QTRY_COMPARE(w->lblName->text(), title);
        QCOMPARE(asked(server, "/feed"), before + 1);
        QCOMPARE(windowLines(w), (QStringList{"News 0", "News 1", "News 2", "News 3", "News 4"}));
        QVERIFY(w->lblRSSRefresh->isVisible());
    }

    // The panel goes as soon as the pointer reaches it, and when the headline that the keyboard
    // selected opens.
    void tipPanelGoes() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(showWorkspace(m));
        HttpServer server;
        const int16_t c = feedOf(m, server, "/feed", HttpRoute(200, rss(5), "application/rss+xml"));
        QVERIFY(c >= 0);
        Twips::setGeometry(m.Container(c), 600, 600, 5000, 4000);
        m.SetObjectRelativeSize(c);
        UserControl1 &v = view(m, c);
        v.setArticleTooltip(true);
        v.setBuiltInViewer(false);
        QWidget *panel = m.PicFeedTip;

        const HeadlineLabel *line = v.LblHeadline(1);
        pointerTo(line->mapToGlobal(QPoint(4, line->height() / 2)));
        pointerTo(line->mapToGlobal(QPoint(6, line->height() / 2)));
        QTRY_VERIFY(panel->isVisible());
        const QPoint onPanel = panel->mapToGlobal(QPoint(panel->width() / 2, 6));
        pointerTo(onPanel);
        QTRY_VERIFY(!panel->isVisible());
        pointerTo(line->mapToGlobal(QPoint(8, line->height() / 2)));
        QTRY_VERIFY(panel->isVisible());
        pointerTo(m.txtDescription->mapToGlobal(m.txtDescription->rect().center()));
        QTRY_VERIFY(!panel->isVisible());

        // The keyboard: Down selects a headline and shows its panel; Enter opens it.
        pointerTo(m.mapToGlobal(QPoint(m.width() - 20, m.height() - 20)));
        state().CurrentContainer = c;
        state().ContainerFocused = true;
        m.activateWindow();
        QTRY_VERIFY(m.isActiveWindow());
        xdotool({"key", "Down"});
        QTRY_VERIFY(panel->isVisible());
        xdotool({"key", "Return"});
        QTRY_COMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests[0].file, QString("http://127.0.0.1/0"));
        QVERIFY(!panel->isVisible());
    }

    // A refresh command's downloads under way: a right click on the workspace opens its menu,
    // and one on a container's title opens the container menu; refreshing the container that
    // downloads starts nothing more.
    void menusOpenWhileFeedsDownload() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        state().ExplodeEffect = false;
        QVERIFY(showWorkspace(m));
        HttpServer server;
        const int16_t c = feedOf(m, server, "/feed", HttpRoute(200, rss(5), "application/rss+xml"));
        QVERIFY(c >= 0);
        Twips::setGeometry(m.Container(c), 600, 600, 4000, 3000);
        const int16_t plain = make(m, 6000, 600, 3000, 2500);
        server.route("/feed", trickling(30));
        m.mnuRSSRefreshAll_Click();
        QTRY_VERIFY(state().RSSDownloading && m.RefreshingFeeds);
        QTRY_COMPARE(asked(server, "/feed"), 2); // the container's first download and this one

        pointerTo(
            m.picBack->mapToGlobal(QPoint(m.picBack->width() - 30, m.picBack->height() - 30)));
        xdotool({"click", "3"});
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuMain->isVisible(), 10000);
        xdotool({"key", "Escape"});
        QTRY_VERIFY(!m.mnuMain->isVisible());

        pointerTo(centreOf(m.ContainerLabel(plain)));
        xdotool({"click", "3"});
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuContainer->isVisible(), 10000);
        xdotool({"key", "Escape"});
        QTRY_VERIFY(!m.mnuContainer->isVisible());

        pointerTo(centreOf(m.ContainerLabel(c)));
        xdotool({"click", "3"});
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuContainer->isVisible(), 10000);
        xdotool({"key", "Escape"});
        QTRY_VERIFY(!m.mnuContainer->isVisible());
        state().CurrentContainer = c;
        m.mnuRSSRefreshSelected_Click();
        QVERIFY(state().RSSDownloading);
        QCOMPARE(asked(server, "/feed"), 2);
        QVERIFY(m.RefreshingFeeds);
    }

    // A new feed container whose server takes the request and never answers: the container
    // shows the download from the start, the title strip's refresh button and the container
    // menu's "Re&fresh" ask nothing more of the server while it hangs, the time limit ends it
    // with the line that says so, and the button then downloads the feed again.
    void aHangingFeedTimesOut() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        state().ExplodeEffect = false;
        QVERIFY(showWorkspace(m));
        // Long enough for the clicks below on a loaded machine.
        state().FeedTimeoutMs = 15000;
        HttpServer server;
        HttpRoute silent(200);
        silent.silent = true;
        server.route("/feed", silent);
        QString url = server.url("/feed");
        QVERIFY(MainModule::AddRSSContainer(url));
        const auto c = static_cast<int16_t>(state().ContainerCount - 1);
        Twips::setGeometry(m.Container(c), 600, 600, 4000, 3000);
        m.SetObjectRelativeSize(c);
        const QLabel *label = m.lblRSSLastUpdate(obj(c).RSSListIndex);
        QTRY_COMPARE_WITH_TIMEOUT(asked(server, "/feed"), 1, 20000);
        QCOMPARE(label->text(), QString("Downloading..."));
        QCOMPARE(m.Container(c)->cursor().shape(), Qt::BusyCursor);

        // The title strip's refresh button lies 370 to 520 twips into the strip.
        const QPoint button = m.Container(c)->mapToGlobal(QPoint(30, 6));
        pointerTo(button + QPoint(1, 0));
        pointerTo(button);
        xdotool({"click", "1"});
        pointerTo(centreOf(m.ContainerLabel(c)));
        xdotool({"click", "3"});
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuContainer->isVisible(), 10000);
        xdotool({"key", "f"});
        QTRY_VERIFY(!m.mnuContainer->isVisible());
        QCOMPARE(label->text(), QString("Downloading..."));
        QVERIFY(state().WaitingDownloads.empty());
        QCOMPARE(state().RunningDownloads, 1);

        QTRY_VERIFY_WITH_TIMEOUT(!state().RSSDownloading && !m.RefreshingFeeds, 60000);
        QCOMPARE(asked(server, "/feed"), 1);
        QCOMPARE(view(m, c).LblHeadline(0)->text(),
                 QString("The RSS news feed timed out: its server did not answer within 15 "
                         "seconds."));
        QCOMPARE(label->text(), QString("Last Update"));
        QVERIFY(!m.Container(c)->testAttribute(Qt::WA_SetCursor));

        server.route("/feed", HttpRoute(200, rss(3), "application/rss+xml"));
        pointerTo(button + QPoint(1, 0));
        pointerTo(button);
        xdotool({"click", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(asked(server, "/feed"), 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(view(m, c).LblHeadline(2)->text(), QString("News 2"), 20000);
    }

    // Neither the web view's helper nor a browser: a clicked headline says that no web browser
    // is set up; the online tour (F1) without a web server address says what it lacks.
    void nothingOpensSaysSo() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(showWorkspace(m));
        HttpServer server;
        const int16_t c = feedOf(m, server, "/feed", HttpRoute(200, rss(5), "application/rss+xml"));
        QVERIFY(c >= 0);
        Twips::setGeometry(m.Container(c), 600, 600, 5000, 4000);
        m.SetObjectRelativeSize(c);
        state().NoBrowserComponent = true;
        ws.shell().answers = {ShellCode::NoAssociation, ShellCode::NoAssociation};
        UserControl1 &v = view(m, c);
        answerNextBoxes({1, 1, 1});

        for (const bool builtIn : {true, false}) {
            v.setBuiltInViewer(builtIn);
            const qsizetype shown = askedBoxes().size();
            const HeadlineLabel *line = v.LblHeadline(builtIn ? 2 : 3);
            pointerTo(line->mapToGlobal(QPoint(4, line->height() / 2)));
            clickOn(line);
            QTRY_COMPARE_WITH_TIMEOUT(askedBoxes().size(), shown + 1, 10000);
            QCOMPARE(askedBoxes().last().text,
                     QString("No web browser is set up to open web addresses."));
        }
        QCOMPARE(ws.shell().requests.size(), 2);

        state().WebServer.clear();
        m.activateWindow();
        QTRY_VERIFY(m.isActiveWindow());
        const qsizetype shown = askedBoxes().size();
        xdotool({"key", "F1"});
        QTRY_COMPARE_WITH_TIMEOUT(askedBoxes().size(), shown + 1, 10000);
        QVERIFY2(boxTexts().last().contains("Online Tour"), qPrintable(boxTexts().last()));
        QCOMPARE(ws.shell().requests.size(), 2);
    }
};

TAVENDREL_TEST_MAIN(TestFeedsX11)
#include "test_feeds_x11.moc"
