// The keyboard launcher box driven as the user drives it: keys typed into it on the real
// workspace, matches and hints read off its labels, lists filled from a temporary folder tree,
// and what Enter starts recorded by the shell.
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "support/Containers.h"

#include "containers/ContainerObjects.h"
#include "core/Twips.h"
#include "core/frmInput.h"
#include "launcher/LauncherIndex.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// The reference is to the workspace's own shortcut, so a change made through it is seen by the
// launcher. Slot i must be filled, as Obj is dereferenced unchecked.
clsShortcut &shortcut(int16_t i) {
    return *state().ShortcutSlots[size_t(i)].Obj;
}

// Adds a shortcut and returns its slot. Without a path it gets one made from its caption, "One"
// giving "/opt/apps/One", which the enter cases find again in the shell's requests.
int16_t addNamed(frmMain &m, const QString &caption, const QString &path = QString()) {
    QString p = path.isEmpty() ? QStringLiteral("/opt/apps/") + caption : path;
    // The count is read before the add, so the labels go down the surface in steps of 300: with no
    // shortcut yet the first lands at 600, the next at 900.
    m.AddFile(p, m.picBack, 1200, float(600 + 300 * state().ShortcutCount));
    // A new shortcut takes the last slot, so its number is known only from the count after the
    // add.
    const auto i = int16_t(state().ShortcutCount - 1);
    // The matching goes by FullCaption and the user sees the label, so both get the same text in
    // place of whatever AddFile made from the path.
    shortcut(i).FullCaption = caption;
    m.lblShortcut(i)->setText(caption);
    return i;
}

// The widget that would get the user's keys now: the box's edit field once it is open, otherwise
// whatever has the focus on the workspace. A window that does not become active in time gives only
// a warning, and the keys are sent all the same.
QWidget *keyboardIn(frmMain &m) {
    if (!m.isActiveWindow()) {
        m.activateWindow();
        if (!QTest::qWaitForWindowActive(&m, TavendrelWaitMs))
            qWarning("the workspace window did not become active");
    }
    // focusWidget() is null as long as no child has taken the focus; the window itself then takes
    // the keys.
    return m.focusWidget() ? m.focusWidget() : &m;
}

// The receiver is looked up anew for each key, because a key such as Escape or Return can close
// the box and move the focus.
void press(frmMain &m, int key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(keyboardIn(m), Qt::Key(key), mods);
}

// The receiver is looked up once for the whole text. A text whose first letter opens the box must
// therefore be split: press() for that letter, then type() for the rest, which goes into the box.
void type(frmMain &m, const QString &text) {
    QTest::keyClicks(keyboardIn(m), text);
}

// The box opened by the global hotkey (empty), then the text typed into it.
void openAndType(frmMain &m, const QString &text) {
    m.ShowPicJumpTo(QString());
    type(m, text);
}

// The entries of the drop-down list in their order. The text in the edit field is not among them,
// so a case can check the list and the typed text separately.
QStringList entries(const QComboBox *box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// Apart from the one on the bare index, the cases each build their own Workspace, add the
// shortcuts they need, open the box and send keys. They then read the outcome from state(), the
// box's labels or the requests the shell recorded. A method ending in _data fills the table for
// the method of the same name, which Qt runs once for each row.
class TestLauncherBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows rank the kinds of match: an equal caption first, then the first caption in sorted
    // order that starts with the text, then the shortest that contains it. Ties go to the lowest
    // slot, and -1 stands for no match.
    void matching_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected"); // index into captions
        const QStringList notes{"Notepad", "Note"};
        // Both captions start with "note" and "Notepad" has the lower slot, yet the equal "Note"
        // is taken.
        QTest::newRow("equal wins over a prefix") << notes << "note" << 1;
        QTest::newRow("prefix") << notes << "notep" << 0;
        QTest::newRow("case ignored") << notes << "NOTEP" << 0;
        // "Notes a" is added last but sorts before "Notes b"; "zebra notes" only contains the text
        // and so comes after both.
        QTest::newRow("first prefix in sorted order")
            << QStringList{"zebra notes", "Notes b", "Notes a"} << "notes" << 2;
        // No caption starts with "dit". Of the lengths 14, 8 and 9 the shortest wins, which is
        // "editor x".
        QTest::newRow("shortest containing")
            << QStringList{"the big editor", "editor x", "an editor"} << "dit" << 1;
        // All three are 10 characters long and contain "edit" without starting with it, so only
        // the slot decides.
        QTest::newRow("equally short: the lowest slot")
            << QStringList{"big editor", "the editor", "tee editor"} << "edit" << 0;
        QTest::newRow("equal captions: the lowest slot")
            << QStringList{"Same", "Same"} << "same" << 0;
        // "nz" and "Na" both start with the letter and "Na" sorts first; "mn" only contains it.
        QTest::newRow("one letter: the first sorted prefix")
            << QStringList{"nz", "Na", "mn"} << "n" << 1;
        // The caption is 258 characters long, beyond the limit of 255 for matches by containing,
        // and "other" has no "key" in it.
        QTest::newRow("a caption of 255 never wins by containing")
            << QStringList{QString(255, 'x') + "key", "other"} << "key" << -1;
    }
    // Opens the box over the row's captions and checks that every sign of a match agrees: current
    // shortcut, clicked shortcut, selection and label.
    void matching() {
        QFETCH(QStringList, captions);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        Workspace ws;
        frmMain &m = ws.main();
        // Turns a position in captions into a slot number, so the rows need not know which slots
        // the workspace hands out.
        QList<int16_t> slots;
        for (const QString &caption : captions)
            slots << addNamed(m, caption);
        // Taken before the box opens: a text without a match must leave the current shortcut as it
        // was, whatever adding the shortcuts made of it.
        const int16_t before = state().CurrentShortcut;
        openAndType(m, typed);
        QVERIFY(m.LauncherOpen());
        if (expected < 0) {
            QCOMPARE(state().CurrentShortcut, before);
            QCOMPARE(m.lblJumpToLink->text(), QString("Keyboard Launcher"));
            return;
        }
        QCOMPARE(state().CurrentShortcut, slots[expected]);
        QCOMPARE(m.ClickShortcut, slots[expected]);
        QVERIFY(m.GetSelection(m.lblShortcut(slots[expected])));
        QCOMPARE(m.lblJumpToLink->text(), captions[expected]);
        QCOMPARE(m.lblJumpToTip->text(), QString("Open shortcuts, folders and URLs"));
    }

    // Tests the index by itself, without a workspace. Captions are added with their slot numbers
    // and sorted once before the lookups, which answer with a slot or -1.
    void indexFindsWhatTheScanFinds() {
        LauncherIndex index;
        const QStringList captions{"b", "ab", "a", "abc", "a", "B"};
        for (int i = 0; i < captions.size(); ++i)
            index.Add(int16_t(i), captions[i]);
        index.Sort();
        // "a" stands in slots 2 and 4; the lower one is returned.
        QCOMPARE(index.FindByCaption("a"), int16_t(2));
        QCOMPARE(index.FindByCaption("ab"), int16_t(1));
        QCOMPARE(index.FindByCaption("abc"), int16_t(3));
        QCOMPARE(index.FindByCaption("b"), int16_t(0));
        // "abc" contains "c", but this lookup does not search inside captions; that is left to
        // ShortestContaining.
        QCOMPARE(index.FindByCaption("c"), int16_t(-1));
        QCOMPARE(index.ShortestContaining("b", 255), int16_t(0));
        QCOMPARE(index.ShortestContaining("bc", 255), int16_t(3));
        // Only "abc" contains "bc", and its length is 3. With the limit 3 it is refused and with
        // 255 it is found, so a caption must be shorter than the limit.
        QCOMPARE(index.ShortestContaining("bc", 3), int16_t(-1));
    }

    // Shortcuts renamed or added between two openings are matched by their new names.
    void captionsAreReadAgainAtEachOpening() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addNamed(m, "Alpha");
        openAndType(m, "alp");
        QCOMPARE(state().CurrentShortcut, a);
        // The first Escape only empties the text; the second one closes the box.
        press(m, Qt::Key_Escape);
        press(m, Qt::Key_Escape);
        QVERIFY(!m.LauncherOpen());
        // Only FullCaption changes. Were the old name still in use, "Alpha" would win the next
        // search, as it sorts before "Alpine".
        shortcut(a).FullCaption = "Omega";
        const int16_t b = addNamed(m, "Alpine");
        openAndType(m, "alp");
        QCOMPARE(state().CurrentShortcut, b);
    }

    // A text that matches no shortcut is judged by its form: a leading "/" or "~" is a folder,
    // "t:" or "tag:" a tag, "=" a calculation, and a dot without a blank a web address. Anything
    // else keeps the general title and hint.
    void modes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        QTest::newRow("folder") << "/usr"
                                << "/usr"
                                << "Use the arrow keys to navigate";
        QTest::newRow("home folder") << "~/Docs"
                                     << "~/Docs"
                                     << "Use the arrow keys to navigate";
        QTest::newRow("the home folder alone") << "~"
                                               << "~"
                                               << "Use the arrow keys to navigate";
        QTest::newRow("tag start") << "t:work"
                                   << "T:WORK"
                                   << "Tag: [tag name]";
        QTest::newRow("tag start, long form") << "Tag:Mail"
                                              << "TAG:MAIL"
                                              << "Tag: [tag name]";
        QTest::newRow("calculator") << "=2*(3+4)"
                                    << "Calculator"
                                    << "= expression: (x+x)*x/(x-x)...";
        QTest::newRow("web address") << "example.org"
                                     << "Open URL"
                                     << "Launch your web browser";
        QTest::newRow("a blank: no address") << "example .org"
                                             << "Keyboard Launcher"
                                             << "Open shortcuts, folders and URLs";
        QTest::newRow("no dot: nothing") << "zzz"
                                         << "Keyboard Launcher"
                                         << "Open shortcuts, folders and URLs";
    }
    void modes() {
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QString, hint);
        Workspace ws;
        frmMain &m = ws.main();
        addNamed(m, "Qb"); // matched by none of the texts
        openAndType(m, typed);
        QCOMPARE(m.lblJumpToLink->text(), label);
        QCOMPARE(m.lblJumpToTip->text(), hint);
        // Only the label is changed, as with the capitals of "T:WORK"; the text in the box stays
        // as typed.
        QCOMPARE(m.cboSearch->currentText(), typed);
    }

    // A letter pressed on the workspace opens the box and becomes its first character. The cursor
    // must stand behind it, at 1, so that the next letter follows it. TextHasFocus and
    // SuspendAutoExpand are set while the box is open, and closing it takes the suspension back
    // and empties the text and the label.
    void openingFromTheWorkspaceKeys() {
        Workspace ws;
        frmMain &m = ws.main();
        press(m, Qt::Key_N);
        QVERIFY(m.LauncherOpen());
        QCOMPARE(m.cboSearch->currentText(), QString("n"));
        QCOMPARE(m.cboSearch->lineEdit()->cursorPosition(), 1);
        QVERIFY(m.TextHasFocus);
        QVERIFY(state().SuspendAutoExpand);
        QCOMPARE(m.lblJumpToTip->text(), QString("Open shortcuts, folders and URLs"));
        // Centred on the work surface.
        QVERIFY(std::abs(m.PicJumpToLink->geometry().center().x() - m.picBack->width() / 2) <= 1);
        // One pixel of difference is allowed because halving odd sizes in whole numbers rounds.
        QVERIFY(std::abs(m.PicJumpToLink->geometry().center().y() - m.picBack->height() / 2) <= 1);
        m.lblClosePicJumpTo_Click();
        QVERIFY(!m.LauncherOpen());
        QVERIFY(!state().SuspendAutoExpand);
        QCOMPARE(m.cboSearch->currentText(), QString());
        QCOMPARE(m.lblJumpToLink->text(), QString());
    }

    // The title of a feed container opens it and ends the matching; a plain container's
    // title is no match.
    void feedTitleJumpsToTheFeed() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t plain = testcontainers::make(m, 3000, 600);
        const int16_t feed = testcontainers::make(m, 7000, 600);
        // This flag alone makes the second container a feed; the two are otherwise made alike.
        ContainerObj(feed)->RSS = true;
        m.ContainerLabel(plain)->setText("Daily");
        m.ContainerLabel(feed)->setText("World News");
        const int16_t other = addNamed(m, "Old world news"); // contains the title
        openAndType(m, "daily");
        QVERIFY(m.LauncherOpen());
        // The full title of the plain container has left the box open, so it is closed here before
        // the next text.
        m.HideLauncherBox();
        // One letter short of the feed's title, the text still matches the shortcut that contains
        // it. The final "s" completes the title, and only then comes the jump, with case ignored.
        openAndType(m, "world new");
        QCOMPARE(state().CurrentShortcut, other);
        QVERIFY(m.GetSelection(m.lblShortcut(other)));
        type(m, "s");
        QVERIFY(!m.LauncherOpen());
        QCOMPARE(state().CurrentContainer, feed);
        // The jump ends the matching: nothing behind the closed box is selected.
        QVERIFY(!m.GetSelection(m.lblShortcut(other)));
    }

    // The match text keeps "&" doubled while the label shows it once, and a shortcut that starts
    // its tag has "Tag: " put before its name. Completing the text uses the plain caption, with
    // neither the prefix nor the doubling.
    void ampersandsAndTagStartInTheLabelAndTab() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addNamed(m, "R&D tools");
        shortcut(i).TagStart = true;
        openAndType(m, "r&d");
        QCOMPARE(m.LauncherMatchText, QString("Tag: R&&D tools"));
        QCOMPARE(m.lblJumpToLink->text(), QString("Tag: R&D tools"));
        press(m, Qt::Key_Tab);
        QVERIFY(m.LauncherOpen());
        QCOMPARE(m.cboSearch->currentText(), QString("R&D tools "));
        // The caption has 9 characters and Tab adds a blank, so the cursor stands at 10, ready for
        // parameters.
        QCOMPARE(m.cboSearch->lineEdit()->cursorPosition(), 10);
        m.cboSearch->setEditText("r&d");
        // Right is pressed with the cursor at the end of the text, where it completes the name as
        // Tab does but without the blank.
        m.cboSearch->lineEdit()->end(false);
        press(m, Qt::Key_Right);
        QCOMPARE(m.cboSearch->currentText(), QString("R&D tools"));
    }

    // The caption of 57 characters is too wide for the label. What is shown must be a beginning of
    // it followed by three dots, while LauncherMatchText keeps it whole.
    void longCaptionIsCutWithDots() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString caption = "Quarterly " + QString(40, 'W') + " report";
        addNamed(m, caption);
        openAndType(m, "quarterly");
        const QString shown = m.lblJumpToLink->text();
        QVERIFY(shown.endsWith("..."));
        QVERIFY(caption.startsWith(shown.chopped(3)));
        const QFontMetricsF metrics(m.PicJumpToLinkTop->font());
        // The limit is in twips, so the width measured in pixels is converted before the
        // comparison. The dots count towards it.
        QVERIFY(Twips::fromPixels(int(metrics.horizontalAdvance(shown))) <= 2415);
        QCOMPARE(m.LauncherMatchText, caption);
    }

    // "ma" lists "Mail" and "Maps", which start with it, before "Gmail", which contains it,
    // although "Gmail" has a lower slot than "Maps". "Notes" is left out.
    void downListsSimilarShortcuts() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t mail = addNamed(m, "Mail");
        addNamed(m, "Notes");
        const int16_t gmail = addNamed(m, "Gmail");
        const int16_t maps = addNamed(m, "Maps");
        openAndType(m, "ma");
        press(m, Qt::Key_Down);
        // Same first letter first, then containing; each once.
        QCOMPARE(entries(m.cboSearch), QStringList({"Mail", "Maps", "Gmail"}));
        // Each entry carries its shortcut's slot as item data, so the list need not be searched by
        // caption.
        QCOMPARE(m.cboSearch->itemData(2).toInt(), int(gmail));
        QVERIFY(!m.IsNotInLauncherList(maps));
        // The arrow went into the list: its first entry is chosen and matched.
        QCOMPARE(m.cboSearch->currentText(), QString("Mail"));
        QCOMPARE(state().CurrentShortcut, mail);
        // Two steps down lead from "Mail" over "Maps" to "Gmail", and the current shortcut follows
        // the chosen entry.
        press(m, Qt::Key_Down);
        press(m, Qt::Key_Down);
        QCOMPARE(m.cboSearch->currentText(), QString("Gmail"));
        QCOMPARE(state().CurrentShortcut, gmail);
        // Typing narrows the list down to the entries still containing the text.
        m.cboSearch->setEditText("gm");
        QCOMPARE(entries(m.cboSearch), QStringList({"Gmail"}));
        QCOMPARE(m.cboSearch->currentText(), QString("gm"));
        // Emptying the text empties the list as well.
        m.cboSearch->setEditText("");
        QCOMPARE(m.cboSearch->count(), 0);
    }

    // Right lists the subfolders of the typed folder without changing the text, Down then walks
    // through them, and Left goes up a level. Hidden folders are listed and sorted with the
    // others; the file in the folder is not.
    void foldersAreBrowsedLevelByLevel() {
        Workspace ws;
        frmMain &m = ws.main();
        QTemporaryDir tree;
        QDir(tree.path()).mkpath("top/alpha/deep");
        QDir(tree.path()).mkpath("top/beta");
        QDir(tree.path()).mkpath("top/.hidden");
        QFile file(tree.path() + "/top/file.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString top = tree.path() + "/top";
        openAndType(m, top);
        QCOMPARE(m.lblJumpToTip->text(), QString("Use the arrow keys to navigate"));
        press(m, Qt::Key_Right);
        QCOMPARE(m.lblJumpToTip->text(), QString("Down arrow: List folders"));
        QCOMPARE(entries(m.cboSearch),
                 QStringList({top + "/.hidden", top + "/alpha", top + "/beta"}));
        QCOMPARE(m.cboSearch->currentText(), top);
        press(m, Qt::Key_Down);
        QCOMPARE(m.cboSearch->currentText(), top + "/.hidden");
        press(m, Qt::Key_Down);
        QCOMPARE(m.cboSearch->currentText(), top + "/alpha");
        // Left climbs to the parent, and on to the root, where the text is selected.
        press(m, Qt::Key_Left);
        QCOMPARE(m.cboSearch->currentText(), top);
        // The parent of "/tmp" is the root, so one Left gives "/". A second one has nowhere to go
        // and leaves "/" standing, selected.
        m.cboSearch->setEditText("/tmp");
        press(m, Qt::Key_Left);
        QCOMPARE(m.cboSearch->currentText(), QString("/"));
        press(m, Qt::Key_Left);
        QCOMPARE(m.cboSearch->currentText(), QString("/"));
        QCOMPARE(m.cboSearch->lineEdit()->selectedText(), QString("/"));
    }

    // A path that does not exist is told apart from one with nothing to list. "/leaf" holds only a
    // file, and the file itself gets the same hint as its folder.
    void folderHints_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("hint");
        QTest::newRow("missing") << "/none"
                                 << "Invalid Path";
        QTest::newRow("no subfolders") << "/leaf"
                                       << "No Subfolders";
        QTest::newRow("a file") << "/leaf/file.txt"
                                << "No Subfolders";
    }
    void folderHints() {
        QFETCH(QString, relative);
        QFETCH(QString, hint);
        Workspace ws;
        frmMain &m = ws.main();
        QTemporaryDir tree;
        QDir(tree.path()).mkpath("leaf");
        QFile file(tree.path() + "/leaf/file.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        openAndType(m, tree.path() + relative);
        press(m, Qt::Key_Right);
        QCOMPARE(m.lblJumpToTip->text(), hint);
        // The hint stands in place of a list, which must stay empty in all three rows.
        QCOMPARE(m.cboSearch->count(), 0);
    }

    // The entries keep the "~" of the typed text instead of the full home path, and the slash
    // typed at the end is not doubled.
    void homeFolderIsListed() {
        Workspace ws;
        frmMain &m = ws.main();
        QDir home(QDir::homePath());
        QVERIFY(home.mkpath("launcher-test/inner"));
        openAndType(m, "~/launcher-test/");
        press(m, Qt::Key_Down);
        QCOMPARE(entries(m.cboSearch), QStringList({"~/launcher-test/inner"}));
        // Removes both folders made above, the inner one first, as only empty folders can be
        // removed.
        home.rmpath("launcher-test/inner");
    }

    // A tab character in the typed text stands for pressing Tab between name and parameters. The
    // verb "*" means that it is not compared.
    void enter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("parameters");
        // "notep" finds "Notepad". The parameters typed behind it replace its own "--own" and keep
        // their capitals.
        QTest::newRow("name and parameters as typed") << "notep\t/Tmp/X.txt"
                                                      << "*"
                                                      << "/opt/apps/editor"
                                                      << "/Tmp/X.txt";
        QTest::newRow("name alone keeps its own parameters") << "notepad"
                                                             << "*"
                                                             << "/opt/apps/editor"
                                                             << "--own";
        QTest::newRow("a path as typed") << "/Tmp/Some Folder"
                                         << "open"
                                         << "/Tmp/Some Folder"
                                         << "";
        QTest::newRow("the home folder alone") << "~"
                                               << "open" << QDir::homePath() << "";
        QTest::newRow("an address gets http") << "Example.ORG/Page"
                                              << ""
                                              << "http://Example.ORG/Page"
                                              << "";
        QTest::newRow("an address keeps its scheme") << "https://example.org"
                                                     << ""
                                                     << "https://example.org"
                                                     << "";
        // The dot would make this a web address, but "Notepad.exe helper" starts with the text,
        // and a matching shortcut goes first.
        QTest::newRow("a name's address is the name") << "notepad.exe"
                                                      << "*"
                                                      << "/opt/apps/helper"
                                                      << "";
    }
    void enter() {
        QFETCH(QString, typed);
        QFETCH(QString, verb);
        QFETCH(QString, file);
        QFETCH(QString, parameters);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t editor = addNamed(m, "Notepad", "/opt/apps/editor");
        shortcut(editor).Parameters = "--own";
        addNamed(m, "Notepad.exe helper", "/opt/apps/helper");
        openAndType(m, typed.section('\t', 0, 0));
        // Tab is sent as a key of its own, so that the launcher completes the name before the
        // parameters are typed.
        if (typed.contains('\t')) {
            press(m, Qt::Key_Tab);
            type(m, typed.section('\t', 1));
        }
        press(m, Qt::Key_Return);
        QVERIFY(!m.LauncherOpen());
        // Exactly one start is expected, which also makes reading requests[0] below valid.
        QCOMPARE(ws.shell().requests.size(), 1);
        if (verb != "*") // a shortcut starts with its own verb
            QCOMPARE(ws.shell().requests[0].verb, verb);
        QCOMPARE(ws.shell().requests[0].file, file);
        QCOMPARE(ws.shell().requests[0].parameters, parameters);
    }

    // The blank after "t:" is skipped and case is ignored, so "work" and "Work" are both started,
    // in slot order, and "home" is not. The box is sent off through its button's handler here
    // instead of the Return key.
    void enterStartsATagAsTyped() {
        Workspace ws;
        frmMain &m = ws.main();
        shortcut(addNamed(m, "One")).Tags = "work";
        shortcut(addNamed(m, "Two")).Tags = "home";
        shortcut(addNamed(m, "Three")).Tags = "Work";
        openAndType(m, "t: Work");
        m.lblGo_Click();
        QVERIFY(!m.LauncherOpen());
        QCOMPARE(ws.shell().requests.size(), 2);
        QCOMPARE(ws.shell().requests[0].file, QString("/opt/apps/One"));
        QCOMPARE(ws.shell().requests[1].file, QString("/opt/apps/Three"));
    }

    void aPathThatCannotOpenIsReported() {
        Workspace ws;
        frmMain &m = ws.main();
        // Makes the recording shell answer 2, which the launcher takes as a failure to open. The
        // message names the path with its capitals as typed.
        ws.shell().answers = {2};
        openAndType(m, "/No/Such");
        press(m, Qt::Key_Return);
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text, QString("Error opening /No/Such"));
        QCOMPARE(askedBoxes()[0].style, 48);
    }

    void enterCalculatesAndCopies() {
        Workspace ws;
        frmMain &m = ws.main();
        QString shown;
        // Set before Return is pressed, as the result box is modal and the key press comes back
        // only after it has closed.
        onNextModal([&shown](QWidget *w) {
            auto *input = qobject_cast<frmInput *>(w);
            QVERIFY(input);
            shown = input->txtInput->text();
            QTest::keyClick(input, Qt::Key_C); // "&Copy"
        });
        // "=" has to be pressed by itself: it opens the box, and the rest is then typed into it.
        press(m, Qt::Key_Equal);
        type(m, "2+3*4");
        QCOMPARE(m.lblJumpToLink->text(), QString("Calculator"));
        press(m, Qt::Key_Return);
        QCOMPARE(shown, QString("14"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("14"));
    }

    // However the box closed, the keys typed next are the workspace's again: "=" opens the
    // box anew and the calculator answers.
    void equalsOpensTheBoxAgainAfterItClosed_data() {
        QTest::addColumn<QString>("closedBy");
        QTest::newRow("Esc twice") << "escape";
        QTest::newRow("Enter on a folder") << "enter";
        QTest::newRow("the x") << "x";
        QTest::newRow("a press on the workspace") << "press";
    }
    // Closes the box in the row's way, then goes through a whole calculation to show that the
    // keyboard is back with the workspace.
    void equalsOpensTheBoxAgainAfterItClosed() {
        QFETCH(QString, closedBy);
        Workspace ws;
        frmMain &m = ws.main();
        press(m, Qt::Key_T);
        // With the "t" that opened the box the text becomes "tmp/" or "text".
        type(m, closedBy == "enter" ? "mp/" : "ext");
        QVERIFY(m.LauncherOpen());
        if (closedBy == "escape") {
            press(m, Qt::Key_Escape);
            press(m, Qt::Key_Escape);
        } else if (closedBy == "enter") {
            m.cboSearch->setEditText("/tmp");
            press(m, Qt::Key_Return);
        } else if (closedBy == "x") {
            QTest::mouseClick(m.lblClosePicJumpTo, Qt::LeftButton);
        } else {
            // A point near the lower left corner of the surface, away from the box at its centre.
            QTest::mouseClick(m.picBack, Qt::LeftButton, {}, QPoint(5, m.picBack->height() - 5));
        }
        QVERIFY(!m.LauncherOpen());
        // A box that is closed must not go on claiming the keyboard, or the "=" below would not be
        // the workspace's.
        QVERIFY(!m.TextHasFocus);

        QString shown;
        onNextModal([&shown](QWidget *w) {
            auto *input = qobject_cast<frmInput *>(w);
            QVERIFY(input);
            shown = input->txtInput->text();
        });
        press(m, Qt::Key_Equal);
        QVERIFY(m.LauncherOpen());
        QCOMPARE(m.cboSearch->currentText(), QString("="));
        type(m, "2+3*4");
        QCOMPARE(m.lblJumpToLink->text(), QString("Calculator"));
        press(m, Qt::Key_Return);
        QCOMPARE(shown, QString("14"));
    }

    // Escape on a filled box only clears it and on an empty one closes it, which is why other
    // cases press it twice.
    void escapeClearsThenCloses() {
        Workspace ws;
        frmMain &m = ws.main();
        openAndType(m, "abc");
        press(m, Qt::Key_Escape);
        QVERIFY(m.LauncherOpen());
        QCOMPARE(m.cboSearch->currentText(), QString());
        press(m, Qt::Key_Escape);
        QVERIFY(!m.LauncherOpen());
    }
};

TAVENDREL_TEST_MAIN(TestLauncherBox)
#include "test_launcher_box.moc"
