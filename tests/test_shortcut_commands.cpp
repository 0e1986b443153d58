// The shortcut menu and the commands on shortcuts it gives: starting the selection and a
// container's shortcuts, copying, and removing (with files of folder containers to the trash).
#include "support/Containers.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include "containers/ContainerObjects.h"
#include "core/CopyPasteFiles.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmEditLink.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QUrl>

using testfiles::writeFile;

namespace {

// The expected box texts below are compared character by character, and their line breaks are
// "\r\n"; a plain "\n" in an expectation would fail.
const QString CRLF = "\r\n";

// Adds a shortcut straight on the workspace and reads its index from the last slot. That holds
// only directly after an add that appended a slot, so nothing may come between the two lines. The
// path goes in through a local copy, which keeps the caller's string out of the call.
int16_t addLoose(frmMain &m, const QString &path, double top = 1000) {
    QString p = path;
    m.AddFile(p, m.picBack, 1000, float(top));
    return state().ShortcutSlots.back().Index;
}

// The same for a container: the label's parent is the frame of container n, so the position (300,
// top) counts from that frame and not from the workspace.
int16_t addIn(frmMain &m, int16_t n, const QString &path, double top = 300) {
    QString p = path;
    m.AddFile(p, m.ContainerFrame(n), 300, float(top));
    return state().ShortcutSlots.back().Index;
}

// Dereferences without a check, so the index must belong to a shortcut that still exists. For one
// that may have been removed, ask live() first.
clsShortcut &obj(frmMain &m, int16_t i) {
    return *ShortcutParents::shortcutOf(m.lblShortcut(i));
}

// Press and release both carry the modifier keys, so Ctrl is seen whichever of the two events the
// label acts on. The point lies 4 pixels in and halfway down, inside the label whatever its
// height.
void rightClick(frmMain &m, int16_t i, Qt::KeyboardModifiers keys = {}) {
    QLabel *label = m.lblShortcut(i);
    const QPoint at(4, label->height() / 2);
    QTest::mousePress(label, Qt::RightButton, keys, at);
    QTest::mouseRelease(label, Qt::RightButton, keys, at);
}

// Null until the menu has been popped up once, so a test that may run before that has to check the
// result.
QMenu *linkMenu(frmMain &m) {
    return m.findChild<QMenu *>("mnuLink");
}

// An entry of the shortcut menu by its name; the menu is made at its first pop-up.
QAction *entry(frmMain &m, const char *name) {
    // Building the menu means popping it up for CurrentShortcut, so a test must set that index
    // before its first entry() call. Later calls find the menu and pop up nothing; the triggered
    // command then works with the selection and CurrentShortcut as they stand. The menu is hidden
    // at once so that it doesn't stay open over the test.
    if (!linkMenu(m)) {
        m.ShowShortcutMenu(state().CurrentShortcut);
        linkMenu(m)->hide();
    }
    // The callers use the result unchecked. A name the menu lacks therefore ends the run with that
    // name in the message, instead of a crash on a null pointer.
    QAction *a = linkMenu(m)->findChild<QAction *>(name);
    if (!a)
        qFatal("no entry %s", name);
    return a;
}

// Asks for the action's own visible flag, not whether the menu is on screen, so it also answers
// correctly after the menu has been hidden.
bool shown(QAction *a) {
    return a->isVisible();
}

// A removed shortcut may have lost its label or only the object behind it, so both are asked. The
// label comes first because the second lookup needs it.
bool live(frmMain &m, int16_t i) {
    return m.lblShortcut(i) && ShortcutParents::shortcutOf(m.lblShortcut(i));
}

// The desktop trash keeps the files themselves in "Trash/files" under the data folder, here one
// inside the test's temporary folder. The name is unchanged as long as no file of the same name
// was trashed before.
QString trashed(Workspace &ws, const QString &name) {
    return ws.tempPath() + "/data/Trash/files/" + name;
}

} // namespace

// Each test builds its own Workspace, adds shortcuts, sets the selection and CurrentShortcut, and
// then runs a command through a menu entry, an event or a direct call. The results are read from
// state(), the recorded shell requests, the asked boxes and the disk. Answers to boxes have to be
// queued before the command, because it runs to its end inside the call. A slot ending in "_data"
// supplies the rows for the test of the same name.
class TestShortcutCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test row, also when a failed check has returned early and left
    // a menu open. An open popup holds the mouse and keyboard and could swallow the events of the
    // next test.
    void cleanup() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *menu = qobject_cast<QMenu *>(w))
                menu->hide();
    }

    // "&Reset" gives the shortcut its default look back: an edit the snapshot keeps.
    void resetWritesTheSnapshot() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, writeFile(ws.tempPath() + "/a.txt", "a"));
        // The bold look is set on the label's font and in the object's FontBold, so that widget
        // and object agree before the reset.
        QFont bold = m.lblShortcut(i)->font();
        bold.setBold(true);
        m.lblShortcut(i)->setFont(bold);
        obj(m, i).FontBold = true;
        state().CurrentShortcut = i;
        // Forgotten only after the setup, whose own changes could have led to a snapshot; one
        // found at the end must come from the steps below.
        testcontainers::forgetSnapshot(ws);
        answerNextBoxes({msgboxmodule::Answer::Yes});
        entry(m, "mnuLinkReset")->trigger();
        QVERIFY(!obj(m, i).FontBold);
        QVERIFY(testcontainers::snapshotWritten(ws));
    }

    // The kind column chooses the setup, the others say which entries must be visible.
    // "parameters" differs from "file" only in override, and "contained" only in useIcon, so a
    // failing row points to the one condition that broke.
    void menuEntriesFitTheKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("override");
        QTest::addColumn<bool>("fileThings");
        QTest::addColumn<bool>("favicon");
        QTest::addColumn<bool>("sepLink3");
        QTest::addColumn<bool>("useIcon");
        QTest::newRow("file") << "file" << false << true << false << true << false;
        QTest::newRow("parameters") << "parameters" << true << true << false << true << false;
        QTest::newRow("web") << "web" << false << false << true << true << false;
        // This row gets parameters too ("ls"), yet expects no override entries: parameters alone
        // are not enough to show them when the shortcut is a command.
        QTest::newRow("command") << "command" << false << false << false << false << false;
        QTest::newRow("contained") << "contained" << false << true << false << true << true;
    }
    void menuEntriesFitTheKind() {
        QFETCH(QString, kind);
        Workspace ws;
        frmMain &m = ws.main();
        int16_t i = 0;
        if (kind == "web") {
            QString address = "http://example.invalid/page";
            m.AddURL(address, "page", m.picBack, 1000, 1000, QString());
            i = state().ShortcutSlots.back().Index;
        } else if (kind == "contained") {
            // The test doesn't create this file, so the entries expected for the kind must not
            // depend on the file being there.
            i = addIn(m, testcontainers::make(m, 3000, 500), "/tmp/inside.txt");
        } else {
            // The file, parameters and command rows all start from this target; the lines below
            // turn it into the wanted kind.
            i = addLoose(m, "/usr/bin/true");
        }
        // Has to happen before the right-click, since the menu's entries are checked as that
        // pop-up leaves them.
        if (kind == "parameters")
            obj(m, i).Parameters = "--help";
        if (kind == "command") {
            obj(m, i).Command = true;
            obj(m, i).Parameters = "ls";
        }
        // The click does two things that are checked: it opens the menu and, with nothing selected
        // before, selects this shortcut. The last line of the test expects the selection to hold
        // just i.
        rightClick(m, i);
        QVERIFY(linkMenu(m)->isVisible());
        QCOMPARE(linkMenu(m)->defaultAction(), entry(m, "mnuShortcutProperties"));
        // A Qt menu draws what follows the tab in its shortcut column. F2 is only text here, so
        // this check says nothing about whether the key works.
        QCOMPARE(entry(m, "mnuShortcutProperties")->text(), QString("&Properties\tF2"));
        QFETCH(bool, override);
        QFETCH(bool, fileThings);
        QFETCH(bool, favicon);
        QFETCH(bool, sepLink3);
        QFETCH(bool, useIcon);
        QCOMPARE(shown(entry(m, "mnuStartWithoutParameters")), override);
        QCOMPARE(shown(entry(m, "mnuSepIgnoreParams")), override);
        QCOMPARE(shown(entry(m, "mnuCopy")), fileThings);
        QCOMPARE(shown(entry(m, "mnuOpenFileLocation")), fileThings);
        QCOMPARE(shown(entry(m, "mnuRelativePath")), fileThings);
        QCOMPARE(shown(entry(m, "mnuDownloadFavIcon")), favicon);
        // In each row this separator is expected exactly when the file entries or the favicon
        // entry are shown. Only the command row has neither, and there it must be hidden.
        QCOMPARE(shown(entry(m, "mnuSepLink3")), sepLink3);
        QCOMPARE(shown(entry(m, "mnuUseIcon")), useIcon);
        QVERIFY(shown(entry(m, "mnuCopyPath")));
        QVERIFY(shown(entry(m, "mnuDesktopShortcut")));
        QVERIFY(!shown(entry(m, "mnuAtoZ"))); // one selected
        QCOMPARE(state().SelectedShortcuts, QList<int16_t>({i}));
    }

    void sortEntriesShowForTwoSelected() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/tmp/a", 1000);
        const int16_t b = addLoose(m, "/tmp/b", 1600);
        m.SetSelection(m.lblShortcut(a), true);
        rightClick(m, b); // a plain right-click leaves only b
        QVERIFY(!shown(entry(m, "mnuAtoZ")));
        linkMenu(m)->hide();
        // The plain right-click dropped a, so it is selected again. b is still selected from that
        // click, and the Ctrl click on it must keep it: if Ctrl toggled b out, the size would be 1
        // and not 2.
        m.SetSelection(m.lblShortcut(a), true);
        rightClick(m, b, Qt::ControlModifier);
        QCOMPARE(state().SelectedShortcuts.size(), 2);
        QVERIFY(shown(entry(m, "mnuAtoZ")));
        QVERIFY(shown(entry(m, "mnuZtoA")));
        QVERIFY(shown(entry(m, "mnuSortSep")));
    }

    void noMenuInTheTagView() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/tmp/a");
        // Showing this frame is enough to put the window into the tag view, which the next line
        // confirms before the menu is asked for.
        m.FrameLinkGroup->show();
        QVERIFY(m.TagViewShown());
        m.ShowShortcutMenu(a);
        // The menu is created at its first pop-up, so here it may not exist at all; both that and
        // a hidden menu count as right. The refused call must not select the shortcut either.
        QVERIFY(!linkMenu(m) || !linkMenu(m)->isVisible());
        QVERIFY(state().SelectedShortcuts.isEmpty());
    }

    void startSelectedInSelectionOrder_data() {
        QTest::addColumn<bool>("admin");
        QTest::newRow("plain") << false;
        QTest::newRow("administrator") << true;
    }
    void startSelectedInSelectionOrder() {
        QFETCH(bool, admin);
        Workspace ws;
        frmMain &m = ws.main();
        QList<int16_t> made;
        // made.size() is read before the new index is appended, so the tops are 1000, 1500 and
        // 2000.
        for (const char *name : {"/tmp/one", "/tmp/two", "/tmp/three"})
            made << addLoose(m, name, 1000 + made.size() * 500);
        // Selected as two, three, one, which differs from the order of creation. Starting by slot
        // would give one, two, three and fail the comparison below.
        for (int16_t i : {made[1], made[2], made[0]})
            m.SetSelection(m.lblShortcut(i), true);
        // The current shortcut is one of the selected, so popping up the menu for it in entry()
        // must leave the selection and its order alone.
        state().CurrentShortcut = made[0];
        admin ? entry(m, "mnuStartAdmin")->trigger() : entry(m, "mnuStartSelected")->trigger();
        QStringList files, verbs;
        for (const ShellRequest &r : ws.shell().requests) {
            files << r.file;
            verbs << r.verb;
        }
        QCOMPARE(files, QStringList({"/tmp/two", "/tmp/three", "/tmp/one"}));
        // The administrator entry asks for "runas" on each of the three, though none has its own
        // Admin flag set; the plain entry leaves the verb empty.
        const QString verb = admin ? "runas" : "";
        QCOMPARE(verbs, QStringList({verb, verb, verb}));
    }

    void overrideStartsWithOneBlank() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/usr/bin/true");
        obj(m, a).Parameters = "--stored";
        state().CurrentShortcut = a;
        entry(m, "mnuStartWithoutParameters")->trigger();
        QCOMPARE(ws.shell().requests.size(), 1);
        // Expected is exactly one blank, neither the stored "--stored" nor an empty string.
        // Trimming the parameters on the way to the shell would break this.
        QCOMPARE(ws.shell().requests[0].parameters, QString(" "));
    }

    void startAllInSlotOrderWithOwnVerbs() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = testcontainers::make(m, 500, 500, 5000, 5000);
        const int16_t other = testcontainers::make(m, 6000, 500);
        const int16_t first = addIn(m, n, "/tmp/first", 300);
        // This shortcut, the loose one and the deleted one are there to be left out: only what is
        // still inside container n may start.
        addIn(m, other, "/tmp/elsewhere");
        addLoose(m, "/tmp/loose", 8000);
        const int16_t gone = addIn(m, n, "/tmp/gone", 800);
        const int16_t second = addIn(m, n, "/tmp/second", 1300);
        obj(m, second).Admin = true;
        // Created between first and second and deleted only once second exists, so the two that
        // should start were not made one after the other.
        m.DeleteShortcut(gone);
        Q_UNUSED(first);
        state().CurrentContainer = n;
        state().ConfirmStartAllShortcuts = true;
        // No comes first, while no request has been recorded. The count of 2 further down then
        // belongs to the Yes alone.
        answerNextBoxes({msgboxmodule::Answer::No});
        m.mnuStartAll->trigger();
        QVERIFY(ws.shell().requests.isEmpty());
        // value(0) gives an empty string if no box was shown, so the check fails cleanly instead
        // of reading past the end of the list.
        QVERIFY(boxTexts().value(0).startsWith("Start all shortcuts in "));
        answerNextBoxes({msgboxmodule::Answer::Yes});
        m.mnuStartAll->trigger();
        QCOMPARE(ws.shell().requests.size(), 2);
        QCOMPARE(ws.shell().requests[0].file, QString("/tmp/first"));
        QCOMPARE(ws.shell().requests[0].verb, QString());
        QCOMPARE(ws.shell().requests[1].file, QString("/tmp/second"));
        QCOMPARE(ws.shell().requests[1].verb, QString("runas"));
    }

    void containerItemStartsByCaption() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = testcontainers::make(m, 500, 500, 5000, 5000);
        addIn(m, n, "/tmp/Alpha", 300);
        addIn(m, n, "/tmp/Beta", 800);
        state().CurrentContainer = n;
        // The items are made for one container at a time, so the menu is built before it is
        // searched, and CurrentContainer is set to the same container for the command.
        m.BuildContainerItemsMenu(n);
        int16_t beta = -1, none = -1;
        for (int k = 0; k < m.mnuConItem.size(); ++k) {
            // The array of items can have gaps, hence the null check. The item carries its caption
            // in lower case as data ("beta"), while the request below must have the path as
            // stored, "/tmp/Beta". If nothing matches, beta stays -1 and the check after the loop
            // stops the test before it is used as an index.
            if (m.mnuConItem(k) && m.mnuConItem(k)->data().toString() == "beta")
                beta = int16_t(k);
        }
        QVERIFY(beta >= 0);
        m.mnuConItem(beta)->trigger();
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests[0].file, QString("/tmp/Beta"));
        // An empty container's "[No Items]" starts nothing.
        const int16_t empty = testcontainers::make(m, 7000, 500);
        // Both the current container and the menu are moved to the empty one; otherwise the search
        // could still meet the items of the first.
        state().CurrentContainer = empty;
        m.BuildContainerItemsMenu(empty);
        for (int k = 0; k < m.mnuConItem.size(); ++k)
            if (m.mnuConItem(k) && m.mnuConItem(k)->text() == "[No Items]")
                none = int16_t(k);
        QVERIFY(none >= 0);
        m.mnuConItem(none)->trigger();
        // Still the one request from Beta: the placeholder has added none.
        QCOMPARE(ws.shell().requests.size(), 1);
    }

    void copyGivesRealPathsAndCopyPathTheStoredOne() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/tmp/a file.txt", 1000);
        const int16_t b = addLoose(m, "/tmp/b.txt", 1600);
        QString address = "http://example.invalid/";
        m.AddURL(address, "site", m.picBack, 1000, 2400, QString());
        const int16_t web = state().ShortcutSlots.back().Index;
        // b and the web shortcut are selected, a is only the current one. The copy is expected to
        // take in a as well, after b, and to leave out the web address because it is no file.
        m.SetSelection(m.lblShortcut(b), true);
        m.SetSelection(m.lblShortcut(web), true);
        state().CurrentShortcut = a;
        entry(m, "mnuCopy")->trigger();
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QList<QUrl> urls = data->urls();
        QCOMPARE(urls, QList<QUrl>({QUrl::fromLocalFile("/tmp/b.txt"),
                                    QUrl::fromLocalFile("/tmp/a file.txt")}));
        // File managers read this format: the word "copy" tells it from a cut, then comes one
        // encoded address per line, without a line break at the end. The blank in "a file.txt" has
        // to appear as %20.
        QCOMPARE(data->data("x-special/gnome-copied-files"),
                 QByteArray("copy\nfile:///tmp/b.txt\nfile:///tmp/a%20file.txt"));
        QVERIFY(state().SelectedShortcuts.isEmpty());
        // The copy has emptied the selection and the menu exists already, so this index alone
        // decides whose path is copied. For a web shortcut that is the address itself.
        state().CurrentShortcut = web;
        entry(m, "mnuCopyPath")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("http://example.invalid/"));
    }

    void removeAsksThenRemoves_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("title");
        QTest::newRow("one") << 1 << "notes"
                             << "Remove 'notes'?"
                             << "Remove Shortcuts";
        // With several shortcuts the question gives their number instead of a caption.
        QTest::newRow("three") << 3 << "x"
                               << "Remove Selected Shortcuts?" + CRLF + CRLF +
                                      "3 Shortcuts Selected"
                               << "Remove Shortcuts";
        // Differs from the first row only in the caption. The word "Delete" in it is expected to
        // change the title to "Delete Files", although this shortcut is in no folder container.
        QTest::newRow("word Delete") << 1 << "Delete me"
                                     << "Remove 'Delete me'?"
                                     << "Delete Files";
    }
    void removeAsksThenRemoves() {
        QFETCH(int, count);
        QFETCH(QString, caption);
        Workspace ws;
        frmMain &m = ws.main();
        QList<int16_t> made;
        for (int k = 0; k < count; ++k) {
            made << addLoose(m, QString("/tmp/item%1").arg(k), 1000 + k * 500);
            obj(m, made.last()).FullCaption = caption;
        }
        // Starts at 1, so the first shortcut is only the current one. The "3 Shortcuts Selected"
        // in the question therefore counts two selected ones and the current one.
        for (int k = 1; k < count; ++k)
            m.SetSelection(m.lblShortcut(made[k]), true);
        state().CurrentShortcut = made[0];
        answerNextBoxes({msgboxmodule::Answer::No});
        entry(m, "mnuDeleteShortcut")->trigger();
        // One box for the whole selection, not one per shortcut.
        QCOMPARE(askedBoxes().size(), 1);
        QFETCH(QString, question);
        QFETCH(QString, title);
        QCOMPARE(askedBoxes()[0].text, question);
        QCOMPARE(askedBoxes()[0].title, title);
        QCOMPARE(askedBoxes()[0].style, 52);
        for (int16_t i : made)
            QVERIFY(live(m, i));
        // The second round sets nothing up again: the selection must have outlived the No, or some
        // of the three shortcuts would still be live after this Yes.
        answerNextBoxes({msgboxmodule::Answer::Yes});
        entry(m, "mnuDeleteShortcut")->trigger();
        for (int16_t i : made)
            QVERIFY(!live(m, i));
        QVERIFY(state().SelectedShortcuts.isEmpty());
    }

    void deleteKeyNeedsTheCurrentSelected() {
        Workspace ws;
        frmMain &m = ws.main();
        // Without the confirmation no box is asked, so no answer has to be queued.
        state().ConfirmDelete = false;
        const int16_t a = addLoose(m, "/tmp/a", 1000);
        const int16_t b = addLoose(m, "/tmp/b", 1600);
        m.SetSelection(m.lblShortcut(a), true);
        // The current shortcut is deliberately not the selected one. Plain Delete must then do
        // nothing, while Shift+Delete removes the selection whichever shortcut is current; b
        // survives because it isn't selected.
        state().CurrentShortcut = b;
        m.setFocus();
        QTest::keyClick(&m, Qt::Key_Delete);
        QVERIFY(live(m, a));
        QTest::keyClick(&m, Qt::Key_Delete, Qt::ShiftModifier);
        QVERIFY(!live(m, a));
        QVERIFY(live(m, b));
    }

    void folderContainerFilesGoToTheTrash() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = ws.tempPath() + "/files";
        for (const char *name : {"yes.txt", "no.txt", "cancel.txt"})
            writeFile(folder + "/" + name, "x");
        const int16_t n = testcontainers::make(m, 500, 500, 6000, 6000);
        // A CopyPath is what makes this a folder container, whose shortcuts stand for files on
        // disk. It is written with a slash at the end, and the title of the boxes for the single
        // files repeats it in that form.
        ContainerObj(n)->CopyPath = folder + "/";
        QList<int16_t> made;
        for (const char *name : {"yes.txt", "no.txt", "cancel.txt"})
            made << addIn(m, n, folder + "/" + name, 300 + made.size() * 500);
        // Selected in the order of their names, so that the answers queued below meet the files
        // they are named after.
        for (int16_t i : made)
            m.SetSelection(m.lblShortcut(i), true);
        // Four answers for three files: the first goes to the question about the whole selection,
        // the others to yes.txt, no.txt and cancel.txt in turn.
        answerNextBoxes({msgboxmodule::Answer::Yes, msgboxmodule::Answer::Yes,
                         msgboxmodule::Answer::No, msgboxmodule::Answer::Cancel});
        m.DeleteSelectedShortcuts();
        const QList<AskedBox> boxes = askedBoxes();
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes[0].title, QString("Delete Files"));
        QCOMPARE(boxes[0].text,
                 "Delete selected files from disk and/or remove other selected shortcuts?" + CRLF +
                     CRLF +
                     "You will need to confirm each file before it will be deleted from disk" +
                     CRLF + CRLF + "3 File(s) and shortcut(s) Selected");
        QCOMPARE(boxes[1].text, "Delete: '" + folder + "/yes.txt' from disk?" + CRLF + CRLF +
                                    "- The shortcut itself will still be removed if you choose "
                                    "No. Select Cancel to abort the operation.");
        QCOMPARE(boxes[1].style, 307);
        QCOMPARE(boxes[1].title, folder + "/");
        QVERIFY(boxes[2].text.contains("no.txt"));
        QVERIFY(boxes[3].text.contains("cancel.txt"));
        QVERIFY(!QFile::exists(folder + "/yes.txt"));
        // Being gone from the folder would also be true after a plain delete; only this shows that
        // the file went to the trash.
        QVERIFY(QFile::exists(trashed(ws, "yes.txt")));
        // The three answers part here. Yes removes file and shortcut, No keeps the file but
        // removes the shortcut, and Cancel keeps both. What was done before the Cancel is not
        // undone.
        QVERIFY(QFile::exists(folder + "/no.txt"));
        QVERIFY(QFile::exists(folder + "/cancel.txt"));
        QVERIFY(!live(m, made[0]));
        QVERIFY(!live(m, made[1]));
        QVERIFY(live(m, made[2]));
        // The shortcut at which the removal was cancelled stays selected; the two removed ones
        // have left the list.
        QCOMPARE(state().SelectedShortcuts, QList<int16_t>({made[2]}));
    }

    void aMissingFileStopsTheRemoval() {
        Workspace ws;
        frmMain &m = ws.main();
        state().ConfirmDelete = false;
        const QString folder = ws.tempPath() + "/files";
        // Only later.txt is written. The shortcut to missing.txt points into the same existing
        // folder, so the file is all that is missing.
        writeFile(folder + "/later.txt", "x");
        const int16_t n = testcontainers::make(m, 500, 500, 6000, 6000);
        ContainerObj(n)->CopyPath = folder + "/";
        const int16_t missing = addIn(m, n, folder + "/missing.txt", 300);
        const int16_t later = addIn(m, n, folder + "/later.txt", 800);
        m.SetSelection(m.lblShortcut(missing), true); // the oldest: met first
        m.SetSelection(m.lblShortcut(later), true);
        m.DeleteSelectedShortcuts();
        // The whole list is compared, so a second box for later.txt would fail too. The removal
        // stops at the first file it can't delete, and that shortcut and the one after it stay.
        QCOMPARE(boxTexts(),
                 QStringList({"Could not delete the file: " + folder + "/missing.txt"}));
        QVERIFY(live(m, missing));
        QVERIFY(live(m, later));
        QVERIFY(QFile::exists(folder + "/later.txt"));
    }

    void onlyOwnUnsharedCachedIconsAreDeleted() {
        Workspace ws;
        frmMain &m = ws.main();
        state().ConfirmDelete = false;
        const QString cache = state().DataFolder + "/iconcache/";
        // Four icon files cover the conditions for deletion: one of the cache's own names used
        // once, one used twice, a file in the cache folder with another kind of name, and a
        // fitting name in a folder outside the cache.
        const QString cached = cache + "{0A1B2C3D-0000-1111-2222-333344445555}.ico";
        const QString shared = cache + "{0A1B2C3D-0000-1111-2222-666677778888}.ico";
        const QString foreign = cache + "mine.ico";
        const QString outside =
            ws.tempPath() + "/iconcache-lookalike/" + "{0A1B2C3D-0000-1111-2222-999900001111}.ico";
        for (const QString &f : {cached, shared, foreign, outside})
            writeFile(f, "icon");
        QList<int16_t> made;
        // shared is listed twice, so made[1] and made[2] show the same file; made[3] has the
        // foreign icon and made[4] the outside one.
        for (const QString &icon : {cached, shared, shared, foreign, outside}) {
            QString address = "http://example.invalid/";
            m.AddURL(address, "site", m.picBack, 1000, 1000 + made.size() * 500, icon);
            made << state().ShortcutSlots.back().Index;
        }
        // Leaves out index 2, the second user of the shared icon, so that file is still needed
        // after this removal.
        for (int k : {0, 1, 3, 4})
            m.SetSelection(m.lblShortcut(made[k]), true);
        m.DeleteSelectedShortcuts();
        QVERIFY(!live(m, made[0]));
        QVERIFY(!QFile::exists(cached));
        QVERIFY(QFile::exists(shared)); // the third shortcut still shows it
        QVERIFY(QFile::exists(foreign));
        QVERIFY(QFile::exists(outside));
        // Now its last user goes, and the file must go with it. Whether an icon is still shared
        // has to be decided at each removal, not once.
        m.SetSelection(m.lblShortcut(made[2]), true);
        m.DeleteSelectedShortcuts();
        QVERIFY(!QFile::exists(shared));
    }

    void copyThenPasteRecreatesTheShortcuts() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/tmp/zeta.txt", 1000);
        const int16_t b = addLoose(m, "@/tmp/alpha.txt", 1600); // drive-relative
        // b is selected and a only current, so the clipboard is expected to list alpha before
        // zeta.
        m.SetSelection(m.lblShortcut(b), true);
        state().CurrentShortcut = a;
        entry(m, "mnuCopy")->trigger();
        // Other programs read the real path; this program's paste keeps the "@" form.
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->urls(),
                 QList<QUrl>({QUrl::fromLocalFile("/tmp/alpha.txt"),
                              QUrl::fromLocalFile("/tmp/zeta.txt")}));
        // The originals have to go first, or the paste would find them and add nothing, as the
        // second paste below shows.
        m.DeleteShortcut(a);
        m.DeleteShortcut(b);
        testcontainers::forgetSnapshot(ws);
        state().InsertX = 3000;
        state().InsertY = 3000;
        m.mnuPaste_Click();
        QStringList pasted;
        for (int16_t i : state().SelectedShortcuts)
            pasted << obj(m, i).Path;
        // The order of pasting isn't tested, so the paths are sorted. "/" sorts before "@", which
        // puts zeta ahead of "@/tmp/alpha.txt" in the expected list.
        pasted.sort();
        QCOMPARE(pasted, QStringList({"/tmp/zeta.txt", "@/tmp/alpha.txt"}));
        QVERIFY(boxTexts().isEmpty());
        QVERIFY(testcontainers::snapshotWritten(ws));
        // Pasted again: both are there already.
        m.mnuPaste_Click();
        QCOMPARE(boxTexts(), QStringList({"Duplicate items were not added"}));
        // A paste that adds nothing must also clear the selection left by the first one, which
        // held the two pasted shortcuts.
        QVERIFY(state().SelectedShortcuts.isEmpty());
    }

    void pasteIntoAFolderContainerCopiesTheFiles() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString from = ws.tempPath() + "/from";
        const QString folder = ws.tempPath() + "/folder";
        writeFile(from + "/one.txt", "1");
        writeFile(from + "/two.txt", "2");
        // The folder has a two.txt with different content, so overwriting it would show in the
        // comparison below.
        writeFile(folder + "/two.txt", "already");
        const int16_t n = testcontainers::make(m, 500, 500, 6000, 6000);
        ContainerObj(n)->CopyPath = folder + "/";
        CopyPasteFiles::CopyFilesToClipboard({from + "/one.txt", from + "/two.txt"});
        state().CurrentContainer = n;
        m.mnuConPasteFiles_Click();
        QCOMPARE(testfiles::readFile(folder + "/one.txt"), QByteArray("1"));
        QCOMPARE(testfiles::readFile(folder + "/two.txt"), QByteArray("already"));
        // The paste selects what it has added, and that is one.txt alone: two.txt was already in
        // the folder, so it is neither copied nor given a shortcut, and the box reports it.
        QCOMPARE(state().SelectedShortcuts.size(), 1);
        const int16_t made = state().SelectedShortcuts.first();
        QCOMPARE(obj(m, made).Path, folder + "/one.txt");
        QCOMPARE(m.lblShortcut(made)->parentWidget(), m.ContainerFrame(n));
        QCOMPARE(boxTexts(), QStringList({"Duplicate items were not added"}));
    }

    void pasteKeepsTheLimits_data() {
        QTest::addColumn<bool>("workspace");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("made");
        QTest::addColumn<QString>("message");
        QTest::newRow("container, 251") << false << 251 << 250
                                        << "There's a limit of 250 shortcuts per container "
                                           "(much less is recommended!)";
        // The message already comes when the limit is reached, not only when it is passed: 250
        // files are all added and it still appears. At 249 there is none. The workspace rows do
        // the same at 350.
        QTest::newRow("container, 250") << false << 250 << 250
                                        << "There's a limit of 250 shortcuts per container "
                                           "(much less is recommended!)";
        QTest::newRow("container, 249") << false << 249 << 249 << "";
        QTest::newRow("workspace, 350")
            << true << 350 << 350
            << "There's a limit of 350 shortcuts in the workspace. Please use containers "
               "instead.";
        QTest::newRow("workspace, 351")
            << true << 351 << 350
            << "There's a limit of 350 shortcuts in the workspace. Please use containers "
               "instead.";
    }
    void pasteKeepsTheLimits() {
        QFETCH(bool, workspace);
        QFETCH(int, count);
        QFETCH(int, made);
        QFETCH(QString, message);
        Workspace ws;
        frmMain &m = ws.main();
        QStringList files;
        // The number is padded to three digits, so k = 7 gives f007.txt and the names differ for
        // each of up to 351 files. None of the files is created.
        for (int k = 0; k < count; ++k)
            files << QString("/tmp/many/f%1.txt").arg(k, 3, 10, QChar('0'));
        CopyPasteFiles::CopyFilesToClipboard(files);
        if (workspace) {
            m.mnuPaste_Click();
        } else {
            state().CurrentContainer = testcontainers::make(m, 500, 500, 6000, 6000);
            m.mnuConPasteFiles_Click();
        }
        // The paste selects what it has added, so the size of the selection is the number of
        // shortcuts made.
        QCOMPARE(int(state().SelectedShortcuts.size()), made);
        QCOMPARE(boxTexts(), message.isEmpty() ? QStringList() : QStringList({message}));
    }

    void ctrlVWithTextMakesANote() {
        Workspace ws;
        frmMain &m = ws.main();
        // The clipboard takes ownership of the object, so it isn't deleted here and the second
        // half of the test makes a new one.
        auto *data = new QMimeData;
        data->setText("remember this");
        data->setUrls({QUrl::fromLocalFile("/tmp/x.txt")});
        QGuiApplication::clipboard()->setMimeData(data);
        const int before = state().ShortcutCount;
        m.setFocus();
        QTest::keyClick(&m, Qt::Key_V, Qt::ControlModifier);
        // The clipboard holds a text and a file, and the text wins: no shortcut may be added for
        // x.txt.
        QCOMPARE(int(state().ShortcutCount), before);
        bool found = false;
        // The note can have any container index, so all are searched. ContainerNote() gives null
        // for a container without a note, which the condition passes over.
        for (int16_t n = 0; n < state().ContainerCount; ++n)
            if (QPlainTextEdit *note = m.ContainerNote(n))
                found = found || note->toPlainText() == "remember this";
        QVERIFY(found);
        // Blanks as text beside a file list: the files are pasted.
        data = new QMimeData;
        data->setText("   ");
        data->setUrls({QUrl::fromLocalFile("/tmp/x.txt")});
        QGuiApplication::clipboard()->setMimeData(data);
        m.setFocus(); // away from the new note
        QTest::keyClick(&m, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(int(state().ShortcutCount), before + 1);
        QCOMPARE(state().ShortcutSlots.back().Obj->Path, QString("/tmp/x.txt"));
    }

    void openWithStartsTheProgramOncePerFile() {
        Workspace ws;
        frmMain &m = ws.main();
        state().ConfirmOpenWith = true;
        const QString tool = testfiles::writeScript(ws.tempPath() + "/bin/tool", "exit 0");
        // A name with blanks, both kinds of quotes, a semicolon and a dollar sign: anything that
        // splits or expands the command line on its way would change it.
        const QString odd = ws.tempPath() + "/docs/it's \"odd\"; rm -rf $HOME.txt";
        writeFile(odd, "x");
        const int16_t program = addLoose(m, tool, 1000);
        const int16_t first = addLoose(m, odd, 1600);
        const int16_t second = addLoose(m, "/tmp/second.txt", 2200);
        // second is selected before first, yet the request for first, the one being dragged, is
        // expected first.
        m.SetSelection(m.lblShortcut(second), true);
        m.SetSelection(m.lblShortcut(first), true);
        answerNextBoxes({msgboxmodule::Answer::Yes});
        m.lblShortcut_DragDrop(program, m.lblShortcut(first), 10, 10);
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text,
                 "Open: " + m.lblShortcut(first)->text() + " with selected shortcuts?");
        QCOMPARE(askedBoxes()[0].title, QString("Open with..."));
        QCOMPARE(askedBoxes()[0].style, 36);
        const QList<ShellRequest> &r = ws.shell().requests;
        QCOMPARE(r.size(), 2);
        for (const ShellRequest &q : r) {
            QCOMPARE(q.file, tool);
            // The working folder is the program's own, with a slash at the end, not the folder of
            // the file being opened.
            QCOMPARE(q.directory, ws.tempPath() + "/bin/");
            QCOMPARE(q.verb, QString());
        }
        // Each file is one argument, exactly as named.
        QCOMPARE(QProcess::splitCommand(r[0].parameters), QStringList({odd}));
        QCOMPARE(QProcess::splitCommand(r[1].parameters), QStringList({"/tmp/second.txt"}));
    }

    // What cannot open the files is found before the question is asked: a document says so
    // without asking, a missing program is marked in its properties without asking.
    void openWithStartsNothing_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        const QString cannot = "This shortcut cannot open other files.";
        // Yes is queued here and in the next two rows as well, so if nothing starts it is because
        // the target was refused and not because of the answer.
        QTest::newRow("a document")
            << "document" << int(msgboxmodule::Answer::Yes) << QStringList{cannot};
        QTest::newRow("a command") << "command" << int(msgboxmodule::Answer::Yes) << QStringList();
        QTest::newRow("a missing program")
            << "missing" << int(msgboxmodule::Answer::Yes) << QStringList();
        // The only row that gets as far as the question. The texts in it are the captions of the
        // dragged shortcut and of the target.
        QTest::newRow("answered No") << "program" << int(msgboxmodule::Answer::No)
                                     << QStringList{"Open: doc.txt with: tool?"};
    }
    void openWithStartsNothing() {
        QFETCH(QString, target);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        Workspace ws;
        frmMain &m = ws.main();
        state().ConfirmOpenWith = true;
        const QString tool = testfiles::writeScript(ws.tempPath() + "/bin/tool", "exit 0");
        const QString document = writeFile(ws.tempPath() + "/doc.txt", "x");
        // The command and program rows both use the executable tool; the command row only gets its
        // flag set below. "gone" is never written, which makes it the missing program.
        const int16_t t = addLoose(m,
                                   target == "document"  ? document
                                   : target == "missing" ? ws.tempPath() + "/bin/gone"
                                                         : tool,
                                   1000);
        if (target == "command")
            obj(m, t).Command = true;
        const int16_t source = addLoose(m, document, 1600);
        answerNextBoxes({answer});
        QString shown;
        // Has to be registered before the drop, because a modal window blocks that call until it
        // is hidden. If no window opens, shown stays empty, and an unexpected kind of window
        // leaves a text that fails the comparison.
        onNextModal([&shown](QWidget *w) {
            auto *d = qobject_cast<frmEditLink *>(w);
            shown = d ? d->lblError->text() : QString("another window");
            w->hide();
        });
        m.lblShortcut_DragDrop(t, m.lblShortcut(source), 10, 10);
        QVERIFY(ws.shell().requests.isEmpty());
        QCOMPARE(boxTexts(), boxes);
        QCOMPARE(shown, QString(target == "missing" ? "Error: File not found" : ""));
    }

    // Whatever cannot open the files says so before the workspace goes away: a target that is
    // there in a box, without opening its properties as if it were broken; a missing target in
    // its properties. A desktop launcher opens the files with its command line.
    void openWithTargets_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("error"); // in the target's properties
        QTest::addColumn<QString>("box");
        const QString cannot = "This shortcut cannot open other files.";
        // The target is made with writeFile and not writeScript, so it starts with "#!/bin/sh" but
        // can't be run.
        QTest::newRow("a script without the execute bit") << "script"
                                                          << "" << cannot;
        QTest::newRow("a document") << "document"
                                    << "" << cannot;
        QTest::newRow("a folder") << "folder"
                                  << "" << cannot;
        QTest::newRow("a missing program") << "missing"
                                           << "File not found"
                                           << "";
        QTest::newRow("a web address") << "address"
                                       << "" << cannot;
        // No error and no box: this is the one row in which the files must really be opened.
        QTest::newRow("a desktop launcher") << "launcher"
                                            << ""
                                            << "";
    }
    void openWithTargets() {
        QFETCH(QString, target);
        QFETCH(QString, error);
        QFETCH(QString, box);
        Workspace ws;
        frmMain &m = ws.main();
        Twips::move(&m, 0, 1500); // at the screen's left edge: the pre-launch step collapses it
        QCoreApplication::processEvents();
        // With the question turned off, a box that appears can only be the refusal.
        state().ConfirmOpenWith = false;
        const QString document = writeFile(ws.tempPath() + "/my notes.txt", "x");
        const QString tool = testfiles::writeScript(ws.tempPath() + "/bin/tool", "exit 0");
        int16_t t = -1;
        if (target == "address") {
            QString address = "https://example.org/";
            m.AddURL(address, "Example", m.picBack, 1000, 1000, QString());
            t = state().ShortcutSlots.back().Index;
        } else if (target == "launcher") {
            // A launcher as the target itself (a dropped one would be read as its program).
            t = addLoose(m, "/tmp/placeholder", 1000);
            // In the launcher's command line %f stands for the file to open. With "/bin/tool"
            // quoted and followed by --open %f, the expected arguments are --open and then the
            // document as one argument, in spite of the blank in "my notes.txt".
            obj(m, t).Path = writeFile(ws.tempPath() + "/Tool.desktop",
                                       "[Desktop Entry]\nType=Application\nName=Tool\nExec=\"" +
                                           tool.toUtf8() + "\" --open %f\n");
        } else if (target == "document" || target == "folder") {
            // The folder row uses "bin", which exists because the tool was written into it above.
            t = addLoose(m,
                         target == "document" ? writeFile(ws.tempPath() + "/doc.txt", "x")
                                              : ws.tempPath() + "/bin",
                         1000);
        } else {
            t = addLoose(m,
                         target == "script" ? writeFile(ws.tempPath() + "/run.sh", "#!/bin/sh\n")
                                            : ws.tempPath() + "/bin/gone",
                         1000);
        }
        const int16_t source = addLoose(m, document, 1600);
        QString shown;
        onNextModal([&shown](QWidget *w) {
            auto *d = qobject_cast<frmEditLink *>(w);
            shown = d ? d->lblError->text() : QString("another window");
            w->hide();
        });
        m.lblShortcut_DragDrop(t, m.lblShortcut(source), 10, 10);
        QCOMPARE(boxTexts(), box.isEmpty() ? QStringList() : QStringList{box});
        // Each row ends in one of three ways: a refusal in a box, a start, or the properties
        // window of a missing target. CollapseEdge must be 0 in the first and the last, as the
        // window may only collapse when something is really started.
        if (!box.isEmpty()) {
            QCOMPARE(shown, QString()); // no properties, no red line
            QVERIFY(ws.shell().requests.isEmpty());
            QCOMPARE(state().CollapseEdge, int16_t(0));
        } else if (error.isEmpty()) {
            QCOMPARE(ws.shell().requests.size(), 1);
            QCOMPARE(ws.shell().requests[0].file, tool);
            QCOMPARE(QProcess::splitCommand(ws.shell().requests[0].parameters),
                     QStringList({"--open", document}));
            QVERIFY(state().CollapseEdge != 0);
        } else {
            QCOMPARE(shown, "Error: " + error);
            QVERIFY(ws.shell().requests.isEmpty());
            QCOMPARE(state().CollapseEdge, int16_t(0));
            // The properties must be those of the target, not of the dragged shortcut.
            QCOMPARE(state().CurrentShortcut, t);
        }
    }

    // A program that runs in the desktop's terminal opens the file there: the terminal runs
    // the program with the file, whatever other arguments the shortcut starts it with.
    void openWithAProgramInATerminal() {
        Workspace ws;
        frmMain &m = ws.main();
        state().ConfirmOpenWith = false;
        const QString tool = testfiles::writeScript(ws.tempPath() + "/bin/tool", "exit 0");
        const int16_t program = addLoose(m, "x-terminal-emulator", 1000);
        // The stored parameters name the program after -e and give it an argument of its own. When
        // a file is opened, -e and the program stay, and the file takes the place of "--flag".
        obj(m, program).Parameters = "-e \"" + tool + "\" \"--flag\"";
        const int16_t source = addLoose(m, "/tmp/my doc.txt", 1600);
        m.lblShortcut_DragDrop(program, m.lblShortcut(source), 10, 10);
        QVERIFY(askedBoxes().isEmpty());
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests[0].file, QString("x-terminal-emulator"));
        QCOMPARE(QProcess::splitCommand(ws.shell().requests[0].parameters),
                 QStringList({"-e", tool, "/tmp/my doc.txt"}));
        // The folder comes from the program named in the parameters, not from the terminal that is
        // started.
        QCOMPARE(ws.shell().requests[0].directory, ws.tempPath() + "/bin/");
    }

    void openWithAskedForOne() {
        Workspace ws;
        frmMain &m = ws.main();
        state().ConfirmOpenWith = true;
        const QString tool = testfiles::writeScript(ws.tempPath() + "/bin/tool", "exit 0");
        const int16_t program = addLoose(m, tool, 1000);
        // The question must show this caption and not the file name "tool". Nothing is selected,
        // so it names the target instead of speaking of selected shortcuts.
        obj(m, program).FullCaption = "The Tool";
        const int16_t source = addLoose(m, "/tmp/doc.txt", 1600);
        answerNextBoxes({msgboxmodule::Answer::Yes});
        m.lblShortcut_DragDrop(program, m.lblShortcut(source), 10, 10);
        QCOMPARE(boxTexts(), QStringList({"Open: doc.txt with: The Tool?"}));
        QCOMPARE(ws.shell().requests.size(), 1);
    }
};

// Qt Test finds the tests as private slots through the class's meta-object. As the class is
// declared in a .cpp file, the generated code for it has to be included here as well, or the
// program doesn't link.
TAVENDREL_TEST_MAIN(TestShortcutCommands)
#include "test_shortcut_commands.moc"
