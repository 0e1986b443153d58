// The feed reader: documents of the three kinds read as the program reads them, the text
// cleaner, and downloads from a local HTTP server that answers well, badly, slowly or never.
#include "support/HttpServer.h"
#include "support/StripReference.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "feeds/FeedDocument.h"
#include "feeds/StripHtml.h"
#include "feeds/clsReader.h"
#include "platform/http.h"

#include <QRandomGenerator>

namespace {

using Lines = QList<QStringList>; // headline, description, link

// Flattens each headline into a row of three strings, so that one QCOMPARE checks texts, number
// and order of all items against a literal table.
Lines itemsOf(const FeedDocument &d) {
    Lines out;
    for (const clsHeadLine &h : d.Items)
        out << QStringList{h.HeadLine, h.Description, h.ArticleLink};
    return out;
}

// Items and title are pasted in as XML and not escaped, so a caller escapes whatever must arrive
// as text. An empty `items` gives a channel with a title and nothing else.
QByteArray rss(const QByteArray &items, const QByteArray &title = "Chan") {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + title + "</title>" +
           items + "</channel></rss>";
}

// Items carry a title and a link but no description. Each takes 51 bytes plus twice the digits of
// its number, which the sizes in the trickle and limit tests below rest on.
QByteArray rssItems(int n) {
    QByteArray items;
    for (int i = 0; i < n; ++i)
        items += "<item><title>T" + QByteArray::number(i) + "</title><link>http://x/" +
                 QByteArray::number(i) + "</link></item>";
    return rss(items);
}

// A reader's download, waited for in the event loop; whether `done` came.
bool download(clsReader &r, int deadlineMs = 20000) {
    // The result only says that the callback came. A failed download calls back too, so callers
    // check Count() or LastFailure() separately.
    bool done = false;
    r.GetFeed([&done] { done = true; });
    return QTest::qWaitFor([&] { return done; }, deadlineMs);
}

} // namespace

// The tests at the top hand bytes to ReadFeedDocument and text to StripHtml without any network.
// Those that download make a Workspace first, put routes on a local HttpServer and let a clsReader
// fetch from it. Qt Test runs a slot once for each row of the slot of the same name ending in
// _data, so the columns fetched in the one must match those added in the other by name and type.
class TestFeedReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void documents_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<Lines>("items");
        // The XML parser takes off one level of escaping: &amp;amp; arrives as &amp; and stays so
        // in the headline, because the second level is left to the text cleaner. The description
        // likewise arrives as HTML source.
        QTest::newRow("rss 2.0") << rss("<item><title>A &amp;amp; B</title><description>"
                                        "&lt;b&gt;d&lt;/b&gt;</description><link>http://x/1"
                                        "</link></item>")
                                 << "Chan" << Lines{{"A &amp; B", "<b>d</b>", "http://x/1"}};
        // The first item decides for the whole document. It has no title, so descriptions serve as
        // headlines throughout, and T2 is lost although the second item has a title.
        QTest::newRow("first item without title: descriptions for all")
            << rss("<item><description>D1</description></item>"
                   "<item><title>T2</title><description>D2</description></item>")
            << "Chan" << Lines{{"D1", "D1", "about:blank"}, {"D2", "D2", "about:blank"}};
        // The same rule for descriptions: the first item has none, so D2 is not read. The second
        // item, without a title, then has an empty headline but still keeps its link.
        QTest::newRow("first item without description: none read")
            << rss("<item><title>T1</title><link>l1</link></item>"
                   "<item><description>D2</description><link>l2</link></item>")
            << "Chan" << Lines{{"T1", "", "l1"}, {"", "", "l2"}};
        // A missing link element and an empty one come to the same: about:blank.
        QTest::newRow("later item without link")
            << rss("<item><title>T1</title><link>l1</link></item><item><title>T2</title></item>"
                   "<item><title>T3</title><link></link></item>")
            << "Chan"
            << Lines{{"T1", "", "l1"}, {"T2", "", "about:blank"}, {"T3", "", "about:blank"}};
        // Items directly under an rss root are not found, yet the document counts as well-formed;
        // an empty result is no error at this level.
        QTest::newRow("rss without channel")
            << QByteArray("<rss><item><title>x</title></item></rss>") << "" << Lines{};
        QTest::newRow("rss without items") << rss("") << "Chan" << Lines{};
        // The item here sits one level below the root's children and is not found. In the RSS 1.0
        // row the items are themselves children of the root, and there they are.
        QTest::newRow("upper-case RSS root walks its children")
            << QByteArray("<RSS><channel><item><title>x</title></item></channel></RSS>") << ""
            << Lines{};
        // A later dc:title replaces the plain title, so the headline is b. Unlike the 2.0 rows, a
        // missing link stays empty instead of becoming about:blank, and the second item's link is
        // read although the first item has none.
        QTest::newRow("rss 1.0")
            << QByteArray("<?xml version=\"1.0\"?><rdf:RDF "
                          "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                          "xmlns=\"http://purl.org/rss/1.0/\" xmlns:dc=\"d\"><channel>"
                          "<title>R1</title></channel><item><title>a</title><dc:title>b"
                          "</dc:title><description>d</description></item>"
                          "<item><link>l</link></item></rdf:RDF>")
            << "R1" << Lines{{"b", "d", ""}, {"", "", "l"}};
        // Of the first entry's two links the one marked alternate is taken. A summary does not
        // become the description, content does. The third entry puts href before rel, so the order
        // of the attributes must not matter.
        QTest::newRow("atom")
            << QByteArray("<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>At</title>"
                          "<entry><title>E1</title><summary>S</summary><link rel=\"alternate\" "
                          "href=\"http://a/1\"/><link href=\"http://a/2\"/></entry>"
                          "<entry><title>E2</title><content type=\"html\">&lt;p&gt;C&lt;/p&gt;"
                          "</content></entry>"
                          "<entry><link href=\"http://a/3\" rel=\"alternate\" type=\"text/html\"/>"
                          "</entry></feed>")
            << "At"
            << Lines{{"E1", "", "http://a/1"}, {"E2", "<p>C</p>", ""}, {"", "", "http://a/3"}};
        // The single byte E9 is an accented e in ISO-8859-1 but no valid UTF-8 by itself, so the
        // row passes only if the declared encoding is used.
        QTest::newRow("encoding declaration applies")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss><channel>"
                          "<item><title>caf\xe9</title></item></channel></rss>")
            << "" << Lines{{QString::fromUtf8("caf\xc3\xa9"), "", "about:blank"}};
        // Inside CDATA nothing is decoded: the tag and the bare ampersand reach the headline as
        // written.
        QTest::newRow("cdata") << rss("<item><title><![CDATA[<i>x</i> & y]]></title></item>")
                               << "Chan" << Lines{{"<i>x</i> & y", "", "about:blank"}};
    }
    void documents() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, channel);
        QFETCH(Lines, items);
        const FeedDocument d = ReadFeedDocument(xml);
        QVERIFY(d.WellFormed);
        // A missing channel title and an empty one both compare as an empty string here, so the
        // rows do not tell them apart.
        QCOMPARE(d.ChannelTitle.value_or(QString()), channel);
        QCOMPARE(itemsOf(d), items);
    }

    void badDocuments_data() {
        QTest::addColumn<QByteArray>("xml");
        // The unclosed br is fine in HTML but breaks the XML rules, which is what turns an
        // ordinary web page away.
        QTest::newRow("html page") << QByteArray("<html><body><p>Hello<br></body></html>");
        // The closing channel and rss tags are 16 bytes long, so cutting 20 also takes four bytes
        // of the last item's end tag and leaves the text ending in "</i".
        QTest::newRow("cut off") << rssItems(3).chopped(20);
        QTest::newRow("empty") << QByteArray();
        // Each entity holds ten of the one before: a is 10 characters, b 100, and so on up to f
        // with 1,000,000, out of a few hundred bytes. The document must be refused although its
        // syntax is correct.
        QTest::newRow("entity bomb")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                          "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                          "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
                          "<rss><channel><item><title>&f;</title></item></channel></rss>");
    }
    void badDocuments() {
        QFETCH(QByteArray, xml);
        QVERIFY(!ReadFeedDocument(xml).WellFormed);
    }

    // An external entity is neither fetched nor read from disk.
    void externalEntityNotRead() {
        QTemporaryDir dir;
        const QString secret = dir.filePath("secret");
        QFile f(secret);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("SECRET");
        // Closing writes the buffered text to disk. Were it still in the buffer, the file would be
        // empty and the check below could not notice that it had been read.
        f.close();
        const QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file://" +
                               secret.toUtf8() +
                               "\">]><rss><channel><item><title>a&x;b</title></item></channel>"
                               "</rss>";
        // WellFormed is left open on purpose: refusing the document and leaving the entity out are
        // both accepted. Only the file's text in a headline fails.
        const FeedDocument d = ReadFeedDocument(xml);
        for (const clsHeadLine &h : d.Items)
            QVERIFY(!h.HeadLine.contains("SECRET"));
    }

    void stripHtml_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("tags") << "<b>bold</b> and <i>it</i>"
                              << "bold and it";
        // This is what the XML parser leaves of an ampersand that the feed escaped twice; the
        // cleaner takes off the second level.
        QTest::newRow("ampersand twice escaped") << "A &amp; B"
                                                 << "A & B";
        QTest::newRow("quot is an apostrophe") << "say &quot;hi&quot;"
                                               << "say 'hi'";
        // Only the ampersand of "&#" goes. The number is not turned into a character.
        QTest::newRow("numeric entity keeps digits") << "x&#8217;s"
                                                     << "x#8217;s";
        // Tags are removed before entities are decoded, so a tag that comes into being by decoding
        // is kept as text.
        QTest::newRow("decoded markup stays") << "&lt;b&gt;x&lt;/b&gt;"
                                              << "<b>x</b>";
        // A closing bracket ahead of the first opening one stops the removal, so even the proper
        // tag after it stays.
        QTest::newRow("> first ends tag removal") << "a > b <c>"
                                                  << "a > b <c>";
        QTest::newRow("percent-20 and nbsp") << "a%20b&nbsp;c"
                                             << "a b c";
        // Blanks come off both ends first, leaving "\r\n x\n". Then the line breaks at the start
        // go. The blank before x is bared only by that second step and stays, as does the line
        // break at the end.
        QTest::newRow("blanks off, then line breaks off the start") << " \r\n x\n "
                                                                    << " x\n";
        QTest::newRow("repeated tag removed everywhere") << "<p>a<p>b<p>"
                                                         << "ab";
        // A tag runs from the first opening bracket to the first closing one, here "<<a>". What is
        // left, "b>c", has no opening bracket and is not touched.
        QTest::newRow("nested brackets") << "<<a>b>c"
                                         << "b>c";
        QTest::newRow("empty") << ""
                               << "";
    }
    void stripHtml() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // StripHtml returns the cleaned text and also changes its argument, so it works on a copy.
        // Both results are compared, and `in` stays as it was for the reference cleaner.
        QString text = in;
        QCOMPARE(MainModule::StripHtml(text), out);
        QCOMPARE(text, out);
        QCOMPARE(literalStrip(in), out);
    }

    // The linear cleaner gives what the step-by-step one gives, on texts made of the pieces
    // that matter to it.
    void stripHtmlAgreesWithItsSteps() {
        // Besides whole tags and entities there are halves of them, so that new ones arise at the
        // joints: "&", "<a>", "amp;" becomes an entity only once the tag between is gone.
        const char *pieces[] = {"<",    ">",    "a",    "b",  "<a>",   "<b>",
                                "</a>", " ",    "\r",   "\n", "&amp;", "&",
                                "amp;", "&lt;", "&gt;", "&#", "%20",   "&nbsp;"};
        // The fixed seed gives the same texts in every run, so a failure can be repeated.
        QRandomGenerator random(23);
        for (int round = 0; round < 20000; ++round) {
            QString text;
            // From 0 to 11 pieces, so the empty text is among the cases.
            const int n = int(random.bounded(12));
            for (int i = 0; i < n; ++i)
                text += QLatin1String(pieces[random.bounded(int(std::size(pieces)))]);
            QString mine = text;
            QCOMPARE(MainModule::StripHtml(mine), literalStrip(text));
        }
    }

    // Many tags take no longer than few: the work grows with the length, not with its square.
    void stripHtmlLinear() {
        QString tags;
        // Every tag has its own number. With one tag repeated, a single removal would clear them
        // all and the length would put no load on the cleaner.
        for (int i = 0; i < 20000; ++i)
            tags += QStringLiteral("<t%1>x").arg(i);
        QString text = tags;
        const QString out = MainModule::StripHtml(text);
        QCOMPARE(out, QString(20000, QLatin1Char('x')));
    }

    void downloads_data() {
        QTest::addColumn<HttpRoute>("route");
        QTest::addColumn<int>("count");
        QTest::newRow("feed") << HttpRoute(200, rssItems(40), "application/rss+xml") << 40;
        // The body is a good feed of two items, as in the row for 500, so a count of 0 shows that
        // the status alone decides.
        QTest::newRow("404") << HttpRoute(404, rssItems(2)) << 0;
        QTest::newRow("500") << HttpRoute(500, rssItems(2)) << 0;
        QTest::newRow("html page")
            << HttpRoute(200, "<html><p>no feed<br></html>", "text/html") << 0;
        QTest::newRow("ill-formed") << HttpRoute(200, "<rss><channel><item>") << 0;
        // Well-formed XML with an unknown root: it gets past the parser and still gives no
        // headlines.
        QTest::newRow("not a feed at all") << HttpRoute(200, "<x/>") << 0;
        // The feed is 243 bytes long and goes out 20 at a time, so the reader has to put more than
        // ten pieces together before it can parse.
        HttpRoute slow(200, rssItems(3));
        slow.trickleBytes = 20;
        slow.trickleIntervalMs = 5;
        QTest::newRow("trickled") << slow << 3;
    }
    void downloads() {
        QFETCH(HttpRoute, route);
        QFETCH(int, count);
        Workspace ws(notLoaded());
        HttpServer server;
        server.route("/feed", route);
        clsReader r;
        r.FeedURL = server.url("/feed");
        QVERIFY(download(r));
        QCOMPARE(r.Count(), count);
        QVERIFY(!r.Downloading());
        // This is the header the reader sends with its request, not the type of the answer, so it
        // is the same for every row.
        QCOMPARE(server.requests.first().header("Content-type"), QByteArray("text/html"));
    }

    void whyNothingCame_data() {
        QTest::addColumn<HttpRoute>("route");
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("status");
        QTest::newRow("feed") << HttpRoute(200, rssItems(2)) << int(clsReader::Failure::None)
                              << 200;
        // The body would give two headlines, but the status is looked at first and names the
        // failure.
        QTest::newRow("404") << HttpRoute(404, rssItems(2)) << int(clsReader::Failure::Status)
                             << 404;
        QTest::newRow("ill-formed")
            << HttpRoute(200, "<rss><channel>") << int(clsReader::Failure::NotAFeed) << 200;
        // This page is well-formed, unlike the row above, yet both end as NotAFeed. NoHeadlines is
        // kept for a document recognised as a feed that holds no items.
        QTest::newRow("another document")
            << HttpRoute(200, "<html><p>x</p></html>") << int(clsReader::Failure::NotAFeed) << 200;
        QTest::newRow("no items") << HttpRoute(200, rssItems(0))
                                  << int(clsReader::Failure::NoHeadlines) << 200;
        QTest::newRow("an empty Atom feed")
            << HttpRoute(200, "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>t</title></feed>")
            << int(clsReader::Failure::NoHeadlines) << 200;
    }
    // What the server answered when a download brought no headlines; the server is asked once,
    // also when what it sent does not read.
    void whyNothingCame() {
        QFETCH(HttpRoute, route);
        QFETCH(int, failure);
        QFETCH(int, status);
        Workspace ws(notLoaded());
        HttpServer server;
        server.route("/feed", route);
        clsReader r;
        r.FeedURL = server.url("/feed");
        QVERIFY(download(r));
        QCOMPARE(int(r.LastFailure()), failure);
        QCOMPARE(r.LastStatus(), status);
        QCOMPARE(server.requests.size(), 1);
    }

    // A second download without a Clear appends every headline again.
    void getFeedAppends() {
        Workspace ws(notLoaded());
        HttpServer server;
        server.route("/feed", HttpRoute(200, rssItems(50)));
        clsReader r;
        r.FeedURL = server.url("/feed");
        QVERIFY(download(r));
        QCOMPARE(r.Count(), 50);
        QCOMPARE(r.ChannelTitle(), QString("Chan"));
        QVERIFY(download(r));
        QCOMPARE(r.Count(), 100);
        // Entry 50 is the first headline of the second download and equals entry 0: nothing is
        // sorted out as a duplicate.
        QCOMPARE(r.NewsFeed()[50], r.NewsFeed()[0]);
        r.Clear();
        QCOMPARE(r.Count(), 0);
    }

    void limits_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("oversize body") << "/big";
        QTest::newRow("endless body") << "/endless";
        QTest::newRow("timeout") << "/silent";
        QTest::newRow("trickle beyond the time limit") << "/slow";
        QTest::newRow("redirect loop") << "/loop";
        QTest::newRow("redirect to another scheme") << "/toftp";
    }
    // Every kind of failure ends the download with nothing read, in time.
    void limits() {
        QFETCH(QString, path);
        Workspace ws(notLoaded());
        // 1.5 seconds is far below the 20 seconds that download() waits, so a callback in time
        // shows that the reader's own limit ended the request.
        state().FeedTimeoutMs = 1500;
        state().FeedMaxBytes = 64 * 1024;
        HttpServer server;
        // 3000 items make about 175,000 bytes against the limit of 65,536.
        QByteArray big = rssItems(3000);
        QVERIFY(big.size() > 64 * 1024);
        server.route("/big", HttpRoute(200, big));
        // A complete item stands at the very start, yet the count must be 0: what came before the
        // limit was reached is thrown away, not read in part.
        HttpRoute endless(200, "<rss><channel><item><title>x</title></item>");
        endless.endless = true;
        server.route("/endless", endless);
        HttpRoute silent(200);
        silent.silent = true;
        server.route("/silent", silent);
        // About 2,800 bytes at 10 every 100 ms would take some 28 seconds. Data keeps coming all
        // the while, so the time limit must cover the whole download and not just the silence
        // between two pieces.
        HttpRoute slow(200, rssItems(50));
        slow.trickleBytes = 10;
        slow.trickleIntervalMs = 100;
        server.route("/slow", slow);
        HttpRoute loop(302);
        // The address leads to itself, so only the reader's own count of redirects ends this.
        loop.location = server.url("/loop").toUtf8();
        server.route("/loop", loop);
        HttpRoute toftp(302);
        toftp.location = "ftp://127.0.0.1/feed";
        server.route("/toftp", toftp);
        clsReader r;
        r.FeedURL = server.url(path);
        QVERIFY(download(r));
        QCOMPARE(r.Count(), 0);
        if (path == "/loop")
            QCOMPARE(server.requests.size(), 6); // the address and five redirects
    }

    void redirectFollowed() {
        Workspace ws(notLoaded());
        HttpServer server;
        server.route("/feed", HttpRoute(200, rssItems(2)));
        HttpRoute moved(301);
        moved.location = server.url("/feed").toUtf8();
        server.route("/old", moved);
        clsReader r;
        r.FeedURL = server.url("/old");
        QVERIFY(download(r));
        QCOMPARE(r.Count(), 2);
    }

    void otherSchemesNotRequested_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("ftp") << "ftp://127.0.0.1/feed";
        QTest::newRow("empty") << "";
    }
    void otherSchemesNotRequested() {
        QFETCH(QString, url);
        Workspace ws(notLoaded());
        clsReader r;
        r.FeedURL = url;
        // Nothing can be requested for these addresses, but the callback must still come, or a
        // caller waiting for it would hang.
        QVERIFY(download(r));
        QCOMPARE(r.Count(), 0);
    }

    // Offline, nothing is asked of a remote server; this machine's own server still answers.
    void offline() {
        Workspace ws(notLoaded());
        // The check for a network is replaced, so the result does not depend on the machine the
        // test runs on.
        state().NetworkReachable = [] {
            return false;
        };
        QVERIFY(!clsReader::IsOnline());
        HttpServer server;
        server.route("/feed", HttpRoute(200, rssItems(2)));
        clsReader r;
        r.FeedURL = server.url("/feed");
        QVERIFY(download(r));
        QCOMPARE(r.Count(), 2);
        // Downloads append, so without this the two headlines from the local server would still be
        // counted after the second attempt.
        r.Clear();
        r.FeedURL = QStringLiteral("http://feeds.invalid/feed");
        QVERIFY(download(r));
        QCOMPARE(r.Count(), 0);
    }

    // A reader that goes while its reply trickles in hears nothing more.
    void readerGoneMeanwhile() {
        Workspace ws(notLoaded());
        HttpServer server;
        // 349 bytes at 5 every 20 ms last about 1.4 seconds, which leaves time to destroy the
        // reader in the middle of the reply.
        HttpRoute slow(200, rssItems(5));
        slow.trickleBytes = 5;
        slow.trickleIntervalMs = 20;
        server.route("/feed", slow);
        // Declared outside the block so that it outlives the reader: a late callback would then
        // write to a live variable and be noticed.
        bool called = false;
        {
            clsReader r;
            r.FeedURL = server.url("/feed");
            r.GetFeed([&called] { called = true; });
            // Leaving the block before the server has begun to send would test a request not yet
            // answered, which is another case.
            QVERIFY(QTest::qWaitFor([&] { return server.sending() > 0; }, 10000));
        }
        // Keeps the event loop running, since a late callback could only arrive through it.
        QTest::qWait(200);
        QVERIFY(!called);
    }

    void loopbackNeverProxied() {
        // A loopback address is known by number or by name, in IPv4 and IPv6, with a port or
        // without.
        QVERIFY(Http::isLoopback(QUrl("http://127.0.0.1:8080/x")));
        QVERIFY(Http::isLoopback(QUrl("http://localhost/x")));
        QVERIFY(Http::isLoopback(QUrl("http://[::1]/x")));
        QVERIFY(!Http::isLoopback(QUrl("http://example.org/x")));
        QVERIFY(Http::isWebAddress(QUrl("https://a/")));
        QVERIFY(!Http::isWebAddress(QUrl("file:///a")));
    }
};

TAVENDREL_TEST_MAIN(TestFeedReader)
#include "test_feed_reader.moc"
