// A feed container's menu on a private X server under openbox, driven by xdotool: a right click
// on the title opens it, a click on "&Built-in Viewer" or "&Article Tooltip" changes the pressed
// container's value, which the containers' snapshot keeps and which decides whether a click on a
// headline opens the built-in viewer and whether the pointer resting on one shows its tip panel;
// shown again for another container the tick is that one's. A container made while the feed
// container in slot 0 downloads shows the usual pointer over its title strip.
#include "support/Containers.h"
#include "support/Feeds.h"
#include "support/HttpServer.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Label_UNL.h"
#include "core/Twips.h"
#include "feeds/FeedContainers.h"
#include "feeds/UserControl1.h"
#include "persistence/Persistence.h"

#include <QMenu>

using namespace testcontainers;
using namespace testfeeds;
using namespace xpointer;

namespace {

QByteArray rss(int n, const QByteArray &site) {
    QByteArray items;
    for (int i = 0; i < n; ++i)
        items += "<item><title>" + site + " news " + QByteArray::number(i) +
                 "</title><description>About " + QByteArray::number(i) +
                 "</description><link>http://127.0.0.1/" + site + "/" + QByteArray::number(i) +
                 "</link></item>";
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + site + "</title>" +
           items + "</channel></rss>";
}

void restOn(const QWidget *w, QPoint at) {
    pointerTo(w->mapToGlobal(at) + QPoint(1, 0));
    pointerTo(w->mapToGlobal(at));
}

// A right click on the container's title; the item the menu shows with the caption, clicked.
// Its tick as the menu showed it goes to `ticked`.
void chooseFromMenu(frmMain &m, int16_t c, const QString &caption, bool &ticked) {
    restOn(m.ContainerLabel(c), QPoint(10, m.ContainerLabel(c)->height() / 2));
    xdotool({"click", "3"});
    QTRY_VERIFY_WITH_TIMEOUT(m.mnuContainer->isVisible(), 10000);
    QAction *item = shownItem(m.mnuContainer, caption);
    QVERIFY(item);
    ticked = item->isChecked();
    screenshot("menu-" + QString::number(c) + "-" + caption.mid(1, 5));
    restOn(m.mnuContainer, m.mnuContainer->actionGeometry(item).center());
    xdotool({"click", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(!m.mnuContainer->isVisible(), 10000);
}

// Every time the headline tip panel shows, the headline it shows.
class TipWatch : public QObject {
public:
    explicit TipWatch(frmMain &main) : m(main) { m.PicFeedTip->installEventFilter(this); }
    ~TipWatch() override { m.PicFeedTip->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (watched == m.PicFeedTip && e->type() == QEvent::Show)
            shown << m.txtHeadline->Caption();
        return false;
    }

private:
    frmMain &m;
};

} // namespace

// The web view's library deletes one of its own objects through a base of another size, which
// the address sanitizer reports on every page closed; that check is off for this program.
extern "C" const char *__asan_default_options() {
    return "new_delete_type_mismatch=0";
}

class TestFeedMenuX11 : public QObject {
    Q_OBJECT

    static void inChild(const char *function) {
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestFeedMenuX11",
                                                    QString::fromLatin1(function), output, 300000,
                                                    XServer::WindowManager::Openbox),
                                 output);
    }

private Q_SLOTS:
    void feedItemsUnderX() { inChild("builtInViewerAndArticleTooltip"); }
    void newContainerUnderX() { inChild("aContainerMadeDuringADownload"); }

    void builtInViewerAndArticleTooltip() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        // The web view's helper refuses its sandbox to the root user the tests may run as.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Xvfb has no GPU: the page is composed in software.
        qputenv("QT_QUICK_BACKEND", "software");
        Workspace ws;
        frmMain &m = ws.main();
        state().ExplodeEffect = false;
        Twips::resize(&m, 15000, 9000);
        QVERIFY(showWorkspace(m));
        HttpServer server;
        const int16_t a = feedOf(m, server, "/a", HttpRoute(200, rss(5, "a"), "text/xml"));
        const int16_t b = feedOf(m, server, "/b", HttpRoute(200, rss(5, "b"), "text/xml"));
        QVERIFY(a >= 0 && b >= 0);
        Twips::setGeometry(m.Container(a), 600, 600, 5000, 4000);
        Twips::setGeometry(m.Container(b), 6000, 600, 5000, 4000);
        m.SetObjectRelativeSize(a);
        m.SetObjectRelativeSize(b);
        view(m, a).setBuiltInViewer(true);
        view(m, b).setBuiltInViewer(false);
        const auto clickHeadline = [&](int16_t c, int line) {
            const HeadlineLabel *l = view(m, c).LblHeadline(line);
            restOn(l, QPoint(6, l->height() / 2));
            xdotool({"click", "1"});
        };

        // Built-in Viewer: on for a, ticked; chosen, off. A headline then opens on its site.
        bool ticked = false;
        chooseFromMenu(m, a, "&Built-in Viewer", ticked);
        QVERIFY(ticked);
        QTRY_VERIFY(!view(m, a).BuiltInViewer());
        QVERIFY(view(m, b).BuiltInViewer() == false);
        QVERIFY(Persistence::waitForSnapshot());
        QCOMPARE(snapshotValue(ws.dataFolder(), server.url("/a"), "[BuiltInViewer]"),
                 QByteArray("0"));
        clickHeadline(a, 1);
        QTRY_COMPARE_WITH_TIMEOUT(ws.shell().requests.size(), 1, 10000);
        QCOMPARE(ws.shell().requests.last().file, QString("http://127.0.0.1/a/1"));
        QVERIFY(!m.RSSView || !m.RSSView->isVisible());

        // Shown for b, the tick is b's (off); chosen, on. A headline then opens in the viewer.
        QVERIFY(showWorkspace(m));
        chooseFromMenu(m, b, "&Built-in Viewer", ticked);
        QVERIFY(!ticked);
        QTRY_VERIFY(view(m, b).BuiltInViewer());
        QVERIFY(!view(m, a).BuiltInViewer());
        QVERIFY(Persistence::waitForSnapshot());
        QCOMPARE(snapshotValue(ws.dataFolder(), server.url("/b"), "[BuiltInViewer]"),
                 QByteArray("1"));
        clickHeadline(b, 2);
        QTRY_VERIFY_WITH_TIMEOUT(m.RSSView && m.RSSView->isVisible(), 30000);
        screenshot("viewer");
        QCOMPARE(ws.shell().requests.size(), 1);
        m.RSSView->close();
        QTRY_VERIFY(!m.RSSView || !m.RSSView->isVisible());

        // Article Tooltip: on for a, ticked; chosen, off. Resting on a's headlines shows no tip,
        // resting on b's does; chosen again, on, and a's headline shows its tip.
        QVERIFY(showWorkspace(m));
        view(m, a).setArticleTooltip(true);
        view(m, b).setArticleTooltip(true);
        chooseFromMenu(m, a, "&Article Tooltip", ticked);
        QVERIFY(ticked);
        QTRY_VERIFY(!view(m, a).ArticleTooltip());
        QVERIFY(Persistence::waitForSnapshot());
        QCOMPARE(snapshotValue(ws.dataFolder(), server.url("/a"), "[ArticleTooltip]"),
                 QByteArray("0"));
        {
            TipWatch tips(m);
            for (const int line : {1, 2}) {
                const HeadlineLabel *l = view(m, a).LblHeadline(line);
                restOn(l, QPoint(8, l->height() / 2));
            }
            const HeadlineLabel *l = view(m, b).LblHeadline(1);
            restOn(l, QPoint(8, l->height() / 2));
            QTRY_VERIFY(m.PicFeedTip->isVisible());
            QCOMPARE(tips.shown.size(), 1);
            QVERIFY2(tips.shown[0].contains("b news 1"), qPrintable(tips.shown[0]));
        }
        restOn(m.PicFeedTip, QPoint(m.PicFeedTip->width() / 2, 6));
        QTRY_VERIFY(!m.PicFeedTip->isVisible());
        chooseFromMenu(m, a, "&Article Tooltip", ticked);
        QVERIFY(!ticked);
        QTRY_VERIFY(view(m, a).ArticleTooltip());
        QVERIFY(Persistence::waitForSnapshot());
        QCOMPARE(snapshotValue(ws.dataFolder(), server.url("/a"), "[ArticleTooltip]"),
                 QByteArray("1"));
        TipWatch tips(m);
        const HeadlineLabel *l = view(m, a).LblHeadline(3);
        restOn(l, QPoint(8, l->height() / 2));
        QTRY_VERIFY(m.PicFeedTip->isVisible());
        QCOMPARE(tips.shown.size(), 1);
        QVERIFY2(tips.shown[0].contains("a news 3"), qPrintable(tips.shown[0]));
        screenshot("tip");
    }

    // Ctrl+N and the workspace menu's New > Container while Refresh All waits on a feed whose
    // server does not answer: the new containers' title strips show the usual pointer then and
    // after the download ended.
    void aContainerMadeDuringADownload() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        state().ExplodeEffect = false;
        Twips::resize(&m, 15000, 9000);
        QVERIFY(showWorkspace(m));
        HttpServer server;
        const int16_t feed = feedOf(m, server, "/feed", HttpRoute(200, rss(3, "f"), "text/xml"));
        QCOMPARE(feed, int16_t(0));
        Twips::setGeometry(m.Container(feed), 600, 600, 4000, 3000);
        m.SetObjectRelativeSize(feed);
        // Long enough for the clicks below on a loaded machine.
        state().FeedTimeoutMs = 20000;
        HttpRoute silent(200);
        silent.silent = true;
        server.route("/feed", silent);

        // A new note stands where the pointer rests: the bare surface's far corner.
        restOn(m.picBack, QPoint(m.picBack->width() - 40, m.picBack->height() - 40));
        xdotool({"key", "F11"});
        QTRY_VERIFY_WITH_TIMEOUT(m.RefreshingFeeds && state().RSSDownloading, 10000);
        QCOMPARE(m.Container(feed)->cursor().shape(), Qt::BusyCursor);

        xdotool({"key", "ctrl+n"});
        QTRY_COMPARE_WITH_TIMEOUT(state().ContainerCount, int16_t(2), 10000);
        const int16_t note = 1;
        QVERIFY(Visible(m.ContainerNote(note)));
        QCOMPARE(stripPointers(m, note), QStringList());

        // The menu's New > Container.
        m.activateWindow();
        QTRY_VERIFY(m.isActiveWindow());
        restOn(m.picBack, QPoint(m.picBack->width() / 2, m.picBack->height() / 2));
        xdotool({"click", "3"});
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuMain->isVisible(), 10000);
        restOn(m.mnuMain, m.mnuMain->actionGeometry(m.mnuNewMenu->menuAction()).center());
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuNewMenu->isVisible(), 10000);
        QAction *item = shownItem(m.mnuNewMenu, "&Container");
        QVERIFY(item);
        restOn(m.mnuNewMenu, m.mnuNewMenu->actionGeometry(item).center());
        xdotool({"click", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(state().ContainerCount, int16_t(3), 10000);
        const int16_t plain = 2;
        QCOMPARE(stripPointers(m, plain), QStringList());
        QVERIFY(state().RSSDownloading);
        QCOMPARE(m.Container(feed)->cursor().shape(), Qt::BusyCursor);
        screenshot("during");

        QTRY_VERIFY_WITH_TIMEOUT(!state().RSSDownloading && !m.RefreshingFeeds, 60000);
        for (const int16_t c : {feed, note, plain})
            QCOMPARE(stripPointers(m, c), QStringList());
        restOn(m.ContainerLabel(plain), QPoint(10, 4));
        screenshot("after");
    }
};

TAVENDREL_TEST_MAIN(TestFeedMenuX11)
#include "test_feed_menu_x11.moc"
