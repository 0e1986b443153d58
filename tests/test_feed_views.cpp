// The feed view on a real workspace, fed by a local HTTP server: the hover underline and the
// tip panel, keyboard selection, read marks, opening items, zoom, the option labels, the
// headline menu, presses on the canvas; feeds in detached windows with their refresh, error
// lines and automatic refresh; and the add-feeds dialog.
#include "support/Containers.h"
#include "support/Feeds.h"
#include "support/HttpServer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Label_UNL.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "feeds/FeedContainers.h"
#include "feeds/clsReader.h"
#include "feeds/frmAddRSS.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

using namespace testcontainers;
using namespace testfeeds;

namespace {

QByteArray rss(int n, const QByteArray &link = "http://x/", const QByteArray &description = {}) {
    QByteArray items;
    for (int i = 0; i < n; ++i)
        items += "<item><title>News " + QByteArray::number(i) + "</title><description>" +
                 (description.isNull() ? "About " + QByteArray::number(i) : description) +
                 "</description><link>" + link + QByteArray::number(i) + "</link></item>";
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Channel</title>" + items +
           "</channel></rss>";
}

// Goes from the container to its reader through the index stored on the container's object. The
// pointer is dereferenced unchecked, so c must be a feed container whose reader is loaded.
clsReader &reader(int16_t c) {
    return *MainModule::Reader(obj(c).RSSListIndex);
}

// A feed container of n headlines from the server, filled.
int16_t feed(frmMain &m, HttpServer &server, int n, const QByteArray &path = "/feed") {
    // The route answers under the given path, so a test can later change what a refresh brings by
    // routing the same path again. Callers check for a negative index before they use the
    // container.
    return feedOf(m, server, path, HttpRoute(200, rss(n), "application/rss+xml"));
}

// A mouse event sent to a control, with keys held.
void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::KeyboardModifiers keys = {}) {
    // Follows Qt's convention for the held buttons: a press counts its own button among them and a
    // release no longer does. A move carries no button at all, which makes it a hover and not a
    // drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                  type == QEvent::MouseMove ? Qt::MouseButtons() : held, keys);
    // Delivery is synchronous, so the control's handlers have run by the time this returns and a
    // test can check their effect on the next line. It also lets the event live on the stack.
    QApplication::sendEvent(w, &e);
}

// Only x is left to the caller, because the tip panel's left edge depends on it.
void hoverLine(UserControl1 &v, int i, int x, Qt::KeyboardModifiers keys = {}) {
    mouse(v.LblHeadline(i), QEvent::MouseMove, QPoint(x, 2), Qt::NoButton, keys);
}

// Sends both halves of a click, since views act on the release as well as on the press. The right
// button takes the same path and brings up the headline menu.
void clickLine(UserControl1 &v, int i, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = {}) {
    mouse(v.LblHeadline(i), QEvent::MouseButtonPress, QPoint(2, 2), button, keys);
    mouse(v.LblHeadline(i), QEvent::MouseButtonRelease, QPoint(2, 2), button, keys);
}

void clickLabel(QLabel &label) {
    mouse(&label, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
    mouse(&label, QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton);
}

// Strike-out is the visible read mark of a headline, so this is how the tests ask whether a line
// counts as read.
bool struck(UserControl1 &v, int i) {
    return v.LblHeadline(i)->font().strikeOut();
}

bool bold(const QWidget &w) {
    return w.font().bold();
}

// Lists the addresses handed to the workspace's shell, in the order of the requests. Comparing the
// whole list therefore also catches a page opened twice or one opened too many.
QStringList opened(Workspace &ws) {
    QStringList files;
    for (const ShellRequest &r : ws.shell().requests)
        files << r.file;
    return files;
}

// A detached window of a feed container whose docked reader holds headlines: it downloads its
// own feed as it is built.
frmContainer *detachedFeed(frmMain &m, int16_t c) {
    // The detach call reports only success or failure, so the new window has to be looked up among
    // the loaded ones by the index of the container it came from. Null means that the detach
    // failed or that no such window is loaded.
    if (!m.DetachContainer(c, 3000, 3000))
        return nullptr;
    for (frmContainer *w : frmContainer::loadedWindows())
        if (w->G_GroupIndex == c)
            return w;
    return nullptr;
}

// Waits until the window's status label has moved on from "Downloading..." and its own reader is
// idle; both must hold before the lines are compared. Events are processed during the wait, and
// false comes back after 20 seconds.
bool windowSettled(frmContainer *w) {
    return QTest::qWaitFor(
        [w] {
            return w->lblRSSLastUpdate->text() != "Downloading..." &&
                   !w->DetachedFeed->Downloading();
        },
        20000);
}

// Collects the texts of the lines in view, top to bottom, skipping missing and hidden labels so
// that a refill with fewer headlines compares cleanly. Visibility is asked relative to the view,
// so the answer does not depend on whether the window itself is on screen.
QStringList windowLines(frmContainer *w) {
    QStringList out;
    UserControl1 *v = w->LstRSS;
    for (int i = 0; i < v->LblHeadline.size(); ++i)
        if (const HeadlineLabel *l = v->LblHeadline(i); l && l->isVisibleTo(v))
            out << l->text();
    return out;
}

// Counts the requests seen for exactly this path, adding each comparison as 0 or 1. The first
// downloads are counted too, so tests mostly note the number beforehand and look for the
// difference.
int asked(const HttpServer &server, const QByteArray &path) {
    int n = 0;
    for (const HttpRequestSeen &r : server.seen())
        n += r.path == path;
    return n;
}

} // namespace

// Each test builds its own workspace, and those that download start their own server, so no
// container, read record or message box carries over from one to the next. A slot ending in _data
// supplies the rows for the test of the same name.
class TestFeedViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Hover and tips ----

    void hoverUnderlinesAndShowsTheTipOnlyWhenAsked_data() {
        // With the option off, Shift alone asks for the tip, and adding Ctrl takes it away again.
        // The modifiers travel through the table as int and become Qt flags again at the call.
        QTest::addColumn<bool>("articleTooltip");
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("tip");
        QTest::newRow("off") << false << int(Qt::NoModifier) << false;
        QTest::newRow("off, Shift") << false << int(Qt::ShiftModifier) << true;
        QTest::newRow("off, Ctrl+Shift")
            << false << int(Qt::ShiftModifier | Qt::ControlModifier) << false;
        QTest::newRow("on") << true << int(Qt::NoModifier) << true;
    }
    void hoverUnderlinesAndShowsTheTipOnlyWhenAsked() {
        QFETCH(bool, articleTooltip);
        QFETCH(int, keys);
        QFETCH(bool, tip);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 8);
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        v.setArticleTooltip(articleTooltip);
        hoverLine(v, 5, 10, Qt::KeyboardModifiers(keys));
        QVERIFY(v.LineUnderline.isVisible());
        // The underline sits exactly on the label's lower edge, which is its top plus its height.
        QCOMPARE(Twips::top(&v.LineUnderline),
                 Twips::top(v.LblHeadline(5)) + Twips::height(v.LblHeadline(5)));
        QCOMPARE(m.PicFeedTip->isVisible(), tip);
        if (tip) {
            QCOMPARE(m.txtHeadline->Caption(), QString("6. News 5"));
            QCOMPARE(m.txtDescription->Caption(), QString("About 5"));
            QCOMPARE(m.lblTipShiftOpen->text(), QString("Ctrl+Click to open on site"));
            // 400 twips of the label's place, 150 of 10 pixels, and 600.
            QCOMPARE(Twips::left(m.PicFeedTip), Twips::left(m.Container(c)) + 1150);
        }
        // Leaving the line hides the underline and the panel.
        QEvent leave(QEvent::Leave);
        // The pointer never really moves in this test, so the leave event has to be sent by hand.
        QApplication::sendEvent(v.LblHeadline(5), &leave);
        QVERIFY(!v.LineUnderline.isVisible());
        QVERIFY(!m.PicFeedTip->isVisible());
    }

    // A panel that would cross the canvas's right edge ends 150 twips short of it; one that
    // would cross its bottom goes above the line.
    void tipPanelStaysOnTheCanvas() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 8);
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        v.setArticleTooltip(true);
        const double canvasW = Twips::width(m.picBack), canvasH = Twips::height(m.picBack);
        // Places the container so near the lower right corner that both limits apply at once. By
        // the offsets of the hover test the panel would start 1150 twips into the container, at
        // canvasW - 350, so a panel wider than 350 twips crosses the right edge.
        Twips::move(m.Container(c), canvasW - 1500, canvasH - 1500);
        hoverLine(v, 2, 10);
        QVERIFY(m.PicFeedTip->isVisible());
        QCOMPARE(Twips::left(m.PicFeedTip), canvasW - Twips::width(m.PicFeedTip) - 150);
        // The line's place on the canvas: its top within the view plus the container's top plus
        // 870, less the amount scrolled. The rounding matters for exact comparison; std::nearbyint
        // by default takes halves to the even number, so 2.5 becomes 2.
        const double T = std::nearbyint(Twips::top(v.LblHeadline(2)) + Twips::top(m.Container(c)) +
                                        870 - v.VScrollVal());
        // Above the line, the panel's lower edge ends 450 twips over T, which is why its own
        // height is subtracted as well.
        QCOMPARE(Twips::top(m.PicFeedTip), T - Twips::height(m.PicFeedTip) - 450);
    }

    // A headline or description of megabytes makes no huge line and a short tip.
    void hugeTextsStayBounded() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        // Two mebibytes, 2097152 characters, used for both the title and the description.
        const QByteArray huge(2 * 1024 * 1024, 'w');
        const int16_t c = feedOf(m, server, "/huge",
                                 HttpRoute(200, "<rss><channel><item><title>" + huge +
                                                    "</title><description>" + huge +
                                                    "</description><link>http://x/</link></item>"
                                                    "</channel></rss>"));
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        // The label keeps the whole text; it is only the width of the widget that is held down.
        QCOMPARE(v.LblHeadline(0)->text().size(), huge.size());
        QVERIFY(v.LblHeadline(0)->width() < 100000);
        v.setArticleTooltip(true);
        hoverLine(v, 0, 2);
        QVERIFY(m.PicFeedTip->isVisible());
        // The description is cut to exactly 200 characters. The headline's caption also carries
        // its number in front, and for it only an upper limit is checked.
        QCOMPARE(m.txtDescription->Caption().size(), 200);
        QVERIFY(m.txtHeadline->Caption().size() <= 1010);
    }

    // ---- Keys ----

    void keyboardSelectionWraps() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        // Thirty lines make 29 the last index, the one the selection must wrap to and from.
        const int16_t c = feed(m, server, 30);
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        // Up from no selection selects the last line with the bar at its maximum.
        v.RSSKeyUp();
        // The selection is recorded twice, in the view and in the shared state, and the two have
        // to agree after a key.
        QCOMPARE(v.iUnderlinedLabel, int16_t(29));
        QCOMPARE(state().HighlightedHeadline, int16_t(29));
        QCOMPARE(v.VScrollVal(), v.VScrollMax());
        QVERIFY(bold(*v.LblHeadline(29)));
        // The selected line is bold and tagged "1". Leaving it resets both, as the checks after
        // the next key show.
        QCOMPARE(v.LblHeadline(29)->property("Tag").toString(), QString("1"));
        // Down from the last line wraps to line 0 at the top.
        v.RSSKeyDown();
        QCOMPARE(v.iUnderlinedLabel, int16_t(0));
        // At the top the bar reads 121 and not 0, so a check for the top position has to compare
        // with that value.
        QCOMPARE(v.VScrollVal(), 121);
        QVERIFY(!bold(*v.LblHeadline(29)));
        QCOMPARE(v.LblHeadline(29)->property("Tag").toString(), QString("0"));
        // Moving down onto a line in view does not scroll.
        v.RSSKeyDown();
        QCOMPARE(v.iUnderlinedLabel, int16_t(1));
        QCOMPARE(v.VScrollVal(), 121);
        QVERIFY(v.LineUnderline.isVisible());
        // Up from line 0 wraps to the bottom.
        v.RSSKeyUp();
        v.RSSKeyUp();
        QCOMPARE(v.iUnderlinedLabel, int16_t(29));
        QCOMPARE(v.VScrollVal(), v.VScrollMax());
        // A highlighted (italic) line keeps its bold when the selection leaves it.
        v.HighlightHeadline(28);
        v.RSSKeyUp();
        v.RSSKeyUp();
        QVERIFY(bold(*v.LblHeadline(28)));
    }

    // ---- Opening and read marks ----

    void clickOpensTheWebPageOrTheViewer_data() {
        // The column onSite tells which path a click takes: straight to the browser, or through
        // the built-in viewer. Ctrl overrides the viewer, so only a click without keys and with
        // the option on goes there.
        QTest::addColumn<bool>("builtIn");
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("onSite");
        QTest::newRow("plain click") << false << int(Qt::NoModifier) << true;
        QTest::newRow("built-in, Ctrl") << true << int(Qt::ControlModifier) << true;
        QTest::newRow("built-in") << true << int(Qt::NoModifier) << false;
    }
    void clickOpensTheWebPageOrTheViewer() {
        QFETCH(bool, builtIn);
        QFETCH(int, keys);
        QFETCH(bool, onSite);
        Workspace ws;
        frmMain &m = ws.main();
        state().NoBrowserComponent = true; // the viewer falls back to the browser, quietly
        HttpServer server;
        const int16_t c = feed(m, server, 5);
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        v.setBuiltInViewer(builtIn);
        // Set to true beforehand so that the check at the end can tell whether the viewer's
        // fall-back ran and cleared it.
        state().RSSBuiltInViewer = true;
        clickLine(v, 2, Qt::LeftButton, Qt::KeyboardModifiers(keys));
        // The same address is requested in all three rows, since the fall-back ends in the browser
        // too. The paths are told apart by the setting checked below, not by this list.
        QCOMPARE(opened(ws), QStringList{"http://x/2"});
        QVERIFY(struck(v, 2));
        QCOMPARE(v.sOpenedHeadlines, QString("News 2"));
        // Only the viewer's fall-back clears the setting.
        QCOMPARE(state().RSSBuiltInViewer, onSite);
        QVERIFY(askedBoxes().isEmpty());
    }

    // Two schemes open and four kinds of link do not: a local file, a script, a bare program path
    // and no link at all. The text comes from the feed, so it has to be filtered before it reaches
    // the shell.
    void onlyWebAddressesReachTheBrowser_data() {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << QByteArray("http://example.org/a") << true;
        QTest::newRow("https") << QByteArray("https://example.org/a") << true;
        QTest::newRow("file") << QByteArray("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QByteArray("javascript:alert(1)") << false;
        QTest::newRow("program") << QByteArray("/usr/bin/xterm") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void onlyWebAddressesReachTheBrowser() {
        QFETCH(QByteArray, link);
        QFETCH(bool, opens);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feedOf(m, server, "/f",
                                 HttpRoute(200, "<rss><channel><item><title>One</title><link>" +
                                                    link + "</link></item></channel></rss>"));
        QVERIFY(c >= 0);
        clickLine(view(m, c), 0);
        // The request count is compared, and not just the address, so that a refused link is shown
        // to leave no request of any kind.
        QCOMPARE(ws.shell().requests.size(), opens ? 1 : 0);
        QVERIFY(struck(view(m, c), 0)); // marked read either way
    }

    void readRecordKeepsEachTextOnceAndEmptiesAtItsLimit() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 12);
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        v.OpenFeed(1, true);
        // Opening the same line twice must leave one entry in the record.
        v.OpenFeed(1, true);
        QCOMPARE(v.sOpenedHeadlines, QString("News 1"));
        // "News 11" is not contained in the record "News 1", so it is appended. The texts are
        // joined without a separator, which gives "News 1News 11".
        v.OpenFeed(11, true);
        v.OpenFeed(1, true); // "News 1" is part of "News 11": not stored again
        QCOMPARE(v.sOpenedHeadlines, QString("News 1News 11"));
        v.sOpenedHeadlines = QString(35000, 'x');
        v.OpenFeed(3, true);
        QVERIFY(v.sOpenedHeadlines.isEmpty());
        QVERIFY(struck(v, 3));
        v.OpenFeed(3, true);
        QCOMPARE(v.sOpenedHeadlines, QString("News 3"));
        // A refill keeps the record: the lines read come back struck through.
        v.sOpenedHeadlines = "News 4";
        m.mnuRSSRefreshSelected_Click();
        QVERIFY(settled(m, c));
        QVERIFY(struck(v, 4));
        QVERIFY(!struck(v, 5));
    }

    void setAllAsRead() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 4);
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        clickLabel(v.lblSetAllAsRead);
        for (int i = 0; i < 4; ++i)
            QVERIFY(struck(v, i));
        // The record shows the order of the work: the lines are marked from the last to the first.
        QCOMPARE(v.sOpenedHeadlines, QString("News 3News 2News 1News 0"));
        // The error lines of a failed download stay as they are: the reader is empty.
        server.route("/feed", HttpRoute(404));
        m.mnuRSSRefreshSelected_Click();
        QVERIFY(settled(m, c));
        // Cleared so that an empty record after the click proves that nothing was added; the four
        // texts from before would otherwise hide the answer.
        v.sOpenedHeadlines.clear();
        clickLabel(v.lblSetAllAsRead);
        QVERIFY(!struck(v, 0));
        QVERIFY(v.sOpenedHeadlines.isEmpty());
    }

    // ---- Zoom and options ----

    void zoomHasNoBounds() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 3);
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        // The starting size is read from the view, and everything below is worked out from it, so
        // the test does not depend on a particular default.
        const int16_t size = v.FontSize();
        clickLabel(v.lblZoomIn);
        QCOMPARE(v.FontSize(), int16_t(size + 1));
        QCOMPARE(v.LblHeadline(1)->font().pointSize(), size + 1);
        // The loop makes size + 3 clicks and starts from size + 1, so it always ends at -2. With a
        // size of 9, for example, that is 12 clicks down from 10.
        for (int i = 0; i <= size + 2; ++i)
            clickLabel(v.lblZoomOut);
        QCOMPARE(v.FontSize(), int16_t(-2));
        // The lines keep the last size the font took.
        QCOMPARE(v.LblHeadline(1)->font().pointSize(), 1);
    }

    void optionLabelsToggle() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 3);
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        // The options are compared with their values before the click, so the test holds whichever
        // way they start.
        const bool tip = v.ArticleTooltip(), builtIn = v.BuiltInViewer();
        clickLabel(v.lblArticleTooltip);
        clickLabel(v.lblBuiltInViewer);
        QCOMPARE(v.ArticleTooltip(), !tip);
        QCOMPARE(v.BuiltInViewer(), !builtIn);
        // The label's bold mirrors its option, so it must change together with the value.
        QCOMPARE(bold(v.lblArticleTooltip), !tip);
        QCOMPARE(bold(v.lblBuiltInViewer), !builtIn);
        // A greyed "B" takes no click.
        v.DisableBuiltInLabel();
        // The option was toggled just above, so an unchanged value here shows that this click was
        // ignored and did not toggle it back.
        clickLabel(v.lblBuiltInViewer);
        QCOMPARE(v.BuiltInViewer(), !builtIn);
    }

    // ---- The placeholder line ----

    void placeholderClickRefreshes() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 3);
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        v.Clear();
        v.AddHeadLine("Download headlines [F5]", 0);
        // Five items in place of three let the count prove that a new download ran. The reader
        // still holds its old three when the placeholder is clicked, so the click must go by the
        // line's text and not open the item behind it.
        server.route("/feed", HttpRoute(200, rss(5)));
        clickLine(v, 0);
        QVERIFY(settled(m, c));
        QCOMPARE(reader(c).Count(), 5);
        QCOMPARE(v.LblHeadline(0)->text(), QString("News 0"));
        QVERIFY(ws.shell().requests.isEmpty());
        // While line 0 reads "Downloading..." a click and a hover do nothing.
        v.ChangeHeadLine("Downloading...", 0);
        clickLine(v, 0);
        hoverLine(v, 0, 3);
        QVERIFY(!v.LineUnderline.isVisible());
        QVERIFY(ws.shell().requests.isEmpty());
    }

    // ---- The headline menu ----

    void createNoteFromAHeadline() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        // The markup in the description is escaped, so the XML parser turns it into text such as
        // <p>Wet <b>days</b></p>, and the tags have to be stripped afterwards to leave "Wet days".
        // The second item decodes to a line break tag and blanks, which strip to nothing.
        const int16_t c = feedOf(m, server, "/f",
                                 HttpRoute(200, "<rss><channel>"
                                                "<item><title>Rain &amp; sun</title><description>"
                                                "&lt;p&gt;Wet &lt;b&gt;days&lt;/b&gt;&lt;/p&gt;"
                                                "</description><link>http://x/rain</link></item>"
                                                "<item><title>Blank</title><description>"
                                                "&lt;br/&gt;  </description></item>"
                                                "</channel></rss>"));
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        clickLine(v, 0, Qt::RightButton);
        QVERIFY(v.mnuRightClick.isVisible());
        // The menu is closed by hand and its action triggered directly. The action still works on
        // the right item, because the item was noted when the line was pressed.
        v.mnuRightClick.hide();
        v.mnuCreateNote->trigger();
        // A new container takes the last index, so the note is found at the count less one.
        const auto note = static_cast<int16_t>(state().ContainerCount - 1);
        QVERIFY(note != c);
        // The ampersand is doubled in the label's text, the usual way to write a literal one where
        // a single & marks a shortcut key.
        QCOMPARE(m.ContainerLabel(note)->text(), QString("Rain && sun"));
        // A QPlainTextEdit gives its lines back separated by \n alone, so the expected text is
        // converted before the comparison.
        QCOMPARE(m.ContainerNote(note)->toPlainText(),
                 QString("Wet days\r\n\r\nLink: http://x/rain").replace("\r\n", "\n"));
        // A description of markup and blanks only is refused.
        clickLine(v, 1, Qt::RightButton);
        v.mnuRightClick.hide();
        v.mnuCreateNote->trigger();
        // Still the count from after the first note: the refused description made no container.
        QCOMPARE(state().ContainerCount, int16_t(note + 1));
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes().last().text, QString("The feed description is empty"));
        QCOMPARE(askedBoxes().last().style, 64);
        // "Open on Website" opens the pressed item's page.
        clickLine(v, 0, Qt::RightButton);
        v.mnuRightClick.hide();
        v.mnuOpenInBrowser->trigger();
        // Exactly one address in the list also shows that neither of the earlier menu actions
        // opened a page.
        QCOMPARE(opened(ws), QStringList{"http://x/rain"});
    }

    void rightReleaseOnAnEmptyReaderOpensNoMenu() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feedOf(m, server, "/feed", HttpRoute(404));
        QVERIFY(c >= 0);
        clickLine(view(m, c), 0, Qt::RightButton);
        QVERIFY(!view(m, c).mnuRightClick.isVisible());
    }

    // ---- The bare canvas ----

    void pressesOnTheCanvas() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 3);
        QVERIFY(c >= 0);
        UserControl1 &v = view(m, c);
        // Set beforehand so that the press has something to clear; the release is then checked to
        // set it again.
        state().ShrinkBackHeld = true;
        // Sent straight to the canvas widget, so no headline label can take the press, wherever
        // the point lies.
        mouse(&v.PicFeed, QEvent::MouseButtonPress, QPoint(2, 200), Qt::RightButton);
        QVERIFY(!state().ShrinkBackHeld);
        QVERIFY(state().SuspendAutoExpand);
        QVERIFY(m.TimerSuspendAutoExpand.isActive());
        QCOMPARE(state().CurrentContainer, c);
        QVERIFY(state().ContainerFocused);
        mouse(&v.PicFeed, QEvent::MouseButtonRelease, QPoint(2, 200), Qt::LeftButton);
        QVERIFY(state().ShrinkBackHeld);
        // A double-click holds releases on headlines for a moment.
        mouse(&v.PicFeed, QEvent::MouseButtonDblClick, QPoint(2, 200), Qt::LeftButton);
        QVERIFY(state().DblClickDelay);
        clickLine(v, 1);
        QVERIFY(ws.shell().requests.isEmpty());
    }

    // ---- Detached windows ----

    void detachedWindowRefreshesItsOwnFeed() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 4);
        QVERIFY(c >= 0);
        frmContainer *w = detachedFeed(m, c);
        QVERIFY(w);
        QVERIFY(windowSettled(w));
        QCOMPARE(windowLines(w), (QStringList{"News 0", "News 1", "News 2", "News 3"}));
        QVERIFY(!w->LastFeedUpdate.isEmpty());
        QCOMPARE(w->lblRSSLastUpdate->text(), w->LastFeedUpdate);
        // The window keeps the time of its last download in its own LastFeedUpdate; the reader's
        // field stays empty and is no place to read it from.
        QVERIFY(w->DetachedFeed->LastUpdate.isEmpty());
        // The refresh image: "Refreshing..." as the title while the download runs.
        const QString title = w->lblName->text();
        // Two headlines in place of four, so the shorter list proves that the new content was
        // taken in and that the surplus lines went away.
        server.route("/feed", HttpRoute(200, rss(2)));
        w->lblRSSRefresh_MouseUp(1, 0, 0, 0);
        // The title changes before the call returns, while the answer is still to come, so this
        // can be checked without waiting.
        QCOMPARE(w->lblName->text(), QString("Refreshing..."));
        QVERIFY(!w->lblSetUpdateTime->isVisible());
        QVERIFY(windowSettled(w));
        // The title may come back a little after the download has settled, so it gets a wait of
        // its own. The controls are checked only after that.
        QVERIFY(QTest::qWaitFor([&] { return w->lblName->text() == title; }, 5000));
        QVERIFY(w->lblSetUpdateTime->isVisible());
        QCOMPARE(windowLines(w), (QStringList{"News 0", "News 1"}));
        // A click in a detached view always opens the web page.
        w->LstRSS->setBuiltInViewer(true);
        clickLine(*w->LstRSS, 1);
        QCOMPARE(opened(ws), QStringList{"http://x/1"});
        // Refresh All refreshes the window too.
        const int before = asked(server, "/feed");
        m.mnuRSSRefreshAll_Click();
        QVERIFY(QTest::qWaitFor([&] { return asked(server, "/feed") == before + 1; }, 20000));
        QVERIFY(windowSettled(w));
    }

    void detachedWindowShowsTheErrorLines() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 4);
        QVERIFY(c >= 0);
        frmContainer *w = detachedFeed(m, c);
        QVERIFY(w);
        QVERIFY(windowSettled(w));
        // Kept to show that a failed refresh leaves the time of the last good one alone, although
        // the label says "Loading Failed".
        const QString last = w->LastFeedUpdate;
        server.route("/feed", HttpRoute(404));
        w->RefreshFeed();
        QVERIFY(windowSettled(w));
        QCOMPARE(windowLines(w),
                 (QStringList{"Error opening RSS news feed", "HTTP status 404 from the server.",
                              "Check your internet connection and/or the Proxy Server address",
                              "Click the Refresh button to try again"}));
        QCOMPARE(w->LstRSS->LblHeadline(1)->palette().color(QPalette::WindowText),
                 QColor(255, 0, 0));
        QCOMPARE(w->lblRSSLastUpdate->text(), QString("Loading Failed"));
        QCOMPARE(w->LastFeedUpdate, last);
        // Set all as read does nothing on the error lines.
        clickLabel(w->LstRSS->lblSetAllAsRead);
        QVERIFY(!struck(*w->LstRSS, 0));
    }

    // A server that takes the request and never answers is given up at the time limit, and
    // the window's first red line says that it timed out.
    void detachedWindowTellsATimeOut() {
        Workspace ws;
        frmMain &m = ws.main();
        // Has to stay well under the 20 seconds that windowSettled allows, or the wait would fail
        // before the download gave up. The message turns the 1500 milliseconds into "1.5 seconds".
        state().FeedTimeoutMs = 1500;
        HttpServer server;
        const int16_t c = feed(m, server, 4);
        QVERIFY(c >= 0);
        frmContainer *w = detachedFeed(m, c);
        QVERIFY(w);
        QVERIFY(windowSettled(w));
        // This route accepts the request but sends no answer, so only the time limit can end the
        // download. The status 200 is never sent.
        HttpRoute silent(200);
        silent.silent = true;
        server.route("/feed", silent);
        w->RefreshFeed();
        QCOMPARE(w->lblRSSLastUpdate->text(), QString("Downloading..."));
        QVERIFY(windowSettled(w));
        // Three lines here against four for an HTTP error: the time-out text stands in for both
        // the heading and the reason.
        QCOMPARE(windowLines(w),
                 (QStringList{
                     "The RSS news feed timed out: its server did not answer within 1.5 seconds.",
                     "Check your internet connection and/or the Proxy Server address",
                     "Click the Refresh button to try again"}));
        QCOMPARE(w->lblRSSLastUpdate->text(), QString("Loading Failed"));
    }

    // F5 in the window refreshes as the refresh image does: "Refreshing..." as the title and
    // the refresh controls away until the download is in.
    void f5RefreshesAsTheRefreshImage() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 4);
        QVERIFY(c >= 0);
        frmContainer *w = detachedFeed(m, c);
        QVERIFY(w);
        QVERIFY(windowSettled(w));
        const QString title = w->lblName->text();
        const int before = asked(server, "/feed");
        server.route("/feed", HttpRoute(200, rss(2), "application/rss+xml"));
        // A true result means that the window took the key as its own.
        QVERIFY(w->Form_KeyDown(Qt::Key_F5, 0));
        QCOMPARE(w->lblName->text(), QString("Refreshing..."));
        QVERIFY(!Visible(w->lblRSSRefresh));
        QVERIFY(!Visible(w->lblSetUpdateTime));
        QVERIFY(windowSettled(w));
        QVERIFY(QTest::qWaitFor([&] { return w->lblName->text() == title; }, 5000));
        QVERIFY(Visible(w->lblRSSRefresh));
        QVERIFY(Visible(w->lblSetUpdateTime));
        // One request exactly: the key must start a single download.
        QCOMPARE(asked(server, "/feed"), before + 1);
        QCOMPARE(windowLines(w), (QStringList{"News 0", "News 1"}));
    }

    // The placeholder of a window built while its docked reader is empty turns into
    // "Downloading..." on the first refresh only.
    void firstRefreshReplacesThePlaceholder() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        // The failed download leaves the docked reader empty, and a window built from an empty
        // reader does not download by itself. That is why the placeholder can be checked at once,
        // without waiting for the window to settle.
        const int16_t c = feedOf(m, server, "/feed", HttpRoute(404));
        QVERIFY(c >= 0);
        frmContainer *w = detachedFeed(m, c);
        QVERIFY(w);
        QCOMPARE(windowLines(w), QStringList{"Download headlines [F5]"});
        server.route("/feed", HttpRoute(200, rss(2), "application/rss+xml"));
        clickLine(*w->LstRSS, 0); // the placeholder refreshes
        // The text changes within the click itself, before any answer has arrived.
        QCOMPARE(w->LstRSS->LblHeadline(0)->text(), QString("Downloading..."));
        QVERIFY(windowSettled(w));
        QCOMPARE(windowLines(w), (QStringList{"News 0", "News 1"}));
        QVERIFY(ws.shell().requests.isEmpty());
    }

    void automaticRefreshCountsTicks_data() {
        QTest::addColumn<int>("minutes");
        QTest::newRow("5") << 5;
        QTest::newRow("10") << 10;
        QTest::newRow("30") << 30;
    }
    void automaticRefreshCountsTicks() {
        QFETCH(int, minutes);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 3);
        QVERIFY(c >= 0);
        frmContainer *w = detachedFeed(m, c);
        QVERIFY(w);
        QVERIFY(windowSettled(w));
        // The rows hold only 5, 10 and 30, the intervals with a menu entry, so the last branch can
        // stand for 30.
        QAction *entry = minutes == 5 ? w->mnu5 : minutes == 10 ? w->mnu10 : w->mnu30;
        entry->trigger();
        QVERIFY(entry->isChecked());
        QVERIFY(bold(*w->lblSetUpdateTime));
        // The interval is stored on the container's object and not just in the window.
        QCOMPARE(obj(c).AutoRefresh, int16_t(minutes));
        const int before = asked(server, "/feed");
        // The timer's handler is called directly, so no real minutes pass. One call counts as one
        // minute: with 5, four calls must cause no request and the fifth starts the refresh.
        for (int i = 1; i < minutes; ++i)
            w->TimerRefreshRSS_Timer();
        QCOMPARE(asked(server, "/feed"), before);
        w->TimerRefreshRSS_Timer();
        QCOMPARE(w->lblName->text(), QString("Refreshing..."));
        QVERIFY(QTest::qWaitFor([&] { return asked(server, "/feed") == before + 1; }, 20000));
        QVERIFY(windowSettled(w));
        // The count starts again from zero after a refresh, so the next one is a full interval
        // away.
        QCOMPARE(w->MinutesSinceRefresh, int16_t(0));
        // Cancelled, the ticks do nothing.
        w->mnuCancel->trigger();
        QVERIFY(!bold(*w->lblSetUpdateTime));
        QVERIFY(!w->TimerRefreshRSS.isActive());
        QCOMPARE(obj(c).AutoRefresh, int16_t(0));
        // A whole interval of ticks, enough to cause a refresh if the count were still running.
        // The total stays at the one request made before the cancel.
        for (int i = 0; i < minutes; ++i)
            w->TimerRefreshRSS_Timer();
        QCOMPARE(asked(server, "/feed"), before + 1);
    }

    void autoLabelAndStoredIntervals() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t c = feed(m, server, 3);
        QVERIFY(c >= 0);
        obj(c).AutoRefresh = 15; // not offered: no effect
        frmContainer *w = detachedFeed(m, c);
        QVERIFY(w);
        QVERIFY(windowSettled(w));
        QVERIFY(!bold(*w->lblSetUpdateTime));
        // Twenty ticks go past the stored 15, so a refresh would show up if that interval had been
        // accepted.
        for (int i = 0; i < 20; ++i)
            w->TimerRefreshRSS_Timer();
        QCOMPARE(asked(server, "/feed"), 2); // the container's and the window's first downloads
        // Setting an offered interval from code must leave the same signs as choosing it in the
        // menu: the entry checked and the label bold.
        w->SetAutoRefresh(10);
        QVERIFY(w->mnu10->isChecked());
        QVERIFY(bold(*w->lblSetUpdateTime));
        // A left click on "Auto" pops up the menu; any other cancels without one.
        mouse(w->lblSetUpdateTime, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
        mouse(w->lblSetUpdateTime, QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton);
        QVERIFY(w->mnuRefreshRSS->isVisible());
        // Closed before the right click, so that the next check sees only what that click does.
        w->mnuRefreshRSS->hide();
        mouse(w->lblSetUpdateTime, QEvent::MouseButtonPress, QPoint(1, 1), Qt::RightButton);
        mouse(w->lblSetUpdateTime, QEvent::MouseButtonRelease, QPoint(1, 1), Qt::RightButton);
        QVERIFY(!w->mnuRefreshRSS->isVisible());
        QVERIFY(!bold(*w->lblSetUpdateTime));
        QVERIFY(!w->mnu10->isChecked());
        QCOMPARE(obj(c).AutoRefresh, int16_t(0));
    }

    // ---- The add-feeds dialog ----

    void addFeedsCascade() {
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        for (const QByteArray p : {"/a", "/b", "/c"})
            server.route(p, HttpRoute(200, rss(2)));
        state().InsertX = 600;
        state().InsertY = 900;
        const int16_t first = state().ContainerCount;
        // The handler has to be in place before the menu entry is called below, because the dialog
        // runs modally and that call returns only when the dialog has closed. The handler does the
        // user's part in the meantime.
        onNextModal([&](QWidget *form) {
            auto *d = qobject_cast<frmAddRSS *>(form);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("Add RSS News Feeds"));
            // The second address is typed with a slash at its end, which the list must show
            // without it.
            for (const char *p : {"/a", "/b/", "/c"}) {
                d->txtRSS.setText(server.url(p));
                QTest::keyClick(&d->txtRSS, Qt::Key_Return); // Enter presses "&Add"
            }
            QCOMPARE(d->lstFeeds.count(), 3);
            QCOMPARE(d->lstFeeds.item(1)->text(), server.url("/b")); // one slash off
            QVERIFY(d->txtRSS.text().isEmpty());
            d->OKButton.click();
        });
        m.mnuAddRSS_Click();
        QCOMPARE(state().ContainerCount, int16_t(first + 3));
        // The last entry first, each 100 twips further right and down.
        const QString addresses[] = {server.url("/c"), server.url("/b"), server.url("/a")};
        // The list is worked from its end: "/c" lands at 600, 900, "/b" at 700, 1000 and "/a" at
        // 800, 1100.
        for (int k = 0; k < 3; ++k) {
            const auto n = static_cast<int16_t>(first + k);
            QCOMPARE(obj(n).CopyPath, addresses[k]);
            QCOMPARE(Twips::left(m.Container(n)), 600.0 + 100 * k);
            QCOMPARE(Twips::top(m.Container(n)), 900.0 + 100 * k);
        }
        QVERIFY(askedBoxes().isEmpty());
    }

    void addFeedsPaths_data() {
        // A null text leaves the box as it is, while an empty one clears it, so the first two rows
        // differ although both look blank. An @ stands for the server's address, which is not
        // known until the test runs.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<int>("containers");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("untouched box added")
            << QString() << QStringList{"http://"} << 0
            << QStringList{"Invalid URL: http:/", "Failed to add all news feeds"};
        QTest::newRow("nothing at all") << QString("") << QStringList{} << 0 << QStringList{};
        QTest::newRow("typed and listed")
            << QString("@/b") << QStringList{"@/a"} << 1 << QStringList{};
        QTest::newRow("typed alone, one slash")
            << QString("@/a/") << QStringList{} << 1 << QStringList{};
        // Only one slash is taken off, so "@/a//" becomes "@/a/" and is refused, while the row
        // above ends as "@/a" and is added.
        QTest::newRow("typed alone, two slashes")
            << QString("@/a//") << QStringList{} << 0
            << QStringList{"Invalid URL: @/a/", "Failed to add all news feeds"};
    }
    void addFeedsPaths() {
        QFETCH(QString, typed);
        QFETCH(QStringList, added);
        QFETCH(int, containers);
        QFETCH(QStringList, boxes);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/a", HttpRoute(200, rss(2)));
        server.route("/b", HttpRoute(200, rss(2)));
        const QString base = server.url(QString());
        // The expected messages name addresses too, so they get the same replacement as the typed
        // texts.
        for (QString &b : boxes)
            b.replace('@', base);
        QGuiApplication::clipboard()->setText("HTTP://capitals.example/feed");
        onNextModal([&](QWidget *form) {
            auto *d = qobject_cast<frmAddRSS *>(form);
            QCOMPARE(d->txtRSS.text(), QString("http://")); // capitals are not taken
            for (QString a : added) {
                if (a != "http://")
                    d->txtRSS.setText(a.replace('@', base));
                d->cmdAdd.click();
            }
            // Tests for null and not for empty, because the row with an empty text must really
            // clear the box.
            if (!typed.isNull())
                d->txtRSS.setText(QString(typed).replace('@', base));
            d->OKButton.click();
        });
        m.mnuAddRSS_Click();
        // The workspace starts without containers, so the total is also the number added.
        QCOMPARE(int(state().ContainerCount), containers);
        QStringList asked;
        for (const AskedBox &b : askedBoxes())
            asked << b.text;
        QCOMPARE(asked, boxes);
        if (typed == "@/b") // the typed address is dropped: the list's entry is added
            QCOMPARE(obj(0).CopyPath, base + "/a");
    }

    void addFeedsTakesTheClipboardAndRemoves() {
        Workspace ws;
        frmMain &m = ws.main();
        QGuiApplication::clipboard()->setText("http://one.example/feed\nsecond line");
        onNextModal([&](QWidget *form) {
            auto *d = qobject_cast<frmAddRSS *>(form);
            // Only the beginning is compared; what becomes of the clipboard's second line is left
            // open here.
            QVERIFY(d->txtRSS.text().startsWith("http://one.example/feed"));
            d->cmdRemove.click(); // an empty list: nothing
            for (const char *a : {"http://a.example/1", "http://a.example/2"}) {
                d->txtRSS.setText(a);
                d->cmdAdd.click();
            }
            // Removes the last of two entries, after which the selection must fall back to the one
            // that remains and not point past the end of the list.
            d->lstFeeds.setCurrentRow(1);
            d->cmdRemove.click();
            QCOMPARE(d->lstFeeds.count(), 1);
            QCOMPARE(d->lstFeeds.currentRow(), 0);
            // One address is still listed when the dialog is cancelled, so a container count of
            // zero shows that Cancel drops the list.
            d->CancelButton.click();
        });
        m.mnuAddRSS_Click();
        QCOMPARE(state().ContainerCount, int16_t(0));
        QVERIFY(askedBoxes().isEmpty());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header; without it the class's meta-object code would be missing at link time.
TAVENDREL_TEST_MAIN(TestFeedViews)
#include "test_feed_views.moc"
