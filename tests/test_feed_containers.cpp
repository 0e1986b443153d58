// Feed containers on a real workspace, fed by a local HTTP server: made from an address,
// filled, failing with their error lines, refreshed by the commands with their captions, the
// workspace's feed commands, and a restart.
#include "support/Containers.h"
#include "support/Feeds.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Twips.h"
#include "feeds/FeedContainers.h"
#include "feeds/clsReader.h"
#include "feeds/frmAddRSS.h"
#include "persistence/Persistence.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace {

QByteArray rss(int n, const QByteArray &title = "Channel", const QByteArray &prefix = "News ") {
    QByteArray items;
    for (int i = 0; i < n; ++i)
        items += "<item><title>" + prefix + QByteArray::number(i) + "</title><description>About " +
                 QByteArray::number(i) + "</description><link>http://x/" + QByteArray::number(i) +
                 "</link></item>";
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + title + "</title>" +
           items + "</channel></rss>";
}

QByteArray pngIcon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes;
}

clsContainer &obj(int16_t c) {
    return *ContainerObj(c);
}

UserControl1 &view(frmMain &m, int16_t c) {
    return *m.LstRSS(obj(c).RSSListIndex);
}

QLabel &lastUpdate(frmMain &m, int16_t c) {
    return *m.lblRSSLastUpdate(obj(c).RSSListIndex);
}

clsReader &reader(int16_t c) {
    return *MainModule::Reader(obj(c).RSSListIndex);
}

// The texts of the view's visible lines, in order.
QStringList lines(frmMain &m, int16_t c) {
    QStringList out;
    UserControl1 &v = view(m, c);
    for (int i = 0; i < v.LblHeadline.size(); ++i)
        if (const HeadlineLabel *l = v.LblHeadline(i); l && l->isVisibleTo(&v))
            out << l->text();
    return out;
}

QColor lineColour(frmMain &m, int16_t c, int i) {
    return view(m, c).LblHeadline(i)->palette().color(QPalette::WindowText);
}

HttpRoute neverAnswers() {
    HttpRoute r(200);
    r.silent = true;
    return r;
}

// The first of the error lines of a feed whose server did not answer within the limit the
// tests give (1.5 s).
const QString TimedOutLine =
    "The RSS news feed timed out: its server did not answer within 1.5 seconds.";

const QStringList ErrorLines = {
    "Error opening RSS news feed",
    "Check your internet connection, firewall settings and/or the Proxy Server address.",
    "The feed might be temporarily offline or the current headlines can't be loaded correctly.",
    "Click the Refresh button to try again."};

// The line after the first of a feed whose server answered with anything but a feed.
const QString StatusLine = "HTTP status %1 from the server.";
const QString NotAFeedLine = "The server's answer is not a feed.";
const QString NoHeadlinesLine = "The feed holds no headlines.";

// The error lines with the server's answer after the first; the four alone without one.
QStringList errorLines(const QString &answer) {
    QStringList out = ErrorLines;
    if (!answer.isEmpty())
        out.insert(1, answer);
    return out;
}

// A new feed container for the address; its slot, or -1 when none was made.
int16_t addFeed(const QString &address) {
    QString url = address;
    const int16_t before = state().ContainerCount;
    if (!MainModule::AddRSSContainer(url))
        return -1;
    return before == state().ContainerCount ? int16_t(-1) : int16_t(state().ContainerCount - 1);
}

// The requests for a path (a fill without a site icon also asks for the site's icon).
int asked(const HttpServer &server, const QByteArray &path) {
    int n = 0;
    for (const HttpRequestSeen &r : server.seen())
        n += r.path == path;
    return n;
}

bool settled(frmMain &m, int16_t c) {
    return !state().RSSDownloading && lastUpdate(m, c).text() != "Downloading...";
}

bool waitSettled(frmMain &m, int16_t c) {
    return QTest::qWaitFor([&] { return settled(m, c); }, 20000);
}

// A key as a person types it: it arrives where the keyboard is in the workspace.
void press(frmMain &m, int key, Qt::KeyboardModifiers mods = {}) {
    m.activateWindow();
    if (!QTest::qWaitForWindowActive(&m, TavendrelWaitMs))
        qWarning("the workspace window did not become active");
    QWidget *to = m.focusWidget() ? m.focusWidget() : &m;
    QTest::keyClick(to, Qt::Key(key), mods);
}

bool refreshesOver(frmMain &m) {
    return QTest::qWaitFor([&] { return !m.RefreshingFeeds && !state().RSSDownloading; }, 20000);
}

// A feed whose server takes the request and never answers, on its first download or on a
// refresh after a download that went well; its slot, or -1 when it could not be made.
int16_t hangingFeed(frmMain &m, HttpServer &server, bool first) {
    state().FeedTimeoutMs = 1500;
    server.route("/feed", first ? neverAnswers() : HttpRoute(200, rss(2)));
    const int16_t c = addFeed(server.url("/feed"));
    if (c < 0 || first)
        return c;
    if (!waitSettled(m, c))
        return -1;
    server.route("/feed", neverAnswers());
    MainModule::RefreshRSSFeed(obj(c).RSSListIndex, c);
    return c;
}

} // namespace

class TestFeedContainers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 40 items make 31 lines; the reader keeps all of them; the title "Container" becomes the
    // channel's and the label the time of the fill.
    void newFeedFills() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/feed", HttpRoute(200, rss(40), "application/rss+xml"));
        const int16_t c = addFeed(server.url("/feed"));
        QVERIFY(c >= 0);
        QVERIFY(obj(c).RSS);
        QCOMPARE(obj(c).CopyPath, server.url("/feed"));
        QVERIFY(waitSettled(m, c));
        QCOMPARE(reader(c).Count(), 40);
        const QStringList shown = lines(m, c);
        QCOMPARE(shown.size(), 31);
        QCOMPARE(shown.first(), QString("News 0"));
        QCOMPARE(shown.last(), QString("News 30"));
        QCOMPARE(m.ContainerLabel(c)->text(), QString("Channel"));
        QCOMPARE(lastUpdate(m, c).text(), reader(c).LastUpdate);
        QVERIFY(MainModule::FeedTimeOfText(reader(c).LastUpdate).isValid());
        QCOMPARE(view(m, c).FeedReaderIndex(), obj(c).RSSListIndex);
        QVERIFY(!FontBold(m.ContainerLabel(c))); // selected while it downloaded, not after
    }

    void invalidAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("no scheme") << "example.org/feed";
        QTest::newRow("ends in a slash") << "http://example.org/";
        QTest::newRow("ends in a backslash") << "http://example.org\\";
    }
    void invalidAddresses() {
        QFETCH(QString, url);
        Workspace ws;
        QCOMPARE(addFeed("  " + url + " "), int16_t(-1));
        QCOMPARE(state().ContainerCount, int16_t(0));
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes().last().text, "Invalid URL: " + url);
        QCOMPARE(askedBoxes().last().style, 48);
        QCOMPARE(askedBoxes().last().title, QString("Tavendrel"));
    }

    void failures_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answer"); // the line after the first; "" for none
        QTest::newRow("404") << "/missing" << StatusLine.arg(404);
        QTest::newRow("ill-formed") << "/broken" << NotAFeedLine;
        QTest::newRow("html page") << "/page" << NotAFeedLine;
        QTest::newRow("no items") << "/empty" << NoHeadlinesLine;
        QTest::newRow("oversize") << "/big"
                                  << "";
        QTest::newRow("redirect loop") << "/loop"
                                       << "";
        QTest::newRow("other scheme") << "ftp://127.0.0.1/feed"
                                      << "";
    }
    // Each failure shows the four red error lines in its own container, with what the server
    // answered where it answered, on a first download and on a refresh, and leaves a good feed
    // beside it as it was.
    void failures() {
        QFETCH(QString, path);
        QFETCH(QString, answer);
        Workspace ws;
        frmMain &m = ws.main();
        state().FeedTimeoutMs = 1500;
        state().FeedMaxBytes = 32 * 1024;
        HttpServer server;
        server.route("/good", HttpRoute(200, rss(3)));
        server.route("/broken", HttpRoute(200, "<rss><channel><item><title>x"));
        server.route("/page", HttpRoute(200, "<html><body>Hi<br></body></html>", "text/html"));
        server.route("/empty", HttpRoute(200, rss(0)));
        server.route("/big", HttpRoute(200, rss(2000)));
        HttpRoute loop(302);
        loop.location = server.url("/loop").toUtf8();
        server.route("/loop", loop);
        const int16_t good = addFeed(server.url("/good"));
        QVERIFY(waitSettled(m, good));
        const int16_t bad = addFeed(path.startsWith('/') ? server.url(path) : path);
        QVERIFY(bad >= 0);
        QVERIFY(waitSettled(m, bad));
        const QStringList expected = errorLines(answer);
        QCOMPARE(lines(m, bad), expected);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(lineColour(m, bad, i), QColor(Qt::red));
        QCOMPARE(lastUpdate(m, bad).text(), QString("Last Update"));
        QCOMPARE(m.ContainerLabel(bad)->text(), QString("Container"));

        MainModule::RefreshRSSFeed(obj(bad).RSSListIndex, bad);
        QCOMPARE(lastUpdate(m, bad).text(), QString("Downloading..."));
        QVERIFY(waitSettled(m, bad));
        QCOMPARE(lastUpdate(m, bad).text(), QString("Loading Failed"));
        QCOMPARE(lines(m, bad), expected);
        QCOMPARE(lines(m, good), QStringList({"News 0", "News 1", "News 2"}));
        QCOMPARE(lineColour(m, good, 0), toQColor(view(m, good).FeedForeColor()));
    }

    void aFailedFeedSaysWhatTheServerAnswered_data() {
        QTest::addColumn<HttpRoute>("route");
        QTest::addColumn<QString>("answer");
        QTest::newRow("404") << HttpRoute(404, "<html><body>gone</body></html>", "text/html")
                             << StatusLine.arg(404);
        QTest::newRow("503 with a feed") << HttpRoute(503, rss(2)) << StatusLine.arg(503);
        QTest::newRow("garbage") << HttpRoute(200, "\x01garbage <<< &&& ]]>", "application/rss+xml")
                                 << NotAFeedLine;
        QTest::newRow("a web page")
            << HttpRoute(200, "<html><body><p>Hello</p></body></html>", "text/html")
            << NotAFeedLine;
        QTest::newRow("a feed without headlines") << HttpRoute(200, rss(0)) << NoHeadlinesLine;
    }
    // A feed added with "&Process" of the add-feeds dialog (Ctrl+E) and refreshed with Refresh
    // All (F11), whose server answers with anything but a feed: its error lines say what the
    // server answered, and each download asks the server once.
    void aFailedFeedSaysWhatTheServerAnswered() {
        QFETCH(HttpRoute, route);
        QFETCH(QString, answer);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/feed", route);
        onNextModal([&](QWidget *form) {
            auto *d = qobject_cast<frmAddRSS *>(form);
            QVERIFY(d);
            d->txtRSS.selectAll();
            QTest::keyClicks(&d->txtRSS, server.url("/feed"));
            QTest::mouseClick(&d->OKButton, Qt::LeftButton);
        });
        press(m, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(state().ContainerCount, int16_t(1));
        QCOMPARE(obj(0).CopyPath, server.url("/feed"));
        QVERIFY(waitSettled(m, 0));
        QCOMPARE(asked(server, "/feed"), 1);
        QCOMPARE(lines(m, 0), errorLines(answer));

        press(m, Qt::Key_F11);
        QVERIFY(refreshesOver(m));
        QVERIFY(waitSettled(m, 0));
        QCOMPARE(asked(server, "/feed"), 2);
        QCOMPARE(lines(m, 0), errorLines(answer));
        QCOMPARE(lastUpdate(m, 0).text(), QString("Loading Failed"));
    }

    // Every download shows on its container the same way, the first one of a new container as
    // a refresh: the busy pointer over it and "Downloading..." in its label, which opening the
    // container meanwhile leaves; both go when the download is over.
    void everyDownloadIsMarked_data() {
        QTest::addColumn<bool>("first");
        QTest::newRow("first download") << true;
        QTest::newRow("refresh") << false;
    }
    void everyDownloadIsMarked() {
        QFETCH(bool, first);
        Workspace ws;
        frmMain &m = ws.main();
        state().FeedTimeoutMs = 1500;
        HttpServer server;
        server.route("/feed", HttpRoute(200, rss(2)));
        int16_t c = -1;
        if (first) {
            server.route("/feed", neverAnswers());
            c = addFeed(server.url("/feed"));
        } else {
            c = addFeed(server.url("/feed"));
            QVERIFY(waitSettled(m, c));
            server.route("/feed", neverAnswers());
            MainModule::RefreshRSSFeed(obj(c).RSSListIndex, c);
        }
        QVERIFY(c >= 0);
        const int requests = first ? 1 : 2;
        QVERIFY(QTest::qWaitFor([&] { return asked(server, "/feed") == requests; }, 20000));
        QCOMPARE(lastUpdate(m, c).text(), QString("Downloading..."));
        QVERIFY(m.Container(c)->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(m.Container(c)->cursor().shape(), Qt::BusyCursor);
        m.FocusOpenedContainer(c);
        QCOMPARE(lastUpdate(m, c).text(), QString("Downloading..."));
        QVERIFY(waitSettled(m, c));
        QVERIFY(!m.Container(c)->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(lastUpdate(m, c).text(),
                 first ? QString("Last Update") : QString("Loading Failed"));
    }

    // A feed whose server takes the request and never answers is given up at the time limit,
    // and its first red line says that it timed out; a feed that fails otherwise afterwards
    // has the usual lines again.
    void aHangTimesOut_data() {
        QTest::addColumn<bool>("first");
        QTest::newRow("first download") << true;
        QTest::newRow("refresh") << false;
    }
    void aHangTimesOut() {
        QFETCH(bool, first);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = hangingFeed(m, server, first);
        QVERIFY(c >= 0);
        QVERIFY(waitSettled(m, c));
        QStringList timedOut = ErrorLines;
        timedOut[0] = TimedOutLine;
        QCOMPARE(lines(m, c), timedOut);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(lineColour(m, c, i), QColor(Qt::red));
        QCOMPARE(lastUpdate(m, c).text(),
                 first ? QString("Last Update") : QString("Loading Failed"));
        QCOMPARE(reader(c).Count(), 0);

        server.route("/feed", HttpRoute(404, "gone"));
        MainModule::RefreshRSSFeed(obj(c).RSSListIndex, c);
        QVERIFY(waitSettled(m, c));
        QCOMPARE(lines(m, c), errorLines(StatusLine.arg(404)));
    }

    // Refresh while a feed hangs does what it does while any download runs: nothing more is
    // asked of the server, whether from the container menu, the title strip's button, Refresh
    // All or the viewer, and the marks stay until the time limit ends the download. A refresh
    // after that asks again.
    void refreshWhileAFeedHangs_data() {
        QTest::addColumn<bool>("first");
        QTest::newRow("first download") << true;
        QTest::newRow("refresh") << false;
    }
    void refreshWhileAFeedHangs() {
        QFETCH(bool, first);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = hangingFeed(m, server, first);
        QVERIFY(c >= 0);
        const int16_t r = obj(c).RSSListIndex;
        const int requests = first ? 1 : 2;
        QVERIFY(QTest::qWaitFor([&] { return asked(server, "/feed") == requests; }, 20000));
        m.ResetCaption();
        const QString usual = m.lblCaption->text();
        state().CurrentContainer = c;
        m.mnuRSSRefreshSelected_Click();
        m.Container_MouseUp(c, 1, 0, 450, 100);
        m.mnuRSSRefreshAll_Click();
        MainModule::RefreshRSSFeed(r, c);
        QCOMPARE(lastUpdate(m, c).text(), QString("Downloading..."));
        QCOMPARE(m.Container(c)->cursor().shape(), Qt::BusyCursor);
        QVERIFY(refreshesOver(m));
        QCOMPARE(m.lblCaption->text(), usual);
        QCOMPARE(asked(server, "/feed"), requests);
        QCOMPARE(lines(m, c).value(0), TimedOutLine);

        server.route("/feed", HttpRoute(200, rss(3)));
        m.mnuRSSRefreshSelected_Click();
        QVERIFY(refreshesOver(m));
        QVERIFY(waitSettled(m, c));
        QCOMPARE(asked(server, "/feed"), requests + 1);
        QCOMPARE(lines(m, c).size(), 3);
    }

    // A container made while the feed container in slot 0 downloads shows the usual pointer
    // over its title strip, while that download runs and after it ended; the busy pointer
    // stays the downloading container's own.
    void aContainerMadeDuringADownloadHasTheUsualPointer_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+N during Refresh All") << "Ctrl+N";
        QTest::newRow("New > Container during Refresh All") << "New";
        QTest::newRow("three feeds at once (Ctrl+E)") << "Ctrl+E";
    }
    void aContainerMadeDuringADownloadHasTheUsualPointer() {
        QFETCH(QString, how);
        Workspace ws;
        frmMain &m = ws.main();
        state().FeedTimeoutMs = 1500;
        HttpServer server;
        server.route("/first", neverAnswers());
        for (const QByteArray path : {"/second", "/third"})
            server.route(path, HttpRoute(200, rss(2)));
        QList<int16_t> made;
        if (how == "Ctrl+E") {
            // The dialog makes the last address first: slot 0 downloads while the others come.
            onNextModal([&](QWidget *form) {
                auto *d = qobject_cast<frmAddRSS *>(form);
                QVERIFY(d);
                for (const char *path : {"/third", "/second", "/first"}) {
                    d->txtRSS.setText(server.url(path));
                    QTest::keyClick(&d->txtRSS, Qt::Key_Return);
                }
                d->OKButton.click();
            });
            press(m, Qt::Key_E, Qt::ControlModifier);
            QCOMPARE(state().ContainerCount, int16_t(3));
            QCOMPARE(obj(0).CopyPath, server.url("/first"));
            made = {1, 2};
        } else {
            server.route("/first", HttpRoute(200, rss(2)));
            QCOMPARE(addFeed(server.url("/first")), int16_t(0));
            QVERIFY(waitSettled(m, 0));
            server.route("/first", neverAnswers());
            press(m, Qt::Key_F11);
            QVERIFY(QTest::qWaitFor([&] { return asked(server, "/first") == 2; }, 20000));
            QVERIFY(m.RefreshingFeeds);
            if (how == "Ctrl+N") {
                press(m, Qt::Key_N, Qt::ControlModifier);
            } else {
                const QPoint bare(m.picBack->width() - 20, m.picBack->height() - 20);
                QTest::mousePress(m.picBack, Qt::RightButton, {}, bare);
                QTest::mouseRelease(m.picBack, Qt::RightButton, {}, bare);
                QAction *item = testcontainers::shownItem(m.mnuMain, "&Container");
                QVERIFY(item);
                m.mnuMain->close();
                item->trigger();
            }
            QCOMPARE(state().ContainerCount, int16_t(2));
            made = {1};
            QCOMPARE(lastUpdate(m, 0).text(), QString("Downloading..."));
            QCOMPARE(testcontainers::stripPointers(m, 1), QStringList());
        }
        QCOMPARE(m.Container(0)->cursor().shape(), Qt::BusyCursor);
        QVERIFY(refreshesOver(m));
        for (const int16_t c : made)
            QVERIFY(!obj(c).RSS || waitSettled(m, c));
        QVERIFY(waitSettled(m, 0));
        QCOMPARE(lines(m, 0).value(0), TimedOutLine);
        for (const int16_t c : made)
            QCOMPARE(testcontainers::stripPointers(m, c), QStringList());
        QCOMPARE(testcontainers::stripPointers(m, 0), QStringList());
    }

    // A refresh that fails keeps the time, the title and the icon of the last good fill.
    void failedRefreshKeepsTheLastFill() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/feed", HttpRoute(200, rss(2)));
        const int16_t c = addFeed(server.url("/feed"));
        QVERIFY(waitSettled(m, c));
        const QString time = reader(c).LastUpdate;
        server.route("/feed", HttpRoute(500, "down"));
        MainModule::RefreshRSSFeed(obj(c).RSSListIndex, c);
        QVERIFY(waitSettled(m, c));
        QCOMPARE(lines(m, c), errorLines(StatusLine.arg(500)));
        QCOMPARE(reader(c).LastUpdate, time);
        QCOMPARE(m.ContainerLabel(c)->text(), QString("Channel"));
        QCOMPARE(reader(c).Count(), 0);
    }

    // A container deleted while its feed trickles in drops the reply; the program goes on.
    void deletedWhileDownloading() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        HttpRoute slow(200, rss(5));
        slow.trickleBytes = 16;
        slow.trickleIntervalMs = 10;
        server.route("/slow", slow);
        server.route("/good", HttpRoute(200, rss(2)));
        const int16_t c = addFeed(server.url("/slow"));
        const int16_t r = obj(c).RSSListIndex;
        QVERIFY(QTest::qWaitFor([&] { return server.sending() > 0; }, 10000));
        m.DeleteContainer(c, false);
        QVERIFY(!LiveContainer(c));
        QVERIFY(QTest::qWaitFor([&] { return !state().RSSDownloading; }, 20000));
        QCOMPARE(MainModule::Reader(r)->Count(), 0);
        const int16_t other = addFeed(server.url("/good"));
        QVERIFY(waitSettled(m, other));
        QCOMPARE(lines(m, other).size(), 2);
    }

    // The first headline opened, the second holding a recent search term: struck through,
    // and bold italic with the term appended.
    void readMarksAndHighlights() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/feed", HttpRoute(200, rss(3, "C", "Item &amp;amp; ")));
        state().RecentSearches.Items[0] = QStringLiteral("ABOUT 1");
        state().HighlightRSSChecked = true;
        const int16_t c = addFeed(server.url("/feed"));
        QVERIFY(waitSettled(m, c));
        QCOMPARE(lines(m, c).first(), QString("Item && 0")); // drawn with one ampersand
        view(m, c).sOpenedHeadlines = "|Item && 0|";
        MainModule::RefreshRSSFeed(obj(c).RSSListIndex, c);
        QVERIFY(waitSettled(m, c));
        const HeadlineLabel *l0 = view(m, c).LblHeadline(0);
        const HeadlineLabel *l1 = view(m, c).LblHeadline(1);
        const HeadlineLabel *l2 = view(m, c).LblHeadline(2);
        QVERIFY(l0->font().strikeOut());
        QVERIFY(!l1->font().strikeOut());
        QVERIFY(l1->font().bold() && l1->font().italic());
        QCOMPARE(l1->text(), QString("Item &amp; 1 [ABOUT 1]"));
        QVERIFY(!l2->font().bold());
        QCOMPARE(l2->text(), QString("Item && 2"));
    }

    // What the views draw: a filled container's lines in its text colour, the error lines in
    // red. With TAVENDREL_SCREENSHOTS naming a folder, the workspace is saved there to be looked
    // at.
    void drawnLines() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/feed", HttpRoute(200, rss(8, "Daily news", "Something happened, number ")));
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        const int16_t good = addFeed(server.url("/feed"));
        QVERIFY(waitSettled(m, good));
        const int16_t bad = addFeed(server.url("/missing"));
        QVERIFY(waitSettled(m, bad));
        Twips::move(m.Container(good), 200, 600);
        Twips::move(m.Container(bad), 4800, 600);
        // Pixels near the colour: the edges of smoothed letters lie between it and the canvas.
        const auto pixelsOf = [](QWidget *w, const QColor &colour) {
            const QImage shot = w->grab().toImage();
            int n = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor p = shot.pixelColor(x, y);
                    n += std::abs(p.red() - colour.red()) < 60 &&
                         std::abs(p.green() - colour.green()) < 60 &&
                         std::abs(p.blue() - colour.blue()) < 60;
                }
            return n;
        };
        QVERIFY(pixelsOf(&view(m, bad), QColor(Qt::red)) > 50);
        QCOMPARE(pixelsOf(&view(m, good), QColor(Qt::red)), 0);
        QVERIFY(pixelsOf(&view(m, good), toQColor(view(m, good).FeedForeColor())) > 50);
        if (const QString folder = qEnvironmentVariable("TAVENDREL_SCREENSHOTS"); !folder.isEmpty())
            QVERIFY(m.grab().save(folder + "/feeds.png"));
    }

    // The title a user gave stays; "Container" gives way to the channel's.
    void userTitleKept() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/feed", HttpRoute(200, rss(1, "Chan")));
        const int16_t c = addFeed(server.url("/feed"));
        QVERIFY(waitSettled(m, c));
        m.ContainerLabel(c)->setText("Mine");
        MainModule::RefreshRSSFeed(obj(c).RSSListIndex, c);
        QVERIFY(waitSettled(m, c));
        QCOMPARE(m.ContainerLabel(c)->text(), QString("Mine"));
    }

    // Refresh All: the counted titles in the title strip while the feeds come in; afterwards
    // the usual caption, the clock flag and the flag of the command as they were.
    void refreshAllCaptions() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/a", HttpRoute(200, rss(2, "A")));
        HttpRoute slow(200, rss(2, "B"));
        slow.trickleBytes = 30;
        slow.trickleIntervalMs = 20;
        server.route("/b", slow);
        const int16_t a = addFeed(server.url("/a"));
        QVERIFY(waitSettled(m, a));
        const int16_t b = addFeed(server.url("/b"));
        QVERIFY(waitSettled(m, b));
        m.ResetCaption();
        const QString usual = m.lblCaption->text();
        m.SelectContainer(a);
        QStringList captions;
        QObject watch;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, &watch, [&] { captions << m.lblCaption->text(); });
        sampler.start(5);
        m.mnuRSSRefreshAll_Click();
        QVERIFY(m.RefreshingFeeds);
        QVERIFY(refreshesOver(m));
        sampler.stop();
        QVERIFY(captions.contains("B [2/2]"));
        QCOMPARE(m.lblCaption->text(), usual);
        QVERIFY(!state().ShowTime);
        QVERIFY(!m.RefreshingFeeds);
        QCOMPARE(state().CurrentContainer, b);
        QCOMPARE(lines(m, b).size(), 2);
        // The clock setting is left as it is while the feeds come in (the progress keeps the
        // title strip all the same).
        state().ShowTime = true;
        m.mnuRSSRefreshAll_Click();
        QVERIFY(m.RefreshingFeeds);
        QVERIFY(state().ShowTime);
        QVERIFY(refreshesOver(m));
        QVERIFY(state().ShowTime);
        QVERIFY(!FontBold(m.ContainerLabel(a)));
    }

    void refreshAllWithoutFeeds() {
        Workspace ws;
        frmMain &m = ws.main();
        state().ShowTime = true;
        m.ResetCaption();
        const QString usual = m.lblCaption->text();
        m.mnuRSSRefreshAll_Click();
        QVERIFY(refreshesOver(m));
        QVERIFY(state().ShowTime);
        QCOMPARE(m.lblCaption->text(), usual);
    }

    // Refresh of two selected feed containers and a selected plain one: the two, counted.
    void refreshSelected() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        HttpRoute slow(200, rss(2, "S"));
        slow.trickleBytes = 40;
        slow.trickleIntervalMs = 15;
        server.route("/a", slow);
        server.route("/b", slow);
        const int16_t a = addFeed(server.url("/a"));
        QVERIFY(waitSettled(m, a));
        const int16_t b = addFeed(server.url("/b"));
        QVERIFY(waitSettled(m, b));
        m.ContainerLabel(a)->setText("First");
        m.ContainerLabel(b)->setText("Second");
        QVERIFY(m.NewGroup(false));
        const int16_t plain = int16_t(state().ContainerCount - 1);
        const int before = asked(server, "/a") + asked(server, "/b");
        m.SelectContainer(a);
        m.SelectContainer(plain);
        state().CurrentContainer = b;
        QStringList captions;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] { captions << m.lblCaption->text(); });
        sampler.start(5);
        m.mnuRSSRefreshSelected_Click();
        QVERIFY(refreshesOver(m));
        sampler.stop();
        QCOMPARE(asked(server, "/a") + asked(server, "/b"), before + 2);
        QVERIFY(captions.contains("Second [2/2]"));
        QVERIFY(!FontBold(m.ContainerLabel(plain)));
        QCOMPARE(state().CurrentContainer, b);

        // One alone: "Loading <title>..."; while it shows, another Refresh does nothing.
        captions.clear();
        sampler.start(5);
        m.SelectContainer(a);
        state().CurrentContainer = a;
        m.mnuRSSRefreshSelected_Click();
        QCOMPARE(m.lblCaption->text(), QString("Loading First..."));
        const int during = asked(server, "/b");
        state().CurrentContainer = b;
        m.mnuRSSRefreshSelected_Click();
        QVERIFY(refreshesOver(m));
        QCOMPARE(asked(server, "/b"), during);
    }

    // The feed container's second title-strip button refreshes that container alone.
    void titleStripRefreshButton() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/a", HttpRoute(200, rss(2)));
        server.route("/b", HttpRoute(200, rss(2)));
        const int16_t a = addFeed(server.url("/a"));
        QVERIFY(waitSettled(m, a));
        const int16_t b = addFeed(server.url("/b"));
        QVERIFY(waitSettled(m, b));
        state().CurrentContainer = b;
        const int before = asked(server, "/a");
        m.Container_MouseUp(a, 2, 0, 450, 100); // the right button does nothing
        m.Container_MouseUp(a, 1, 0, 600, 100); // nor a press beside the button
        QCOMPARE(asked(server, "/a"), before);
        m.Container_MouseUp(a, 1, 0, 450, 100);
        QCOMPARE(state().CurrentContainer, a);
        QVERIFY(refreshesOver(m));
        QVERIFY(waitSettled(m, a));
        QCOMPARE(asked(server, "/a"), before + 1);
        QCOMPARE(asked(server, "/b"), 1);
    }

    // F12: the first feed holding more than one headline opens in the viewer.
    void viewerCommand() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/one", HttpRoute(200, rss(1)));
        server.route("/twelve", HttpRoute(200, rss(12)));
        const int16_t one = addFeed(server.url("/one"));
        QVERIFY(waitSettled(m, one));
        const int16_t twelve = addFeed(server.url("/twelve"));
        QVERIFY(waitSettled(m, twelve));
        state().CurrentContainer = one;
        // Without a web view the command warns instead of opening (the viewer has its own
        // tests); the feed it chose is the current container either way.
        state().NoBrowserComponent = true;
        m.mnuRSSViewer_Click();
        QCOMPARE(state().CurrentContainer, twelve);
        QCOMPARE(askedBoxes().size(), 1);
        QVERIFY(askedBoxes().last().text.startsWith("A required system file"));
    }

    void viewerWithoutFeeds() {
        Workspace ws;
        ws.main().mnuRSSViewer_Click();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes().last().text, QString("No RSS news feeds to display"));
        QCOMPARE(askedBoxes().last().style, 48);
    }

    // F12 downloading feed 0 again leaves the program's pointer as it is: the program goes on
    // meanwhile, and the feed's container shows the download.
    void viewerDownloadHoldsNoBusyPointer() {
        Workspace ws;
        frmMain &m = ws.main();
        state().FeedTimeoutMs = 1500;
        HttpServer server;
        server.route("/one", HttpRoute(200, rss(1)));
        const int16_t c = addFeed(server.url("/one"));
        QVERIFY(waitSettled(m, c));
        server.route("/one", neverAnswers());
        m.mnuRSSViewer_Click();
        QVERIFY(QTest::qWaitFor([&] { return asked(server, "/one") == 2; }, 20000));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(lastUpdate(m, c).text(), QString("Downloading..."));
        QCOMPARE(m.Container(c)->cursor().shape(), Qt::BusyCursor);
        QVERIFY(waitSettled(m, c));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(askedBoxes().isEmpty());
    }

    // Every feed at one headline: feed 0 is downloaded again, and nothing more is said.
    void viewerRefreshesFeedZero() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/one", HttpRoute(200, rss(1)));
        const int16_t c = addFeed(server.url("/one"));
        QVERIFY(waitSettled(m, c));
        m.mnuRSSViewer_Click();
        QVERIFY(waitSettled(m, c));
        QCOMPARE(asked(server, "/one"), 2);
        QVERIFY(askedBoxes().isEmpty());
    }

    void copyUrl() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/feed", HttpRoute(200, rss(1)));
        const int16_t c = addFeed(server.url("/feed"));
        QVERIFY(waitSettled(m, c));
        QGuiApplication::clipboard()->setText("something else");
        QVERIFY(testcontainers::chooseFromContainerMenu(m, c, "&Copy URL"));
        QCOMPARE(QGuiApplication::clipboard()->text(), server.url("/feed"));
    }

    // The container menu's "&Built-in Viewer" and "&Article Tooltip", chosen on a container's
    // title: the tick shows the pressed container's value, and the command gives its reverse to
    // every selected feed container (a selected plain one is left alone), clears the selection
    // and writes the values into the containers' snapshot. Shown again for another container,
    // the tick is that container's.
    void builtInViewerAndTooltip_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QByteArray>("tag");
        QTest::newRow("Built-in Viewer") << "&Built-in Viewer" << QByteArray("[BuiltInViewer]");
        QTest::newRow("Article Tooltip") << "&Article Tooltip" << QByteArray("[ArticleTooltip]");
    }
    void builtInViewerAndTooltip() {
        QFETCH(QString, caption);
        QFETCH(QByteArray, tag);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        QList<int16_t> feeds;
        for (const QByteArray path : {"/a", "/b", "/c"}) {
            server.route(path, HttpRoute(200, rss(2)));
            feeds << addFeed(server.url(path));
            QVERIFY(waitSettled(m, feeds.last()));
        }
        const int16_t plain = testcontainers::make(m, 9000, 500);
        const bool builtIn = tag == "[BuiltInViewer]";
        const auto value = [&](int16_t c) {
            return builtIn ? view(m, c).BuiltInViewer() : view(m, c).ArticleTooltip();
        };
        const auto set = [&](int16_t c, bool on) {
            builtIn ? view(m, c).setBuiltInViewer(on) : view(m, c).setArticleTooltip(on);
        };
        set(feeds[0], true);
        set(feeds[1], false);
        set(feeds[2], true);
        for (const int16_t n : {feeds[1], feeds[2], plain})
            testcontainers::ctrlClickTitle(m, n);
        QVERIFY(FontBold(m.ContainerLabel(plain)));

        testcontainers::forgetContainerSnapshots(ws);
        testcontainers::rightClickTitle(m, feeds[0]);
        QAction *item = testcontainers::shownItem(m.mnuContainer, caption);
        QVERIFY(item);
        QVERIFY(item->isChecked());
        m.mnuContainer->close();
        item->trigger();
        QVERIFY(!item->isChecked());
        for (const int16_t c : feeds)
            QVERIFY(!value(c));
        for (const int16_t n : LiveContainers())
            QVERIFY(!FontBold(m.ContainerLabel(n)));
        QVERIFY(Persistence::waitForSnapshot());
        for (const QByteArray path : {"/a", "/b", "/c"})
            QCOMPARE(testfeeds::snapshotValue(ws.dataFolder(), server.url(path), tag),
                     QByteArray("0"));

        // The menu shown for the second container ticks that one's value; chosen, it changes
        // that one alone, now that nothing else is selected.
        testcontainers::forgetContainerSnapshots(ws);
        testcontainers::rightClickTitle(m, feeds[1]);
        QVERIFY(!item->isChecked());
        QCOMPARE(testcontainers::chooseFromContainerMenu(m, feeds[1], caption), item);
        QVERIFY(item->isChecked());
        QVERIFY(value(feeds[1]));
        QVERIFY(!value(feeds[0]) && !value(feeds[2]));
        QVERIFY(Persistence::waitForSnapshot());
        QCOMPARE(testfeeds::snapshotValue(ws.dataFolder(), server.url("/b"), tag), QByteArray("1"));
        // Shown again for the first one, the tick is the first one's.
        testcontainers::rightClickTitle(m, feeds[0]);
        QVERIFY(!item->isChecked());
        m.mnuContainer->close();
    }

    // "&Article Tooltip" chosen from the menu decides whether resting on a headline shows the
    // headline's tip panel.
    void articleTooltipFromTheMenuShowsTheTip() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/feed", HttpRoute(200, rss(3)));
        const int16_t c = addFeed(server.url("/feed"));
        QVERIFY(waitSettled(m, c));
        view(m, c).setArticleTooltip(false);
        const auto restOnHeadline = [&](int line) {
            m.PicFeedTip->hide();
            HeadlineLabel *l = view(m, c).LblHeadline(line);
            testcontainers::hover(l, QPoint(6, l->height() / 2));
            return m.PicFeedTip->isVisible();
        };
        QVERIFY(!restOnHeadline(1));
        QVERIFY(testcontainers::chooseFromContainerMenu(m, c, "&Article Tooltip"));
        QVERIFY(view(m, c).ArticleTooltip());
        QVERIFY(restOnHeadline(2));
        QVERIFY(testcontainers::chooseFromContainerMenu(m, c, "&Article Tooltip"));
        QVERIFY(!view(m, c).ArticleTooltip());
        QVERIFY(!restOnHeadline(1));
    }

    // The site's icon is kept in the icon cache; Reset Icon deletes it and shows the
    // program's feed icon, and the container stays selected.
    void siteIconAndReset() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/feed", HttpRoute(200, rss(1)));
        server.route("/favicon.ico", HttpRoute(200, pngIcon(), "image/png"));
        const int16_t c = addFeed(server.url("/feed"));
        QVERIFY(waitSettled(m, c));
        const QString cache = state().DataFolder + "/iconcache/";
        QVERIFY(QTest::qWaitFor([&] { return obj(c).ShrinkPath.startsWith(cache); }, 20000));
        const QString icon = obj(c).ShrinkPath;
        QVERIFY(QFile::exists(icon));

        // A refresh keeps the icon it has: no second download.
        MainModule::RefreshRSSFeed(obj(c).RSSListIndex, c);
        QVERIFY(waitSettled(m, c));
        QTest::qWait(50);
        int fetched = 0;
        for (const HttpRequestSeen &r : server.requests)
            fetched += r.path == "/favicon.ico";
        QCOMPARE(fetched, 1);
        QCOMPARE(obj(c).ShrinkPath, icon);

        QVERIFY(testcontainers::chooseFromContainerMenu(m, c, "&Reset Icon"));
        QVERIFY(!QFile::exists(icon));
        QCOMPARE(obj(c).ShrinkPath, state().AppPath + "/rss.ico");
        QVERIFY(FontBold(m.ContainerLabel(c)));
    }

    void siteIconRefused_data() {
        QTest::addColumn<HttpRoute>("route");
        QTest::newRow("missing") << HttpRoute(404, "no");
        QTest::newRow("not an image") << HttpRoute(200, "<html>hello</html>", "text/html");
        QTest::newRow("too large") << HttpRoute(200, pngIcon() + QByteArray(300 * 1024, 'x'));
    }
    // Without a site icon the container shows the program's, and asks again at every fill.
    void siteIconRefused() {
        QFETCH(HttpRoute, route);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/feed", HttpRoute(200, rss(1)));
        server.route("/favicon.ico", route);
        const int16_t c = addFeed(server.url("/feed"));
        QVERIFY(waitSettled(m, c));
        const QString fallback = state().AppPath + "/rss.ico";
        QVERIFY(QTest::qWaitFor([&] { return obj(c).ShrinkPath == fallback; }, 20000));
        MainModule::RefreshRSSFeed(obj(c).RSSListIndex, c);
        QVERIFY(waitSettled(m, c));
        QVERIFY(QTest::qWaitFor(
            [&] {
                int fetched = 0;
                for (const HttpRequestSeen &r : server.seen())
                    fetched += r.path == "/favicon.ico";
                return fetched == 2;
            },
            20000));
        QCOMPARE(QDir(state().DataFolder + "/iconcache").entryList(QDir::Files), QStringList());
    }

    // Only a file of the icon cache itself is deleted, however the stored path names it.
    void cachedIconDeletionStaysInTheCache() {
        Workspace ws;
        frmMain &m = ws.main();
        QString url = "http://127.0.0.1:1/feed";
        state().LoadingWorkspace = true; // made without a download
        QVERIFY(MainModule::AddRSSContainer(url));
        state().LoadingWorkspace = false;
        const int16_t c = int16_t(state().ContainerCount - 1);
        const QString outside = testfiles::writeFile(ws.tempPath() + "/keep.ico", "x");
        QDir().mkpath(state().DataFolder + "/iconcache");
        obj(c).ShrinkPath = state().DataFolder + "/iconcache/../../../keep.ico";
        m.DeleteCachedFeedIcon(c);
        QVERIFY(QFile::exists(outside));
        const QString inside = testfiles::writeFile(state().DataFolder + "/iconcache/a.ico", "x");
        obj(c).ShrinkPath = inside;
        m.DeleteCachedFeedIcon(c);
        QVERIFY(!QFile::exists(inside));
    }

    // The horizontal wheel: one large step of the current feed container's bar, within its
    // range; nothing on a plain container.
    void horizontalWheel() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        QByteArray wide = "<rss><channel><item><title>" + QByteArray(400, 'W') +
                          "</title></item><item><title>x</title></item></channel></rss>";
        server.route("/feed", HttpRoute(200, wide));
        const int16_t c = addFeed(server.url("/feed"));
        QVERIFY(waitSettled(m, c));
        UserControl1 &v = view(m, c);
        QVERIFY(v.HScrollEnabled());
        state().CurrentContainer = c;
        const int lo = v.HScrollMin(), step = v.HScrollLargeChange();
        QCOMPARE(v.HScrollVal(), lo);
        m.MouseHWheel(0, -120, 0, 0);
        QCOMPARE(v.HScrollVal(), lo);
        m.MouseHWheel(0, 0, 0, 0); // the Right arrow
        QCOMPARE(v.HScrollVal(), std::min(lo + step, v.HScrollMax()));
        for (int i = 0; i < 1000; ++i)
            m.MouseHWheel(0, 120, 0, 0);
        QCOMPARE(v.HScrollVal(), v.HScrollMax());

        QVERIFY(m.NewGroup(false));
        state().CurrentContainer = int16_t(state().ContainerCount - 1);
        const int at = v.HScrollVal();
        m.MouseHWheel(0, -120, 0, 0);
        QCOMPARE(v.HScrollVal(), at);
    }

    // Feed containers come back after a restart with their address, view values and colours,
    // showing "Download headlines [F5]" until they are refreshed.
    void surviveRestart() {
        QMap<QString, QByteArray> saved;
        HttpServer server;
        server.route("/feed", HttpRoute(200, rss(4, "Kept")));
        {
            Workspace ws;
            frmMain &m = ws.main();
            const int16_t c = addFeed(server.url("/feed"));
            QVERIFY(waitSettled(m, c));
            view(m, c).ChangeFontSize(12);
            view(m, c).setBuiltInViewer(false);
            view(m, c).setArticleTooltip(false);
            view(m, c).setFeedBackColor(0x00102030);
            view(m, c).setFeedForeColor(0x00405060);
            QVERIFY(m.SaveWorkspace(false, false));
            saved = testfiles::filesEndingIn(ws.dataFolder(), QString());
        }
        Workspace again(withFiles(saved));
        frmMain &m = again.main();
        QCOMPARE(state().ContainerCount, int16_t(1));
        const int16_t c = 0;
        QVERIFY(obj(c).RSS);
        QCOMPARE(reader(c).FeedURL, server.url("/feed"));
        QCOMPARE(m.ContainerLabel(c)->text(), QString("Kept"));
        QCOMPARE(lines(m, c), QStringList({"Download headlines [F5]"}));
        QCOMPARE(view(m, c).FontSize(), int16_t(12));
        QVERIFY(!view(m, c).BuiltInViewer());
        QVERIFY(!view(m, c).ArticleTooltip());
        QCOMPARE(view(m, c).FeedBackColor(), 0x00102030);
        QCOMPARE(view(m, c).FeedForeColor(), 0x00405060);
        MainModule::RefreshRSSFeed(obj(c).RSSListIndex, c);
        QVERIFY(waitSettled(m, c));
        QCOMPARE(lines(m, c).size(), 4);
    }

    // A stored feed of another scheme loads, is written back and shows its error lines.
    void storedOtherSchemeKept() {
        const QByteArray file =
            "108\r\n[RSS]\r\nftp://127.0.0.1/feed\r\nOld\r\n-1\r\n[Name]\r\nOld\r\n";
        Workspace ws(withFiles({{"Containers/0.con", file}}));
        frmMain &m = ws.main();
        QCOMPARE(state().ContainerCount, int16_t(1));
        QCOMPARE(reader(0).FeedURL, QString("ftp://127.0.0.1/feed"));
        MainModule::RefreshRSSFeed(obj(0).RSSListIndex, 0);
        QVERIFY(waitSettled(m, 0));
        QCOMPARE(lines(m, 0), ErrorLines);
        QVERIFY(m.SaveWorkspace(false, false));
        QVERIFY(testfiles::readFile(ws.dataFolder() + "/Containers/0.con")
                    .contains("[RSS]\r\nftp://127.0.0.1/feed\r\n"));
    }

    // Go to URL opens a web address in the browser; another one is not opened, and the user is
    // told why nothing opens.
    void goToUrl() {
        Workspace ws;
        frmMain &m = ws.main();
        QString web = "http://127.0.0.1:1/feed", other = "ftp://127.0.0.1/feed";
        state().LoadingWorkspace = true;
        QVERIFY(MainModule::AddRSSContainer(web));
        QVERIFY(MainModule::AddRSSContainer(other));
        state().LoadingWorkspace = false;
        QVERIFY(testcontainers::chooseFromContainerMenu(m, 1, "&Go to URL"));
        QVERIFY(ws.shell().requests.isEmpty());
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes().last().text, QString("This feed's address is not a web address."));
        QCOMPARE(askedBoxes().last().style, 64);
        QCOMPARE(askedBoxes().last().title, QString("Tavendrel"));
        QVERIFY(testcontainers::chooseFromContainerMenu(m, 0, "&Go to URL"));
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests.last().file, web);
        QCOMPARE(askedBoxes().size(), 1);
    }

    void lastUpdateText() {
        Workspace ws;
        frmMain &m = ws.main();
        QCOMPARE(m.FeedLastUpdateText(""), QString("Last Update: [not available]"));
        QCOMPARE(m.FeedLastUpdateText("  "), QString("Last Update: [not available]"));
        const QDateTime minuteStart = ws.clock().time; // 9:00:00
        ws.clock().time = minuteStart.addSecs(1);
        const QString before = MainModule::FeedTimeText(minuteStart.addSecs(-1));
        QCOMPARE(m.FeedLastUpdateText(before), QString("Last Update 1 minutes ago"));
        const QString same = MainModule::FeedTimeText(minuteStart);
        QCOMPARE(m.FeedLastUpdateText(same), QString("Last Update 0 minutes ago"));
        ws.clock().time = minuteStart.addSecs(3600);
        QCOMPARE(m.FeedLastUpdateText(same), QString("Last Update 60 minutes ago"));
    }
};

TAVENDREL_TEST_MAIN(TestFeedContainers)
#include "test_feed_containers.moc"
