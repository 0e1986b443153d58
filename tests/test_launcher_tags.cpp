// Tag Start and the adaptable launch on real shortcuts with a recording shell, and the tag a
// container showing its own tag gives the shortcuts that arrive in it.
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "support/Containers.h"

#include "containers/ContainerObjects.h"
#include "core/msgboxmodule.h"
#include "launcher/TagText.h"
#include "launcher/frmEditTags.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

clsShortcut &shortcut(int i) {
    return *state().ShortcutSlots[size_t(i)].Obj;
}

// AddFile gets a local copy, so the caller's path stays as it was. The tags are set on the last
// slot afterwards, and its index is returned for later checks.
int16_t addTagged(frmMain &m, const QString &path, const QString &tags) {
    QString p = path;
    m.AddFile(p, m.picBack, 1200, float(600 + 300 * state().ShortcutCount));
    const auto i = int16_t(state().ShortcutCount - 1);
    shortcut(i).Tags = tags;
    return i;
}

// Returns the raw action texts, in which an ampersand is doubled, and skips positions without an
// action.
QStringList itemCaptions(frmMain &m) {
    QStringList captions;
    for (int i = 0; i < m.mnuTagsItem.size(); ++i)
        if (QAction *item = m.mnuTagsItem(i))
            captions << item->text();
    return captions;
}

// Asks whether the widget itself was hidden, not whether it can be seen on the screen, so a hidden
// parent doesn't count. A null widget counts as not shown, so a negated check also passes when the
// widget doesn't exist.
bool shown(QWidget *w) {
    return w && !w->isHidden();
}

QLabel *banner(frmMain &m) {
    return m.LblLinkGroup;
}

// Keeps the order of the starts, so comparing with a list also checks the sequence.
QStringList startedPaths(Workspace &ws) {
    QStringList paths;
    for (const ShellRequest &r : ws.shell().requests)
        paths << r.file;
    return paths;
}

} // namespace

class TestLauncherTags : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fix the matching rule: case and blanks don't matter, but an element must match as a
    // whole. "or" isn't "work", and "mus" doesn't find "music".
    void tagsAreReadWhole_data() {
        QTest::addColumn<QString>("tagText");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("carries");
        QTest::newRow("equal") << "music"
                               << "music" << true;
        QTest::newRow("case ignored") << "WORK"
                                      << "work" << true;
        QTest::newRow("blanks ignored") << "workmail , x"
                                        << "Work Mail" << true;
        QTest::newRow("part of a tag") << "or"
                                       << "work" << false;
        QTest::newRow("longer tag") << "music"
                                    << "mus" << false;
        QTest::newRow("trailing comma") << " Mail ,news,mail,,"
                                        << "news" << true;
        QTest::newRow("no tags") << "  "
                                 << "x" << false;
    }

    void tagsAreReadWhole() {
        QFETCH(QString, tagText);
        QFETCH(QString, tag);
        QFETCH(bool, carries);
        // The wanted tag is turned into a key first and Carries compares against that, which is
        // how "Work Mail" finds "workmail".
        QCOMPARE(TagText::Carries(tagText, TagText::Key(tag)), carries);
    }

    // Listing is stricter than matching: outer blanks and empty elements go, but the spelling is
    // kept, so "Mail" and "mail" are two entries.
    void listsTagsInTheOrderWritten() {
        QCOMPARE(TagText::Tags(" Mail ,news,mail,,"), QStringList({"Mail", "news", "mail"}));
    }

    // Both the argument and a shortcut's tags may hold several tags; one in common is enough to
    // start it.
    void tagStartStartsEveryShortcutWithAGivenTag() {
        Workspace ws;
        frmMain &m = ws.main();
        addTagged(m, "/opt/a/music", "music");
        addTagged(m, "/opt/a/jazz", "jazz");
        addTagged(m, "/opt/a/upper", "WORK");
        addTagged(m, "/opt/a/part", "or");
        addTagged(m, "/opt/a/twice", "music, music, work");
        m.StartAllWithTag("Music, Work");
        // "twice" carries both wanted tags, one of them two times, and still starts once. The
        // starts follow the slot order.
        QCOMPARE(startedPaths(ws), QStringList({"/opt/a/music", "/opt/a/upper", "/opt/a/twice"}));
        // The last shortcut started, slot 4, is left as the current one.
        QCOMPARE(state().CurrentShortcut, int16_t(4));
    }

    void typedPrefixIsNotATag() {
        Workspace ws;
        frmMain &m = ws.main();
        addTagged(m, "/opt/a/music", "music");
        m.StartAllWithTag("mus");
        QVERIFY(ws.shell().requests.isEmpty());
    }

    void blankTagsAreReported() {
        Workspace ws;
        frmMain &m = ws.main();
        addTagged(m, "/opt/a/music", "music");
        // Blanks alone hold no tag, so the run ends with one message and doesn't start the
        // shortcuts that have tags.
        m.StartAllWithTag("   ");
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text,
                 QString("Tag Start: The selected shortcut does not have any tags"));
        QCOMPARE(askedBoxes()[0].style, 64);
        QVERIFY(ws.shell().requests.isEmpty());
    }

    void aDeclinedConfirmationSkipsOnlyThatOne() {
        Workspace ws;
        frmMain &m = ws.main();
        addTagged(m, "/opt/a/one", "x");
        shortcut(addTagged(m, "/opt/a/two", "x")).Confirm = true;
        addTagged(m, "/opt/a/three", "x");
        // Queued before the run, since the question comes up inside StartAllWithTag. Only slot 1
        // asks, so one answer is enough; the loop then goes on to slot 2.
        answerNextBoxes({7});
        m.StartAllWithTag("x");
        QCOMPARE(startedPaths(ws), QStringList({"/opt/a/one", "/opt/a/three"}));
    }

    // The TagStart flag decides: with it the shortcut's tags are started, without it the shortcut
    // alone, with its own parameters.
    void adaptableLaunchFollowsTheShortcut() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t starter = addTagged(m, "/opt/a/starter", "x");
        shortcut(starter).TagStart = true;
        addTagged(m, "/opt/a/other", "x");
        const int16_t plain = addTagged(m, "/opt/a/plain", "");
        shortcut(plain).Parameters = QStringLiteral("--new");
        m.LinkAdaptableLaunch(starter);
        // Shortcuts found by Tag Start start plainly, the starter among them.
        QCOMPARE(startedPaths(ws), QStringList({"/opt/a/starter", "/opt/a/other"}));
        // Emptied so that the counts and index 0 below belong to the second launch only.
        ws.shell().requests.clear();
        m.LinkAdaptableLaunch(plain);
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests[0].file, QString("/opt/a/plain"));
        QCOMPARE(ws.shell().requests[0].parameters, QString("--new"));
        // The plain path sets the current shortcut too, here slot 2.
        QCOMPARE(state().CurrentShortcut, plain);
    }

    void tagsMenuListsTagsInOrderOfFirstAppearance() {
        Workspace ws;
        frmMain &m = ws.main();
        addTagged(m, "/opt/a/one", " Mail ,news,mail,,");
        addTagged(m, "/opt/a/two", "news, R&D");
        // -1 stands for the whole workspace; a container's index limits the menu to that
        // container's shortcuts.
        m.FillTagsMenu(-1);
        QCOMPARE(m.TagViewContainer, int16_t(-1));
        // "news" occurs in both shortcuts but is listed once, where it first appeared. "Mail" and
        // "mail" stay apart. The ampersand is doubled because a menu would otherwise take it as
        // the mark of a shortcut key.
        QCOMPARE(itemCaptions(m), QStringList({"Mail", "news", "mail", "R&&D"}));
        m.FillTagsMenu(-1); // filled afresh, not appended
        QCOMPARE(itemCaptions(m).size(), 4);
    }

    void noTagsLeavesTheNoTagsItemThatDoesNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        addTagged(m, "/opt/a/one", "  ");
        m.FillTagsMenu(-1);
        QCOMPARE(itemCaptions(m), QStringList({"[No Tags]"}));
        // The placeholder is a real action, so triggering it must not open a view for a tag named
        // "[No Tags]".
        m.mnuTagsItem(0)->trigger();
        QVERIFY(!m.TagViewShown());
    }

    void workspaceViewHidesWhatLacksTheTag() {
        Workspace ws;
        frmMain &m = ws.main();
        // "workmail" matches "Work Mail" because blanks are ignored, while "work" on the next
        // shortcut is only a part of it and must not match.
        const int16_t kept = addTagged(m, "/opt/a/kept", "workmail , x");
        const int16_t hidden = addTagged(m, "/opt/a/hidden", "work");
        // A container follows its content in this view: one holding a matching shortcut stays, one
        // without is hidden.
        const int16_t full = testcontainers::make(m, 3000, 600);
        const int16_t inside = testcontainers::addShortcut(ws, full, "inside", 100, 100);
        state().ShortcutSlots[size_t(inside)].Obj->Tags = "Work Mail";
        const int16_t empty = testcontainers::make(m, 3000, 4000);
        m.ShowTagView("Work Mail", -1);
        QVERIFY(shown(m.lblShortcut(kept)));
        QVERIFY(!shown(m.lblShortcut(hidden)));
        QVERIFY(!shown(m.picShortcut(hidden)));
        // The workspace view hides the widgets but leaves TagHidden alone; that flag belongs to a
        // container's own view. Setting it here would mix up the two kinds of hiding when the view
        // ends.
        QVERIFY(!state().ShortcutSlots[size_t(hidden)].Obj->TagHidden);
        QVERIFY(shown(m.Container(full)));
        QVERIFY(!shown(m.Container(empty)));
        // The container's `tag` flag is set while the view hides it and cleared again when the
        // view ends.
        QVERIFY(ContainerObj(empty)->tag);
        QVERIFY(m.TagViewShown());
        QCOMPARE(banner(m)->text(), QString("  Tag view: Work Mail | Click to exit  "));
        // Tags are free text typed by the user; as plain text, one that looks like markup is shown
        // as written.
        QCOMPARE(banner(m)->textFormat(), Qt::PlainText);
        // A right click on the banner leaves the view, a left click ends it.
        QTest::mouseClick(banner(m), Qt::RightButton);
        QVERIFY(m.TagViewShown());
        QTest::mouseClick(banner(m), Qt::LeftButton);
        QVERIFY(!m.TagViewShown());
        QVERIFY(shown(m.lblShortcut(hidden)));
        QVERIFY(shown(m.Container(empty)));
        QVERIFY(!ContainerObj(empty)->tag);
    }

    // A container's view and the workspace view can overlap. The container's is kept in ShowingTag
    // and in TagHidden on its shortcuts, so it survives when the other one comes and goes.
    void containerViewKeepsItsTagAcrossTheWorkspaceView() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = testcontainers::make(m, 3000, 600);
        const int16_t a = testcontainers::addShortcut(ws, n, "a", 100, 100);
        const int16_t b = testcontainers::addShortcut(ws, n, "b", 100, 600);
        state().ShortcutSlots[size_t(a)].Obj->Tags = "x";
        state().ShortcutSlots[size_t(b)].Obj->Tags = "y, x";
        const int16_t loose = addTagged(m, "/opt/a/loose", "y");
        m.FillTagsMenu(n);
        m.mnuTags->hide();
        // Only the container's shortcuts are read: "x" from the first, then "y" from "y, x", whose
        // "x" is already listed.
        QCOMPARE(itemCaptions(m), QStringList({"x", "y"}));
        m.mnuTagsItem(1)->trigger(); // y
        QCOMPARE(ContainerObj(n)->ShowingTag, QString("y"));
        QVERIFY(m.mnuTagsItem(1)->isChecked());
        QVERIFY(!shown(m.lblShortcut(a)));
        // The flag remembers that the container's view hid this shortcut, which the end of the
        // workspace view has to respect.
        QVERIFY(state().ShortcutSlots[size_t(a)].Obj->TagHidden);
        QVERIFY(shown(m.lblShortcut(b)));
        // The view reaches only into its own container; the loose shortcut stays visible.
        QVERIFY(shown(m.lblShortcut(loose)));
        // The workspace view of "x" ends, and the container still shows only "y".
        m.ShowTagView("x", -1);
        // Shortcut "a" carries "x", so the workspace view alone would have no reason to hide it.
        // It is still hidden afterwards because the container shows only "y".
        m.UhideTags();
        QVERIFY(!shown(m.lblShortcut(a)));
        QVERIFY(shown(m.lblShortcut(loose)));
        // Show All on the container ends its own view.
        m.FillTagsMenu(n);
        m.mnuTags->hide();
        // Filling the menu again ticks the tag the container is showing, so the mark comes from
        // ShowingTag and not from the earlier click.
        QVERIFY(m.mnuTagsItem(1)->isChecked());
        // The menu was last filled for this container, so Show All ends its view and brings back
        // what it hid.
        m.mnuUnhideTags_Click();
        QVERIFY(ContainerObj(n)->ShowingTag.isEmpty());
        QVERIFY(shown(m.lblShortcut(a)));
        QVERIFY(!state().ShortcutSlots[size_t(a)].Obj->TagHidden);
    }

    void flipStepsThroughTheTagsThenTheWholeWorkspace() {
        Workspace ws;
        frmMain &m = ws.main();
        addTagged(m, "/opt/a/one", "t0, t1, t2");
        QStringList seen;
        for (int flip = 0; flip < 5; ++flip) {
            m.FlipTags();
            // The banner reads "  Tag view: t0 | Click to exit  ". Its two leading blanks give
            // empty sections 0 and 1, then come "Tag", "view:" and, as section 4, the tag. This
            // works only for tags without blanks.
            seen << (m.TagViewShown() ? banner(m)->text().section(' ', 4, 4) : QString("-"));
            // The window must accept repaints again after each flip, or it would stay frozen on
            // the screen.
            QVERIFY(m.updatesEnabled());
        }
        // Three tags, one step with the whole workspace, then round to the first tag again.
        QCOMPARE(seen, QStringList({"t0", "t1", "t2", "-", "t0"}));
    }

    void droppedShortcutTakesTheWholeTag() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = testcontainers::make(m, 3000, 600);
        ContainerObj(n)->ShowingTag = "work";
        const int16_t s = testcontainers::addShortcut(ws, n, "a", 100, 100);
        // "homework" contains "work" as text but isn't that tag, so a plain text search would
        // wrongly leave the tag out.
        state().ShortcutSlots[size_t(s)].Obj->Tags = "homework";
        // AddTagToSelectedShortcuts reads its shortcuts from this list; the argument names only
        // the container whose tag they get.
        state().SelectedShortcuts = {s};
        m.AddTagToSelectedShortcuts(n);
        QCOMPARE(state().ShortcutSlots[size_t(s)].Obj->Tags, QString("homework,work"));
        m.AddTagToSelectedShortcuts(n); // already there
        QCOMPARE(state().ShortcutSlots[size_t(s)].Obj->Tags, QString("homework,work"));
    }

    void savedContainerViewIsAppliedOnLoading() {
        // Declared outside the inner block, so it outlives the first workspace and carries its
        // files over to the second.
        QTemporaryDir saved;
        {
            Workspace ws;
            frmMain &m = ws.main();
            const int16_t n = testcontainers::make(m, 3000, 600);
            // The shortcuts' files outlive this workspace's temporary folder.
            QDir().mkpath(saved.path() + "/files");
            for (const QString name : {"a", "b"}) {
                QFile file(saved.path() + "/files/" + name);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QString path = file.fileName();
                m.AddFile(path, m.ContainerFrame(n), 100, name == "a" ? 100 : 600);
                // Tagged through the last slot, which the AddFile call just filled.
                state().ShortcutSlots[size_t(state().ShortcutCount - 1)].Obj->Tags =
                    name == "a" ? "x" : "y";
            }
            ContainerObj(n)->ShowingTag = "y";
            // Must come after ShowingTag is set, as the saved state is what the second workspace
            // starts from. The copies below have to be made before the block ends and the
            // workspace goes.
            QVERIFY(m.SaveWorkspace(false, false));
            QDir().mkpath(saved.path() + "/Containers");
            for (const QString &name : QDir(ws.dataFolder() + "/Containers").entryList(QDir::Files))
                QFile::copy(ws.dataFolder() + "/Containers/" + name,
                            saved.path() + "/Containers/" + name);
            QFile::copy(ws.dataFolder() + "/Tavendrel.ini", saved.path() + "/Tavendrel.ini");
        }
        WorkspaceOptions options;
        // Fills the new data folder before the workspace is built on it; files put there later
        // would miss the loading under test.
        options.prepare = [&](const QString &dataFolder) {
            QDir().mkpath(dataFolder + "/Containers");
            for (const QString &name : QDir(saved.path() + "/Containers").entryList(QDir::Files))
                QFile::copy(saved.path() + "/Containers/" + name,
                            dataFolder + "/Containers/" + name);
            QFile::copy(saved.path() + "/Tavendrel.ini", dataFolder + "/Tavendrel.ini");
        };
        Workspace ws(options);
        frmMain &m = ws.main();
        QCOMPARE(ContainerObj(0)->ShowingTag, QString("y"));
        int hiddenByView = 0;
        for (const ShortcutEntry &entry : state().ShortcutSlots)
            if (entry.Index != -1 && entry.Obj && entry.Obj->TagHidden) {
                ++hiddenByView;
                QCOMPARE(entry.Obj->Tags, QString("x"));
                QVERIFY(!shown(m.lblShortcut(entry.Index)));
            }
        // Without this count the loop would also pass when nothing at all was hidden.
        QCOMPARE(hiddenByView, 1);
    }
    // What remains after a deletion ends with a comma ("a,b" without "a" becomes "b,"), a text
    // without the tag comes back unchanged, and removing the only tag leaves an empty text. Case
    // counts here, unlike when tags are matched for a start.
    void deletingATagRemovesWholeElements_data() {
        QTest::addColumn<QString>("tagText");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("left");
        QTest::newRow("other tags are never cut into") << "smart, art"
                                                       << "art"
                                                       << "smart,";
        QTest::newRow("not carried") << "party"
                                     << "art"
                                     << "party";
        QTest::newRow("first of two") << "a,b"
                                      << "a"
                                      << "b,";
        QTest::newRow("the only tag") << "a"
                                      << "a"
                                      << "";
        QTest::newRow("every element equal to it") << "a,b,a"
                                                   << "a"
                                                   << "b,";
        QTest::newRow("blank before its comma") << "mail ,x"
                                                << "mail"
                                                << "x,";
        QTest::newRow("case kept apart") << "Mail,mail"
                                         << "mail"
                                         << "Mail,";
    }
    void deletingATagRemovesWholeElements() {
        QFETCH(QString, tagText);
        QFETCH(QString, tag);
        QFETCH(QString, left);
        // Called on the class, without an editor, so these rows check the text rule alone.
        QCOMPARE(frmEditTags::WithoutTag(tagText, tag), left);
    }

    void editorListsAndDeletesTags() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t music = addTagged(m, "/opt/a/one", "music");
        const int16_t both = addTagged(m, "/opt/a/two", "music,us");
        const int16_t mixed = addTagged(m, "/opt/a/three", " Music , us,");
        // Drops the snapshot that setting up may have caused, so the check at the end proves that
        // the editor wrote one.
        testcontainers::forgetSnapshot(ws);
        QStringList listed;
        onNextModal([&listed](QWidget *w) {
            auto *editor = qobject_cast<frmEditTags *>(w);
            QVERIFY(editor);
            QCOMPARE(editor->windowTitle(), QString("Edit Tags"));
            for (int i = 0; i < editor->lstTags->count(); ++i)
                listed << editor->lstTags->item(i)->text();
            // Row 1 is "us". The list was read before this, because the deletion shortens it.
            editor->lstTags->setCurrentRow(1); // us
            // The question is asked during the click, so its answer has to be waiting beforehand.
            answerNextBoxes({msgboxmodule::Answer::Yes});
            QTest::mouseClick(editor->cmdDelete, Qt::LeftButton);
            QCOMPARE(editor->lstTags->count(), 2);
            QTest::keyClick(editor, Qt::Key_Escape);
            QVERIFY(!editor->isVisible());
        });
        m.mnuEditTags_Click();
        // Each spelling is listed once, in the order of the slots; "Music" is a tag of its own
        // beside "music".
        QCOMPARE(listed, QStringList({"music", "us", "Music"}));
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text, QString("Delete the selected tag?"));
        QCOMPARE(askedBoxes()[0].style, 52);
        // Not carrying "us", this one isn't rewritten and gets no trailing comma.
        QCOMPARE(shortcut(music).Tags, QString("music"));
        QCOMPARE(shortcut(both).Tags, QString("music,"));
        // From " Music , us," the blank at the front goes with the deletion, while the one before
        // the comma stays.
        QCOMPARE(shortcut(mixed).Tags, QString("Music ,"));
        QVERIFY(testcontainers::snapshotWritten(ws));
    }

    void editorDeletesNothingOnNoOrWithoutChoice() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t one = addTagged(m, "/opt/a/one", "x,y");
        testcontainers::forgetSnapshot(ws);
        onNextModal([](QWidget *w) {
            auto *editor = qobject_cast<frmEditTags *>(w);
            // With no row chosen the click must not ask. No answer is queued yet, and the count
            // after the editor has closed allows for one question only.
            QTest::mouseClick(editor->cmdDelete, Qt::LeftButton); // nothing chosen
            editor->lstTags->setCurrentRow(0);
            answerNextBoxes({msgboxmodule::Answer::No});
            QTest::mouseClick(editor->cmdDelete, Qt::LeftButton);
            QCOMPARE(editor->lstTags->count(), 2);
            QTest::mouseClick(editor->cmdOK, Qt::LeftButton);
        });
        m.mnuEditTags_Click();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(shortcut(one).Tags, QString("x,y"));
        QVERIFY(testcontainers::snapshotWritten(ws)); // written even when nothing changed
    }

    void searchTermsAreDeletedInOrder() {
        Workspace ws;
        // A reference into the shared state, so the checks below see what the editor changes
        // there.
        auto &items = state().RecentSearches.Items;
        items = {QString("alpha"), QString("beta"), QString("gamma")};
        // Never shown: the methods are called directly, so no modal handler is needed.
        frmEditTags editor(&ws.main());
        editor.setWindowTitle("Recent Search Terms");
        editor.LoadRecentSearchTerms();
        QCOMPARE(editor.lstTags->count(), 3);
        editor.lstTags->setCurrentRow(1);
        editor.cmdDelete_Click();
        QVERIFY(askedBoxes().isEmpty()); // no question for a search term
        QCOMPARE(items[0], std::optional<QString>("alpha"));
        // "gamma" moves up into the gap and the last place becomes empty, so the terms stay
        // together at the front.
        QCOMPARE(items[1], std::optional<QString>("gamma"));
        QVERIFY(!items[2]);
        QCOMPARE(editor.lstTags->count(), 2);
        QCOMPARE(editor.lstTags->item(1)->text(), QString("gamma"));
        // Row 0 each time, because the remaining terms move up after a deletion.
        for (int left = 2; left > 0; --left) {
            editor.lstTags->setCurrentRow(0);
            editor.cmdDelete_Click();
        }
        // Removing the last term puts a placeholder into the first place of the stored list, but
        // the editor doesn't show it as a row that could be deleted.
        QCOMPARE(items[0], std::optional<QString>("[No Recent Search]"));
        QCOMPARE(editor.lstTags->count(), 0);
    }

    // "&Edit..." of the recent search terms opens the same editor on the terms.
    void theFeedSearchMenuEditsTheTerms() {
        Workspace ws;
        auto &items = state().RecentSearches.Items;
        items = {QString("alpha"), QString("beta"), QString("gamma")};
        testcontainers::forgetSnapshot(ws);
        QStringList listed;
        onNextModal([&listed](QWidget *w) {
            auto *editor = qobject_cast<frmEditTags *>(w);
            QVERIFY(editor);
            QCOMPARE(editor->windowTitle(), QString("Recent Search Terms"));
            QCOMPARE(editor->lblYouCan->text(), QString("Select the search term and click delete"));
            for (int i = 0; i < editor->lstTags->count(); ++i)
                listed << editor->lstTags->item(i)->text();
            editor->lstTags->setCurrentRow(0);
            QTest::mouseClick(editor->cmdDelete, Qt::LeftButton);
            QTest::mouseClick(editor->cmdOK, Qt::LeftButton);
        });
        ws.main().mnuClearRecentSearchTerms_Click();
        QCOMPARE(listed, QStringList({"alpha", "beta", "gamma"}));
        // "alpha" was deleted, so "beta" has moved to the front; the change is in the shared state
        // once the editor closes.
        QCOMPARE(items[0], std::optional<QString>("beta"));
        QVERIFY(testcontainers::snapshotWritten(ws));
    }

    void existingTagsAreOffered() {
        Workspace ws;
        frmMain &m = ws.main();
        addTagged(m, "/opt/a/one", "music");
        addTagged(m, "/opt/a/two", "music,us");
        QComboBox tags;
        m.AddExistingTagsToList(&tags);
        QStringList offered;
        for (int i = 0; i < tags.count(); ++i)
            offered << tags.itemText(i);
        // The first entry is a heading, not a tag, and stays selected. "music" is offered once
        // although two shortcuts carry it.
        QCOMPARE(offered, QStringList({"Existing Tags", "music", "us"}));
        QCOMPARE(tags.currentIndex(), 0);
    }

    void shortcutMenuTagStartStartsTheCurrentShortcutsTags() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t current = addTagged(m, "/opt/a/one", "work, home");
        addTagged(m, "/opt/a/two", "Home");
        addTagged(m, "/opt/a/three", "other");
        // Makes it the current shortcut before the menu is used, since the menu's Tag Start works
        // on the current shortcut's tags.
        m.FocusShortcut(current);
        m.ShowShortcutMenu(current);
        QMenu *menu = m.findChild<QMenu *>("mnuLink");
        QVERIFY(menu);
        // The menu is put away and its action triggered directly, so the test doesn't depend on
        // where the popup appears.
        menu->hide();
        menu->findChild<QAction *>("mnuStartAllWithTag")->trigger();
        // The current shortcut starts along with "Home", which matches "home" without regard to
        // case; "other" shares no tag.
        QCOMPARE(startedPaths(ws), QStringList({"/opt/a/one", "/opt/a/two"}));
    }
};

TAVENDREL_TEST_MAIN(TestLauncherTags)
#include "test_launcher_tags.moc"
