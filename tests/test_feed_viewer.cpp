// The article viewer and the headline search on a real workspace, fed by a local HTTP server:
// paging and its wrap, "No Description", the feed list, Open and On Top, the stored place; the
// search's hits, marks and caption, and the recent search terms.
#include "support/Feeds.h"
#include "support/HttpServer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "feeds/FeedContainers.h"
#include "feeds/FeedPage.h"
#include "feeds/FeedWebModule.h"
#include "feeds/clsReader.h"
#include "feeds/frmRSSSearch.h"
#include "feeds/frmRSSView.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QScopeGuard>

using namespace testfeeds;

namespace {

// The texts are inserted as XML, so a description with HTML in it must come escaped, as the one
// for "Sun" in the search test does.
QByteArray item(const QByteArray &title, const QByteArray &description, const QByteArray &link) {
    return "<item><title>" + title + "</title><description>" + description +
           "</description><link>" + link + "</link></item>";
}

// Items count from 0, while the viewer numbers headlines from 1: item 0 shows as "1/7 News 0".
QByteArray rss(int n, const QByteArray &prefix = "News ") {
    QByteArray items;
    for (int i = 0; i < n; ++i)
        items += item(prefix + QByteArray::number(i), "About " + QByteArray::number(i),
                      "http://x/" + QByteArray::number(i));
    return "<rss version=\"2.0\"><channel><title>Channel</title>" + items + "</channel></rss>";
}

// The same envelope as rss(), for items a test writes out itself.
QByteArray channel(const QByteArray &items) {
    return "<rss version=\"2.0\"><channel><title>Channel</title>" + items + "</channel></rss>";
}

// Returns the index of the new container; tests check that it is not negative before they use it.
int16_t feed(frmMain &m, HttpServer &server, const QByteArray &path, const QByteArray &body) {
    return feedOf(m, server, path, HttpRoute(200, body, "application/rss+xml"));
}

// Null when no viewer is open, which the tests also use to see that a closed one is gone.
frmRSSView *viewer(frmMain &m) {
    return qobject_cast<frmRSSView *>(m.RSSView.data());
}

// Opens the viewer on the line of container c that a press chose (-1: none).
frmRSSView *openViewer(frmMain &m, int16_t c, int16_t line) {
    // The headline passed to ShowRSSViewer is empty. What is shown follows from the current
    // container and its underlined line, so both must be set before the call.
    state().CurrentContainer = c;
    view(m, c).iUnderlinedLabel = line;
    m.ShowRSSViewer(clsHeadLine(), true);
    return viewer(m);
}

// Takes what stands before the rule under the headline and strips the opening tags, leaving for
// example "2/7 News 1".
QString headLine(const frmRSSView *v) {
    return v->PageHtml.section("</font></b><hr><br>", 0, 0)
        .remove("<b><font size='5' color='#C0C0C0'>");
}

// The search window as the user leaves it, run through `act`.
void search(frmMain &m, const std::function<void(frmRSSSearch &)> &act) {
    // The search window is modal, so the handler must be in place before the menu command is
    // called. It runs while the window is open and closes it at the end, which lets the command
    // return.
    onNextModal([act](QWidget *form) {
        auto *s = qobject_cast<frmRSSSearch *>(form);
        QVERIFY(s);
        act(*s);
        s->close();
    });
    m.mnuRSSSearch_Click();
}

// Empty slots are skipped, but the placeholder "[No Recent Search]" is an ordinary entry and shows
// up in the result.
QStringList keptTerms() {
    QStringList out;
    for (const std::optional<QString> &t : state().RecentSearches.Items)
        if (t)
            out << *t;
    return out;
}

// The opening tag put before a hit; the matching "</span>" is written out in each expected text.
const QString Mark = QStringLiteral("<span style='background-color: #FFFF00;'>");

} // namespace

// The web view's library deletes one of its own objects through a base of another size, which
// the address sanitizer reports on every page closed; that check is off for this program.
extern "C" const char *__asan_default_options() {
    return "new_delete_type_mismatch=0";
}

// Every test builds its own Workspace and feeds it over HTTP. The viewer and search tests compare
// PageHtml and ResultsHtml, the HTML the windows hand to their web view, so they need not wait for
// a page to be rendered. Viewer tests hold the window and press its buttons directly, while search
// tests work from inside a handler, because that window is modal.
class TestFeedViewer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once ahead of all tests, so the setting is there before the first web view starts its
    // helper process.
    void initTestCase() {
        // The web view's helper refuses its sandbox to the root user the tests may run as.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

    // ---- The viewer ----

    void pagingWraps() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, "/feed", rss(7));
        QVERIFY(c >= 0);
        // No line was chosen, so the viewer starts at the first headline.
        frmRSSView *v = openViewer(m, c, -1);
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->windowTitle(), QString("RSS Viewer"));
        QCOMPARE(headLine(v), QString("1/7 News 0"));
        QVERIFY(v->PageHtml.contains("About 0"));
        // Back from 1 of 7 goes round to 7, and Next from there returns to 1.
        v->cmdBack.click();
        QCOMPARE(headLine(v), QString("7/7 News 6"));
        // Showing a headline marks it as read in its container too: its label is struck out and
        // its text is remembered. Labels count from 0, so number 6 is the seventh headline.
        QVERIFY(view(m, c).LblHeadline(6)->font().strikeOut());
        QVERIFY(view(m, c).sOpenedHeadlines.contains("News 6"));
        v->cmdNext.click();
        QCOMPARE(headLine(v), QString("1/7 News 0"));
        v->cmdNext.click();
        QCOMPARE(headLine(v), QString("2/7 News 1"));
        // Opening another headline while the viewer is open replaces the page.
        openViewer(m, c, 4);
        QCOMPARE(viewer(m), v);
        QCOMPARE(headLine(v), QString("5/7 News 4"));
    }

    void oneHeadlineAndNoDescription() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        // A description of blanks alone counts as none.
        const int16_t c = feed(m, server, "/one", channel(item("Rain", "   ", "http://x/r")));
        QVERIFY(c >= 0);
        frmRSSView *v = openViewer(m, c, 0);
        QVERIFY(v);
        QCOMPARE(headLine(v), QString("1/1 Rain"));
        QVERIFY(v->PageHtml.endsWith("<html><head><b>No Description</b></head></html>\n"));
        // With a single headline both ways round lead back to it, and the number must not leave
        // 1/1.
        v->cmdBack.click();
        QCOMPARE(headLine(v), QString("1/1 Rain"));
        v->cmdNext.click();
        QCOMPARE(headLine(v), QString("1/1 Rain"));
    }

    // The feed list holds every feed container; one without headlines downloads first.
    void feedListAndRefresh() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t a = feed(m, server, "/a", rss(3, "A "));
        // The first answer is an error, so the second container exists but has no headlines, which
        // is the state that makes the viewer download on selection.
        server.route("/b", HttpRoute(404));
        QString url = server.url("/b");
        QVERIFY(MainModule::AddRSSContainer(url));
        const auto b = static_cast<int16_t>(state().ContainerCount - 1);
        // The failed download has to be over before the route changes, or it might pick up the
        // good answer meant for later.
        QVERIFY(settled(m, b));
        m.ContainerLabel(b)->setText("Second");
        frmRSSView *v = openViewer(m, a, 1);
        QVERIFY(v);
        // The container without headlines is listed as well.
        QCOMPARE(v->cboFeeds.count(), 2);
        QCOMPARE(v->cboFeeds.currentText(), m.ContainerLabel(a)->text());
        QCOMPARE(headLine(v), QString("2/3 A 1"));
        server.route("/b", HttpRoute(200, rss(2, "B ")));
        // Only the selection changes here; the handler a user's choice would reach is called by
        // hand next.
        v->cboFeeds.setCurrentIndex(1);
        v->cboFeeds_Click();
        // The headlines come from a new download, so the page changes only after the event loop
        // has run for a while.
        QVERIFY(QTest::qWaitFor([&] { return headLine(v) == "1/2 B 0"; }, 20000));
        // The viewer keeps the feed's place in the list of feeds, not the index of its container.
        QCOMPARE(v->FeedIndex, obj(b).RSSListIndex);
    }

    void openGoesToTheBrowserAndClosesUnlessOnTop() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, "/feed", rss(3));
        QVERIFY(c >= 0);
        frmRSSView *v = openViewer(m, c, 1);
        v->chkOnTop.click();
        v->cmdOpen.click();
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests.last().file, QString("http://x/1"));
        QVERIFY(v->isVisible());
        v->chkOnTop.click();
        // Taking the tick off makes Open the default button again.
        QVERIFY(v->cmdOpen.isDefault());
        v->cmdOpen.click();
        QCOMPARE(ws.shell().requests.size(), 2);
        // The window object goes away some time after it closes, hence the wait.
        QTRY_VERIFY(!viewer(m));
        // Closing stores the state of the On Top box, which was last switched off.
        QCOMPARE(state().RSSViewerOnTop, int16_t(0));
    }

    void storedPlaceAndOnTop() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, "/feed", rss(3));
        QVERIFY(c >= 0);
        // The place is written to the program's state before the viewer opens, because it is read
        // on opening.
        ProgramState &s = state();
        s.RSSViewerX = 1500;
        s.RSSViewerY = 1200;
        s.RSSViewerW = 8295;
        s.RSSViewerH = 4665;
        s.RSSViewerOnTop = 1;
        frmRSSView *v = openViewer(m, c, 0);
        QVERIFY(v->chkOnTop.isChecked());
        QCOMPARE(Twips::height(v), 5000.0); // below 5000 twips becomes 5000
        QCOMPARE(Twips::width(v), 8295.0);
        QCOMPARE(Twips::left(v), 1500.0);
        QCOMPARE(Twips::top(v), 1200.0);
        // The web view takes the window's height less 1200 twips, here 3800, and the Open button
        // sits 100 twips below it.
        QCOMPARE(Twips::height(v->Web), 5000.0 - 1200);
        QCOMPARE(Twips::top(&v->cmdOpen), Twips::top(v->Web) + Twips::height(v->Web) + 100);
        v->chkOnTop.click();
        // All four values differ from the stored ones, so each check after closing shows that it
        // was really written.
        Twips::setGeometry(v, 2250, 1800, 9000, 6000);
        v->close();
        QCOMPARE(s.RSSViewerOnTop, int16_t(0));
        QCOMPARE(s.RSSViewerX, 2250);
        QCOMPARE(s.RSSViewerY, 1800);
        QCOMPARE(s.RSSViewerW, 9000);
        QCOMPARE(s.RSSViewerH, 6000);
        // Maximised, the place stays as it was and only On Top is stored.
        QTRY_VERIFY(!viewer(m));
        // Opens at the place just stored. The size while maximised must not replace it, or the
        // next normal window would open as large as the screen.
        v = openViewer(m, c, 0);
        v->chkOnTop.click();
        v->showMaximized();
        v->close();
        QCOMPARE(s.RSSViewerOnTop, int16_t(1));
        QCOMPARE(s.RSSViewerW, 9000);
        QCOMPARE(s.RSSViewerX, 2250);
    }

    // The warning names what is missing: the web view's helper program or its module.
    void withoutTheWebView_data() {
        // An empty moduleFile or helper means that this part is left as it is. `missing` is the
        // file name the warning has to quote.
        QTest::addColumn<bool>("switchedOff");
        QTest::addColumn<QString>("moduleFile");
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("missing");
        const QString helper = "/nonexistent/libexec/QtWebEngineProcess";
        // Where Qt keeps the helper. The "switched off" row expects this name in the warning
        // although no path was changed.
        const QString installed =
            QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/QtWebEngineProcess";
        QTest::newRow("switched off") << true << QString() << QString() << installed;
        QTest::newRow("helper missing") << false << QString() << helper << helper;
        // A program copied without its web view module still runs, without the pages.
        const QString gone = "/nonexistent/" + FeedWebModule::FileName;
        QTest::newRow("module missing") << false << gone << QString() << gone;
        // A file that exists but is no library, so loading fails for another reason than a missing
        // file and the warning must word it differently.
        const QString readme = QFINDTESTDATA("data/README.md");
        QTest::newRow("module not loadable") << false << readme << QString() << readme;
    }

    void withoutTheWebView() {
        QFETCH(bool, switchedOff);
        QFETCH(QString, moduleFile);
        QFETCH(QString, helper);
        QFETCH(QString, missing);
        // The old value is put back by a guard, since a failing QVERIFY returns from the middle of
        // the test. A null value means the variable was not set at all, so it is then removed
        // rather than set to an empty text.
        const QByteArray helperWas = qgetenv("QTWEBENGINEPROCESS_PATH");
        const auto restoreHelper = qScopeGuard([&] {
            if (helperWas.isNull())
                qunsetenv("QTWEBENGINEPROCESS_PATH");
            else
                qputenv("QTWEBENGINEPROCESS_PATH", helperWas);
        });
        // Set before the workspace is made, so that no part of the program sees the old path.
        if (!helper.isEmpty())
            qputenv("QTWEBENGINEPROCESS_PATH", helper.toUtf8());
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, "/feed", rss(3));
        QVERIFY(c >= 0);
        const QString shipped =
            QCoreApplication::applicationDirPath() + QLatin1Char('/') + FeedWebModule::FileName;
        // The module file is chosen for the whole program, not for one workspace, so the one
        // beside the test program is put back for the tests that follow.
        const auto restore = qScopeGuard([&] { FeedPage::UseModuleFile(shipped); });
        if (!moduleFile.isEmpty())
            FeedPage::UseModuleFile(moduleFile);
        state().NoBrowserComponent = switchedOff;
        // Switched on first, so that finding it off at the end shows the effect of the warning.
        state().RSSBuiltInViewer = true;
        m.ShowFeedViewerFor(c); // the Viewer command: the warning
        QVERIFY(!viewer(m));
        QCOMPARE(askedBoxes().size(), 1);
        // "found" goes with a file that is not there, "used" with one that is, as in the README
        // row.
        const QString first = "A required system file, '" + missing + "', cannot be " +
                              (QFileInfo::exists(missing) ? "used" : "found");
        QVERIFY2(askedBoxes().last().text.startsWith(first + "\r\nTavendrel is unable"),
                 qPrintable(askedBoxes().last().text));
        QCOMPARE(askedBoxes().last().style, 48);
        QVERIFY(!state().RSSBuiltInViewer);
        // The search gives its own warning, the second box, and opens no window; the handler fails
        // the test if one does appear.
        search(m, [](frmRSSSearch &) { QFAIL("no search window without the web view"); });
        QCOMPARE(askedBoxes().size(), 2);
        // The handler was never called, since no window came. It is removed so that it does not
        // wait for a later one.
        state().seams.modalHandlers.clear();
    }

    // ---- The search ----

    void searchFindsMarksAndCounts() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t a =
            feed(m, server, "/a",
                 channel(item("rain and RAIN and rain", "wet", "http://x/1") +
                         item("Sun", "a rainy &lt;b class='rain'&gt;day&lt;/b&gt;", "http://x/2") +
                         item("Snow", "cold", "http://x/3")));
        const int16_t b = feed(m, server, "/b", channel(item("Rain", "x", "http://x/4")));
        QVERIFY(a >= 0 && b >= 0);
        m.ContainerLabel(a)->setText("First");
        m.ContainerLabel(b)->setText("Second");
        search(m, [&](frmRSSSearch &s) {
            QCOMPARE(s.windowTitle(), QString("Search RSS"));
            // Two typed characters do not start a search, so the caption stays as it was.
            s.txtSearch.setText("ra");
            QCOMPARE(s.windowTitle(), QString("Search RSS"));
            s.txtSearch.setText("RAIN");
            // Headlines are counted, not hits: the first one holds the word three times and counts
            // once, and the second feed adds one more.
            QCOMPARE(s.windowTitle(), QString("Results: 2"));
            QVERIFY(s.ResultsHtml.startsWith("<p><strong>First</strong></p>\n"));
            // Case does not matter for finding, but it does for marking. The first hit reads
            // "rain", and that spelling is marked wherever it stands, while "RAIN" between them
            // stays plain.
            QVERIFY(s.ResultsHtml.contains("<b><font size='3' color='#C0C0C0'>" + Mark +
                                           "rain</span> and RAIN and " + Mark +
                                           "rain</span></font></b><hr>\n"));
            QVERIFY(s.ResultsHtml.contains("<p><strong>Second</strong></p>\n"));
            // The mark goes round the feed's own spelling, not round the text as it was typed.
            QVERIFY(s.ResultsHtml.contains(Mark + "Rain</span>"));
            // Descriptions too: the raw HTML is marked, inside the tag as well.
            s.chkFull.setChecked(true);
            // "Sun" joins the results because its description contains "rainy".
            QCOMPARE(s.windowTitle(), QString("Results: 3"));
            QVERIFY(s.ResultsHtml.contains("a " + Mark + "rain</span>y <b class='" + Mark +
                                           "rain</span>'>day</b>"));
            // Neither box: every populated feed shows "No Results".
            s.chkFull.setChecked(false);
            s.chkHeadline.setChecked(false);
            // With nothing left to search in, each of the two feeds reports on its own, which
            // gives the count of 2 below.
            QCOMPARE(s.windowTitle(), QString("Results: 0"));
            QCOMPARE(s.ResultsHtml.count("No Results"), 2);
            s.chkHeadline.setChecked(true);
            // The blanks typed around the text stay in it.
            s.txtSearch.setText("snow ");
            // No headline has a blank after "Snow", so the blank typed at the end prevents the
            // hit.
            QCOMPARE(s.windowTitle(), QString("Results: 0"));
        });
        // Only the text in the field when the window closes is kept, with its outer blanks
        // removed. "ra" and "RAIN", typed earlier, leave no trace.
        QCOMPARE(keptTerms(), QStringList{"snow"});
        // The two boxes are stored as they stood at closing: descriptions off, headlines on.
        QVERIFY(!state().RSSchkFullValue);
        QVERIFY(state().RSSchkHeadlineValue);
    }

    void searchSkipsHiddenAndTakesDetached() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t a = feed(m, server, "/a", rss(2, "Alpha "));
        const int16_t b = feed(m, server, "/b", rss(2, "Beta "));
        const int16_t c = feed(m, server, "/c", rss(2, "Gamma "));
        QVERIFY(a >= 0 && b >= 0 && c >= 0);
        m.Container(a)->hide(); // hidden by the tag view
        QVERIFY(m.DetachContainer(c, 3000, 3000));
        frmContainer *w = frmContainer::loadedWindows().back();
        // The detached window fills its own reader, so it has nothing to be found until that
        // reader holds both headlines.
        QVERIFY(QTest::qWaitFor([w] { return w->DetachedFeed->Count() == 2; }, 20000));
        // Hiding leaves a container of the main window out of the search, but not a detached
        // window.
        w->hide();
        search(m, [&](frmRSSSearch &s) {
            // The text runs across the end of the name: "Beta 1" is marked as "Bet" and then "a
            // 1". "Alpha 1" would match as well, so a result of 2 shows that the hidden container
            // was passed over.
            s.txtSearch.setText("a 1");
            QCOMPARE(s.windowTitle(), QString("Results: 2"));
            QVERIFY(!s.ResultsHtml.contains("Alpha"));
            QVERIFY(s.ResultsHtml.contains("Bet" + Mark + "a 1</span>"));
            QVERIFY(s.ResultsHtml.contains("Gamm" + Mark + "a 1</span>"));
        });
    }

    void searchWithoutFeeds_data() {
        QTest::addColumn<bool>("emptyFeed");
        QTest::newRow("no feed containers") << false;
        QTest::newRow("an empty feed") << true;
    }
    void searchWithoutFeeds() {
        QFETCH(bool, emptyFeed);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        if (emptyFeed) {
            server.route("/e", HttpRoute(404));
            QString url = server.url("/e");
            QVERIFY(MainModule::AddRSSContainer(url));
            // The first container of a fresh workspace has index 0.
            QVERIFY(settled(m, 0));
        }
        search(m, [&](frmRSSSearch &s) {
            s.txtSearch.setText("news");
            QCOMPARE(s.windowTitle(), QString("Results: 0"));
            QVERIFY(s.ResultsHtml.endsWith(
                "<p><strong>Error: Could not find any populated RSS news feed</strong></p>\n"));
            // The error line is the same in both cases; the advice to refresh appears only when
            // there is a feed container to refresh.
            QCOMPARE(s.ResultsHtml.contains("Refresh the news feed"), emptyFeed);
        });
    }

    void recentTerms_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("kept");
        // A single character is too short to be kept, so the placeholder remains.
        QTest::newRow("one character") << QStringList{"a"} << QStringList{"[No Recent Search]"};
        QTest::newRow("two with blanks") << QStringList{"  ab  "} << QStringList{"ab"};
        QTest::newRow("twice the same") << QStringList{"rain", "rain"} << QStringList{"rain"};
        // Terms are compared with case, so these two count as different.
        QTest::newRow("case differs") << QStringList{"rain", "Rain"} << QStringList{"rain", "Rain"};
        QStringList eleven, last10;
        for (int i = 0; i < 11; ++i)
            eleven << QStringLiteral("term%1").arg(i);
        // Ten terms are kept, oldest first: the eleventh, term10, pushes out term0 and the list
        // runs from term1 to term10.
        last10 = eleven.mid(1);
        QTest::newRow("eleven") << eleven << last10;
    }
    void recentTerms() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, kept);
        Workspace ws;
        frmMain &m = ws.main();
        // One window for each term, because a term is kept when its window closes.
        for (const QString &t : typed)
            search(m, [t](frmRSSSearch &s) { s.txtSearch.setText(t); });
        QCOMPARE(keptTerms(), kept);
    }

    // A recent term starts its search at once, also one of two characters.
    void searchFromARecentTerm() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        QVERIFY(feed(m, server, "/a", rss(3)) >= 0);
        // Chosen for their hits: all of "News 0", "News 1" and "News 2" contain "ws", while only
        // the last contains "s 2".
        state().RecentSearches.Items = {QString("s 2"), QString("ws")};
        onNextModal([](QWidget *form) {
            auto *s = qobject_cast<frmRSSSearch *>(form);
            QCOMPARE(s->txtSearch.text(), QString("ws"));
            QCOMPARE(s->windowTitle(), QString("Results: 3"));
            // The tag that brought the term into the window is used up once the search has
            // started.
            QVERIFY(s->SearchTag.isEmpty());
            s->close();
        });
        m.mnuRSSSearchItem_Click(1);
        // The menu shows the terms after its two entries.
        m.mnuRSSSearchTerms->popup(QPoint(0, 0));
        // The actions are read while the menu is open and has its terms filled in; the menu can be
        // hidden afterwards, because the list is a copy.
        const QList<QAction *> actions = m.mnuRSSSearchTerms->actions();
        m.mnuRSSSearchTerms->hide();
        // The last two of the five are the terms, so "s 2", the first of them, stands at index 3.
        QCOMPARE(actions.size(), 5);
        QCOMPARE(actions[0], m.mnuHighlightRSS);
        QVERIFY(actions[0]->isChecked());
        QCOMPARE(actions[1], m.mnuClearRecentSearchTerms);
        QCOMPARE(actions[3]->text(), QString("s 2"));
        // The earlier handler was used up by the first window, so the next one needs its own
        // before the action is triggered.
        onNextModal([](QWidget *form) {
            auto *s = qobject_cast<frmRSSSearch *>(form);
            QCOMPARE(s->windowTitle(), QString("Results: 1"));
            s->close();
        });
        actions[3]->trigger();
        // The placeholder opens nothing.
        state().RecentSearches = RecentSearchMenu();
        // A fresh list holds only the placeholder at index 0. The count stays at the two windows
        // opened above.
        m.mnuRSSSearchItem_Click(0);
        QVERIFY(state().seams.modalsShown.size() == 2);
        // Highlight flips its tick.
        m.mnuHighlightRSS->trigger();
        // The entry was ticked when the menu was read, so triggering it once switches it off.
        QVERIFY(!state().HighlightRSSChecked);
    }
};

TAVENDREL_TEST_MAIN(TestFeedViewer)
#include "test_feed_viewer.moc"
