// Folding containers to their title and back, upward near the bottom; shrinking them to their
// icon tile and expanding them by the button, by a click on the tile and by hovering, and
// shrinking them back when the pointer leaves.
#include "support/TestMain.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "support/Containers.h"
#include "support/Files.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>

using namespace testcontainers;

namespace {

// The point (2, 2) is in the fold label's own coordinates, so the click lands on the button
// wherever the container stands, folded or not.
void clickFoldButton(frmMain &m, int16_t n) {
    click(m.lblFoldUnfold(n), QPoint(2, 2));
}

// The shrink button is a spot on the container itself, not a widget of its own. Its place is asked
// for anew at every call, so the same helper hits it on the full container and on the small tile.
void clickShrinkButton(frmMain &m, int16_t n) {
    click(m.Container(n), shrinkButton(m, n));
}

// The pointer leaves every container for the bare work surface.
void restOnTheSurface(frmMain &m) {
    // The spot is 5 pixels in from the lower right corner, so a test that relies on it must keep
    // its containers clear of that corner.
    hover(m.picBack, QPoint(m.picBack->width() - 5, m.picBack->height() - 5));
}

} // namespace

// Each test builds its own Workspace before it touches state(). Sizes are in twips: make() takes
// left, top, width and height, and without the last two the container is 3000 by 3000.
// FoldUnfoldContainer and ShrinkExpandContainer are toggles, so calling one twice opens the
// container again, and their bool asks for the animation. Most tests pass false there, to have the
// result at once and no effect still running.
class TestFoldingShrinking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFoldButtonFoldsTo320Twips() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 3000);
        clickFoldButton(m, n);
        QVERIFY(folded(m, n));
        QCOMPARE(Twips::geometry(m.Container(n)), QRectF(1000, 1000, 4000, 320));
        QCOMPARE(Twips::height(m.ContainerFrame(n)), 320.0);
        QCOMPARE(m.lblFoldUnfold(n)->toolTip(), QString("Unfold | Dbl-Click Container Label"));
        // ContainerRect holds the height before the width, hence 3000, 4000 here against 4000,
        // 3000 in the QRectF. The stored rectangle keeps the full height while the widget is only
        // 320 high, and unfolding takes the height back from it.
        QCOMPARE(objectOf(n).GetSize(), (ContainerRect{1000, 1000, 3000, 4000}));
        // Folding plays a single sound: the click goes to the label and not to the container, so
        // there is no container_mousedown.wav as there is with the shrink button.
        QCOMPARE(played(ws), QStringList({"fold.wav"}));
        QCOMPARE(state().CurrentContainer, n);
        clickFoldButton(m, n);
        QVERIFY(!folded(m, n));
        QCOMPARE(Twips::geometry(m.Container(n)), QRectF(1000, 1000, 4000, 3000));
        // The frame is 290 twips lower than the open container: 3000 - 290 = 2710. The tile
        // follows the same rule, 950 - 290 = 660.
        QCOMPARE(Twips::height(m.ContainerFrame(n)), 2710.0);
        QCOMPARE(m.lblFoldUnfold(n)->toolTip(), QString("Fold | Dbl-Click Container Label"));
        // 1000 + 3000 = 4000 still fits on the work surface, so the container opened downward.
        QVERIFY(!objectOf(n).CloseToEdgeY);
    }

    void aDoubleClickOnTheTitleFolds() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        doubleClick(m.ContainerLabel(n), QPoint(4, 4));
        QVERIFY(folded(m, n));
        // The flag is up after the first double-click, yet the second one, which follows straight
        // away, must still unfold the container.
        QVERIFY(state().DblClickDelay);
        doubleClick(m.ContainerLabel(n), QPoint(4, 4));
        QVERIFY(!folded(m, n));
        QCOMPARE(m.TempUnfoldedContainer, n); // unfolded from the title for the moment
    }

    void nearTheBottomItUnfoldsUpward() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 3000);
        m.FoldUnfoldContainer(n, false);
        // The folded strip is dragged near the bottom of the 5170-twip work surface.
        Twips::setTop(m.Container(n), 4500);
        // The stored top has to follow the widget, because the later fold puts the strip back at
        // the stored 4500. An argument of -1 leaves its value as it is: the width of 4000 and the
        // height of 3000 come back below.
        objectOf(n).SetSize(-1, 4500, -1, -1);
        clickFoldButton(m, n);
        // Opening downward would need 4500 + 3000 = 7500 twips of the 5170 there are, so the
        // container opens upward and its object remembers that.
        QVERIFY(objectOf(n).CloseToEdgeY);
        QCOMPARE(Twips::geometry(m.Container(n)), QRectF(1000, 1850, 4000, 3000));
        QCOMPARE(Twips::top(m.ContainerFrame(n)), 20.0); // the title strip at the bottom
        QCOMPARE(Twips::top(m.ContainerLabel(n)), 3000.0 - 285);
        // Only the widget moved up to 1850. The stored top stays at 4500, which is how the next
        // fold finds the strip's old place.
        QCOMPARE(objectOf(n).GetSize().Y, 4500);
        clickFoldButton(m, n);
        QCOMPARE(Twips::geometry(m.Container(n)), QRectF(1000, 4500, 4000, 320));
        QCOMPARE(Twips::top(m.ContainerFrame(n)), 300.0); // back on top
    }

    void anUpwardUnfoldStopsAtTheTop() {
        Workspace ws;
        frmMain &m = ws.main();
        // 1000 + 5000 = 6000 is beyond the lower edge, so this one opens upward too. A height of
        // 5000 does not fit above a strip at 1000 either, and the top is held at 0 instead of
        // going negative.
        const int16_t n = make(m, 1000, 1000, 4000, 5000);
        m.FoldUnfoldContainer(n, false);
        m.FoldUnfoldContainer(n, false);
        QVERIFY(objectOf(n).CloseToEdgeY);
        QCOMPARE(Twips::top(m.Container(n)), 0.0);
    }

    void foldUnfoldAllTogglesTheEligibleOnes() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t plain = make(m, 500, 1000);
        const int16_t folded_ = make(m, 4000, 1000);
        const int16_t small = make(m, 7000, 1000);
        const int16_t hidden = make(m, 500, 3000);
        m.FoldUnfoldContainer(folded_, false);
        clickShrinkButton(m, small);
        m.Container(hidden)->hide();
        // The command toggles every eligible container by its own state and does not bring them
        // all to the same one: plain folds while folded_ opens. The shrunk and the hidden
        // container are passed over.
        m.mnuFoldAll->trigger();
        QVERIFY(folded(m, plain));
        QVERIFY(!folded(m, folded_));
        QVERIFY(shrunk(m, small) && !folded(m, small));
        QVERIFY(!folded(m, hidden));
        // An override cursor set while the command runs must be taken off again, or it would stay
        // in force for the whole application.
        QVERIFY(!QApplication::overrideCursor());
    }

    void theUnfoldedForTheMomentFoldsBack() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 1000);
        const int16_t b = make(m, 4000, 1000);
        m.FoldUnfoldContainer(a, false);
        m.FoldUnfoldContainer(b, false);
        m.AutoUnfoldContainer(a);
        QCOMPARE(m.TempUnfoldedContainer, a);
        // There is one slot for the container unfolded for the moment. Giving it to b folds a back
        // first, so the two are not open together.
        m.AutoUnfoldContainer(b);
        QVERIFY(folded(m, a));
        QVERIFY(!folded(m, b));
        QCOMPARE(m.TempUnfoldedContainer, b);
        // With FoldOnClick off, AutoFoldContainer leaves even the container in that slot open.
        state().FoldOnClick = false;
        m.AutoFoldContainer(b);
        QVERIFY(!folded(m, b));
    }

    void theShrinkButtonShrinksAndExpands() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 3000);
        clickShrinkButton(m, n);
        QVERIFY(shrunk(m, n));
        QCOMPARE(Twips::geometry(m.Container(n)), QRectF(1000, 1000, 700, 950));
        QCOMPARE(Twips::geometry(m.ContainerFrame(n)).size(), QSizeF(700, 660));
        QVERIFY(!Visible(m.ContainerLabel(n)));
        QVERIFY(!Visible(m.lblFoldUnfold(n)));
        QVERIFY(Visible(m.shapeShrink(n)));
        // JustShrunkContainer is wider than the 16-bit container numbers, and QCOMPARE wants both
        // sides of one type, hence the cast.
        QCOMPARE(state().JustShrunkContainer, int32_t(n));
        // Shrinking changes the widgets only. The stored rectangle keeps the full size, and the
        // expansion further down restores 4000 by 3000 from it.
        QCOMPARE(objectOf(n).GetSize(), (ContainerRect{1000, 1000, 3000, 4000}));
        clickShrinkButton(m, n);
        QVERIFY(!shrunk(m, n));
        QCOMPARE(Twips::geometry(m.Container(n)), QRectF(1000, 1000, 4000, 3000));
        QVERIFY(Visible(m.ContainerLabel(n)));
        // Expanding by the button counts as a hover expansion as well, and that is why leaving the
        // container shrinks it back at the end.
        QCOMPARE(state().HoverExpandedContainer, n);
        // The button is part of the container, so the container's own mouse-down sound comes
        // before each shrink or expand sound.
        QCOMPARE(played(ws), QStringList({"container_mousedown.wav", "shrink.wav",
                                          "container_mousedown.wav", "expand.wav"}));
        // Moving on to the bare work surface shrinks it back.
        restOnTheSurface(m);
        QVERIFY(shrunk(m, n));
        QCOMPARE(state().HoverExpandedContainer, int16_t(-1));
    }

    void aClickOnTheTileExpandsIt() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        m.ShrinkExpandContainer(n, false);
        click(m.ContainerIcon(n), QPoint(10, 10));
        QVERIFY(!shrunk(m, n));
        QCOMPARE(state().HoverExpandedContainer, n);
        // A drag of the tile is no click.
        m.ShrinkExpandContainer(n, false);
        dragTitle(ws, n, m.picBack->mapToGlobal(QPoint(300, 200))); // the title is hidden
        QVERIFY(shrunk(m, n));
        QWidget *icon = m.ContainerIcon(n);
        // Press and release are sent separately because only the release carries Shift: a modifier
        // at that moment is enough to keep the tile from opening.
        QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(icon, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
        QVERIFY(shrunk(m, n));
        // With DblClickToStartAll on, a single click no longer expands the tile, not even the
        // plain click that did so at the start.
        state().DblClickToStartAll = true;
        click(icon, QPoint(10, 10));
        QVERIFY(shrunk(m, n));
    }

    void expandingNearTheEdgeMovesItInside() {
        Workspace ws;
        frmMain &m = ws.main();
        // The container overruns the surface on both axes; downward, for one, 4000 + 3000 = 7000
        // exceeds 5170. The tile is small enough to stay at 8000, 4000, so only the expansion has
        // to move it.
        const int16_t n = make(m, 8000, 4000, 4000, 3000);
        m.ShrinkExpandContainer(n, false);
        m.ShrinkExpandContainer(n, false);
        const double surfaceWidth = Twips::width(m.picBack);
        const double surfaceHeight = Twips::height(m.picBack);
        // The expanded container is pushed in until 100 twips are left at the right and at the
        // bottom: 4000 + 100 = 4100 and 3000 + 100 = 3100 off the surface's size.
        QCOMPARE(Twips::geometry(m.Container(n)),
                 QRectF(surfaceWidth - 4100, surfaceHeight - 3100, 4000, 3000));
        QVERIFY(objectOf(n).CloseToEdge && objectOf(n).CloseToEdgeY);
        m.ShrinkExpandContainer(n, false);
        // The shift inward was not stored, so shrinking takes the tile back to its own place.
        QCOMPARE(Twips::geometry(m.Container(n)).topLeft(), QPointF(8000, 4000));
    }

    void shrinkingAFoldedContainerKeepsItsGeometry() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 3000);
        m.FoldUnfoldContainer(n, false);
        m.ShrinkExpandContainer(n, false);
        QVERIFY(shrunk(m, n));
        // Shrinking ends the folded state instead of keeping it for later. The next expansion
        // therefore gives the full height of 3000 and not a strip of 320.
        QVERIFY(!folded(m, n));
        m.ShrinkExpandContainer(n, false);
        QCOMPARE(Twips::geometry(m.Container(n)), QRectF(1000, 1000, 4000, 3000));
        QVERIFY(!folded(m, n));
    }

    void aNegativeStoredLeftPutsTheTileAtZero() {
        Workspace ws;
        frmMain &m = ws.main();
        // The stored left may lie outside the surface, but the tile is placed no further left than
        // 0, where it can still be reached.
        const int16_t n = make(m, -300, 1000);
        m.ShrinkExpandContainer(n, false);
        QCOMPARE(Twips::left(m.Container(n)), 0.0);
    }

    void shrinkExpandAllSkipsFoldedAndHidden() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 1000);
        const int16_t b = make(m, 4000, 1000);
        const int16_t c = make(m, 7000, 1000);
        m.FoldUnfoldContainer(b, false);
        m.Container(c)->hide();
        m.mnuShrinkAll->trigger();
        QVERIFY(shrunk(m, a));
        QVERIFY(!shrunk(m, b));
        QVERIFY(!shrunk(m, c));
        // The second trigger expands what the first one shrank, so the command works as a toggle
        // for the containers it accepts.
        m.mnuShrinkAll->trigger();
        QVERIFY(!shrunk(m, a));
    }

    void shrinkSizesOfTheSelection() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 1000);
        const int16_t b = make(m, 4000, 1000);
        m.ShrinkExpandContainer(a, false);
        ctrlClickTitle(m, b);
        // This is set after the Ctrl-click so that a is the current container whatever the click
        // did. The menu then has to reach both the current container and the selected one.
        state().CurrentContainer = a;
        m.mnuSHSize(2)->trigger(); // "&Tiny"
        QCOMPARE(objectOf(a).GetShrinkSize(), (ShrinkIconSize{410, 650}));
        QCOMPARE(objectOf(b).GetShrinkSize(), (ShrinkIconSize{410, 650}));
        // The tile of a is on show and takes the new size at once. b is open, so its new size is
        // only stored for the next shrink and its 3000 by 3000 stay.
        QCOMPARE(Twips::geometry(m.Container(a)).size(), QSizeF(410, 650));
        QCOMPARE(Twips::geometry(m.Container(b)).size(), QSizeF(3000, 3000));
        QVERIFY(!FontBold(m.ContainerLabel(b)));
    }

    void hoverExpandsAfterTheChosenDelay_data() {
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("interval");
        // Without a delay the interval does not hold up the expansion; the 100 only sets how long
        // the last step of the test waits.
        QTest::newRow("no delay") << 0 << 100;
        QTest::newRow("short delay") << 1 << 100;
        QTest::newRow("long delay") << 2 << 400;
    }
    void hoverExpandsAfterTheChosenDelay() {
        QFETCH(int, delay);
        QFETCH(int, interval);
        Workspace ws;
        frmMain &m = ws.main();
        state().AutoExpandDelay = int16_t(delay);
        m.TimerExpandContainer.setInterval(interval); // as the settings set it
        const int16_t n = make(m, 1000, 1000);
        m.ShrinkExpandContainer(n, false);
        // Hovering does not open the container that has just been shrunk. Leaving it resets
        // JustShrunkContainer to -1, and without this step the hover below would do nothing.
        restOnTheSurface(m); // away from the container shrunk last
        QCOMPARE(state().JustShrunkContainer, int32_t(-1));
        QElapsedTimer rested;
        // The clock starts before the hover that starts the timer, so the time measured covers the
        // whole delay.
        rested.start();
        hover(m.Container(n), shrinkButton(m, n));
        QCOMPARE(m.Container(n)->toolTip(), QString("Shrink/Expand"));
        if (delay == 0) {
            // Without a delay the container opens within the hover itself, with no timer in
            // between, so there is nothing to wait for.
            QVERIFY(!shrunk(m, n));
        } else {
            // The timer's tag carries the number of the container waiting to be opened, and -1
            // means that none is waiting.
            QCOMPARE(tagOf(&m.TimerExpandContainer), QString::number(n));
            QVERIFY(shrunk(m, n));
            QTRY_VERIFY(!shrunk(m, n));
            QVERIFY(rested.elapsed() >= interval);
        }
        QCOMPARE(state().HoverExpandedContainer, n);
        QCOMPARE(tagOf(&m.TimerExpandContainer), QString("-1"));
        // The pointer moves on to another place: it shrinks back.
        restOnTheSurface(m);
        QVERIFY(shrunk(m, n));
        // Resting on the button of the container that has just shrunk does not expand it.
        m.ShrinkExpandContainer(n, false);
        // Expanded and shrunk again, n is once more the container just shrunk, this time without
        // the pointer having left it for the surface.
        m.ShrinkExpandContainer(n, false);
        hover(m.Container(n), shrinkButton(m, n));
        // Waiting 50 ms past the interval gives a wrongly started timer the time to fire, so that
        // the check after it means something.
        QTest::qWait(interval + 50);
        QVERIFY(shrunk(m, n));
        QCOMPARE(m.Container(n)->cursor().shape(), Qt::PointingHandCursor);
    }

    void aPointerThatMovesOnDoesNotExpand() {
        Workspace ws;
        frmMain &m = ws.main();
        state().AutoExpandDelay = 2;
        // The long interval leaves time to move the pointer before the timer runs out.
        m.TimerExpandContainer.setInterval(400);
        const int16_t n = make(m, 1000, 1000);
        m.ShrinkExpandContainer(n, false);
        restOnTheSurface(m);
        hover(m.Container(n), shrinkButton(m, n));
        // As no mouse move is delivered, nothing but the timer can notice that the pointer has
        // gone. It has to look at the position itself, drop the waiting container and leave it
        // shrunk.
        QCursor::setPos(QCursor::pos() + QPoint(11, 0)); // no window sees this move
        QTRY_COMPARE(tagOf(&m.TimerExpandContainer), QString("-1"));
        QVERIFY(shrunk(m, n));
    }

    void hoverExpansionIsOffWhenSwitchedOffOrSuspended() {
        Workspace ws;
        frmMain &m = ws.main();
        // Without a delay a permitted hover would open the container at once, so the checks that
        // it stays shrunk can follow directly.
        state().AutoExpandDelay = 0;
        const int16_t n = make(m, 1000, 1000);
        m.ShrinkExpandContainer(n, false);
        restOnTheSurface(m);
        state().AutoExpand = false;
        hover(m.Container(n), shrinkButton(m, n));
        QVERIFY(shrunk(m, n));
        // The pointer has to leave between the two hovers, so that the second is a new arrival on
        // the button and tests SuspendAutoExpand alone.
        restOnTheSurface(m);
        state().AutoExpand = true;
        state().SuspendAutoExpand = true;
        hover(m.Container(n), shrinkButton(m, n));
        QVERIFY(shrunk(m, n));
        m.ShrinkExpandContainer(n, false); // every expand is refused meanwhile
        QVERIFY(shrunk(m, n));
    }

    void aDoubleClickOnTheBodyShrinksBackAndPausesHovering() {
        Workspace ws;
        frmMain &m = ws.main();
        state().AutoExpandDelay = 0;
        const int16_t n = make(m, 1000, 1000);
        m.ShrinkExpandContainer(n, false);
        click(m.ContainerIcon(n), QPoint(10, 10));
        QVERIFY(!shrunk(m, n));
        doubleClick(m.ContainerFrame(n), QPoint(60, 60));
        QVERIFY(shrunk(m, n));
        QVERIFY(state().SuspendAutoExpand);
        // The pause ends by itself, with no further input. While it lasts the pointer, still over
        // the tile, cannot open it again.
        QTRY_VERIFY(!state().SuspendAutoExpand);
    }

    void aReleaseInTheBodyHoldsItOpen() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        m.ShrinkExpandContainer(n, false);
        click(m.ContainerIcon(n), QPoint(10, 10));
        // A click in the open container sets ShrinkBackHeld, and from then on leaving it is not
        // enough to shrink it back.
        click(m.ContainerFrame(n), QPoint(60, 60));
        QVERIFY(state().ShrinkBackHeld);
        restOnTheSurface(m);
        QVERIFY(!shrunk(m, n));
        // A release on the bare surface lets it go.
        click(m.picBack, QPoint(m.picBack->width() - 5, m.picBack->height() - 5));
        QVERIFY(shrunk(m, n));
    }

    void expandingAnotherShrinksBackTheFirst() {
        Workspace ws;
        frmMain &m = ws.main();
        state().AutoExpandDelay = 0;
        const int16_t a = make(m, 500, 1000);
        const int16_t b = make(m, 5000, 1000);
        m.ShrinkExpandContainer(a, false);
        m.ShrinkExpandContainer(b, false);
        // b was shrunk last, and hovering it would have no effect until the pointer has rested
        // elsewhere.
        restOnTheSurface(m);
        hover(m.Container(a), shrinkButton(m, a));
        QVERIFY(!shrunk(m, a));
        // The pointer goes straight from a to b. The one hover has to shrink a and open b, because
        // HoverExpandedContainer has room for a single number.
        hover(m.Container(b), shrinkButton(m, b));
        QVERIFY(shrunk(m, a));
        QVERIFY(!shrunk(m, b));
        QCOMPARE(state().HoverExpandedContainer, b);
    }

    void expandAndHoldIsNotShrunkAtOnce() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        m.ShrinkExpandContainer(n, false);
        m.ExpandOrUnfold(n, false);
        QVERIFY(!shrunk(m, n));
        // ExpandOrUnfold opens the container while the pointer may be somewhere else, which would
        // otherwise be a reason to shrink it back at once. DontShrink guards against that and goes
        // off by itself after a while.
        QVERIFY(state().DontShrink);
        m.ShrinkBackContainer(false); // refused while the guard is on
        QVERIFY(!shrunk(m, n));
        QTRY_VERIFY(!state().DontShrink);
    }

    void keepExpandedEndsTheHoverExpansion() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        m.ShrinkExpandContainer(n, false);
        // The second toggle leaves n open as a hover expansion, which would shrink back when the
        // pointer leaves. The menu command takes that away, and n stays open.
        m.ShrinkExpandContainer(n, false);
        m.mnuConKeepExpanded->trigger();
        restOnTheSurface(m);
        QVERIFY(!shrunk(m, n));
    }

    void theEffectModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("implodes");
        QTest::addColumn<bool>("explodes");
        QTest::newRow("0") << 0 << true << true;
        QTest::newRow("1") << 1 << false << true;
        QTest::newRow("2") << 2 << true << false;
        QTest::newRow("3") << 3 << false << false;
        // A mode beyond those above behaves like 3: a blast both ways.
        QTest::newRow("7") << 7 << false << false;
    }
    void theEffectModes() {
        QFETCH(int, mode);
        QFETCH(bool, implodes);
        QFETCH(bool, explodes);
        Workspace ws;
        frmMain &m = ws.main();
        // The workspace is placed at 0, 0 in the tests that compare effect rectangles, so that
        // those the watch records can be set against pixels() of the container's twips.
        placeWorkspace(m, 0, 0);
        state().ExplodeEffect = true;
        state().ExplodeEffectMode = uint8_t(mode);
        const int16_t n = make(m, 1000, 1000);
        const QRect full = pixels(1000, 1000, 3000, 3000);
        const QRect tile = pixels(1000, 1000, 700, 950);
        EffectWatch watch;
        // The call returns with the container already shrunk and visible, though the effect may
        // still be on the screen; hence the wait before the expansion. Mode 0 shows full and then
        // tile, mode 1 tile twice, mode 2 full twice, mode 3 tile and then full.
        m.ShrinkExpandContainer(n, true);
        // An implode starts over the whole container, a blast stands over the tile.
        QCOMPARE(watch.shown, QList<QRect>({implodes ? full : tile}));
        QVERIFY(shrunk(m, n));
        QVERIFY(Visible(m.Container(n)));
        QCOMPARE(state().JustShrunkContainer, int32_t(n));
        QTRY_VERIFY(effectsOver());
        m.ShrinkExpandContainer(n, true);
        // An explode grows from the tile, a blast stands over the whole container.
        QCOMPARE(watch.shown.last(), explodes ? tile : full);
        QVERIFY(!shrunk(m, n));
        QVERIFY(Visible(m.Container(n)));
        // An animated expansion must not leave the guard on, or the container could not shrink
        // back afterwards.
        QVERIFY(!state().DontShrink);
        QCOMPARE(state().HoverExpandedContainer, n);
        QTRY_VERIFY(effectsOver());
    }

    void foldingBlastsOnlyWithBothSettings_data() {
        QTest::addColumn<bool>("effect");
        QTest::addColumn<bool>("foldEffect");
        QTest::addColumn<bool>("blasts");
        QTest::newRow("both") << true << true << true;
        QTest::newRow("no fold effect") << true << false << false;
        QTest::newRow("no effects") << false << true << false;
    }
    void foldingBlastsOnlyWithBothSettings() {
        QFETCH(bool, effect);
        QFETCH(bool, foldEffect);
        QFETCH(bool, blasts);
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, 0, 0);
        state().ExplodeEffect = effect;
        state().FoldUnfoldEffect = foldEffect;
        const int16_t n = make(m, 1000, 1000);
        EffectWatch watch;
        clickFoldButton(m, n);
        // The blast stands over the strip that remains, 3000 by 320, and not over the container as
        // it was before.
        QCOMPARE(watch.shown,
                 blasts ? QList<QRect>({pixels(1000, 1000, 3000, 320)}) : QList<QRect>());
        m.FoldUnfoldContainer(n, false); // asked without animation: never animated
        // The count is still the one from the first fold, so unfolding added no effect.
        QCOMPARE(watch.shown.size(), blasts ? 1 : 0);
        QTRY_VERIFY(effectsOver());
    }

    // A key that collapses the workspace ends the effect at once; the container is opened all
    // the same.
    void anExpandInterruptedByAKeyEndsOpen() {
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, 0, 0);
        state().ExplodeEffect = true;
        state().ExplodeEffectMode = 0;
        const int16_t n = make(m, 1000, 1000);
        m.ShrinkExpandContainer(n, false);
        // The key can only arrive in the middle of the expansion if the call below handles events
        // while its effect runs. Otherwise the workspace would not be collapsed yet when
        // CollapseEdge is checked right after it.
        QTimer::singleShot(30, &m, [&m] { QTest::keyClick(&m, Qt::Key_Escape); });
        m.ShrinkExpandContainer(n, true);
        QVERIFY(state().CollapseEdge != 0);
        QCOMPARE(Twips::geometry(m.Container(n)), QRectF(1000, 1000, 3000, 3000));
        QVERIFY(Visible(m.Container(n)));
        QVERIFY(!state().DontShrink);
        QTRY_VERIFY(effectsOver());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A click during an effect waits for its end.
    void aClickDuringAShrinkWaitsForItsEnd() {
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, 0, 0);
        state().ExplodeEffect = true;
        const int16_t n = make(m, 1000, 1000);
        // The click is sent to the window and not to a widget, so the point has to be in the main
        // window's coordinates.
        const QPoint elsewhere = m.picBack->mapTo(&m, QPoint(600, 300));
        QTimer::singleShot(20, &m, [&m, elsewhere] {
            QTest::mouseClick(m.windowHandle(), Qt::LeftButton, {}, elsewhere);
        });
        m.ShrinkExpandContainer(n, true);
        // The click came while the call was still running. The container must nevertheless end as
        // a complete tile of 700 by 950, and not half shrunk or hidden.
        QVERIFY(shrunk(m, n));
        QCOMPARE(Twips::geometry(m.Container(n)), QRectF(1000, 1000, 700, 950));
        QVERIFY(Visible(m.Container(n)));
        QTRY_VERIFY(effectsOver());
    }

    void aDragRestingOverAContainerOpensIt() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t foldedOne = make(m, 500, 1000);
        const int16_t shrunkOne = make(m, 5000, 1000);
        m.FoldUnfoldContainer(foldedOne, false);
        m.ShrinkExpandContainer(shrunkOne, false);
        // The call only starts the wait, so the container is still folded right after it. When
        // TimerExpandUnfoldOnDrag runs out it opens the container and sets its tag back to -1.
        m.DelayExpandOnDrag(foldedOne);
        QVERIFY(folded(m, foldedOne));
        QTRY_VERIFY(!folded(m, foldedOne));
        QCOMPARE(m.TempUnfoldedContainer, foldedOne);
        QCOMPARE(tagOf(&m.TimerExpandUnfoldOnDrag), QString("-1"));
        m.DelayExpandOnDrag(shrunkOne);
        QTRY_VERIFY(!shrunk(m, shrunkOne));
        QCOMPARE(state().HoverExpandedContainer, shrunkOne);
        QVERIFY(folded(m, foldedOne)); // folded back when the other opened
    }

    void foldingBackOthersSparesTheOneNamed() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 1000);
        const int16_t b = make(m, 5000, 1000);
        m.ShrinkExpandContainer(a, false);
        m.ShrinkExpandContainer(a, false);
        m.FoldUnfoldContainer(b, false);
        m.AutoUnfoldContainer(b);
        // b is named and stays open, while a, open for the moment after its two toggles, is shrunk
        // back.
        m.FoldBackOthers(b);
        QVERIFY(shrunk(m, a));
        QVERIFY(!folded(m, b));
        // Shrinking a ended the unfolding for the moment; b is unfolded so again.
        QCOMPARE(m.TempUnfoldedContainer, int16_t(-1));
        // b is open but no longer recorded as unfolded for the moment. It has to be folded first,
        // so that AutoUnfoldContainer can open and record it anew.
        m.FoldUnfoldContainer(b, false);
        m.AutoUnfoldContainer(b);
        // -1 names no container, so nothing is spared and b folds back.
        m.FoldBackOthers(-1);
        QVERIFY(folded(m, b));
    }

    // Folded, shrunk and upward-unfolded containers, and their stacking order, come back
    // after the workspace was saved and loaded again.
    void foldShrinkAndStackingSurviveARestart() {
        // Both are declared outside the block below, as they have to outlive the first Workspace,
        // which is gone before the second is built.
        QMap<QString, QByteArray> saved;
        QStringList stacking;
        {
            Workspace ws;
            frmMain &m = ws.main();
            const int16_t plain = make(m, 500, 1000, 3000, 2500);
            const int16_t foldedOne = make(m, 4000, 1000, 2800, 2000);
            const int16_t shrunkOne = make(m, 7000, 1000, 2500, 3000);
            const int16_t upward = make(m, 500, 3700, 3000, 3000);
            // The numbers change when the workspace is loaded, so each title carries the original
            // number and the stacking can be compared by text.
            for (int16_t n : {plain, foldedOne, shrunkOne, upward})
                m.ContainerLabel(n)->setText(QString("C%1").arg(n));
            clickFoldButton(m, foldedOne);
            clickShrinkButton(m, shrunkOne);
            clickFoldButton(m, upward);
            clickFoldButton(m, upward); // 3700 + 3000 is below the work surface: opens upward
            QVERIFY(ContainerObj(upward)->CloseToEdgeY);
            click(m.ContainerLabel(plain), QPoint(4, 4)); // to the top
            for (const ZOrderEntry &e : state().ZOrderList)
                stacking << m.ContainerLabel(e.Index)->text();
            // ZOrderList runs from the bottom to the top: C0, clicked last, stands at its end.
            QCOMPARE(stacking, QStringList({"C1", "C2", "C3", "C0"}));
            QVERIFY(m.SaveWorkspace(false, false));
            const QDir data(ws.dataFolder());
            for (const char *name : {"Tavendrel.ini", "Containers/0.con", "Containers/1.con",
                                     "Containers/2.con", "Containers/3.con"})
                saved[name] = testfiles::readFile(data.filePath(name));
        }
        WorkspaceOptions files;
        // The saved files are written into the folder of the new workspace, which then loads them
        // as its own. The map is captured by value, so the callback does not depend on the local
        // one.
        files.prepare = [saved](const QString &folder) {
            for (auto it = saved.begin(); it != saved.end(); ++it)
                testfiles::writeFile(folder + "/" + it.key(), it.value());
        };
        Workspace again(files);
        frmMain &m = again.main();
        QStringList loaded;
        for (const ZOrderEntry &e : state().ZOrderList)
            loaded << m.ContainerLabel(e.Index)->text();
        QCOMPARE(loaded, stacking);
        // Files are numbered bottom first: C1 is container 0, C2 1, C3 2 and C0 3.
        const int16_t foldedOne = 0, shrunkOne = 1, upward = 2, plain = 3;
        QVERIFY(folded(m, foldedOne));
        QCOMPARE(Twips::geometry(m.Container(foldedOne)), QRectF(4000, 1000, 2800, 320));
        QVERIFY(shrunk(m, shrunkOne));
        QCOMPARE(Twips::geometry(m.Container(shrunkOne)), QRectF(7000, 1000, 700, 950));
        QVERIFY(!Visible(m.ContainerLabel(shrunkOne)));
        QVERIFY(ContainerObj(upward)->CloseToEdgeY);
        QCOMPARE(Twips::top(m.ContainerFrame(upward)), 20.0); // the strip at the bottom
        // The widget stands higher up, but the top that was saved is that of the strip. Without it
        // the fold at the end could not return to 3700.
        QCOMPARE(ContainerObj(upward)->GetSize().Y, 3700);
        QCOMPARE(Twips::geometry(m.Container(plain)), QRectF(500, 1000, 3000, 2500));
        // Opened again, they take their sizes back.
        m.FoldUnfoldContainer(foldedOne, false);
        QCOMPARE(Twips::geometry(m.Container(foldedOne)), QRectF(4000, 1000, 2800, 2000));
        m.ShrinkExpandContainer(shrunkOne, false);
        QCOMPARE(Twips::geometry(m.Container(shrunkOne)), QRectF(7000, 1000, 2500, 3000));
        // This one was saved open, so the toggle folds it, and the strip goes back to its stored
        // top.
        m.FoldUnfoldContainer(upward, false);
        QCOMPARE(Twips::geometry(m.Container(upward)), QRectF(500, 3700, 3000, 320));
    }

    void jumpingToAContainerShowsThePointerAgain() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 1000);
        const int16_t b = make(m, 5000, 1000);
        m.ShrinkExpandContainer(a, false);
        m.FoldUnfoldContainer(b, false);
        m.ExpandAndShowContainer(a);
        QVERIFY(!shrunk(m, a));
        QCOMPARE(state().HoverExpandedContainer, a);
        QCOMPARE(state().CurrentContainer, a);
        // An override cursor would cover the pointer of every widget, so none may be left after
        // the jump, whether it expanded a container or unfolded one.
        QVERIFY(!QApplication::overrideCursor());
        m.ExpandAndShowContainer(b);
        QVERIFY(!folded(m, b));
        QCOMPARE(m.TempUnfoldedContainer, b);
        // Jumping to b also ends the hover expansion of a, just as moving the pointer there would.
        QVERIFY(shrunk(m, a));
        QVERIFY(!QApplication::overrideCursor());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code moc makes for it has to be included
// here, after the class it refers to.
TAVENDREL_TEST_MAIN(TestFoldingShrinking)
#include "test_folding_shrinking.moc"
