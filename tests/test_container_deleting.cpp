// Deleting containers with everything inside them, and "&Remove Containers" with its question.
#include "support/TestMain.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Tag.h"
#include "support/Containers.h"

#include <QElapsedTimer>

using namespace testcontainers;

namespace {

// Matches the kind as well as the slot, because an index alone does not tell which kind of entry
// it belongs to. An empty list gives false.
bool stackingNames(int16_t slot) {
    for (const ZOrderEntry &e : state().ZOrderList)
        if (e.Kind == ZOrderEntry::KindContainer && e.Index == slot)
            return true;
    return false;
}

// A slot counts as live when it has both an index and an object. The slot is used as a subscript
// unchecked, so pass a number that addShortcut returned; a deleted shortcut's slot can still be
// read and has index -1.
bool liveShortcut(int16_t slot) {
    const auto &slots = state().ShortcutSlots;
    return slots[size_t(slot)].Index != -1 && slots[size_t(slot)].Obj;
}

} // namespace

// Each test builds its own Workspace, so slot numbers start again at 0 and the tests may run in
// any order. Deletion is reached in two ways: through the menu entry, which may ask first, and
// through DeleteContainer, which is called directly where the question does not matter.
class TestContainerDeleting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void removeAsksAboutTheSelectedContainers() {
        Workspace ws;
        frmMain &m = ws.main();
        // Made first so that it takes slot 0. The controls of container 0 outlive a deletion, so
        // the checks below for missing controls hold only because a and b are slots 1 and 2.
        const int16_t kept = make(m, 7000, 1000);
        const int16_t a = make(m, 500, 1000);
        const int16_t b = make(m, 4000, 1000);
        const int16_t inKept = addShortcut(ws, kept, "three.txt", 300, 400);
        const int16_t inA = addShortcut(ws, a, "one.txt", 300, 400);
        const int16_t inB = addShortcut(ws, b, "two.txt", 300, 400);
        // Only b is selected by a click. Container a joins the removal as the current container,
        // which is how the question comes to count 2.
        ctrlClickTitle(m, b);
        state().CurrentContainer = a; // the menu was opened on container a
        // The answer has to be queued before the trigger, because the question comes up while
        // trigger() is still running.
        answerNextBoxes({6});
        m.mnuConRemove->trigger();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text, QString("Remove Selected Containers?\r\n\r\n"
                                               "2 Containers Selected"));
        QCOMPARE(askedBoxes()[0].style, 52);
        QCOMPARE(askedBoxes()[0].title, QString("Tavendrel"));
        for (int16_t n : {a, b}) {
            QVERIFY(!live(n));
            QCOMPARE(state().ContainerSlots[size_t(n)].Index, int16_t(-1));
            QVERIFY(!m.Container(n));
            QVERIFY(!m.ContainerLabel(n));
            QVERIFY(!stackingNames(n));
        }
        QVERIFY(live(kept));
        QVERIFY(Visible(m.Container(kept)));
        QVERIFY(!liveShortcut(inA));
        QVERIFY(!liveShortcut(inB));
        QVERIFY(!m.lblShortcut(inA));
        QVERIFY(!m.picShortcut(inB));
        QVERIFY(liveShortcut(inKept));
        // The current container was a, slot 1, which is gone; the number has to fall back to 0
        // rather than keep pointing at a dead slot.
        QCOMPARE(state().CurrentContainer, int16_t(0));
        QVERIFY(!FontBold(m.ContainerLabel(kept)));
        // New containers take new slots; the deleted ones stay marked.
        QCOMPARE(make(m, 500, 1000), int16_t(3));
    }

    void oneContainerIsAskedAboutByItsTitle() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 500, 1000);
        // The ampersand checks that the title reaches the question as it stands, neither doubled
        // nor dropped.
        m.ContainerLabel(n)->setText("Tools & more");
        state().CurrentContainer = n;
        answerNextBoxes({6});
        m.mnuConRemove->trigger();
        QCOMPARE(askedBoxes()[0].text, QString("Remove Container: Tools & more?"));
        QVERIFY(!live(n));
        // Container 0's controls are hidden, never destroyed.
        QVERIFY(m.Container(0));
        QVERIFY(!Visible(m.Container(0)));
    }

    void answeringNoKeepsThemAndClearsTheSelection() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 1000);
        const int16_t b = make(m, 4000, 1000);
        ctrlClickTitle(m, a);
        ctrlClickTitle(m, b);
        answerNextBoxes({7});
        // Forgotten after the two clicks and right before the trigger, so that a snapshot found
        // afterwards comes from the menu command and not from selecting.
        forgetSnapshot(ws);
        m.mnuConRemove->trigger();
        QVERIFY(snapshotWritten(ws));
        QVERIFY(live(a) && live(b));
        QVERIFY(!FontBold(m.ContainerLabel(a)));
        QVERIFY(!FontBold(m.ContainerLabel(b)));
    }

    void withoutConfirmationNothingIsAsked() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 500, 1000);
        // No answer is queued here, since the removal has to go through without a box.
        state().ConfirmDelete = false;
        state().CurrentContainer = n;
        m.mnuConRemove->trigger();
        QVERIFY(askedBoxes().isEmpty());
        QVERIFY(!live(n));
    }

    // A selected container out of sight was not counted in the question and stays.
    void aHiddenSelectedContainerIsNotRemoved() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 1000);
        const int16_t hidden = make(m, 4000, 1000);
        ctrlClickTitle(m, hidden);
        m.Container(hidden)->hide(); // hidden by the tag view, say
        state().CurrentContainer = a;
        answerNextBoxes({6});
        m.mnuConRemove->trigger();
        // With the hidden container left out, a is the only one to remove, so the question takes
        // its form for one container and names a's title instead of a count of 2.
        QCOMPARE(askedBoxes()[0].text, QString("Remove Container: Container?"));
        QVERIFY(!live(a));
        QVERIFY(live(hidden));
        QVERIFY(stackingNames(hidden));
    }

    void aHiddenContainerLeavesTheStackingOrderWhenDeleted() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 1000);
        const int16_t b = make(m, 4000, 1000);
        m.Container(b)->hide(); // a fired reminder, say
        m.DeleteContainer(b, false);
        QVERIFY(!stackingNames(b));
        QCOMPARE(state().ZOrderList, (std::vector<ZOrderEntry>{{ZOrderEntry::KindContainer, a}}));
    }

    void deletingEndsExpansionsAndReminders() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 1000);
        const int16_t b = make(m, 4000, 1000);
        // The first call shrinks a and the second expands it again; b is then folded and unfolded
        // for a time. This leaves expansion state behind for the deletion to clear.
        m.ShrinkExpandContainer(a, false);
        m.ShrinkExpandContainer(a, false);
        m.FoldUnfoldContainer(b, false);
        m.AutoUnfoldContainer(b);
        state().ContainerSlots[size_t(a)].Obj->SetReminder(true, "1/1/2030", "9:00", "soon");
        // Set by hand to match the reminder just given to a. As no other container has one,
        // deleting a must turn the flag off again.
        m.HasReminders = true;
        m.DeleteContainer(a, true);
        QCOMPARE(state().HoverExpandedContainer, int16_t(-1));
        // The container unfolded for a time was b, yet deleting a has to end that too.
        QCOMPARE(m.TempUnfoldedContainer, int16_t(-1));
        QVERIFY(!m.HasReminders);
        QCOMPARE(state().AnimatedContainer, int16_t(-1));
        // Qt keeps an override cursor for the whole application until it is restored, so one left
        // over from the deletion would show everywhere.
        QVERIFY(!QApplication::overrideCursor());
    }

    void theBlastStandsWhereTheContainerWas() {
        Workspace ws;
        frmMain &m = ws.main();
        // With the workspace at 0, 0 the expected rectangle follows from the container's own
        // position and size, with no offset to add.
        placeWorkspace(m, 0, 0);
        make(m, 500, 1000);
        const int16_t n = make(m, 4000, 1000, 3000, 2000);
        state().Animate = true;
        state().CurrentContainer = n;
        answerNextBoxes({6});
        // Has to exist before the trigger, because the blast is shown and finished inside it.
        EffectWatch watch;
        QElapsedTimer took;
        took.start();
        m.mnuConRemove->trigger();
        QCOMPARE(watch.shown, QList<QRect>({pixels(4000, 1000, 3000, 2000)}));
        // Five frames at 100 ms have four gaps between them, 400 ms in all, so 350 leaves some
        // room for timers that fire early.
        QVERIFY(took.elapsed() >= 350); // the blast runs to its end first: 5 frames at 10 a second
        QVERIFY(!live(n));
        QTRY_VERIFY(effectsOver());
    }

    void itsShortcutsLeaveTheRecentMenu() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t kept = make(m, 500, 1000);
        const int16_t gone = make(m, 4000, 1000);
        const int16_t stays = addShortcut(ws, kept, "stays.txt", 300, 400);
        const int16_t goes = addShortcut(ws, gone, "goes.txt", 300, 400);
        m.StartShortcut(stays, false, QString(), false);
        // Started last, so it heads the menu at entry 0 and stays.txt sits below it at entry 1.
        m.StartShortcut(goes, false, QString(), false);
        QCOMPARE(m.mnuRecentShortcut(0)->text(), QString("goes.txt"));
        m.DeleteContainer(gone, false);
        QCOMPARE(m.mnuRecentShortcut(0)->text(), QString("stays.txt"));
        // The tag has to move up along with the text, since it holds the slot of the shortcut that
        // the entry stands for.
        QCOMPARE(tagOf(m.mnuRecentShortcut(0)), QString::number(stays));
        QVERIFY(!m.mnuRecentShortcut(1));
        m.DeleteContainer(kept, false);
        // Entry 0 stays loaded when the list runs empty and carries the placeholder, whereas entry
        // 1 was removed above.
        QCOMPARE(m.mnuRecentShortcut(0)->text(), QString("[No Recent Shortcuts]"));
    }

    void theFirstShortcutLabelWaitsOnTheWorkspace() {
        Workspace ws;
        frmMain &m = ws.main();
        make(m, 500, 1000);
        // The second container, so its own controls are destroyed on deletion. Qt deletes child
        // widgets with their parent, so shortcut label 0 survives only if it is moved out to
        // picBack beforehand.
        const int16_t n = make(m, 4000, 1000);
        QCOMPARE(addShortcut(ws, n, "one.txt", 300, 400), int16_t(0));
        m.DeleteContainer(n, false);
        QVERIFY(m.lblShortcut(0));
        QCOMPARE(m.lblShortcut(0)->parentWidget(), m.picBack);
        QVERIFY(!Visible(m.lblShortcut(0)));
        QCOMPARE(state().ShortcutSlots[0].Index, int16_t(-1));
    }
};

TAVENDREL_TEST_MAIN(TestContainerDeleting)
#include "test_container_deleting.moc"
