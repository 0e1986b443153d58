// A container's title and shrunk icon: the hints and content preview armed while the pointer
// rests on them, the container and reminder menus of a right press with the entries that fit
// the container, the icon's double-click, and what dragging something over them does.
#include "support/Containers.h"
#include "support/TestMain.h"

#include "containers/ContainerHints.h"
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Tag.h"
#include "core/Twips.h"

#include <QClipboard>
#include <QMimeData>
#include <QUrl>

using namespace testcontainers;

namespace {

// The hint of a container that is not shrunk and is no reminder. The tests append to it whatever
// the container's state adds, such as a shortcut list or the dates.
const QString Hints = "Double Click: Fold/Unfold\r\nCtrl Click: Toggle Selection\r\n"
                      "Right Click: Show Menu\r\nDrag: Change Location (Ctrl+Z: Undo)";

// Arms the tip without waiting for it to appear; the tests then read the pending text, colour and
// anchor. The point lies near the top left corner, so it also falls inside a low title label.
void restOn(QWidget *w) {
    hover(w, QPoint(12, 4));
}

// Sends both halves of the click, so it does not matter to the callers which of them opens the
// menu. They look at the menu after this returns, which works because opening it does not block.
void rightPress(QWidget *w) {
    QTest::mousePress(w, Qt::RightButton, {}, QPoint(12, 4));
    QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(12, 4));
}

// Keeps the menu's own order and leaves out hidden entries and separators. Submenus appear by
// their title only, and their contents are not searched, so entries inside them need checks of
// their own.
QStringList shownEntries(QMenu *menu) {
    QStringList shown;
    for (QAction *a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            shown << a->text();
    return shown;
}

// Closes both so that a test need not know which one came up; closing a menu that is not open does
// nothing. An open popup would otherwise take the next mouse press.
void closeMenus(frmMain &m) {
    m.mnuContainer->close();
    m.mnuReminder->close();
}

void putFilesOnClipboard(const QStringList &paths) {
    // Not deleted here, because the clipboard takes ownership of the object in setMimeData.
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    QApplication::clipboard()->setMimeData(data);
}

// Returns whether the move was accepted and reports the answer to the enter separately, since a
// widget may keep a drag and still refuse the drop. The move is sent even after a refused enter,
// which a real drag would not do. The data stays with the caller.
bool dragOver(QWidget *w, QMimeData &data, bool &enterAccepted) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(w, &enter);
    enterAccepted = enter.isAccepted();
    QDragMoveEvent move(QPoint(6, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(w, &move);
    return move.isAccepted();
}

} // namespace

// Tests with a matching _data method run once per row, and each run builds a fresh Workspace. They
// bring a container into the wanted state, send real mouse or drag events to its title, frame or
// icon, and then compare the shared state and the menus.
class TestContainerMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hints_data() {
        QTest::addColumn<int>("shortcuts");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("expected");
        // Builds the list as a blank line, then "1. file0.txt" up to "10. file9.txt", then the
        // dots. List numbers start at 1 while the file names start at 0, hence the i - 1.
        QString ten = "\r\n";
        for (int i = 1; i <= 10; ++i)
            ten += QString("\r\n%1. file%2.txt").arg(i).arg(i - 1);
        ten += "\r\n...";
        QTest::newRow("open, shortcuts not listed") << 3 << "open" << Hints;
        QTest::newRow("folded, none") << 0 << "folded" << Hints;
        // Exactly ten shortcuts already bring the dots, although nothing is left out; ten and
        // twelve therefore expect the same text.
        QTest::newRow("folded, ten") << 10 << "folded" << Hints + ten;
        QTest::newRow("folded, twelve") << 12 << "folded" << Hints + ten;
        QTest::newRow("folded, two")
            << 2 << "folded" << Hints + "\r\n\r\n1. file0.txt\r\n2. file1.txt";
        // The title leads the text here, and the shortcuts are listed as they are for a folded
        // container. A single shortcut gives one numbered line and no dots.
        QTest::newRow("shrunk")
            << 1 << "shrunk"
            << "Jobs\r\nClick: Expand | Dbl-Click to Shrink\r\nCtrl Click: Toggle "
               "Selection\r\nRight Click: Show Menu\r\nDrag: Change Location (Ctrl+Z: "
               "Undo)\r\n\r\n1. file0.txt";
    }
    // The widget the pointer rests on and the widget the tip belongs to are kept apart, because
    // they differ for a shrunk container: the pointer is on the icon and the tip hangs on the
    // frame.
    void hints() {
        QFETCH(int, shortcuts);
        QFETCH(QString, state);
        QFETCH(QString, expected);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 4000);
        m.ContainerLabel(n)->setText("Jobs");
        // The labels are 250 apart, so the twelfth one lands at 300 + 250 * 11 = 3050, still
        // inside the container's height of 4000.
        for (int i = 0; i < shortcuts; ++i)
            addShortcut(ws, n, QString("file%1.txt").arg(i), 300, 300 + 250 * i);
        if (state == "folded")
            m.FoldUnfoldContainer(n, false);
        QWidget *where = m.ContainerLabel(n);
        QWidget *anchor = m.ContainerLabel(n);
        if (state == "shrunk") {
            m.ShrinkExpandContainer(n, false);
            // Takes the pointer away to the far corner of the workspace first, so that resting on
            // the icon afterwards counts as arriving there.
            hover(m.picBack, QPoint(m.picBack->width() - 5, m.picBack->height() - 5));
            where = m.ContainerIcon(n);
            anchor = m.ContainerFrame(n);
        }
        restOn(where);
        // The :: is needed because QFETCH has declared a local string named state, which hides the
        // function. The same holds for the colour check below.
        QCOMPARE(::state().TipText, expected);
        QCOMPARE(m.TipPending.data(), anchor);
        QCOMPARE(::state().TipColor, -1);
    }

    void theDatesFollowWhenTheNoteIsDisplayed() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        objectOf(n).CreationDate = "05/01/2026 09:00";
        objectOf(n).ModifyDate = "06/01/2026 10:15";
        // Displaying the note is what adds the two dates to the hint. They are set before it, so
        // the expected text also shows that displaying the note leaves them unchanged.
        m.lblPinNote_Click(n);
        restOn(m.ContainerLabel(n));
        QCOMPARE(state().TipText,
                 Hints + "\r\nCreated: 05/01/2026 09:00\r\nModified: 06/01/2026 10:15");
    }

    void aReminderShowsItsTimeInYellow() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        m.ContainerLabel(n)->setText("Dentist");
        makeReminder(n);
        restOn(m.ContainerLabel(n));
        // A reminder's text replaces the usual hint altogether, so neither the mouse actions nor a
        // shortcut list follow. The ampersand in the heading is doubled.
        QCOMPARE(state().TipText,
                 QString("Dentist\r\nDate && Time:\r\nTuesday, 6 January 2026 09:30"));
        // Other containers leave the colour at -1, as the hints test checks.
        QCOMPARE(state().TipColor, 0x00E1FDFF);
    }

    void theFeedPreviewDoublesAmpersandsAndStopsAt201Characters() {
        // Without headlines there is no heading either, so the result can be appended to a hint
        // unconditionally.
        QCOMPARE(ContainerHints::FeedPreview({}), QString());
        QCOMPARE(ContainerHints::FeedPreview({"Salt & Pepper"}),
                 QString("\r\n\r\nFirst few headlines:\r\n\r\n- Salt && Pepper"));
        QStringList many;
        // The number is padded to two digits, which gives every headline the same 29 characters
        // and lets many[0] stand for any of them in the sizes below.
        for (int i = 0; i < 20; ++i)
            many << QString("Headline number %1 of the day").arg(i, 2, 10, QChar('0'));
        const QString preview = ContainerHints::FeedPreview(many);
        QVERIFY(preview.endsWith("\r\n..."));
        // Cuts off the line break and the three dots, 2 + 3 characters, to leave the heading and
        // the headlines.
        const QString withoutDots = preview.chopped(5);
        QVERIFY(withoutDots.size() >= 201);
        // The heading takes 26 characters and each headline 29 + 4 for its line break and dash.
        // Five headlines make 191, which is under 201, so a sixth is added whole and the text ends
        // at 224.
        QVERIFY(withoutDots.size() - many[0].size() - 4 < 201); // the last one added stays whole
        // Neither the heading nor the headlines contain a dash and a space, so counting them gives
        // the number of headlines: six here, the last being many[5].
        QVERIFY(withoutDots.endsWith(many[withoutDots.count("- ") - 1]));
    }

    void aTitleInTheTagViewArmsNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        // Showing this frame is what puts the window in the tag view as far as the title is
        // concerned.
        m.FrameLinkGroup->show();
        restOn(m.ContainerLabel(n));
        QVERIFY(!m.TimerTip.isActive());
    }

    // Each row gives the exact entries in menu order, so a new or moved entry in the menu has to
    // be entered in every row it applies to. The last column is the entry marked as default.
    void menus_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("defaultEntry");
        const QStringList common = {"&Detach",  "&Submit to Library...", "&View",
                                    "&Arrange", "&Remove Containers",    "Re&name"};
        QTest::newRow("plain") << "plain" << QStringList{"&New",
                                                         "&Shortcuts",
                                                         "&Detach",
                                                         "&Submit to Library...",
                                                         "&View",
                                                         "&Arrange",
                                                         "&Remove Containers",
                                                         "Re&name"}
                               << "&Detach";
        // Without a shortcut in the container the &Shortcuts entry goes; the rest is the same as
        // in the plain row.
        QTest::newRow("empty") << "empty"
                               << QStringList{"&New",   "&Detach",  "&Submit to Library...",
                                              "&View",  "&Arrange", "&Remove Containers",
                                              "Re&name"}
                               << "&Detach";
        // A container that is only held open for the moment gains &Keep Expanded, and that entry
        // takes over as the default from &Detach.
        QTest::newRow("hover-expanded") << "expanded" << QStringList{"&New",
                                                                     "&Shortcuts",
                                                                     "&Keep Expanded",
                                                                     "&Detach",
                                                                     "&Submit to Library...",
                                                                     "&View",
                                                                     "&Arrange",
                                                                     "&Remove Containers",
                                                                     "Re&name"}
                                        << "&Keep Expanded";
        // The same entries as in the plain row, but reached by pressing the icon instead of the
        // title.
        QTest::newRow("shrunk") << "shrunk" << QStringList{"&New",
                                                           "&Shortcuts",
                                                           "&Detach",
                                                           "&Submit to Library...",
                                                           "&View",
                                                           "&Arrange",
                                                           "&Remove Containers",
                                                           "Re&name"}
                                << "&Detach";
        // A container tied to a folder offers pasting files and the two folder entries, and loses
        // &New and &Submit to Library.
        QTest::newRow("folder") << "folder" << QStringList{"&Paste Files...", "&Open Folder",
                                                           "&Refresh Folder", "&Shortcuts",
                                                           "&Detach",         "&View",
                                                           "&Arrange",        "&Remove Containers",
                                                           "Re&name"}
                                << "&Detach";
        // The paste entry speaks of shortcuts here, although the clipboard holds the same file as
        // in the folder row.
        QTest::newRow("note") << "note"
                              << QStringList{"&Paste Shortcuts...",
                                             "&New",
                                             "&Shortcuts",
                                             "&Detach",
                                             "&Convert to Reminder",
                                             "&Submit to Library...",
                                             "&View",
                                             "&Arrange",
                                             "&Remove Containers",
                                             "Re&name"}
                              << "&Detach";
        // A feed has neither &New nor &Shortcuts, and brings its own group of entries between
        // &Submit to Library and &View.
        QTest::newRow("feed") << "feed"
                              << QStringList{"&Detach",
                                             "&Submit to Library...",
                                             "Re&fresh",
                                             "&Go to URL",
                                             "&Copy URL",
                                             "&Built-in Viewer",
                                             "&Article Tooltip",
                                             "&Reset Icon",
                                             "&View",
                                             "&Arrange",
                                             "&Remove Containers",
                                             "Re&name"}
                              << "&Detach";
    }
    void menus() {
        QFETCH(QString, kind);
        QFETCH(QStringList, shown);
        QFETCH(QString, defaultEntry);
        Workspace ws;
        frmMain &m = ws.main();
        // The clipboard outlives a row, so files put there by the folder or note row would add a
        // paste entry to the rows after it. Those two rows fill it again further down.
        QApplication::clipboard()->clear();
        const int16_t n = make(m, 1000, 1000, 4000, 3000);
        if (kind != "empty" && kind != "feed")
            addShortcut(ws, n, "report.txt", 300, 300);
        QWidget *pressed = m.ContainerLabel(n);
        if (kind == "expanded") {
            m.ShrinkExpandContainer(n, false);
            // Shrinking alone is not enough for the expanded row: this call opens the container
            // for the moment and records it in HoverExpandedContainer.
            m.ExpandAndHold(n, false);
            QCOMPARE(state().HoverExpandedContainer, n);
        } else if (kind == "shrunk") {
            m.ShrinkExpandContainer(n, false);
            pressed = m.ContainerIcon(n);
        } else if (kind == "folder") {
            objectOf(n).CopyPath = ws.tempPath() + "/";
            putFilesOnClipboard({ws.tempPath() + "/report.txt"});
        } else if (kind == "note") {
            m.lblPinNote_Click(n);
            putFilesOnClipboard({ws.tempPath() + "/report.txt"});
        } else if (kind == "feed") {
            makeFeed(m, n);
            // Turned on while the built-in viewer is left alone, so the two check marks below have
            // to differ and cannot both come from one default.
            m.LstRSS(n)->setArticleTooltip(true);
        }
        rightPress(pressed);
        QVERIFY(m.mnuContainer->isVisible());
        QCOMPARE(shownEntries(m.mnuContainer), shown);
        QCOMPARE(m.mnuContainer->defaultAction()->text(), defaultEntry);
        // The menu's commands read this slot to know which container they act on, so the press has
        // to set it.
        QCOMPARE(state().CurrentContainer, n);
        if (kind == "feed") {
            QVERIFY(m.mnuRSSArticleTooltip->isChecked());
            QVERIFY(!m.mnuRSSBuiltInViewer->isChecked());
            // Checked on its own because this entry is not among those that shownEntries lists for
            // the container menu. It is offered for feeds and notes alone.
            QVERIFY(m.mnuFontSize->isVisible());
        } else {
            QCOMPARE(m.mnuFontSize->isVisible(), kind == "note");
        }
        QVERIFY(m.mnuContainerHideToolbar->isVisible()); // none of them is folded
        closeMenus(m);
    }

    // Opens the menu twice on the same container with the settings turned round in between, which
    // shows that the entries and check marks are worked out anew at each opening and do not
    // linger.
    void aFoldedContainersMenuHasNoToolbarEntry() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        objectOf(n).SpacebarFlip = true;
        m.FoldUnfoldContainer(n, false);
        rightPress(m.ContainerLabel(n));
        QVERIFY(!m.mnuContainerHideToolbar->isVisible());
        // The separator has to go together with the toolbar entry, or a stray line would be left
        // in the menu.
        QVERIFY(!m.mnuSepConView->isVisible());
        QVERIFY(m.mnuConSpacebarFlip->isChecked());
        closeMenus(m);
        // The same call folds and unfolds, so this second one opens the container again.
        m.FoldUnfoldContainer(n, false);
        objectOf(n).HideToolbar = true;
        objectOf(n).SpacebarFlip = false;
        rightPress(m.ContainerLabel(n));
        QVERIFY(m.mnuContainerHideToolbar->isVisible());
        QVERIFY(m.mnuContainerHideToolbar->isChecked());
        QVERIFY(!m.mnuConSpacebarFlip->isChecked());
        closeMenus(m);
    }

    void theShrinkSizeIsChecked_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("checked");
        QTest::newRow("normal") << 700 << 0;
        QTest::newRow("small") << 650 << 1;
        QTest::newRow("tiny") << 410 << 2;
        // A width that matches none of the three sizes leaves them all unchecked: no index in the
        // loop equals -1.
        QTest::newRow("another width") << 500 << -1;
    }
    void theShrinkSizeIsChecked() {
        QFETCH(int, width);
        QFETCH(int, checked);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        // The height is the same in every row, so the width alone decides which size is checked.
        objectOf(n).SetShrinkSize(width, 950);
        rightPress(m.ContainerLabel(n));
        // Goes through all three entries, so a check mark left on a second size would fail the
        // test as well.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m.mnuSHSize(i)->isChecked(), i == checked);
        closeMenus(m);
    }

    void theShortcutsListIsSortedWithItsAmpersandsShown() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 4000);
        // Added out of order and with capitals; the list has to come out sorted and in lower case.
        addShortcut(ws, n, "Tom & Jerry.avi", 300, 300);
        addShortcut(ws, n, "Budget.ods", 300, 600);
        const int16_t hidden = addShortcut(ws, n, "zebra.txt", 300, 900);
        m.lblShortcut(hidden)->hide(); // hidden by a tag view: listed, not counted
        rightPress(m.ContainerLabel(n));
        QCOMPARE(m.mnuStartAll->text(), QString("&Start All [2]"));
        QStringList items;
        // The array may hold entries that are not loaded, hence the null check before asking for
        // visibility.
        for (int i = 0; i < m.mnuConItem.size(); ++i)
            if (m.mnuConItem(i) && m.mnuConItem(i)->isVisible())
                items << m.mnuConItem(i)->text();
        QCOMPARE(items, QStringList({"budget.ods", "tom && jerry.avi", "zebra.txt"}));
        // The text doubles the ampersand because Qt would take a single one as a shortcut key
        // marker. The data keeps the plain name, so code that looks up the shortcut must use the
        // data and not the text.
        QCOMPARE(m.mnuConItem(1)->data().toString(), QString("tom & jerry.avi"));
        closeMenus(m);
        // A second opening lists them afresh.
        m.DeleteShortcut(hidden);
        rightPress(m.ContainerLabel(n));
        // The array keeps its size of 3 after the list has shrunk to two items, and entry 2 is
        // merely unloaded. The size is therefore no count of the items shown.
        QCOMPARE(m.mnuConItem.size(), 3);
        QVERIFY(!m.mnuConItem.isLoaded(2));
        closeMenus(m);
    }

    void aReminderGetsTheReminderMenuEvenWhileFeedsRefresh() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t plain = make(m, 500, 500);
        const int16_t reminder = make(m, 5000, 500);
        makeReminder(reminder);
        // Set by hand, with no download behind it, to put the window in the state it has during a
        // refresh.
        m.RefreshingFeeds = true;
        // The downloads run in the background: the container menu opens all the same.
        rightPress(m.ContainerLabel(plain));
        QVERIFY(m.mnuContainer->isVisible());
        QCOMPARE(state().CurrentContainer, plain);
        closeMenus(m);
        rightPress(m.ContainerLabel(reminder));
        QVERIFY(m.mnuReminder->isVisible());
        QCOMPARE(shownEntries(m.mnuReminder), QStringList({"&Edit Reminder", "&Convert to Note",
                                                           "&Rename", "&Color", "&Delete"}));
        QCOMPARE(m.mnuReminder->defaultAction(), m.mnuEditReminder);
        closeMenus(m);
        // Shrunk and then held open for the moment, the reminder gets its own keep-expanded entry,
        // which replaces &Edit Reminder as the default.
        m.ShrinkExpandContainer(reminder, false);
        m.ExpandAndHold(reminder, false);
        rightPress(m.ContainerLabel(reminder));
        QVERIFY(m.mnuReminderKeepExpanded->isVisible());
        QCOMPARE(m.mnuReminder->defaultAction(), m.mnuReminderKeepExpanded);
        m.mnuReminderKeepExpanded->trigger();
        // Keeping the container expanded means it is no longer the one held open for the moment,
        // so the slot goes back to -1.
        QCOMPARE(state().HoverExpandedContainer, int16_t(-1));
        closeMenus(m);
    }

    void aRightPressUnselectsTheShortcuts() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 4000);
        const int16_t s = addShortcut(ws, n, "a.txt", 300, 300);
        m.SetSelection(m.lblShortcut(s), true);
        // Pressed on the frame and not on the title, so this also shows that the container menu
        // opens from there.
        rightPress(m.ContainerFrame(n));
        QVERIFY(state().SelectedShortcuts.isEmpty());
        QVERIFY(m.mnuContainer->isVisible());
        closeMenus(m);
    }

    void aDoubleClickOnTheIcon_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("expands");
        QTest::newRow("note shown") << "note" << true;
        QTest::newRow("feed") << "feed" << true;
        // With starting all switched on, a container of shortcuts uses the double-click for that
        // and stays shrunk. This one has no shortcuts, so nothing is really started.
        QTest::newRow("shortcuts: start all") << "plain" << false;
    }
    void aDoubleClickOnTheIcon() {
        QFETCH(QString, kind);
        QFETCH(bool, expands);
        Workspace ws;
        frmMain &m = ws.main();
        // Without this setting the rows would not tell the kinds apart, since it is what gives the
        // double-click its second meaning.
        state().DblClickToStartAll = true;
        const int16_t n = make(m, 1000, 1000);
        if (kind == "note")
            m.lblPinNote_Click(n);
        else if (kind == "feed")
            makeFeed(m, n);
        // Shrunk after the note or feed is set up, so the icon belongs to a container that already
        // has its final kind.
        m.ShrinkExpandContainer(n, false);
        doubleClick(m.ContainerIcon(n), QPoint(10, 10));
        QCOMPARE(!shrunk(m, n), expands);
    }

    void dragOverAFeedOrReminderIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("feed") << "feed";
        QTest::newRow("reminder") << "reminder";
    }
    void dragOverAFeedOrReminderIsRefused() {
        QFETCH(QString, kind);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        if (kind == "feed")
            makeFeed(m, n);
        else
            makeReminder(n);
        // Folded on purpose: a folded container is one that a drag could open, so the checks at
        // the end show that a refused drag neither arms the timer nor unfolds it.
        m.FoldUnfoldContainer(n, false);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(ws.tempPath() + "/a.txt")});
        bool entered = false;
        QVERIFY(!dragOver(m.ContainerLabel(n), data, entered));
        QVERIFY(entered); // the title keeps the drag: nothing below it takes the drop
        QCOMPARE(state().TipText,
                 QString("RSS and Reminder containers\r\ncan't accept other objects"));
        // The tip hangs on the container itself although the drag is over its title. The cast
        // gives both sides the same type, which QCOMPARE needs.
        QCOMPARE(m.TipPending.data(), static_cast<QWidget *>(m.Container(n)));
        // A tag of -1 stands for no container waiting to be opened.
        QCOMPARE(tagOf(&m.TimerExpandUnfoldOnDrag), QString("-1"));
        QVERIFY(folded(m, n));
    }

    void dragOverAFoldedContainerOpensItAfterARest() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        m.lblPinNote_Click(n);
        m.FoldUnfoldContainer(n, false);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(ws.tempPath() + "/a.txt")});
        bool entered = false;
        QVERIFY(!dragOver(m.ContainerLabel(n), data, entered)); // never dropped on the title
        QVERIFY(entered);
        QVERIFY(!Visible(m.ContainerNote(n))); // the shown note was hidden first
        // The tag carries the slot to the timer's handler, which has no other argument to learn it
        // from.
        QCOMPARE(tagOf(&m.TimerExpandUnfoldOnDrag), QString::number(n));
        QVERIFY(m.TimerExpandUnfoldOnDrag.isActive());
        // Called directly, so the test does not wait for the interval. The handler opens the
        // container whose slot the tag holds.
        m.TimerExpandUnfoldOnDrag_Timer(); // 500 ms later, the pointer still there
        QVERIFY(!folded(m, n));
        // A shrunk one expands the same way when something rests on its icon.
        m.ShrinkExpandContainer(n, false);
        // The same data object is dragged again, which works because dragOver leaves it with the
        // caller. The enter's answer is not looked at this time.
        QVERIFY(!dragOver(m.ContainerIcon(n), data, entered));
        m.TimerExpandUnfoldOnDrag_Timer();
        QVERIFY(!shrunk(m, n));
    }
};

TAVENDREL_TEST_MAIN(TestContainerMenu)
#include "test_container_menu.moc"
