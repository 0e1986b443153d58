// Feeds that download leave the user's work alone: the container menu's commands on "the
// selected containers" do not take a feed container because it downloads, a clock setting
// changed meanwhile stays as the user set it, the headlines on screen still open until new
// ones replace them, and the red error lines of a failed feed stay red when a colour theme
// is applied; a feed container removed while it downloads ends its part of a refresh at once. The
// downloads come from a local stand-in server; one that never answers keeps a download under
// way for as long as a test needs, and goes when the test ends it.
#include "support/Containers.h"
#include "support/Feeds.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "containers/ContainerObjects.h"
#include "containers/frmConColors.h"
#include "core/ControlProps.h"
#include "core/Version.h"
#include "detached/frmContainer.h"
#include "feeds/FeedContainers.h"
#include "feeds/UserControl1.h"
#include "feeds/clsReader.h"
#include "settings/frmSettings.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <optional>

using namespace testcontainers;
using namespace testfeeds;

namespace {

QByteArray rss(int n, const QByteArray &channel = "Channel") {
    QByteArray items;
    for (int i = 0; i < n; ++i)
        items += "<item><title>News " + QByteArray::number(i) + "</title><description>About " +
                 QByteArray::number(i) + "</description><link>http://x/" + QByteArray::number(i) +
                 "</link></item>";
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + channel + "</title>" +
           items + "</channel></rss>";
}

HttpRoute feedRoute(int n, const QByteArray &channel = "Channel") {
    return HttpRoute(200, rss(n, channel), "application/rss+xml");
}

HttpRoute neverAnswers() {
    HttpRoute r(200);
    r.silent = true;
    return r;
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

clsReader &readerOf(int16_t c) {
    return *MainModule::Reader(obj(c).RSSListIndex);
}

// What the container menu's commands could change of a feed container.
QString feedState(frmMain &m, int16_t c) {
    if (!LiveContainer(c))
        return QStringLiteral("gone");
    const clsContainer &o = obj(c);
    const ShrinkIconSize shrink = o.GetShrinkSize();
    // No icon yet and the empty icon are the same to the user.
    const QString icon = o.ShrinkPath.isEmpty() || o.ShrinkPath.endsWith("/emptyicon.ico")
                             ? QStringLiteral("empty")
                             : o.ShrinkPath + (QFile::exists(o.ShrinkPath) ? " kept" : " missing");
    return QStringList{QStringLiteral("viewer %1").arg(view(m, c).BuiltInViewer()),
                       QStringLiteral("icon %1").arg(icon),
                       QStringLiteral("shrink %1 x %2").arg(shrink.X).arg(shrink.Y),
                       QStringLiteral("colour %1").arg(m.ContainerFrame(c)->BackColor())}
        .join(QStringLiteral(", "));
}

void rightPressTitle(frmMain &m, int16_t n) {
    QTest::mousePress(m.ContainerLabel(n), Qt::RightButton, {}, QPoint(6, 4));
    QTest::mouseRelease(m.ContainerLabel(n), Qt::RightButton, {}, QPoint(6, 4));
    m.mnuContainer->close();
}

void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button) {
    const QPoint at(2, 2);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, {});
    QApplication::sendEvent(w, &e);
}

void clickLine(UserControl1 &v, int i, Qt::MouseButton button) {
    mouse(v.LblHeadline(i), QEvent::MouseButtonPress, button);
    mouse(v.LblHeadline(i), QEvent::MouseButtonRelease, button);
}

QStringList opened(Workspace &ws) {
    QStringList files;
    for (const ShellRequest &r : ws.shell().requests)
        files << r.file;
    return files;
}

frmContainer *windowOf(int16_t c) {
    for (frmContainer *w : frmContainer::loadedWindows())
        if (w->G_GroupIndex == c)
            return w;
    return nullptr;
}

bool windowSettled(frmContainer *w) {
    return QTest::qWaitFor(
        [w] {
            return w->lblRSSLastUpdate->text() != "Downloading..." &&
                   !w->DetachedFeed->Downloading();
        },
        20000);
}

QString normalCaption() {
    return Version::Title + QLatin1Char(' ') + Version::Text;
}

bool refreshesOver(frmMain &m) {
    return QTest::qWaitFor([&] { return !m.RefreshingFeeds && !state().RSSDownloading; }, 20000);
}

// Opens the settings dialog on a page and hands it to `act` while it is open.
void withDialog(frmMain &m, int16_t page, const std::function<void(frmSettings &)> &act) {
    bool opened = false;
    onNextModal([&](QWidget *w) {
        opened = true;
        act(*static_cast<frmSettings *>(w));
    });
    m.ShowSettingsDialog(page, false);
    QVERIFY(opened);
}

QList<QColor> lineColours(UserControl1 &v, int count) {
    QList<QColor> colours;
    for (int i = 0; i < count; ++i)
        colours << v.LblHeadline(i)->palette().color(QPalette::WindowText);
    return colours;
}

enum class Begun { RefreshAll, RefreshButton, NewFeed };
enum class Use { Click, Menu, Tip };
using Command = std::function<void(frmMain &)>;
using Dialog = std::function<void(frmSettings &)>;

} // namespace

Q_DECLARE_METATYPE(Begun)
Q_DECLARE_METATYPE(Use)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Dialog)

class TestFeedsWhileDownloading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A feed container downloads (from a server that never answers) while the user gives a
    // command of a plain container's menu: the feed container is not among the containers
    // the command takes.
    void containerCommandsLeaveADownloadingFeedAlone_data() {
        QTest::addColumn<Begun>("begun");
        QTest::addColumn<Command>("command");
        const std::pair<const char *, Command> commands[] = {
            {"remove, confirmed",
             [](frmMain &m) {
                 state().ConfirmDelete = true;
                 answerNextBoxes({6});
                 m.mnuConRemove->trigger();
             }},
            {"remove without a question",
             [](frmMain &m) {
                 state().ConfirmDelete = false;
                 m.mnuConRemove->trigger();
             }},
            {"built-in viewer",
             [](frmMain &m) {
                 m.mnuRSSBuiltInViewer->trigger();
             }},
            {"reset icon",
             [](frmMain &m) {
                 m.mnuRSSResetIcon->trigger();
             }},
            {"shrink size",
             [](frmMain &m) {
                 m.mnuSHSize_Click(2);
             }},
            {"colours",
             [](frmMain &m) {
                 onNextModal([](QWidget *w) {
                     auto *d = static_cast<frmConColors *>(w);
                     QTest::mouseClick(d->PicCustom(2), Qt::LeftButton);
                     d->OKButton->click();
                 });
                 m.mnuContainerColors->trigger();
             }},
        };
        const std::pair<const char *, Begun> begins[] = {{"Refresh All", Begun::RefreshAll},
                                                         {"refresh button", Begun::RefreshButton},
                                                         {"new feed", Begun::NewFeed}};
        for (const auto &[how, begun] : begins)
            for (const auto &[name, command] : commands)
                QTest::addRow("%s, %s", how, name) << begun << command;
    }
    void containerCommandsLeaveADownloadingFeedAlone() {
        QFETCH(Begun, begun);
        QFETCH(Command, command);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        server.route("/favicon.ico", HttpRoute(200, pngIcon(), "image/png"));
        const int16_t plain = make(m, 500, 5000);
        int16_t feed = -1;
        if (begun == Begun::NewFeed) {
            server.route("/feed", neverAnswers());
            QString url = server.url("/feed");
            QVERIFY(MainModule::AddRSSContainer(url));
            feed = int16_t(state().ContainerCount - 1);
        } else {
            feed = feedOf(m, server, "/feed", feedRoute(3));
            QVERIFY(feed >= 0);
            const QString cache = state().DataFolder + "/iconcache/";
            QVERIFY(QTest::qWaitFor([&] { return obj(feed).ShrinkPath.startsWith(cache); }, 20000));
            server.route("/feed", neverAnswers());
            if (begun == Begun::RefreshAll)
                m.mnuRSSRefreshAll_Click();
            else
                m.Container_MouseUp(feed, 1, 0, 450, 100);
        }
        QVERIFY(QTest::qWaitFor([&] { return readerOf(feed).Downloading(); }, 20000));
        QVERIFY(!FontBold(m.ContainerLabel(feed)));
        const QString before = feedState(m, feed);
        ctrlClickTitle(m, plain); // the user's own selection
        rightPressTitle(m, plain);
        QCOMPARE(state().CurrentContainer, plain);
        command(m);
        QCOMPARE(feedState(m, feed), before);
        QVERIFY(readerOf(feed).Downloading());
    }

    // Refresh All while one feed's server never answers; that feed container is removed through
    // its menu. Its download ends with it: the title strip no longer names it, the feeds that
    // waited their turn behind it download, another one still under way is shown, and the
    // refresh ends without waiting for the dead server's time limit.
    void removingADownloadingFeedEndsItsPartOfRefreshAll_data() {
        QTest::addColumn<int>("atATime");
        QTest::addColumn<QByteArrayList>("feeds");   // channel titles, in slot order
        QTest::addColumn<QString>("progressBefore"); // while Hang is the last one started
        QTest::addColumn<QString>("progressAfter");  // while Slow still downloads
        QTest::newRow("the others waiting behind it")
            << 1 << QByteArrayList{"Hang", "Alpha", "Beta"} << QString() << QString();
        QTest::newRow("the last one under way")
            << 4 << QByteArrayList{"Alpha", "Beta", "Hang"} << "Hang [3/3]" << QString();
        QTest::newRow("another one still under way")
            << 4 << QByteArrayList{"Slow", "Alpha", "Hang"} << "Hang [3/3]"
            << "Slow [1/3]";
    }
    void removingADownloadingFeedEndsItsPartOfRefreshAll() {
        QFETCH(int, atATime);
        QFETCH(QByteArrayList, feeds);
        QFETCH(QString, progressBefore);
        QFETCH(QString, progressAfter);
        Workspace ws;
        frmMain &m = ws.main();
        std::optional<HttpServer> server(std::in_place);
        QMap<QByteArray, int16_t> made;
        for (const QByteArray &title : feeds) {
            const int16_t c = feedOf(m, *server, "/" + title, feedRoute(3, title));
            QVERIFY(c >= 0);
            QCOMPARE(m.ContainerLabel(c)->text(), QString(title));
            made.insert(title, c);
        }
        for (const QByteArray &title : feeds)
            server->route("/" + title, title == "Hang" || title == "Slow" ? neverAnswers()
                                                                          : feedRoute(5, title));
        state().MaxRunningDownloads = atATime;
        QVERIFY(m.mnuRSSNewsFeeds->actions().contains(m.mnuRSSRefreshAll));
        m.mnuRSSRefreshAll->trigger();
        const int16_t hang = made["Hang"];
        QVERIFY(QTest::qWaitFor([&] { return readerOf(hang).Downloading(); }, 20000));
        if (progressBefore.isEmpty())
            QCOMPARE(state().WaitingDownloads.size(), size_t(feeds.size() - 1));
        else
            QTRY_COMPARE_WITH_TIMEOUT(m.lblCaption->text(), progressBefore, 20000);
        // The feeds whose server answers are done before Hang goes (on a loaded machine they
        // may still be downloading as Hang starts): the one left under way is then Slow alone.
        for (const QByteArray &title : feeds)
            if (title != "Hang" && title != "Slow")
                QTRY_VERIFY_WITH_TIMEOUT(!readerOf(made[title]).Downloading(), 20000);

        rightPressTitle(m, hang);
        QCOMPARE(state().CurrentContainer, hang);
        QVERIFY(m.mnuContainer->actions().contains(m.mnuConRemove));
        state().ConfirmDelete = false;
        m.mnuConRemove->trigger();
        QVERIFY(!LiveContainer(hang));
        // Well within the time limit of a feed's download (200 s).
        QTRY_VERIFY_WITH_TIMEOUT(!m.lblCaption->text().contains("Hang"), 10000);
        if (!progressAfter.isEmpty()) {
            QCOMPARE(m.lblCaption->text(), progressAfter);
            QVERIFY(m.RefreshingFeeds);
            server.reset(); // Slow's download fails: the refresh ends
        }
        QVERIFY(refreshesOver(m));
        QCOMPARE(m.lblCaption->text(), normalCaption());
        for (const QByteArray &title : {QByteArray("Alpha"), QByteArray("Beta")})
            if (made.contains(title))
                QCOMPARE(readerOf(made[title]).Count(), 5);
    }

    // The clock setting changed while a refresh runs is the user's: the end of the refresh
    // leaves it, and the dialog shows it as it stands, not as the refresh holds the title
    // strip.
    void aClockSettingChangedDuringARefreshStays_data() {
        QTest::addColumn<bool>("before");
        QTest::addColumn<Dialog>("change");
        QTest::addColumn<bool>("after");
        QTest::newRow("ticked and applied") << false << Dialog([](frmSettings &d) {
            QTest::keyClick(d.chkSettings(2), Qt::Key_Space);
            d.cmdApply->click();
            d.cmdCancel->click();
        }) << true;
        QTest::newRow("unticked, OK") << true << Dialog([](frmSettings &d) {
            QTest::keyClick(d.chkSettings(2), Qt::Key_Space);
            d.cmdOK->click();
        }) << false;
        QTest::newRow("defaults") << true << Dialog([](frmSettings &d) {
            answerNextBoxes({6});
            QTest::keyClick(&d, Qt::Key_F6);
            d.cmdOK->click();
        }) << false;
        QTest::newRow("left alone")
            << true << Dialog([](frmSettings &d) { d.cmdCancel->click(); }) << true;
    }
    void aClockSettingChangedDuringARefreshStays() {
        QFETCH(bool, before);
        QFETCH(Dialog, change);
        QFETCH(bool, after);
        Workspace ws;
        frmMain &m = ws.main();
        std::optional<HttpServer> server(std::in_place);
        const int16_t feed = feedOf(m, *server, "/feed", feedRoute(3));
        QVERIFY(feed >= 0);
        state().ShowTime = before;
        server->route("/feed", neverAnswers());
        m.mnuRSSRefreshAll_Click();
        QVERIFY(QTest::qWaitFor([&] { return readerOf(feed).Downloading(); }, 20000));
        bool shown = !before;
        withDialog(m, 0, [&](frmSettings &d) {
            shown = d.chkSettings(2)->isChecked();
            change(d);
        });
        QCOMPARE(shown, before);
        QCOMPARE(state().ShowTime, after);
        QVERIFY(m.RefreshingFeeds);
        server.reset(); // the download fails: the refresh ends
        QVERIFY(refreshesOver(m));
        QCOMPARE(state().ShowTime, after);
    }

    // While a refresh runs the title strip shows its progress, whatever the clock setting.
    void theClockLeavesTheProgressAlone() {
        Workspace ws;
        frmMain &m = ws.main();
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        std::optional<HttpServer> server(std::in_place);
        const int16_t feed = feedOf(m, *server, "/feed", feedRoute(3));
        QVERIFY(feed >= 0);
        state().ShowTime = true;
        server->route("/feed", neverAnswers());
        m.mnuRSSRefreshAll_Click();
        QVERIFY(QTest::qWaitFor([&] { return readerOf(feed).Downloading(); }, 20000));
        const QString progress = m.lblCaption->text();
        QVERIFY(progress.endsWith("[1/1]"));
        m.TimerHide_Timer();
        QCOMPARE(m.lblCaption->text(), progress);
        server.reset();
        QVERIFY(refreshesOver(m));
        m.TimerHide_Timer(); // the clock is back
        QVERIFY(m.lblCaption->text().contains(" | "));
    }

    // The headlines on screen while their feed downloads again still open, show their menu and
    // their tip: the reader keeps them until the new ones replace them.
    void theOldHeadlinesStayUsable_data() {
        QTest::addColumn<bool>("detached");
        QTest::addColumn<Use>("use");
        QTest::newRow("docked, click") << false << Use::Click;
        QTest::newRow("docked, menu") << false << Use::Menu;
        QTest::newRow("docked, tip") << false << Use::Tip;
        QTest::newRow("detached, click") << true << Use::Click;
    }
    void theOldHeadlinesStayUsable() {
        QFETCH(bool, detached);
        QFETCH(Use, use);
        Workspace ws;
        frmMain &m = ws.main();
        HttpServer server;
        const int16_t feed = feedOf(m, server, "/feed", feedRoute(3));
        QVERIFY(feed >= 0);
        UserControl1 *v = &view(m, feed);
        v->setBuiltInViewer(false);
        v->setArticleTooltip(true);
        frmContainer *w = nullptr;
        if (detached) {
            QVERIFY(m.DetachContainer(feed, 3000, 3000));
            w = windowOf(feed);
            QVERIFY(w);
            QVERIFY(windowSettled(w));
            v = w->LstRSS;
        }
        server.route("/feed", neverAnswers());
        if (detached) {
            w->lblRSSRefresh_MouseUp(1, 0, 0, 0);
            QVERIFY(QTest::qWaitFor([&] { return w->DetachedFeed->Downloading(); }, 20000));
        } else {
            m.mnuRSSRefreshAll_Click();
            QVERIFY(QTest::qWaitFor([&] { return readerOf(feed).Downloading(); }, 20000));
        }
        QCOMPARE(v->LblHeadline(1)->text(), QString("News 1"));
        switch (use) {
        case Use::Click:
            clickLine(*v, 1, Qt::LeftButton);
            QCOMPARE(opened(ws), QStringList{"http://x/1"});
            break;
        case Use::Menu:
            clickLine(*v, 1, Qt::RightButton);
            QVERIFY(v->mnuRightClick.isVisible());
            v->mnuRightClick.hide();
            break;
        case Use::Tip:
            mouse(v->LblHeadline(1), QEvent::MouseMove, Qt::NoButton);
            QVERIFY(m.PicFeedTip->isVisible());
            break;
        }
    }

    // A failed feed's error lines keep their red through a colour theme applied to the
    // existing containers, docked and detached.
    void errorLinesStayRedThroughAColourTheme_data() {
        QTest::addColumn<bool>("detached");
        QTest::newRow("docked") << false;
        QTest::newRow("detached") << true;
    }
    void errorLinesStayRedThroughAColourTheme() {
        QFETCH(bool, detached);
        Workspace ws;
        frmMain &m = ws.main();
        testfiles::writeFile(ws.dataFolder() + "/Skin/Colors/ink.kvc",
                             "[1.01]\r\n[Background]\r\n 1\r\n[ContainerFor]\r\n 2\r\n"
                             "[ContainerLabel]\r\n 3\r\n[ContainerTextBack]\r\n 16777215\r\n"
                             "[ContainerTextFor]\r\n 4\r\n[Foreground]\r\n 5\r\n");
        HttpServer server;
        const int16_t feed = feedOf(m, server, "/feed", feedRoute(3));
        QVERIFY(feed >= 0);
        server.route("/feed", HttpRoute(500, "down"));
        UserControl1 *v = nullptr;
        int lines = 0;
        if (detached) {
            QVERIFY(m.DetachContainer(feed, 3000, 3000));
            frmContainer *w = windowOf(feed);
            QVERIFY(w);
            QVERIFY(windowSettled(w));
            v = w->LstRSS;
            lines = 4; // the server's answer after the first line
        } else {
            MainModule::RefreshRSSFeed(obj(feed).RSSListIndex, feed);
            QVERIFY(settled(m, feed));
            v = &view(m, feed);
            lines = 5;
        }
        QCOMPARE(v->LblHeadline(0)->text(), QString("Error opening RSS news feed"));
        const QList<QColor> red(lines, QColor(Qt::red));
        QCOMPARE(lineColours(*v, lines), red);
        answerNextBoxes({6}); // the new colours for the existing containers too
        withDialog(m, 1, [](frmSettings &d) {
            const QList<QListWidgetItem *> items = d.ListColors->findItems("ink", Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            QTest::mouseClick(d.ListColors->viewport(), Qt::LeftButton, {},
                              d.ListColors->visualItemRect(items[0]).center());
            d.cmdOK->click();
        });
        QCOMPARE(askedBoxes().last().text, QString("Apply new colors to existing containers?"));
        QCOMPARE(v->FeedForeColor(), 4);
        QCOMPARE(lineColours(*v, lines), red);
    }
};

TAVENDREL_TEST_MAIN(TestFeedsWhileDownloading)
#include "test_feeds_while_downloading.moc"
