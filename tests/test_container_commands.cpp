// The container menu's commands on the current container and the selected ones: renaming in
// the box over the title, switching places, matching sizes, aligning edges, the shrink icon
// and the font size; the colours dialog; paging through containers with the space bar; the
// tag button on the title strip.
#include "support/Containers.h"
#include "support/TestMain.h"

#include "containers/ContainerObjects.h"
#include "containers/frmConColors.h"
#include "core/ControlProps.h"
#include "core/Twips.h"
#include "feeds/UserControl1.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>

using namespace testcontainers;

namespace {

// The menu is opened on container n: it becomes the current one.
void rightPressTitle(frmMain &m, int16_t n) {
    // Both menus are closed because a reminder container has a menu of its own. The container
    // stays current afterwards, so a test can trigger a menu action directly and have it act on n.
    QTest::mousePress(m.ContainerLabel(n), Qt::RightButton, {}, QPoint(6, 4));
    QTest::mouseRelease(m.ContainerLabel(n), Qt::RightButton, {}, QPoint(6, 4));
    m.mnuContainer->close();
    m.mnuReminder->close();
}

// Key presses and focus checks need an active window. A failing QVERIFY returns from this helper
// alone, so the calling test is marked as failed but still runs on.
void bringToFront(frmMain &m) {
    m.show();
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m, TavendrelWaitMs));
}

// Selection is read from the bold title, the mark a user sees, and not from a flag in the
// container's object.
bool selected(frmMain &m, int16_t n) {
    return FontBold(m.ContainerLabel(n));
}

// The position in twips, cut to whole numbers, so it can be compared directly with the left and
// top passed to make().
QPoint topLeft(frmMain &m, int16_t n) {
    return QPoint(int(Twips::left(m.Container(n))), int(Twips::top(m.Container(n))));
}

} // namespace

// The tests share one order of steps: make containers, Ctrl-click the titles to be selected,
// right-press the title that is to be current, then trigger the action. Answers for message boxes,
// file dialogs and modal windows are queued before the trigger, since the dialog opens and closes
// within it. forgetSnapshot() comes after the setup, so that snapshotWritten() speaks for the
// command alone.
class TestContainerCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renamingFollowsTheTypingAndEndsWithEnter() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        m.ContainerLabel(n)->setText("Old");
        bringToFront(m);
        rightPressTitle(m, n);
        forgetSnapshot(ws);
        m.mnuConRename->trigger();
        QLineEdit *box = m.ContainerTextName;
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QString("Old"));
        QVERIFY(m.TextHasFocus);
        // The box opens holding "Old", and the result is "Jobs" and not "OldJobs", so the first
        // key typed must replace the old title as a whole.
        QTest::keyClicks(box, "Jobs");
        QCOMPARE(m.ContainerLabel(n)->text(), QString("Jobs")); // keystroke by keystroke
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(m.ContainerLabel(n)->text(), QString("Jobs")); // Esc restores nothing
        // Return is what ends the renaming: it hides the box, clears TextHasFocus and leads to a
        // snapshot. Escape before it changed nothing in the title.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());
        QVERIFY(!m.TextHasFocus);
        QVERIFY(snapshotWritten(ws));
    }

    void theRenameBoxOutlivesADeletedContainer() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000);
        const int16_t b = make(m, 5000, 1000);
        m.ContainerLabel(b)->setText("Second");
        bringToFront(m);
        // The box is used on a first, so that it has been tied to the container that is about to
        // be deleted.
        rightPressTitle(m, a);
        m.mnuConRename->trigger();
        QTest::keyClick(m.ContainerTextName, Qt::Key_Return);
        // Deleting asks for confirmation. In these answers 6 is Yes and 7 is No.
        answerNextBoxes({6});
        m.DeleteContainer(a, false);
        QVERIFY(m.ContainerTextName); // the box belongs to the workspace, not the container
        rightPressTitle(m, b);
        m.mnuConRename->trigger();
        QVERIFY(m.ContainerTextName->isVisible());
        QCOMPARE(m.ContainerTextName->text(), QString("Second"));
        QTest::keyClicks(m.ContainerTextName, "X");
        QCOMPARE(m.ContainerLabel(b)->text(), QString("X"));
    }

    void switchNeedsExactlyTwo_data() {
        QTest::addColumn<int>("others");
        QTest::newRow("only the current one") << 0;
        QTest::newRow("three") << 2;
    }
    void switchNeedsExactlyTwo() {
        QFETCH(int, others);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000);
        const int16_t b = make(m, 5000, 1000);
        const int16_t c = make(m, 9000, 1000);
        // The two conditions build on each other: 2 selects both b and c. With the current
        // container a that makes three, while 0 leaves a on its own; both counts are refused.
        if (others >= 1)
            ctrlClickTitle(m, b);
        if (others >= 2)
            ctrlClickTitle(m, c);
        rightPressTitle(m, a);
        m.mnuConSwitchPlaces->trigger();
        // One refusal and no movement: the count is checked before anything changes place.
        QCOMPARE(askedBoxes().size(), 1);
        QVERIFY(askedBoxes()[0].text.startsWith("You must have two (and only two) containers"));
        QCOMPARE(askedBoxes()[0].style, 48);
        QCOMPARE(topLeft(m, a), QPoint(1000, 1000));
        QCOMPARE(topLeft(m, b), QPoint(5000, 1000));
    }

    void switchExchangesOnlyThePlaces() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000, 3000, 3000);
        const int16_t b = make(m, 6000, 2000, 2000, 4000);
        m.ShrinkExpandContainer(b, false);
        // The width is noted after shrinking, so the later check proves that the switch moved b
        // without expanding it.
        const double shrunkWidth = Twips::width(m.Container(b));
        // Only b is selected; a counts as the second container because the menu was opened on it.
        m.SelectContainer(b);
        rightPressTitle(m, a);
        m.mnuConSwitchPlaces->trigger();
        QVERIFY(askedBoxes().isEmpty());
        QCOMPARE(topLeft(m, a), QPoint(6000, 2000));
        QCOMPARE(topLeft(m, b), QPoint(1000, 1000));
        QCOMPARE(Twips::width(m.Container(a)), 3000.0);
        QCOMPARE(Twips::width(m.Container(b)), shrunkWidth);
        // The stored geometry has to follow the visible one, or a container would jump back when
        // it is next restored. b's stored width stays 2000, its expanded width, although it is
        // shown shrunk.
        QCOMPARE(objectOf(a).GetSize().X, 6000);
        QCOMPARE(objectOf(b).GetSize().Y, 1000);
        QCOMPARE(objectOf(b).GetSize().W, 2000);
        // a was not selected before the command but is afterwards. Matching sizes and aligning
        // edges do the reverse and leave the current container unselected.
        QVERIFY(selected(m, a) && selected(m, b));
    }

    void matchSizeGivesTheStoredSize() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t model = make(m, 1000, 1000, 4000, 5000);
        const int16_t open = make(m, 6000, 1000, 2000, 2000);
        const int16_t foldedOne = make(m, 9000, 1000, 2000, 2000);
        // A folded container shows only its strip, so this one tests that its visible height and
        // its stored height are treated apart.
        m.FoldUnfoldContainer(foldedOne, false);
        ctrlClickTitle(m, open);
        ctrlClickTitle(m, foldedOne);
        rightPressTitle(m, model);
        answerNextBoxes({6});
        m.mnuSetContainerSize->trigger();
        QCOMPARE(askedBoxes()[0].text, QString("Resize selected containers to match '%1' size?")
                                           .arg(m.ContainerLabel(model)->text()));
        QCOMPARE(Twips::width(m.Container(open)), 4000.0);
        QCOMPARE(Twips::height(m.Container(open)), 5000.0);
        // The width applies at once, but the height goes to the stored size alone: the container
        // stays 320 high and reaches 5000 when it is unfolded below.
        QCOMPARE(Twips::width(m.Container(foldedOne)), 4000.0);
        QCOMPARE(Twips::height(m.Container(foldedOne)), 320.0); // still folded
        QCOMPARE(objectOf(foldedOne).GetSize().H, 5000);
        m.FoldUnfoldContainer(foldedOne, false);
        QCOMPARE(Twips::height(m.Container(foldedOne)), 5000.0);
        QVERIFY(!selected(m, model));
        QVERIFY(selected(m, open));
    }

    void matchSizeAnsweredNoChangesNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t model = make(m, 1000, 1000, 4000, 5000);
        const int16_t other = make(m, 6000, 1000, 2000, 2000);
        ctrlClickTitle(m, other);
        rightPressTitle(m, model);
        forgetSnapshot(ws);
        // Answering No must leave the sizes as they were and must also skip the save, unlike the
        // cancelled icon choice and colours dialog further down, which save all the same.
        answerNextBoxes({7});
        m.mnuSetContainerSize->trigger();
        QCOMPARE(Twips::width(m.Container(other)), 2000.0);
        QVERIFY(!snapshotWritten(ws));
    }

    void align_data() {
        QTest::addColumn<bool>("left");
        QTest::newRow("left") << true;
        QTest::newRow("top") << false;
    }
    void align() {
        QFETCH(bool, left);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t reference = make(m, 1500, 2500);
        const int16_t other = make(m, 7000, 4000);
        const int16_t untouched = make(m, 11000, 6000);
        // Folding the container first checks that aligning works on it as well and updates its
        // stored position, not just the place where it is shown.
        m.FoldUnfoldContainer(other, false);
        ctrlClickTitle(m, other);
        rightPressTitle(m, reference);
        (left ? m.mnuSetContainerLeft : m.mnuSetContainerTop)->trigger();
        // One coordinate is taken over and the other kept: from (7000, 4000), aligning left to
        // (1500, 2500) gives (1500, 4000), and aligning tops gives (7000, 2500).
        QCOMPARE(topLeft(m, other), left ? QPoint(1500, 4000) : QPoint(7000, 2500));
        QCOMPARE(left ? objectOf(other).GetSize().X : objectOf(other).GetSize().Y,
                 left ? 1500 : 2500);
        QCOMPARE(topLeft(m, reference), QPoint(1500, 2500));
        QCOMPARE(topLeft(m, untouched), QPoint(11000, 6000));
        QVERIFY(selected(m, other));
        QVERIFY(!selected(m, reference));
    }

    void chooseIconAsksOncePerContainerAndLeavesRemindersAlone() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000);
        const int16_t b = make(m, 5000, 1000);
        const int16_t reminder = make(m, 9000, 1000);
        makeReminder(reminder);
        const QString before = objectOf(reminder).ShrinkPath;
        const QString icon = ws.tempPath() + "/icons/box.png";
        // save() does not create missing folders, so the folder must exist first. The pixels of
        // the image are left unset because no check looks at them.
        QDir().mkpath(ws.tempPath() + "/icons");
        QImage(16, 16, QImage::Format_ARGB32).save(icon);
        ctrlClickTitle(m, b);
        ctrlClickTitle(m, reminder);
        rightPressTitle(m, a);
        // One file answer serves the whole command: the dialog opens once and the chosen icon goes
        // to both a and b.
        state().seams.openFileAnswers.append(icon);
        answerNextBoxes({7, 7});
        m.mnuConSelectIcon->trigger();
        // Three containers are involved but two questions appear, one each for a and b. The
        // reminder is passed over without a question and keeps its icon.
        QCOMPARE(askedBoxes().size(), 2);
        QCOMPARE(state().seams.dialogTitles.last(), QString("Select Container Icon"));
        QCOMPARE(objectOf(a).ShrinkPath, icon);
        QCOMPARE(objectOf(b).ShrinkPath, icon);
        QCOMPARE(objectOf(reminder).ShrinkPath, before);
        QCOMPARE(state().LastFolder, ws.tempPath() + "/icons/");
        // The reminder loses its selection too, although the command did not change it.
        QVERIFY(!selected(m, a) && !selected(m, b) && !selected(m, reminder));
    }

    void chooseIconCancelledStillUnselectsAndSaves() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000);
        const QString before = objectOf(a).ShrinkPath;
        rightPressTitle(m, a);
        forgetSnapshot(ws);
        // An empty path plays the part of a cancelled file dialog. No question follows and the
        // icon stays, but the container is still unselected and a snapshot written.
        state().seams.openFileAnswers.append(QString());
        m.mnuConSelectIcon->trigger();
        QVERIFY(askedBoxes().isEmpty());
        QCOMPARE(objectOf(a).ShrinkPath, before);
        QVERIFY(!selected(m, a));
        QVERIFY(snapshotWritten(ws));
    }

    void fontSize_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("feedSize");
        QTest::addColumn<double>("noteSize");
        QTest::newRow("twelve") << "12" << 12 << 12.0;
        // The feed list takes a whole number and the note a fractional one. A half goes to the
        // even neighbour, so 10.5 becomes 10 for the feed while the note keeps 10.5.
        QTest::newRow("a half rounds to even") << "10.5" << 10 << 10.5;
        // -1 in these rows means that the size must stay as it was. Text, nought and an overlarge
        // number are all refused in that way.
        QTest::newRow("not a number") << "abc" << -1 << -1.0;
        QTest::newRow("nought") << "0" << -1 << -1.0;
        QTest::newRow("too large") << "5000" << -1 << -1.0;
    }
    void fontSize() {
        QFETCH(QString, answer);
        QFETCH(int, feedSize);
        QFETCH(double, noteSize);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t feed = make(m, 1000, 1000);
        const int16_t note = make(m, 5000, 1000);
        const int16_t reminder = make(m, 9000, 1000);
        makeFeed(m, feed);
        makeReminder(reminder);
        // The sizes are read before the command, so the refused rows can be checked without
        // writing the default sizes into the test.
        const int16_t feedBefore = m.LstRSS(feed)->FontSize();
        const double noteBefore = m.ContainerNote(note)->font().pointSizeF();
        const double reminderBefore = m.ContainerNote(reminder)->font().pointSizeF();
        ctrlClickTitle(m, note);
        ctrlClickTitle(m, reminder);
        rightPressTitle(m, feed);
        answerNextInput(answer);
        m.mnuFontSize->trigger();
        QCOMPARE(m.LstRSS(feed)->FontSize(), feedSize == -1 ? feedBefore : int16_t(feedSize));
        QCOMPARE(m.ContainerNote(note)->font().pointSizeF(), noteSize < 0 ? noteBefore : noteSize);
        // The reminder is selected along with the others, yet its note keeps its size whatever the
        // answer.
        QCOMPARE(m.ContainerNote(reminder)->font().pointSizeF(), reminderBefore);
        QVERIFY(!selected(m, feed) && !selected(m, note));
    }

    void theFontSizeOfferedIsTheNotesOwn() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        QFont f = m.ContainerNote(n)->font();
        // A fractional size shows that the box offers the note's exact size: rounding to a whole
        // number would turn 8.25 into 8.
        f.setPointSizeF(8.25);
        m.ContainerNote(n)->setFont(f);
        rightPressTitle(m, n);
        QString offered;
        // Runs while the input box is open, inside trigger(). It copies the text out before
        // closing, and closing gives no new size, so offered is ready for the check after the
        // trigger.
        onNextModal([&offered](QWidget *input) {
            offered = input->findChild<QLineEdit *>()->text();
            input->close();
        });
        m.mnuFontSize->trigger();
        QCOMPARE(offered, QString("8.25"));
    }

    void invertSelectionLeavesHiddenContainersAlone() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000);
        const int16_t b = make(m, 5000, 1000);
        const int16_t hidden = make(m, 9000, 1000);
        ctrlClickTitle(m, a);
        // Hidden while unselected: a plain inversion would select it, and the user could not see
        // that it had been.
        m.Container(hidden)->hide();
        rightPressTitle(m, a);
        m.mnuConInvertSelection->trigger();
        QVERIFY(!selected(m, a));
        QVERIFY(selected(m, b));
        QVERIFY(!selected(m, hidden));
        m.mnuConUnselectAll->trigger();
        QVERIFY(!selected(m, b));
    }

    // The colours dialog.
    void colours_data() {
        QTest::addColumn<int>("selectedOthers");
        QTest::addColumn<bool>("menuOnASelectedOne");
        QTest::addColumn<QString>("countShown");
        QTest::addColumn<int>("coloured");
        QTest::newRow("one, none selected") << 0 << false << "" << 1;
        // The menu is opened on a, which is not part of the selection, so a alone is coloured. b
        // keeps its colour although it is selected, and no count is shown.
        QTest::newRow("one other selected") << 1 << false << "" << 1;
        QTest::newRow("three selected") << 2 << true << "3 Containers Selected" << 3;
    }
    void colours() {
        QFETCH(int, selectedOthers);
        QFETCH(bool, menuOnASelectedOne);
        QFETCH(QString, countShown);
        QFETCH(int, coloured);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000);
        const int16_t b = make(m, 5000, 1000);
        const int16_t c = make(m, 9000, 1000);
        // Taken from b before any dialog opens, for the rows in which b must keep the colour it
        // was made with.
        const int32_t untouched = m.ContainerFrame(b)->BackColor();
        if (menuOnASelectedOne)
            ctrlClickTitle(m, a);
        if (selectedOthers >= 1)
            ctrlClickTitle(m, b);
        if (selectedOthers >= 2)
            ctrlClickTitle(m, c);
        rightPressTitle(m, a);
        forgetSnapshot(ws);
        QString shown;
        bool headingsWhole = true;
        onNextModal([&shown, &headingsWhole](QWidget *w) {
            auto *d = static_cast<frmConColors *>(w);
            // A hidden label is read as an empty string, so one comparison covers both whether the
            // count is shown and what it says.
            shown = d->lblSelectedCon->isVisible() ? d->lblSelectedCon->text() : QString();
            // A label narrower than its size hint would cut its heading, so all three are checked
            // against the width their text needs.
            for (int i = 0; i < 3; ++i)
                headingsWhole = headingsWhole &&
                                d->lblColTitle(i)->width() >= d->lblColTitle(i)->sizeHint().width();
            // The two clicks choose one of the ready container colours and one of the note
            // colours. The container's text colour comes with the first: 0x00008000 brings white
            // text.
            QTest::mouseClick(d->PicCustom(2), Qt::LeftButton);
            QTest::mouseClick(d->PicCustomNote(4), Qt::LeftButton);
            d->OKButton->click();
        });
        m.mnuContainerColors->trigger();
        QCOMPARE(shown, countShown);
        QVERIFY(headingsWhole);
        QCOMPARE(m.ContainerFrame(a)->BackColor(), 0x00008000);
        QCOMPARE(m.ContainerFrame(a)->ForeColor(), 0x00FFFFFF);
        QCOMPARE(m.ContainerNote(a)->palette().color(QPalette::Base), QColor(0, 0, 0x80));
        // Compares two truth values, so the row with three coloured containers expects this colour
        // on b and the other rows expect its absence.
        QCOMPARE(m.ContainerFrame(b)->BackColor() == 0x00008000, coloured >= 2);
        if (coloured < 2)
            QCOMPARE(m.ContainerFrame(b)->BackColor(), untouched);
        QCOMPARE(m.ContainerFrame(c)->BackColor() == 0x00008000, coloured >= 3);
        QVERIFY(snapshotWritten(ws));
    }

    void coloursEscChangesNothingButSaves() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000);
        const int32_t before = m.ContainerFrame(a)->BackColor();
        rightPressTitle(m, a);
        forgetSnapshot(ws);
        onNextModal([](QWidget *w) {
            auto *d = static_cast<frmConColors *>(w);
            // A colour is picked before Escape, so the check that follows proves the choice is
            // thrown away and not merely that none was made.
            QTest::mouseClick(d->PicCustom(0), Qt::LeftButton);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        m.mnuContainerColors->trigger();
        QCOMPARE(m.ContainerFrame(a)->BackColor(), before);
        QVERIFY(snapshotWritten(ws));
    }

    void coloursOfAFeedAndOfAReminder() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t feed = make(m, 1000, 1000);
        const int16_t reminder = make(m, 5000, 1000);
        makeFeed(m, feed);
        makeReminder(reminder);
        rightPressTitle(m, feed);
        QString heading;
        onNextModal([&heading](QWidget *w) {
            auto *d = static_cast<frmConColors *>(w);
            // For a feed the third heading and the background caption name RSS, and the colour
            // picked there goes to the feed list's background.
            heading = d->lblColTitle(2)->text() + "|" + d->lblTxtBC->text();
            QTest::mouseClick(d->PicCustomNote(10), Qt::LeftButton);
            d->OKButton->click();
        });
        m.mnuContainerColors->trigger();
        QCOMPARE(heading, QString("RSS Colors|RSS Background"));
        QCOMPARE(m.LstRSS(feed)->FeedBackColor(), 0x00FF0000);

        rightPressTitle(m, reminder);
        int width = 0;
        onNextModal([&width](QWidget *w) {
            // The width comes back as a fraction after the conversion from pixels, so it is
            // rounded before being compared with whole twips.
            width = int(std::lround(Twips::width(w)));
            static_cast<frmConColors *>(w)->close();
        });
        m.mnuContainerColors->trigger();
        QCOMPARE(width, 2265); // narrow: only the container colours

        // Selecting the feed as well brings back a container whose note colours can be set, and
        // the dialog opens at its full width even though the menu is on the reminder.
        ctrlClickTitle(m, feed);
        rightPressTitle(m, reminder);
        onNextModal([&width](QWidget *w) {
            width = int(std::lround(Twips::width(w)));
            static_cast<frmConColors *>(w)->close();
        });
        m.mnuContainerColors->trigger();
        QCOMPARE(width, 4350);
    }

    void theDefaultsAreThoseOfANewContainer() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000);
        // Both defaults are set to unusual values, so the result must come from the state and not
        // from constants in the dialog.
        state().ContainerForColor = 0x00123456;
        state().ContainerLabelColor = 0x00654321;
        rightPressTitle(m, a);
        onNextModal([](QWidget *w) {
            auto *d = static_cast<frmConColors *>(w);
            // Another colour is chosen first, so Command1 has something to replace.
            QTest::mouseClick(d->PicCustom(3), Qt::LeftButton);
            d->Command1->click();
            d->OKButton->click();
        });
        m.mnuContainerColors->trigger();
        QCOMPARE(m.ContainerFrame(a)->BackColor(), 0x00123456);
        QCOMPARE(m.ContainerFrame(a)->ForeColor(), 0x00654321);
    }

    void theAverageColourOfAPicture() {
        Workspace ws;
        QImage picture(2, 1, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(0, 0, 0));
        picture.setPixel(1, 0, qRgb(255, 255, 255));
        // Black and white average to 127.5 per channel, and the expected 0x80 is 128, so the half
        // goes up.
        QCOMPARE(ws.main().ColorFromPicture(picture), 0x00808080);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(1, 0, qRgb(255, 0, 0));
        // Grey reads the same in any channel order. Pure red does not, and its 255 must end up in
        // the low byte.
        QCOMPARE(ws.main().ColorFromPicture(picture), 0x000000FF);
    }

    // Spacebar flip.
    void spacebarFlip_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<QList<int>>("shown"); // -1: a press that found none
        // The feeds sit in slots 1, 4 and 7. After 7 the search runs through 8 and 9 without
        // finding one, which gives the -1, and the next press starts again at 1. Backward, slot 0
        // is the empty stretch after 1.
        QTest::newRow("feeds forward") << 1 << false << QList<int>{1, 4, 7, -1, 1, 4};
        QTest::newRow("feeds backward") << 1 << true << QList<int>{7, 4, 1, -1, 7};
        QTest::newRow("notes forward") << 2 << false << QList<int>{2, 5, -1, 2};
        QTest::newRow("marked forward") << 3 << false << QList<int>{3, -1, 3};
        QTest::newRow("all, the last slot leads straight to the first")
            << 0 << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
        QTest::newRow("all backward") << 0 << true << QList<int>{9, 8, 7};
        // A mode that matches no kind of container finds none on any press, and the presses do no
        // harm.
        QTest::newRow("no such mode") << 7 << false << QList<int>{-1, -1};
    }
    void spacebarFlip() {
        QFETCH(int, mode);
        QFETCH(bool, backward);
        QFETCH(QList<int>, shown);
        Workspace ws;
        frmMain &m = ws.main();
        // Lays ten containers out in two rows of five: container 7 has column 2 and row 1, so it
        // stands at (2900, 4000).
        for (int i = 0; i < 10; ++i)
            make(m, 500 + 1200 * (i % 5), 500 + 3500 * (i / 5), 1000, 3000);
        for (int16_t n : {1, 4, 7})
            makeFeed(m, n);
        // Opening its note puts container 2 among the notes. The reminder in slot 5 counts as one
        // too, which is why the row for mode 2 expects 2 and 5.
        m.lblPinNote_Click(2);
        makeReminder(5);
        objectOf(3).SpacebarFlip = true;
        state().SpacebarFlipMode = mode;
        m.setFocus(); // off the note shown above, which would take the spaces as text
        for (int expected : shown) {
            // Cleared before each press, so a press that finds none reads as -1 and not as the
            // container shown last. The cycle still moves on, so its position does not depend on
            // this value.
            state().CurrentContainer = -1;
            QTest::keyClick(&m, Qt::Key_Space, backward ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(int(state().CurrentContainer), expected);
        }
    }

    void aChangeOfDirectionShowsTheSameContainerAgain() {
        Workspace ws;
        frmMain &m = ws.main();
        for (int i = 0; i < 4; ++i)
            make(m, 500 + 2000 * i, 500, 1500, 3000);
        state().SpacebarFlipMode = 0;
        QTest::keyClick(&m, Qt::Key_Space);
        QTest::keyClick(&m, Qt::Key_Space);
        QCOMPARE(int(state().CurrentContainer), 1);
        // The cycle behaves as if its position lay between two containers. After 0 and 1 it stands
        // past 1, so a step back meets 1 again before it reaches 0; turning forward afterwards
        // meets 0 again in the same way.
        QTest::keyClick(&m, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(int(state().CurrentContainer), 1);
        QTest::keyClick(&m, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(int(state().CurrentContainer), 0);
        QTest::keyClick(&m, Qt::Key_Space);
        QCOMPARE(int(state().CurrentContainer), 0);
    }

    void aHiddenOrShrunkContainerInTheCycle() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 500);
        const int16_t hidden = make(m, 4000, 500);
        const int16_t icon = make(m, 8000, 500);
        m.Container(hidden)->hide();
        m.ShrinkExpandContainer(icon, false);
        state().SpacebarFlipMode = 0;
        QTest::keyClick(&m, Qt::Key_Space);
        QCOMPARE(int(state().CurrentContainer), int(a));
        QTest::keyClick(&m, Qt::Key_Space);
        // The hidden container in between is passed over even in the mode that takes all, while
        // the shrunk one is taken.
        QCOMPARE(int(state().CurrentContainer), int(icon));
        QVERIFY(!shrunk(m, icon));          // brought forward expanded
        QTest::keyClick(&m, Qt::Key_Space); // none left: it shrinks back
        // Polls while events are processed, because the shrinking need not be complete when the
        // key press returns.
        QTRY_VERIFY(shrunk(m, icon));
    }

    void spacebarFlipMarksTheCurrentAndTheSelected() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 500);
        const int16_t b = make(m, 4000, 500);
        const int16_t c = make(m, 8000, 500);
        ctrlClickTitle(m, b);
        ctrlClickTitle(m, c);
        rightPressTitle(m, a);
        QVERIFY(!m.mnuConSpacebarFlip->isChecked());
        m.mnuConSpacebarFlip->trigger();
        // The current container and the selected ones are marked together, and all three lose
        // their selection, so the next part starts clean.
        QVERIFY(objectOf(a).SpacebarFlip && objectOf(b).SpacebarFlip && objectOf(c).SpacebarFlip);
        QVERIFY(!selected(m, a) && !selected(m, b) && !selected(m, c));
        ctrlClickTitle(m, c);
        rightPressTitle(m, a);
        QVERIFY(m.mnuConSpacebarFlip->isChecked());
        // a is marked, so the command now clears the mark. It reaches a as the current container
        // and c as the selected one; b is neither and keeps its mark.
        m.mnuConSpacebarFlip->trigger();
        QVERIFY(!objectOf(a).SpacebarFlip && objectOf(b).SpacebarFlip && !objectOf(c).SpacebarFlip);
    }

    // The tag button.
    void tagButtonBounds_data() {
        QTest::addColumn<bool>("toolbarHidden");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<bool>("over");
        // The side edges do not belong to the button: 370 and 520 miss, 371 hits. Downwards, 199
        // is still inside the strip and 200 is not.
        QTest::newRow("left edge") << false << 370.f << 100.f << false;
        QTest::newRow("right edge") << false << 520.f << 100.f << false;
        QTest::newRow("just inside") << false << 371.f << 199.f << true;
        QTest::newRow("below the strip") << false << 400.f << 200.f << false;
        QTest::newRow("near the bottom, strip on top") << false << 400.f << 2900.f << false;
        QTest::newRow("near the bottom, strip below") << true << 400.f << 2900.f << true;
        // With the strip at the bottom a point near the top edge counts as well, so both ends of
        // the container answer and the middle does not.
        QTest::newRow("the top, strip below") << true << 400.f << 150.f << true;
        QTest::newRow("mid-height, strip below") << true << 400.f << 1500.f << false;
    }
    void tagButtonBounds() {
        QFETCH(bool, toolbarHidden);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(bool, over);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 3000, 3000);
        // Moving the tag shape to 2750, which is 250 above the bottom of a container 3000 high, is
        // all that tells IsOverTagButton the strip lies below.
        if (toolbarHidden)
            Twips::setTop(m.shapeTags(n), 2750);
        QCOMPARE(m.IsOverTagButton(x, y, n), over);
    }

    void tagButtonHoverAndClick() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t plain = make(m, 1000, 1000);
        const int16_t feed = make(m, 5000, 1000);
        makeFeed(m, feed);
        // The return value says whether the point is over the button, and the tooltip is set along
        // the way. The same spot offers a tag choice on a plain container and a refresh on a feed.
        QVERIFY(m.HoverContainerTagButton(plain, 400, 100));
        QCOMPARE(m.Container(plain)->toolTip(), QString("Select Tag..."));
        QVERIFY(m.HoverContainerTagButton(feed, 400, 100));
        QCOMPARE(m.Container(feed)->toolTip(), QString("Refresh RSS"));
        QVERIFY(!m.HoverContainerTagButton(plain, 600, 100));

        // Shrunk beforehand, so that a hit on the button can be seen to expand the container as
        // well as open the tag view for it.
        m.ShrinkExpandContainer(plain, false);
        m.FrameLinkGroup->show();
        // x 600 lies beyond the button's right edge at 520. The call reports false, but it has a
        // side effect all the same, so callers cannot treat a miss as nothing done.
        QVERIFY(!m.ContainerTagButtonClick(plain, 600, 100));
        QVERIFY(!m.FrameLinkGroup->isVisible()); // a miss still leaves the tag view
        QVERIFY(m.ContainerTagButtonClick(plain, 400, 100));
        QVERIFY(!shrunk(m, plain));
        QCOMPARE(m.TagViewContainer, plain);
    }
};

TAVENDREL_TEST_MAIN(TestContainerCommands)
#include "test_container_commands.moc"
