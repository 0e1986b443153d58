// The library window, the import, the submit dialog, the delete string and the update check,
// driven on a real workspace against the stand-in library server.
#include "support/LibraryServer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "library/frmContainerLibrary.h"
#include "library/frmDeleteString.h"
#include "library/frmSubmitContainer.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <memory>

namespace {

// Tests compare whole box texts against this string, and both the library window and the update
// check must produce it, so a change of wording has to be made in both places and here.
const QString ConnectionFailed = QStringLiteral(
    "Connection failed. Please try again later in case the connection is temporarily down.");

// Latin-1 gives one character for one byte, so an expected string checks the percent-encoding
// exactly as it was sent.
QString body(const QByteArray &form) {
    return QString::fromLatin1(form);
}

// The workspace and the stand-in, the program pointed at it.
struct Fixture {
    // Naming server alone in the list still builds ws first, because members are built in
    // declaration order. The body can therefore use main() and the address of a server that has
    // already been constructed.
    explicit Fixture(const QStringList &options = {}) : server(options) {
        state().WebServer = server.address();
        // A minute keeps a slow machine from turning an ordinary reply into the connection
        // message. The stall test sets its own limits after this.
        main().LibraryWaitMs = 60000;
        // The start-up check would ask the server on its own once the workspace collapses.
        startUpCheckArmed = main().TimerUpdateCheck.isActive();
        // The flag above has to be read before this call, since a stopped timer reports itself
        // inactive and the start-up test could no longer tell that it had been armed.
        main().TimerUpdateCheck.stop();
    }
    frmMain &main() { return ws.main(); }
    // Keep ws ahead of server: it is built first and destroyed last, so the workspace is there for
    // the server's whole life.
    Workspace ws;
    LibraryServer server;
    bool startUpCheckArmed = false;
};

// Takes the main form from the global accessor, so a Fixture must exist first. Callers that keep
// the pointer declare it after the Fixture, which destroys the window before the workspace it was
// given.
std::unique_ptr<frmContainerLibrary> openLibrary() {
    return std::make_unique<frmContainerLibrary>(&MainForm());
}

QStringList names(const frmContainerLibrary &w) {
    QStringList out;
    for (const LibraryRow &r : w.Rows)
        out << r.Name;
    return out;
}

// Gives the first match when a name occurs twice, and -1 when there is none. Check for -1 before
// using the result as an index or passing it to SelectRow.
int rowOf(const frmContainerLibrary &w, const QString &name) {
    for (int i = 0; i < static_cast<int>(w.Rows.size()); ++i)
        if (w.Rows[static_cast<size_t>(i)].Name == name)
            return i;
    return -1;
}

} // namespace

class TestLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them all if it fails, so a server that
    // cannot start gives one clear message instead of a failure in every test.
    void initTestCase() {
        LibraryServer probe;
        QVERIFY2(probe.running(), "the stand-in library server did not start");
    }

    // ---- The library window ----

    // Opening the window leaves the workspace's tag view when one is shown, and otherwise
    // changes nothing on the workspace.
    void openingLeavesOnlyAShownTagView() {
        Fixture f;
        frmMain &m = f.main();
        // The caption serves as a marker: if opening the window left a tag view that is not shown
        // and rewrote the caption, the comparison below would notice.
        m.lblCaption->setText("News [1/3]");
        // The returned pointer is dropped, so the window is built and destroyed within this
        // statement. The test is about that alone, without showing the window.
        openLibrary();
        QCOMPARE(m.lblCaption->text(), QString("News [1/3]"));
        m.ShowTagView("Mail", -1);
        QVERIFY(m.TagViewShown());
        openLibrary();
        QVERIFY(!m.TagViewShown());
    }

    void goListsSevenNewestAndPages() {
        Fixture f;
        auto w = openLibrary();
        QCOMPARE(w->cboTags->count(), 20);
        QCOMPARE(w->cboTags->itemText(1), QString("Votes"));
        w->cmdGo_Click();
        QCOMPARE(body(f.server.lastBody("/listcontainers.php")),
                 QString("version=v3.7.00&tags=&to=0"));
        QCOMPARE(w->RowCount, 7);
        QCOMPARE(w->Rows[0].Name, QString("Home Server"));
        // Row indexes start at 0, so 6 is the last row of a full page.
        QVERIFY(Visible(w->lblName(6)) && Visible(w->cmdVote(6)));
        QVERIFY(!Visible(w->QS(0)));
        QVERIFY(w->cmdNext->isEnabled());
        QVERIFY(!w->cmdBack->isEnabled());
        w->cmdNext_Click();
        w->cmdNext_Click();
        QCOMPARE(body(f.server.lastBody("/listcontainers.php")),
                 QString("version=v3.7.00&tags=&to=14"));
        // Fewer than seven rows means there is no further page, which is why Next goes off. Label
        // 4 was in use on the full pages before, so it must be hidden again or an old name would
        // remain.
        QCOMPARE(w->RowCount, 4);
        QVERIFY(!w->cmdNext->isEnabled());
        QVERIFY(!Visible(w->lblName(4)));
        // The offset goes from 14 to 7 to 0, and at 0 Back has nowhere to go.
        w->cmdBack_Click();
        w->cmdBack_Click();
        QCOMPARE(w->PageOffset, 0);
        QVERIFY(!w->cmdBack->isEnabled());
        QVERIFY(askedBoxes().isEmpty());
    }

    // The text contains a space, "&", "=" and "%", which all have a meaning in a form body.
    // Unencoded, the "&" would end the tags field and "Tips" would begin another one.
    void searchTextGoesOutAsOneField() {
        Fixture f;
        auto w = openLibrary();
        w->txtTags->setText("Tools & Tips=1 100%");
        w->cmdGo_Click();
        QCOMPARE(body(f.server.lastBody("/listcontainers.php")),
                 QString("version=v3.7.00&tags=Tools%20%26%20Tips%3D1%20100%25&to=0"));
        QVERIFY(f.server.requests().last().value("error").toString().isEmpty());
    }

    // A category is added after the trimmed text and not added twice. "Votes" replaces whatever is
    // there and is itself replaced by the next category, and "Select tags" empties the box.
    void categoriesFillTheSearchBox() {
        Fixture f;
        auto w = openLibrary();
        // The click handler is called by hand after the index is set, so choosing the same entry
        // twice in a row still runs it twice.
        const auto choose = [&](const QString &entry) {
            w->cboTags->setCurrentIndex(w->cboTags->findText(entry));
            w->cboTags_Click();
        };
        w->txtTags->setText("music  ");
        choose("News");
        QCOMPARE(w->txtTags->text(), QString("music News"));
        choose("News");
        QCOMPARE(w->txtTags->text(), QString("music News"));
        choose("Votes");
        QCOMPARE(w->txtTags->text(), QString("Votes"));
        choose("News");
        QCOMPARE(w->txtTags->text(), QString("News"));
        choose("Select tags");
        QCOMPARE(w->txtTags->text(), QString());
        QVERIFY(f.server.requests().isEmpty()); // choosing searches nothing
    }

    void quickSearchAndSelection() {
        Fixture f;
        auto w = openLibrary();
        // The quick search both fills the box and fetches the list, so no Go is needed before the
        // rows are checked.
        w->QS_Click(10); // "News"
        QCOMPARE(w->txtTags->text(), QString("News"));
        QVERIFY(names(*w).contains("Daily News"));
        QCOMPARE(w->SelectedRow, -1);
        // A right click on the description must select the row as well, not just a left click on
        // the name.
        QTest::mouseClick(w->lblDes(1), Qt::RightButton);
        QCOMPARE(w->SelectedRow, 1);
        QVERIFY(Visible(w->shapeSelect));
        // The selection frame starts 120 twips above the row's name label. The distance is
        // converted to pixels because the widget positions are in pixels.
        QCOMPARE(w->shapeSelect->y(), w->lblName(1)->y() - Twips::toPixels(120));
        // The selection is a row index, so a fresh list has to drop it. Otherwise the same number
        // would point at a different container.
        w->cmdGo_Click();
        QCOMPARE(w->SelectedRow, -1);
        QVERIFY(!Visible(w->shapeSelect));
    }

    // Takes the last container of the list sorted by votes, votes it up 40 times and expects to
    // find it nearer the top once the list is fetched again.
    void votesReorderVotes() {
        Fixture f;
        auto w = openLibrary();
        w->txtTags->setText("Votes");
        w->cmdGo_Click();
        const QString last = w->Rows.back().Name;
        const int row = static_cast<int>(w->Rows.size()) - 1;
        const QString id = w->Rows.back().ID;
        answerNextBoxes({msgboxmodule::Answer::No});
        w->VoteContainer(true, row);
        QVERIFY(f.server.lastBody("/voteupcontainer.php").isEmpty());
        // A vote shows two boxes, the question and then the server's reply. After the loop the
        // question is therefore the second entry from the end of the log and the reply is the
        // last.
        for (int i = 0; i < 40; ++i) {
            answerNextBoxes({msgboxmodule::Answer::Yes});
            QTest::mouseClick(w->cmdVote(row), Qt::LeftButton);
        }
        QCOMPARE(body(f.server.lastBody("/voteupcontainer.php")), "version=v3.7.00&id=" + id);
        const AskedBox question = askedBoxes().at(askedBoxes().size() - 2);
        QCOMPARE(question.text, "Vote UP " + last +
                                    "?\r\n\r\nEnter [Votes] in the search field to sort the "
                                    "containers by votes.");
        QCOMPARE(question.style, 36);
        QCOMPARE(askedBoxes().last().style, 64); // the server's words
        w->cmdGo_Click();
        QVERIFY(rowOf(*w, last) < row);
    }

    void deleteWithTheDeleteString() {
        Fixture f;
        auto w = openLibrary();
        // The two inputs are answered in the order they are asked: first the container's name,
        // then its delete string.
        answerNextInput("Linux Essentials");
        answerNextInput("3f9c2a71d04be856");
        w->cmdDelete_Click();
        QCOMPARE(body(f.server.lastBody("/deletecontainer.php")),
                 QString("version=v3.7.00&name=Linux%20Essentials&deleteString=3f9c2a71d04be856"));
        QCOMPARE(askedBoxes().last().style, 64);
        w->txtTags->setText("Linux");
        w->cmdGo_Click();
        QCOMPARE(rowOf(*w, "Linux Essentials"), -1);
        // Cancelling the first input must end the command with nothing sent, so the number of
        // requests stays the same.
        cancelNextInput();
        const int before = f.server.requests().size();
        w->cmdDelete_Click();
        QCOMPARE(f.server.requests().size(), before);
    }

    // "rows" is what stays listed after the fault: "eight" still shows the seven rows a page can
    // hold, and "short" the one it got, both with the connection message. "No Results" appears in
    // the rows where that message does not, so the user never gets both. An empty "box" means no
    // box at all.
    void faultyReplies_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("noResults");
        QTest::newRow("message") << "message" << 0 << "Server busy" << true;
        // The server's text is shown as it came, with its leading "##%##".
        QTest::newRow("error") << "error" << 0 << "##%##Database error" << true;
        QTest::newRow("eight") << "eight" << 7 << ConnectionFailed << false;
        QTest::newRow("short") << "short" << 1 << ConnectionFailed << false;
        QTest::newRow("status500") << "status500" << 0 << "" << true;
        QTest::newRow("oversize") << "oversize" << 0 << ConnectionFailed << false;
        QTest::newRow("garbage") << "garbage" << 0 << "" << true;
        QTest::newRow("close") << "close" << 0 << ConnectionFailed << false;
    }
    void faultyReplies() {
        QFETCH(QString, fault);
        QFETCH(int, rows);
        QFETCH(QString, box);
        QFETCH(bool, noResults);
        Fixture f;
        auto w = openLibrary();
        // The fault is set after the window is open, so it applies to the Go below.
        f.server.control({{"fault", fault}});
        w->cmdGo_Click();
        QCOMPARE(w->RowCount, rows);
        QCOMPARE(boxTexts(), box.isEmpty() ? QStringList() : QStringList{box});
        // Visibility and text are tested together, so the label counts as absent when it is hidden
        // or shows some other text.
        QCOMPARE(Visible(w->lblNoResults) && w->lblNoResults->text() == "No Results", noResults);
        // Go is switched on again after every kind of fault, or the user could not try a second
        // time.
        QVERIFY(w->cmdGo->isEnabled());
    }

    void aStallEndsAtTheLimitOrOnEsc() {
        Fixture f;
        auto w = openLibrary();
        f.server.control({{"fault", "stall"}});
        // The wait limit is in milliseconds and is changed with the window already open, so the
        // window has to use the current value when it searches.
        f.main().LibraryWaitMs = 1500;
        w->cmdGo_Click();
        QCOMPARE(boxTexts(), QStringList{ConnectionFailed});
        QVERIFY(w->cmdGo->isEnabled());

        // Ten minutes puts the time limit out of reach, so it is Esc that has to end the second
        // search.
        f.main().LibraryWaitMs = 600000;
        w->show();
        bool waited = false;
        // The timer fires while cmdGo_Click is still waiting, which works because the wait keeps
        // handling events. If it did not, waited would stay false.
        QTimer::singleShot(200, w.get(), [&] {
            waited = QApplication::overrideCursor() &&
                     QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            QTest::mouseClick(w->cmdAddContainers, Qt::LeftButton); // dropped, never replayed
            QTest::keyClick(w.get(), Qt::Key_Escape);
        });
        w->cmdGo_Click();
        QVERIFY(waited);
        QVERIFY(!QApplication::overrideCursor());
        // Gives a click that was kept back the chance to run. With no row selected, Add would show
        // its own message, and the comparison below would find a third box.
        QCoreApplication::processEvents();
        QCOMPARE(boxTexts(), (QStringList{ConnectionFailed, ConnectionFailed}));
    }

    void noServerNoRequest() {
        Fixture f;
        // An address that is not a web address is refused before any connection is tried, with the
        // same message as a failed one.
        state().WebServer = "ftp://127.0.0.1/";
        auto w = openLibrary();
        w->cmdGo_Click();
        QCOMPARE(boxTexts(), QStringList{ConnectionFailed});
        QVERIFY(f.server.requests().isEmpty());
    }

    // Pictures of the windows, saved into the folder TAVENDREL_SCREENSHOTS names when it is set.
    void pictures() {
        const QString folder = qEnvironmentVariable("TAVENDREL_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("TAVENDREL_SCREENSHOTS names no folder");
        Fixture f;
        auto w = openLibrary();
        w->show();
        w->cmdGo_Click();
        w->SelectRow(2);
        // Saving does not create folders, so the folder must already exist or this check fails.
        QVERIFY(w->grab().save(folder + "/library.png"));
        frmMain &m = f.main();
        QVERIFY(m.NewGroup(false));
        // New containers go at the end, so the last index is the one just made. It is made current
        // because the submit window works on the current container.
        state().CurrentContainer = static_cast<int16_t>(state().ContainerCount - 1);
        m.ContainerNote(state().CurrentContainer)->setPlainText("A note");
        m.ContainerNote(state().CurrentContainer)->show();
        frmSubmitContainer d(&m);
        d.txtName->setText("Shopping List");
        d.show();
        QVERIFY(d.grab().save(folder + "/submit.png"));
        frmDeleteString success(&m);
        success.txtDeleteString->setText("3f9c2a71d04be856");
        success.show();
        QVERIFY(success.grab().save(folder + "/success.png"));
    }

    // ---- Importing ----

    void importNoteAndFeedRows() {
        Fixture f;
        auto w = openLibrary();
        // Two tags in one search bring a note and a feed into the same list, so both kinds can be
        // imported from a single reply.
        w->txtTags->setText("Notes News");
        w->cmdGo_Click();
        const int note = rowOf(*w, "Shopping List");
        const int feed = rowOf(*w, "Daily News");
        QVERIFY(note >= 0 && feed >= 0);
        frmMain &m = f.main();
        // Slots count from 0, so the number of containers before the import is also the index of
        // the one it adds.
        const int16_t before = state().ContainerCount;
        w->cmdAddContainers_Click();
        QCOMPARE(boxTexts(), QStringList{"You must select a container to add from the list"});
        w->SelectRow(note);
        w->cmdAddContainers_Click();
        const auto n = static_cast<int16_t>(before);
        QCOMPARE(state().ContainerCount, before + 1);
        QCOMPARE(m.ContainerLabel(n)->text(), QString("Shopping List"));
        QVERIFY(Visible(m.Container(n)) && Visible(m.ContainerNote(n)));
        QVERIFY(m.lblPinNote(n)->font().bold());
        // The editor returns plain line feeds, so the row's CR LF pairs are turned into those
        // before comparing. This changes the row itself, which the import has already read.
        QCOMPARE(m.ContainerNote(n)->toPlainText(),
                 w->Rows[static_cast<size_t>(note)].Note.replace("\r\n", "\n"));
        // The first import lands at 1000 twips from the left and the next one at 1300, so a new
        // container does not cover the one before it.
        QCOMPARE(Twips::left(m.Container(n)), 1000.0);
        QVERIFY(Visible(w->lblDone));
        // The timer's handler is called directly, which hides the label without a real wait.
        w->TimerDone_Timer();
        QVERIFY(!Visible(w->lblDone));

        w->SelectRow(feed);
        w->cmdAddContainers_Click();
        const auto r = static_cast<int16_t>(before + 1);
        // A feed keeps its address in CopyPath rather than in a shortcut, and gets the feed icon
        // for its shrunken form.
        QVERIFY(ContainerObj(r)->RSS);
        QCOMPARE(ContainerObj(r)->CopyPath, w->Rows[static_cast<size_t>(feed)].URL);
        QCOMPARE(Twips::left(m.Container(r)), 1300.0);
        QVERIFY(ContainerObj(r)->ShrinkPath.endsWith("rss.ico"));
        for (const QJsonObject &req : f.server.requests())
            QVERIFY(req.value("path").toString().startsWith("/listcontainers.php"));
    }

    void importShortcutsKeepTheirFields() {
        Fixture f;
        auto w = openLibrary();
        // A record has twelve fields, each led by "###": caption, left, top, colour, three flags,
        // font size, type, path, parameters and tags. Both sets of out-of-range numbers are
        // deliberate: 100000 as a font size and 1000000000 by 99999 as a position.
        const QString list =
            "###Files###120###120###-1###0###0###-1###12###2###@/bin/ls###-la###one,two"
            "###Zero###1###1###0###0###0###0###8###0###/x###NONE###NONE"
            "###Web###300###900###255###0###0###0###100000###1###https://example.org/###NONE###NONE"
            "###Run###1000000000###99999###0###-1###0###0###8###2###NONE###rm -rf x###NONE";
        // The row is added by hand, so RowCount must be set by hand too; no list has been fetched
        // to do it.
        w->Rows.push_back(
            {"1", false, false, "Mixed", "", 0x00FF00, 0x0000FF, "", 999999, 10, list, "d"});
        w->RowCount = 1;
        w->SelectRow(0);
        const int16_t shortcutsBefore = state().ShortcutCount;
        w->cmdAddContainers_Click();
        frmMain &m = f.main();
        const auto n = static_cast<int16_t>(state().ContainerCount - 1);
        QCOMPARE(state().ShortcutCount, shortcutsBefore + 3); // the type-0 record is skipped
        // A skipped record leaves no gap: "Files" takes the first new slot, "Web" the second and
        // "Run" the third.
        const clsShortcut &files = *state().ShortcutSlots[size_t(shortcutsBefore)].Obj;
        QCOMPARE(files.FullCaption, QString("Files"));
        QCOMPARE(files.Path, QString("@/bin/ls"));
        QCOMPARE(files.Parameters, QString("-la"));
        QCOMPARE(files.Tags, QString("one,two"));
        QCOMPARE(files.Color, -1);
        // Colour -1 means the shortcut has none of its own, so its label takes the row's second
        // colour, while "Web" keeps its 255.
        QCOMPARE(m.lblShortcut(shortcutsBefore)->ForeColor(), 0x0000FF);
        // Bold comes from the record's last flag. Confirm is switched on by the import itself for
        // a shortcut that starts something.
        QVERIFY(files.FontBold && files.Confirm);
        QCOMPARE(files.FontSize, 12);
        const clsShortcut &web = *state().ShortcutSlots[size_t(shortcutsBefore + 1)].Obj;
        QCOMPARE(web.Color, 255);
        QVERIFY(!web.Confirm); // a web page opens without asking
        // A font size of 100000 is not kept; the workspace's own size is used instead.
        QCOMPARE(web.FontSize, state().WorkspaceFontSize);
        const clsShortcut &run = *state().ShortcutSlots[size_t(shortcutsBefore + 2)].Obj;
        QVERIFY(run.Command && run.Confirm);
        const QWidget *runLabel = m.lblShortcut(shortcutsBefore + 2);
        // The record asks for a place far outside the container, and the label must be pulled back
        // to where the user can reach it.
        QVERIFY(Twips::left(runLabel) <= Twips::width(m.ContainerFrame(n)));
        QVERIFY(Twips::top(runLabel) <= Twips::height(m.ContainerFrame(n)));
        // The row asks for 999999 and 10. The stored width becomes 1500, and the height stays
        // within the larger of 1500 and the height of the workspace.
        const ContainerRect size = ContainerObj(n)->GetSize();
        QCOMPARE(size.W, 1500);
        QVERIFY(size.H <= qMax(1500, int(Twips::height(m.picBack))));
        // On the screen it keeps the size of any new container.
        QVERIFY(m.NewGroup(false));
        const QWidget *fresh = m.Container(static_cast<int16_t>(state().ContainerCount - 1));
        QCOMPARE(Twips::width(m.Container(n)), Twips::width(fresh));
        QCOMPARE(Twips::height(m.Container(n)), Twips::height(fresh));
        QVERIFY(state().platform.shell); // nothing was started
        QVERIFY(f.ws.shell().requests.isEmpty());
    }

    void hostileRowsKeepTheBounds() {
        Fixture f;
        auto w = openLibrary();
        QString many;
        // Ten thousand valid records must yield 200 shortcuts, the most one import creates. The
        // rest are dropped without a message, as the single box expected further down shows.
        for (int i = 0; i < 10000; ++i)
            many += "###S###10###10###-1###0###0###0###8###1###http://x/###NONE###NONE";
        w->Rows.push_back({"1", false, false, "Many", "", 0, 0, "", 2000, 2000, many, "d"});
        w->Rows.push_back(
            {"2", true, false, "File feed", "file:///etc/passwd", 0, 0, "", 2000, 2000, "", "d"});
        // Number parsers may accept "nan", which then passes simple range comparisons. The record
        // must add no shortcut, though its container is still made.
        w->Rows.push_back({"3", false, false, "NaN", "", 0, 0, "", 2000, 2000,
                           "###S###nan###10###-1###0###0###0###8###1###http://x/###NONE###NONE",
                           "d"});
        w->RowCount = 3;
        const int16_t containers = state().ContainerCount;
        const int16_t shortcuts = state().ShortcutCount;
        w->SelectRow(0);
        w->cmdAddContainers_Click();
        QCOMPARE(state().ShortcutCount, shortcuts + 200);
        w->SelectRow(1);
        w->cmdAddContainers_Click();
        // Still one more than at the start: the feed with a file address added no container.
        QCOMPARE(state().ContainerCount, containers + 1);
        QCOMPARE(boxTexts(), QStringList{"Invalid URL: file:///etc/passwd"});
        w->SelectRow(2);
        w->cmdAddContainers_Click();
        QCOMPARE(state().ContainerCount, containers + 2);
        QCOMPARE(state().ShortcutCount, shortcuts + 200);
    }

    void maxContainersRefusesTheAdd() {
        Fixture f;
        auto w = openLibrary();
        w->cmdGo_Click();
        QVERIFY(f.main().NewGroup(false));
        // With the limit set to the present count, the very next container is one too many.
        state().MaxContainers = state().ContainerCount;
        const int16_t before = state().ContainerCount;
        w->SelectRow(0);
        w->cmdAddContainers_Click();
        QCOMPARE(state().ContainerCount, before);
        QCOMPARE(askedBoxes().size(), 1); // the limit's own message
        QVERIFY(Visible(w->lblDone));
    }

    void theMenuOpensTheLibraryWindow() {
        Fixture f;
        bool shown = false;
        // The handler runs in place of the user while the modal window is up, and the type check
        // shows which window was opened.
        onNextModal(
            [&](QWidget *form) { shown = qobject_cast<frmContainerLibrary *>(form) != nullptr; });
        f.main().mnuContainerLibrary_Click();
        QVERIFY(shown);
        QCOMPARE(state().seams.modalsShown, QStringList{"frmContainerLibrary"});
    }

    // ---- Submitting ----

    void submitChecksAtTheirLimits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("des");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QString>("refusal");
        const QString ok = "Fine";
        QTest::newRow("name 24") << QString(24, 'n') << ok << ok << "";
        QTest::newRow("name 25") << QString(25, 'n') << ok << ok
                                 << "The Name field must be less than 25 characters long.";
        QTest::newRow("des 49") << ok << QString(49, 'd') << ok << "";
        QTest::newRow("des 50") << ok << QString(50, 'd') << ok
                                << "The Description field must be less than 50 characters long.";
        QTest::newRow("des blank") << ok << "  " << ok
                                   << "You must enter a description for the container before "
                                      "adding it to the online library";
        QTest::newRow("name blank") << " " << ok << ok
                                    << "You must enter a name for the container before adding it "
                                       "to the online library.";
        QTest::newRow("tags 55") << ok << ok << QString(55, 't') << "";
        QTest::newRow("tags 56") << ok << ok << QString(56, 't')
                                 << "Maximum length for all tags is 55 characters.";
    }
    void submitChecksAtTheirLimits() {
        QFETCH(QString, name);
        QFETCH(QString, des);
        QFETCH(QString, tags);
        QFETCH(QString, refusal);
        Fixture f;
        frmMain &m = f.main();
        QVERIFY(m.NewGroup(false));
        const auto n = static_cast<int16_t>(state().ContainerCount - 1);
        state().CurrentContainer = n;
        m.ContainerNote(n)->setPlainText("A note & 100%");
        // Showing the note is what makes this a note container, and the submit window then
        // proposes the tag "Notes".
        m.ContainerNote(n)->show();
        frmSubmitContainer d(&m);
        QCOMPARE(d.txtTags->text(), QString("Notes"));
        d.txtName->setText(name);
        d.txtDes->setText(des);
        d.txtTags->setText(tags);
        answerNextBoxes({msgboxmodule::Answer::Yes});
        // A failed QVERIFY here leaves the lambda and not the test, but Qt Test still records the
        // failure.
        onNextModal([](QWidget *w) {
            auto *s = qobject_cast<frmDeleteString *>(w);
            QVERIFY(s);
            QVERIFY(!s->txtDeleteString->text().isEmpty());
            s->OKButton_Click();
        });
        d.cmdAddContainers_Click();
        if (refusal.isEmpty()) {
            QVERIFY2(!f.server.lastBody("/addcontainer.php").isEmpty(),
                     qPrintable(boxTexts().join("|")));
            QCOMPARE(state().seams.modalsShown, QStringList{"frmDeleteString"});
        } else {
            QCOMPARE(boxTexts(), QStringList{refusal});
            QVERIFY(f.server.requests().isEmpty());
            // A refused submit uses neither the queued answer nor the modal handler, so both are
            // taken out again before the test ends.
            state().seams.modalHandlers.clear();
            state().seams.boxAnswers.clear();
        }
    }

    void submitSendsTheExactBodyAndSavesTheString() {
        Fixture f;
        frmMain &m = f.main();
        QVERIFY(m.NewGroup(false));
        const auto n = static_cast<int16_t>(state().ContainerCount - 1);
        state().CurrentContainer = n;
        QString url = "https://example.org/a&b";
        m.AddURL(url, "Shop & Co 100%", m.ContainerFrame(n), 120, 240, QString());
        answerNextBoxes({msgboxmodule::Answer::Yes});
        f.main().mnuAddToLibrary_Click(); // a bookmark container: no "Important Note" asked
        QCOMPARE(state().seams.modalsShown, QStringList{"frmSubmitContainer"});
        // A second window is made here so that the test can fill in its fields; the one opened
        // from the menu was just logged.
        frmSubmitContainer d(&m);
        QCOMPARE(d.txtTags->text(), QString("Bookmarks"));
        d.txtName->setText("Tools & Tips 100%");
        d.txtDes->setText("Shops, = and more");
        d.txtTags->setText("news, tech");
        answerNextBoxes({msgboxmodule::Answer::Yes});
        // Saving the delete string needs the data folder to exist, as the test with a missing
        // folder shows.
        QVERIFY(QDir().mkpath(state().DataFolder));
        QString saved;
        onNextModal([&](QWidget *w) {
            auto *s = qobject_cast<frmDeleteString *>(w);
            QVERIFY(s);
            QCOMPARE(s->ContainerName, QString("Tools & Tips 100%"));
            saved = s->txtDeleteString->text();
            s->cmdSave_Click();
        });
        d.cmdAddContainers_Click();
        // The comma is removed and the field itself rewritten, so the user sees the tags as they
        // were sent.
        QCOMPARE(d.txtTags->text(), QString("news tech"));
        const QString sent = body(f.server.lastBody("/addcontainer.php"));
        // In the name, "&" becomes @@AND@@ and "%" becomes @@PER@@ before the percent-encoding, so
        // "100%" goes out as 100%40%40PER%40%40. The description shows that "," and "=" are just
        // percent-encoded. The check stops at the back colour's value.
        QVERIFY2(
            sent.startsWith("version=v3.7.00&isRSS=0&isNOTE=0&tags=news%20tech&name=Tools%20%40%"
                            "40AND%40%40%20Tips%20100%40%40PER%40%40&URL=&des=Shops%2C%20%3D%"
                            "20and%20more&backcolor="),
            qPrintable(sent));
        QVERIFY(
            sent.contains("&shortcuts=%23%23%23Shop%20%40%40AND%40%40%20Co%20100%40%40PER%40%"
                          "40%23%23%23120%23%23%23240%23%23%23-1%23%23%230%23%23%230%23%23%23"));
        // Decoded, the end reads ###1###, the address with its "&" replaced, and then NONE twice,
        // which stands for empty parameters and empty tags.
        QVERIFY(sent.endsWith("%23%23%231%23%23%23https%3A%2F%2Fexample.org%2Fa%40%40AND%40%40b%23%"
                              "23%23NONE%23%23%23NONE"));
        QCOMPARE(saved.size(), 16);
        QFile file(frmDeleteString::FilePath());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(boxTexts().join("|")));
        // The file holds the name as the user typed it, not in the form sent to the server, then a
        // colon, the string and CR LF.
        QCOMPARE(file.readAll(), ("Tools & Tips 100%:" + saved + "\r\n").toUtf8());
        QCOMPARE(boxTexts().last(),
                 "The container delete string was saved to " + frmDeleteString::FilePath());
        // The same window is used again with a failing server: its text is shown, and the button
        // comes back on so the user can retry.
        f.server.control({{"fault", "error"}});
        answerNextBoxes({msgboxmodule::Answer::Yes});
        d.cmdAddContainers_Click();
        QCOMPARE(boxTexts().last(), QString("##%##Database error"));
        QVERIFY(d.cmdAddContainers->isEnabled());
    }

    // One container is taken through the refusals in turn: first with nothing in it, then with a
    // note of 1501 characters, then with a blank note, and last with its note hidden.
    void submitRefusals() {
        Fixture f;
        frmMain &m = f.main();
        QVERIFY(m.NewGroup(false));
        const auto n = static_cast<int16_t>(state().ContainerCount - 1);
        state().CurrentContainer = n;
        m.mnuAddToLibrary_Click();
        QVERIFY(boxTexts().last().startsWith("You can only submit RSS News Feed Containers"));
        m.ContainerNote(n)->setPlainText(QString(1501, 'x'));
        m.ContainerNote(n)->show();
        m.mnuAddToLibrary_Click();
        QVERIFY(boxTexts().last().startsWith("The note is too long."));
        QString path = "/usr/bin/env";
        // The container now holds a shortcut, yet a visible blank note is still judged as a note
        // and refused.
        m.AddFile(path, m.ContainerFrame(n), 10, 10);
        m.ContainerNote(n)->setPlainText("  ");
        m.mnuAddToLibrary_Click();
        QCOMPARE(boxTexts().last(),
                 QString("The note is empty and cannot be submitted to the library"));
        // With the note hidden the file shortcut counts instead, and that leads to the "Important
        // Note" question. No ends it there, so no submit window is opened in the whole test.
        m.ContainerNote(n)->hide();
        answerNextBoxes({msgboxmodule::Answer::No}); // the "Important Note"
        m.mnuAddToLibrary_Click();
        QCOMPARE(askedBoxes().last().title, QString("Important Note"));
        QVERIFY(state().seams.modalsShown.isEmpty());
    }

    void deleteStringFileFailureKeepsTheWindow() {
        Workspace ws;
        // The folder does not exist and saving does not create it, so the first attempt must fail.
        state().DataFolder = ws.tempPath() + "/missing/folder";
        frmDeleteString d(&ws.main());
        // CR and LF each become a space, giving "a  b" with two spaces, so a name cannot break its
        // entry over two lines.
        d.ContainerName = "a\r\nb";
        d.txtDeleteString->setText("x");
        d.show();
        d.cmdSave_Click();
        QVERIFY(boxTexts().last().startsWith("The container delete string could not be saved"));
        // The window has to stay open, since it still shows the delete string that could not be
        // written.
        QVERIFY(d.isVisible());
        state().DataFolder = ws.tempPath();
        // Saving twice leaves two entries, which shows that the file is added to and not
        // overwritten.
        d.cmdSave_Click();
        d.cmdSave_Click();
        QFile file(ws.tempPath() + "/OnlineContainer.txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a  b:x\r\na  b:x\r\n"));
    }

    // ---- The update check ----

    void updateReplies_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("page");
        const QString download = "tavendrelupdate.html";
        QTest::newRow("need loud") << "need update" << false
                                   << "A new version of Tavendrel is available!\r\n\r\nWould you "
                                      "like to download it now?"
                                   << download;
        QTest::newRow("need quiet") << "need update" << true
                                    << "A new version of Tavendrel is available!\r\n\r\nWould you "
                                       "like to download it now?"
                                    << download;
        QTest::newRow("beta quiet") << "beta" << true
                                    << "A new BETA version of Tavendrel is available!\r\n\r\nWould "
                                       "you like to download it now?"
                                    << download;
        QTest::newRow("message quiet") << "message:Server busy." << true << "Server busy"
                                       << "";
        QTest::newRow("good loud") << "we're good" << false << ""
                                   << "tavendrelupdate.html?v3.7.00";
        QTest::newRow("good quiet") << "we're good" << true << ""
                                    << "";
        QTest::newRow("capitals loud") << "Need Update" << false << ""
                                       << "";
        QTest::newRow("message alone loud") << "message:" << false << ConnectionFailed << "";
        QTest::newRow("message alone quiet") << "message:" << true << ""
                                             << "";
    }
    void updateReplies() {
        QFETCH(QString, reply);
        QFETCH(bool, quiet);
        QFETCH(QString, box);
        QFETCH(QString, page);
        Fixture f;
        f.server.control({{"update-reply", reply}});
        answerNextBoxes({msgboxmodule::Answer::Yes});
        f.main().CheckForUpdate(quiet);
        // A quiet check goes on after the call returns, and its pointer becomes null when it is
        // finished. A loud check has finished by the time the call returns.
        QTRY_VERIFY_WITH_TIMEOUT(!f.main().QuietUpdateCheck, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!f.server.requests().isEmpty(), 30000);
        QCOMPARE(boxTexts(), box.isEmpty() ? QStringList() : QStringList{box});
        const QList<ShellRequest> opened = f.ws.shell().requests;
        QCOMPARE(opened.size(), page.isEmpty() ? 0 : 1);
        if (!page.isEmpty())
            QCOMPARE(opened[0].file, f.server.address() + page);
    }

    void theServerComparesVersionsAndBetaKeyOrder() {
        // The program is v3.7.00, so the beta is the newer one. Compared as text, "v3.10.00" would
        // sort before "v3.7.00", so the parts have to be compared as numbers.
        Fixture f({"--latest", "v3.7.00", "--beta", "v3.10.00"});
        state().CheckForBetaVersions = true;
        // The three values are joined with dots into OS=6.8.41, and the comparison below also
        // fixes the order of the keys: version, beta, OS.
        state().OsVersionInfo.dwMajorVersion = 6;
        state().OsVersionInfo.dwMinorVersion = 8;
        state().OsVersionInfo.dwBuildNumber = 41;
        answerNextBoxes({msgboxmodule::Answer::No});
        f.main().mnuCheckForUpdate_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.server.requests().isEmpty(), 30000);
        const QJsonObject sent = f.server.requests().first();
        QCOMPARE(sent.value("path").toString(),
                 QString("/tavendrelupdatepost.php?version=v3.7.00&beta=1&OS=6.8.41"));
        QCOMPARE(sent.value("method").toString(), QString("GET"));
        QVERIFY(boxTexts().first().startsWith("A new BETA version"));
        QVERIFY(f.ws.shell().requests.isEmpty()); // No opens nothing
    }

    void failuresAreLoudOnlyWhenAsked() {
        Fixture f;
        f.server.control({{"fault", "status500"}});
        f.main().CheckForUpdate(false);
        QVERIFY(askedBoxes().isEmpty()); // a status is not a failure
        // Nothing is expected to listen on this port, so the connection itself fails. The quiet
        // check says nothing about it and the loud one shows the message.
        state().WebServer = "http://127.0.0.1:1/";
        f.main().CheckForUpdate(true);
        QTRY_VERIFY_WITH_TIMEOUT(!f.main().QuietUpdateCheck, 60000);
        QVERIFY(askedBoxes().isEmpty());
        f.main().CheckForUpdate(false);
        QCOMPARE(boxTexts(), QStringList{ConnectionFailed});
        // An empty address counts as a failed connection too, so a second box is added.
        state().WebServer.clear();
        f.main().CheckForUpdate(false);
        QCOMPARE(boxTexts(), (QStringList{ConnectionFailed, ConnectionFailed}));
    }

    void cancelUpdateIsSaved() {
        Fixture f;
        f.server.control({{"update-reply", "cancelupdate"}});
        QVERIFY(state().CheckForUpdatesOnStartup);
        f.main().CheckForUpdate(true);
        // The reply arrives in the background, so the test waits for the setting to change before
        // saving the workspace.
        QTRY_VERIFY_WITH_TIMEOUT(!state().CheckForUpdatesOnStartup, 60000);
        QVERIFY(f.main().SaveWorkspace(false, false));
        QFile ini(f.ws.dataFolder() + "/Tavendrel.ini");
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArrayList lines = ini.readAll().split('\n');
        // Splitting at the line feed leaves the CR on each line, so the expected texts carry it
        // too. The value stands on the line after its heading.
        const qsizetype at = lines.indexOf("[CheckForUpdatesOnStartup]\r");
        QVERIFY(at >= 0);
        QCOMPARE(lines[at + 1], QByteArray("0\r"));
        QVERIFY(lines.contains("[WebServer]\r")); // a server other than the default is kept
    }

    void theStartUpCheckWaitsForTheFirstCollapse() {
        Fixture f;
        frmMain &m = f.main();
        QVERIFY(f.startUpCheckArmed);
        QCOMPARE(m.TimerUpdateCheck.interval(), 2000);
        // The fixture stopped this timer, so it is started again for the isActive checks. The
        // handler is called by hand, with no wait for the two seconds.
        m.TimerUpdateCheck.start();
        f.server.control({{"update-reply", "message:Hello."}});
        // At 0 the handler must neither ask the server nor stop the timer, so that it can look
        // again later. At 1 it stops the timer and starts the check.
        state().CollapseEdge = 0;
        m.TimerUpdateCheck_Timer();
        QVERIFY(m.TimerUpdateCheck.isActive());
        QVERIFY(f.server.requests().isEmpty());
        state().CollapseEdge = 1;
        m.TimerUpdateCheck_Timer();
        QVERIFY(!m.TimerUpdateCheck.isActive());
        QTRY_COMPARE_WITH_TIMEOUT(boxTexts(), QStringList{"Hello"}, 60000);
    }

    void aStalledQuietCheckHoldsNothing() {
        Fixture f;
        f.server.control({{"fault", "stall"}});
        frmMain &m = f.main();
        m.CheckForUpdate(true);
        // A QPointer becomes null if the check is destroyed, so comparing it after the second call
        // shows that the first check is still the one running.
        const QPointer<QObject> first = m.QuietUpdateCheck;
        QVERIFY(first);         // under way, and the program goes on
        m.CheckForUpdate(true); // one at a time
        QCOMPARE(m.QuietUpdateCheck.data(), first.data());
        bool clicked = false;
        QPushButton button("x");
        connect(&button, &QPushButton::clicked, [&] { clicked = true; });
        button.show();
        // The click is handled while the server is still silent, so the quiet check is not
        // blocking the program.
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(clicked);
        QVERIFY(askedBoxes().isEmpty());
        // Ends the stalled check here, so that it is not still waiting when the fixture is taken
        // down. Deleting is harmless if the pointer has become null.
        delete first.data();
    }
};

TAVENDREL_TEST_MAIN(TestLibrary)
#include "test_library.moc"
