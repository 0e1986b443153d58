// Feed HTML in the article viewer and the search on a private X server: descriptions that
// name images, scripts, frames and style sheets on a local server are shown and the server
// sees none of those requests; a clicked link reaches the browser, and the page stays; a link
// that leads elsewhere than the web (mail, ftp, a file) says that only web addresses open. With
// TAVENDREL_SCREENSHOT set, the tip panel, a detached feed window, the viewer and the search
// results are saved as screenshots to look at.
#include "support/HttpServer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "support/XServer.h"

#include "containers/ContainerObjects.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "feeds/FeedContainers.h"
#include "feeds/clsReader.h"
#include "feeds/frmRSSSearch.h"
#include "feeds/frmRSSView.h"

#include <QScreen>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

const QList<QByteArray> Lures = {"/img.png",   "/script.js", "/frame.html", "/bg.png",
                                 "/style.css", "/font.woff", "/pixel.gif"};

QByteArray escaped(const QByteArray &html) {
    QByteArray out = html;
    return out.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
}

// A description that names every lure on the server, and one large link.
QByteArray description(const QString &base) {
    const QByteArray b = base.toUtf8();
    return "<link rel='stylesheet' href='" + b +
           "/style.css'>"
           "<style>@font-face{font-family:f;src:url(" +
           b +
           "/font.woff)}</style>"
           "<p>Weather today <img src='" +
           b +
           "/img.png' width='20' height='20'></p>"
           "<script src='" +
           b +
           "/script.js'></script>"
           "<script>document.write('<img src=\"" +
           b +
           "/pixel.gif\">')</script>"
           "<iframe src='" +
           b +
           "/frame.html' width='50' height='20'></iframe>"
           "<div style=\"background:url(" +
           b +
           "/bg.png);width:40px;height:10px\"></div>"
           "<a href='" +
           b +
           "/article' style='display:block;width:600px;height:400px;"
           "background:#DDEEFF'>Read the whole ARTICLE</a>";
}

// A description whose one large link leads to no web page.
QByteArray otherLink(const QByteArray &address) {
    return "<p>Write to us</p><a href='" + address +
           "' style='display:block;width:600px;height:400px;background:#FFEEDD'>WRITE</a>";
}

// Links of a page that lead elsewhere than the web, each the page of a headline after the five
// of the description above.
const QStringList OtherLinks = {"mailto:desk@example.org", "ftp://127.0.0.1/forecast",
                                "file:///tmp/forecast.txt"};
const int Headlines = 5 + int(OtherLinks.size());

QByteArray feedBody(const QString &base) {
    QByteArray items;
    for (int i = 0; i < Headlines; ++i)
        items += "<item><title>Weather " + QByteArray::number(i) + "</title><description>" +
                 escaped(i < 5 ? description(base) : otherLink(OtherLinks[i - 5].toUtf8())) +
                 "</description><link>" + base.toUtf8() + "/article" + QByteArray::number(i) +
                 "</link></item>";
    return "<rss version=\"2.0\"><channel><title>Forecast</title>" + items + "</channel></rss>";
}

QStringList luresAsked(const HttpServer &server) {
    QStringList out;
    for (const HttpRequestSeen &r : server.seen())
        if (Lures.contains(r.path) || r.path.startsWith("/article"))
            out << QString::fromLatin1(r.path);
    return out;
}

// The feed windows' page is a web view from the program's web view module.
QWebEngineView *webView(QWidget *page) {
    auto *web = qobject_cast<QWebEngineView *>(page);
    if (!web)
        qFatal("the feed window shows no web view");
    return web;
}

bool loaded(QWidget *page, const QString &text) {
    QWebEngineView *web = webView(page);
    return QTest::qWaitFor(
        [&] {
            // The answer may come after a timed-out wait: it writes into a shared place.
            auto plain = std::make_shared<std::optional<QString>>();
            web->page()->toPlainText([plain](const QString &t) { *plain = t; });
            return QTest::qWaitFor([&] { return plain->has_value(); }, 5000) &&
                   (*plain)->contains(text);
        },
        60000);
}

void shoot(const QString &name, const QWidget *w) {
    const QString prefix = qEnvironmentVariable("TAVENDREL_SCREENSHOT");
    if (prefix.isEmpty())
        return;
    QTest::qWait(500);
    const QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint()), w->size());
    QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .save(prefix + name + ".png");
}

// A click on the link block of a page, a little below its top.
void clickLink(QWidget *page, int y) {
    QWebEngineView *web = webView(page);
    QWidget *target = web->focusProxy() ? web->focusProxy() : web;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(100, y));
}

} // namespace

// The web view's library deletes one of its own objects through a base of another size, which
// the address sanitizer reports on every page closed; that check is off for this program.
extern "C" const char *__asan_default_options() {
    return "new_delete_type_mismatch=0";
}

class TestFeedPagesX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        QString output;
        const XServer::ChildRun run =
            XServer::runUnderX("TestFeedPagesX11", "feedPagesUnderX", output, 400000);
        if (run == XServer::ChildRun::Skipped)
            QSKIP(qPrintable(output));
        // The test library cuts a long message short: the child's whole output goes to stderr.
        if (run != XServer::ChildRun::Passed)
            std::fputs(qPrintable(output), stderr);
        QVERIFY2(run == XServer::ChildRun::Passed, "the run on the private X server failed");
    }

    void feedPagesUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        // The web view's helper refuses its sandbox to the root user the tests may run as.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Xvfb has no GPU: the page is composed in software.
        qputenv("QT_QUICK_BACKEND", "software");
        Workspace ws;
        frmMain &m = ws.main();
        Twips::resize(&m, 15000, 9000);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        HttpServer server;
        const QString base = server.url(QString());
        server.route("/feed", HttpRoute(200, feedBody(base), "application/rss+xml"));
        for (const QByteArray &lure : Lures)
            server.route(lure, HttpRoute(200, "x"));
        QString url = server.url("/feed");
        QVERIFY(MainModule::AddRSSContainer(url));
        const auto c = static_cast<int16_t>(state().ContainerCount - 1);
        QVERIFY(
            QTest::qWaitFor([&] { return MainModule::Reader(0)->Count() == Headlines; }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return !state().RSSDownloading; }, 20000));
        Twips::setGeometry(m.Container(c), 600, 600, 5000, 4000);
        m.SetObjectRelativeSize(c);

        // The tip panel, by a hover with Shift.
        UserControl1 *v = m.LstRSS(0);
        QMouseEvent hover(QEvent::MouseMove, QPointF(12, 3),
                          v->LblHeadline(1)->mapToGlobal(QPointF(12, 3)), Qt::NoButton,
                          Qt::NoButton, Qt::ShiftModifier);
        QApplication::sendEvent(v->LblHeadline(1), &hover);
        QVERIFY(m.PicFeedTip->isVisible());
        shoot("tip-panel", &m);
        v->HideLineUnderline();

        // The viewer: the page shows, nothing it names is fetched, a link goes to the browser.
        state().CurrentContainer = c;
        state().RSSViewerW = 9000;
        state().RSSViewerH = 7000;
        v->iUnderlinedLabel = 2;
        m.ShowRSSViewer(clsHeadLine(), true);
        auto *viewer = qobject_cast<frmRSSView *>(m.RSSView.data());
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer, TavendrelWaitMs));
        const QString third = QString("3/%1 Weather 2").arg(Headlines);
        QVERIFY(loaded(viewer->Web, third));
        QVERIFY(loaded(viewer->Web, "Read the whole ARTICLE"));
        QTest::qWait(1500); // time for any load the page might still start
        QCOMPARE(luresAsked(server), QStringList());
        shoot("viewer", viewer);
        clickLink(viewer->Web, 250);
        QTRY_COMPARE_WITH_TIMEOUT(ws.shell().requests.size(), 1, 15000);
        QCOMPARE(ws.shell().requests.last().file, base + "/article");
        QVERIFY(loaded(viewer->Web, third)); // the page stays
        QCOMPARE(luresAsked(server), QStringList());

        // A link of the page that leads elsewhere than the web opens nothing, and says that only
        // web addresses open: it is the page's link, not the headline's. The box is asked once
        // the web view's own work is done, which goes on meanwhile.
        bool pageAnswered = true;
        state().seams.boxObserver = [&](const AskedBox &) {
            pageAnswered = loaded(viewer->Web, "Write to us");
        };
        for (int item = 6; item <= Headlines; ++item) {
            viewer->CurIndex = static_cast<int16_t>(item);
            viewer->DisplayRSS();
            QVERIFY(loaded(viewer->Web,
                           QString("%1/%2 Weather %3").arg(item).arg(Headlines).arg(item - 1)));
            const qsizetype asked = askedBoxes().size();
            clickLink(viewer->Web, 250);
            QTRY_COMPARE_WITH_TIMEOUT(askedBoxes().size(), asked + 1, 15000);
            QCOMPARE(askedBoxes().last().text,
                     "This link is not a web address (http or https), and only web addresses are "
                     "opened from a feed page.\r\n\r\n" +
                         OtherLinks[item - 6]);
            QCOMPARE(askedBoxes().last().style, 64);
            QCOMPARE(askedBoxes().last().title, QString("Tavendrel"));
            QVERIFY(pageAnswered);
        }
        state().seams.boxObserver = nullptr;
        QCOMPARE(ws.shell().requests.size(), 1);
        viewer->close();

        // The search: the same descriptions in the results.
        onNextModal([&](QWidget *form) {
            auto *s = qobject_cast<frmRSSSearch *>(form);
            QVERIFY(s);
            QVERIFY(QTest::qWaitForWindowExposed(s, TavendrelWaitMs));
            s->chkFull.setChecked(true);
            s->txtSearch.setText("weather");
            QCOMPARE(s->windowTitle(), QString("Results: %1").arg(Headlines));
            QVERIFY(loaded(s->Web, "Read the whole ARTICLE"));
            QTest::qWait(1500);
            QCOMPARE(luresAsked(server), QStringList());
            // The viewer's launch collapsed the workspace: the window is brought into view.
            s->move(60, 60);
            shoot("search", s);
            s->close();
        });
        m.mnuRSSSearch_Click();
        QCOMPARE(state().seams.modalsShown.size(), 1);

        // A detached feed window.
        QVERIFY(m.DetachContainer(c, 4000, 2000));
        frmContainer *w = frmContainer::loadedWindows().back();
        QVERIFY(QTest::qWaitFor([w] { return w->DetachedFeed->Count() == Headlines; }, 20000));
        QVERIFY(QTest::qWaitForWindowExposed(w, TavendrelWaitMs));
        w->SetAutoRefresh(10);
        shoot("detached", w);
        QCOMPARE(luresAsked(server), QStringList());
    }
};

TAVENDREL_TEST_MAIN(TestFeedPagesX11)
#include "test_feed_pages_x11.moc"
