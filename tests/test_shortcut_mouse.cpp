// The mouse on a shortcut's icon box (the drag from the icon, the menu, switching places), the
// rubber band inside a container body, and a folder container's shortcuts offered to other
// programs as files, driven on the real controls.
#include "support/Containers.h"
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "containers/ContainerObjects.h"
#include "containers/frmSelection.h"
#include "core/ControlProps.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/InWindowDrag.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmMiniToolbar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

using namespace testcontainers;

namespace {

// A move of the pointer over `w` with `held` buttons, as the window system reports it.
void moveOver(QWidget *w, QPoint at, Qt::MouseButtons held = Qt::LeftButton,
              Qt::KeyboardModifiers keys = {}) {
    // The event is handled before sendEvent returns, and the real pointer does not move. A move
    // has no button as its cause; the buttons held are passed separately, so passing none looks
    // like a button let go elsewhere.
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, held, keys);
    QApplication::sendEvent(w, &e);
}

// A point of `w` given in twips.
QPoint at(double left, double top) {
    // Widgets take whole pixels: 300 twips are pixel 20, and a value between two pixels loses its
    // fraction.
    return QPoint(Twips::toPixels(left), Twips::toPixels(top));
}

// The label pressed, carried with the left button to a point of `target`, released there.
void dragLabelTo(Workspace &ws, int16_t i, QWidget *target, QPoint there) {
    // Every event goes to the pressed label, even over the target, as Qt does while a button is
    // held. The path is worked out on the screen and mapped back at each step, so it stays right
    // even if the label moves. A way of 100 pixels is covered as 20, 40, 60, 80, 100, the last
    // step landing exactly on the target.
    ShortcutLabel *l = ws.main().lblShortcut(i);
    const QPoint grab(4, l->height() / 2);
    QTest::mousePress(l, Qt::LeftButton, {}, grab);
    const QPoint from = l->mapToGlobal(grab);
    const QPoint to = target->mapToGlobal(there);
    for (int step = 1; step <= 5; ++step)
        moveOver(l, l->mapFromGlobal(from + (to - from) * step / 5));
    ws.passTime(400);
    QTest::mouseRelease(l, Qt::LeftButton, {}, l->mapFromGlobal(to));
}

QPoint iconPoint(const QWidget *icon) {
    return QPoint(icon->width() / 2, icon->height() / 2);
}

// The answer follows the order of `among`, so expected lists must use that order too. A selected
// shortcut that is not in `among` goes unreported.
QList<int16_t> selectedOf(frmMain &m, const QList<int16_t> &among) {
    QList<int16_t> out;
    for (const int16_t i : among)
        if (m.GetSelection(m.lblShortcut(i)))
            out.append(i);
    return out;
}

// A band drawn on body n from `from` to `to` (twips in the body) with `keys` held, released
// unless `release` is false.
void band(frmMain &m, int16_t n, QPointF from, QPointF to, Qt::KeyboardModifiers keys = {},
          bool release = true) {
    // Both moves are needed: the first only loads the outline, and the second shows it. With
    // `release` false the button stays down and the caller has to finish the gesture.
    Surface *body = m.ContainerFrame(n);
    const QPoint a = at(from.x(), from.y());
    const QPoint b = at(to.x(), to.y());
    QTest::mousePress(body, Qt::LeftButton, keys, a);
    moveOver(body, a + (b - a) / 2, Qt::LeftButton, keys);
    moveOver(body, b, Qt::LeftButton, keys);
    if (release)
        QTest::mouseRelease(body, Qt::LeftButton, keys, b);
}

QString fileOf(const QUrl &url) {
    return url.toLocalFile();
}

} // namespace

// Each test opens its own Workspace and fills it with containers and shortcuts, whose indexes it
// keeps. Gestures are mostly sent as events to the real controls; where one step matters alone,
// its handler is called directly. Calling forgetSnapshot before an action and snapshotWritten
// after it tells whether that action saved the workspace.
class TestShortcutMouse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- The icon box ----

    void iconPressKeepsTheGrabInTwipsAndDragsTheLabel() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 4000, 3000);
        const int16_t i = addShortcut(ws, n, "plan.txt", 600, 600);
        const int16_t other = addShortcut(ws, n, "other.txt", 600, 1500);
        // Another shortcut is selected beforehand, so that a press which cleared or changed the
        // selection would show.
        m.SetSelection(m.lblShortcut(other), true);
        ShortcutIcon *icon = m.picShortcut(i);
        const QPointF pressPlace(Twips::left(m.lblShortcut(i)), Twips::top(m.lblShortcut(i)));
        // Different values for x and y, so that swapping them would be noticed: 5 and 7 pixels
        // become 75 and 105 twips.
        QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(5, 7));
        QCOMPARE(state().CurrentShortcut, i);
        QCOMPARE(m.GrabX, float(5 * Twips::PerPixel));
        QCOMPARE(m.GrabY, float(7 * Twips::PerPixel));
        QVERIFY(m.ControlDrag);
        // Although the icon is pressed, the drag's source is the label, so a drop handles both
        // ways of starting alike.
        QCOMPARE(m.ControlDrag->source(), static_cast<QWidget *>(m.lblShortcut(i)));
        // The press neither selects nor unselects.
        QCOMPARE(selectedOf(m, {i, other}), QList<int16_t>{other});
        // Let go on its own icon: the label stays where it was pressed.
        QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(5, 7));
        // The drag may end only when the event loop runs, so this is retried.
        QTRY_VERIFY(!m.ControlDrag);
        QCOMPARE(Twips::left(m.lblShortcut(i)), pressPlace.x());
        QCOMPARE(Twips::top(m.lblShortcut(i)), pressPlace.y());
        QCOMPARE(m.lblShortcut(i)->parentWidget(), static_cast<QWidget *>(m.ContainerFrame(n)));
        QVERIFY(!m.picShortcut(i)->isHidden());
    }

    void iconPressInTheTagViewDoesNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        QString p = testfiles::writeFile(ws.tempPath() + "/a.txt", "x");
        m.AddFile(p, m.picBack, 1000, 1000);
        const int16_t i = static_cast<int16_t>(state().ShortcutCount - 1);
        state().CurrentShortcut = 0;
        m.FrameLinkGroup->show();
        // Confirms that the view is really on; otherwise the checks below would say nothing about
        // it.
        QVERIFY(m.TagViewShown());
        QTest::mousePress(m.picShortcut(i), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(state().CurrentShortcut, int16_t(0));
        QVERIFY(!m.ControlDrag);
        m.FrameLinkGroup->hide();
    }

    // Without a modifier the right click replaces the selection by the clicked shortcut; with any
    // of the three it adds to it.
    void rightReleaseOnTheIcon_data() {
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("earlierStays");
        QTest::newRow("no modifier") << int(Qt::NoModifier) << false;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << true;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << true;
        QTest::newRow("alt") << int(Qt::AltModifier) << true;
    }
    void rightReleaseOnTheIcon() {
        QFETCH(int, keys);
        QFETCH(bool, earlierStays);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 4000, 3000);
        const int16_t earlier = addShortcut(ws, n, "earlier.txt", 600, 600);
        const int16_t i = addShortcut(ws, n, "this.txt", 600, 1500);
        m.SetSelection(m.lblShortcut(earlier), true);
        const auto mods = Qt::KeyboardModifiers(keys);
        QTest::mousePress(m.picShortcut(i), Qt::RightButton, mods, QPoint(3, 3));
        QCOMPARE(state().CurrentShortcut, i);
        QVERIFY(!m.ControlDrag); // only the left button drags
        QTest::mouseRelease(m.picShortcut(i), Qt::RightButton, mods, QPoint(3, 3));
        // The menu may open only after the release has been handled, so its showing is waited for.
        // It is hidden again before the selection is read.
        QTRY_VERIFY(m.mnuLink && m.mnuLink->isVisible());
        m.mnuLink->hide();
        const QList<int16_t> expected =
            earlierStays ? QList<int16_t>{earlier, i} : QList<int16_t>{i};
        QCOMPARE(selectedOf(m, {earlier, i}), expected);
    }

    void labelDroppedOnAnotherIconSwitchesPlaces() {
        Workspace ws;
        frmMain &m = ws.main();
        // Unchecked before anything is placed, since the places are compared exactly at the end.
        m.mnuAlign->setChecked(false);
        const int16_t a = make(m, 600, 600, 4000, 3000);
        const int16_t b = make(m, 6000, 600, 4000, 3000);
        const int16_t fromA = addShortcut(ws, a, "from a.txt", 600, 600);
        const int16_t inB = addShortcut(ws, b, "in b.txt", 600, 1200);
        // The unequal font shows whether the size travels with the shortcut: after the trade this
        // label must still have 16 points, although it now sits in the other body.
        QFont big = m.lblShortcut(inB)->font();
        big.setPointSize(16);
        m.lblShortcut(inB)->setFont(big);
        const int pointsA = m.lblShortcut(fromA)->font().pointSize();
        // Both places are measured within the label's own body. After the switch each label has
        // the other's place, in the other's body.
        const QPointF placeA(Twips::left(m.lblShortcut(fromA)), Twips::top(m.lblShortcut(fromA)));
        const QPointF placeB(Twips::left(m.lblShortcut(inB)), Twips::top(m.lblShortcut(inB)));
        // Setting up may have saved the workspace already; forgetting that leaves the last check
        // with only what the drop caused.
        forgetSnapshot(ws);

        ShortcutIcon *target = m.picShortcut(inB);
        dragLabelTo(ws, fromA, target, iconPoint(target));

        // Label and icon are separate controls, so the parents of all four are checked: an icon
        // left behind would stay in the old body.
        QCOMPARE(m.lblShortcut(fromA)->parentWidget(), static_cast<QWidget *>(m.ContainerFrame(b)));
        QCOMPARE(m.picShortcut(fromA)->parentWidget(), static_cast<QWidget *>(m.ContainerFrame(b)));
        QCOMPARE(m.lblShortcut(inB)->parentWidget(), static_cast<QWidget *>(m.ContainerFrame(a)));
        QCOMPARE(m.picShortcut(inB)->parentWidget(), static_cast<QWidget *>(m.ContainerFrame(a)));
        QCOMPARE(QPointF(Twips::left(m.lblShortcut(fromA)), Twips::top(m.lblShortcut(fromA))),
                 placeB);
        QCOMPARE(QPointF(Twips::left(m.lblShortcut(inB)), Twips::top(m.lblShortcut(inB))), placeA);
        QCOMPARE(m.lblShortcut(fromA)->font().pointSize(), pointsA);
        QCOMPARE(m.lblShortcut(inB)->font().pointSize(), 16);
        QVERIFY(!m.picShortcut(fromA)->isHidden());
        QVERIFY(!m.picShortcut(inB)->isHidden());
        QVERIFY(snapshotWritten(ws));
    }

    void hoveringAnIconAnnouncesTheSwitch() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 4000, 3000);
        const int16_t dragged = addShortcut(ws, n, "Dragged.txt", 600, 600);
        const int16_t under = addShortcut(ws, n, "Under.txt", 600, 1500);
        m.mnuLock->setChecked(true); // the tooltip shows even while editing is locked
        // The index names the icon under the pointer and the control is the label being dragged;
        // the text puts the one under the pointer first. Calling the handler directly leaves out
        // the press and the drop.
        m.picShortcut_DragOver(under, m.lblShortcut(dragged), 10, 10, InWindowDrag::Over);
        QCOMPARE(state().TipText, QString("Switch places (Under.txt <-> Dragged.txt)"));
        QCOMPARE(m.TipPending.data(), static_cast<QWidget *>(m.picShortcut(under)));
    }

    void aDropWhileLockedMovesNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 4000, 3000);
        const int16_t dragged = addShortcut(ws, n, "dragged.txt", 600, 600);
        QString loose = testfiles::writeFile(ws.tempPath() + "/loose.txt", "x");
        // One shortcut lies on the workspace and the other in a body, so a switch would show as a
        // change of parent.
        m.AddFile(loose, m.picBack, 6000, 1000);
        const int16_t other = static_cast<int16_t>(state().ShortcutCount - 1);
        m.mnuLock->setChecked(true);
        forgetSnapshot(ws);
        // Calling the drop handler directly shows that it respects the lock itself and does not
        // count on the drag being stopped earlier.
        m.picShortcut_DragDrop(other, m.lblShortcut(dragged), 10, 10);
        QCOMPARE(m.lblShortcut(dragged)->parentWidget(),
                 static_cast<QWidget *>(m.ContainerFrame(n)));
        QCOMPARE(m.lblShortcut(other)->parentWidget(), static_cast<QWidget *>(m.picBack));
        QVERIFY(!snapshotWritten(ws));
    }

    void aLooseLabelOnAContainersIconTradesWithIt() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuAlign->setChecked(false);
        const int16_t n = make(m, 5000, 600, 4000, 3000);
        const int16_t inside = addShortcut(ws, n, "inside.txt", 600, 900);
        QString loosePath = testfiles::writeFile(ws.tempPath() + "/loose.txt", "x");
        m.AddFile(loosePath, m.picBack, 1000, 4000);
        const int16_t loose = static_cast<int16_t>(state().ShortcutCount - 1);
        // Measured on picBack. The shortcut from the container must land at these same numbers,
        // now counted from the workspace and no longer from the body.
        const QPointF looseWas(Twips::left(m.lblShortcut(loose)), Twips::top(m.lblShortcut(loose)));
        ShortcutIcon *target = m.picShortcut(inside);
        dragLabelTo(ws, loose, target, iconPoint(target));
        QCOMPARE(m.lblShortcut(loose)->parentWidget(), static_cast<QWidget *>(m.ContainerFrame(n)));
        QCOMPARE(m.lblShortcut(inside)->parentWidget(), static_cast<QWidget *>(m.picBack));
        QCOMPARE(QPointF(Twips::left(m.lblShortcut(inside)), Twips::top(m.lblShortcut(inside))),
                 looseWas);
    }

    // ---- The rubber band in a body ----

    void bandCatchesTheLabelsInside_data() {
        QTest::addColumn<int>("keys");
        QTest::addColumn<QList<int>>("selectedAfter"); // of a, b, c, outside: 1 selected
        // a and b lie inside the band, c below it; `outside` (another container) was
        // selected before, as was b.
        QTest::newRow("plain") << int(Qt::NoModifier) << QList<int>{1, 1, 0, 0};
        // Ctrl flips what the band catches: a goes from 0 to 1 and b from 1 to 0, while c and
        // outside are not caught and keep theirs.
        QTest::newRow("ctrl toggles") << int(Qt::ControlModifier) << QList<int>{1, 0, 0, 1};
        // Shift leaves b selected although it is caught again, and outside is not cleared as it is
        // in the plain case.
        QTest::newRow("shift adds") << int(Qt::ShiftModifier) << QList<int>{1, 1, 0, 1};
    }
    void bandCatchesTheLabelsInside() {
        QFETCH(int, keys);
        QFETCH(QList<int>, selectedAfter);
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuAlign->setChecked(false);
        const int16_t n = make(m, 600, 600, 5000, 4000);
        const int16_t elsewhere = make(m, 6500, 600, 3000, 3000);
        const int16_t a = addShortcut(ws, n, "a.txt", 800, 600);
        const int16_t b = addShortcut(ws, n, "b.txt", 800, 1100);
        const int16_t c = addShortcut(ws, n, "c.txt", 800, 2600);
        const int16_t outside = addShortcut(ws, elsewhere, "outside.txt", 600, 600);
        m.SetSelection(m.lblShortcut(b), true);
        m.SetSelection(m.lblShortcut(outside), true);
        // The band reaches from 300 to 2000 downwards. The tops of a (600) and b (1100) lie
        // inside; the top of c (2600) does not.
        band(m, n, QPointF(300, 300), QPointF(3000, 2000), Qt::KeyboardModifiers(keys));
        QList<int> got;
        for (const int16_t i : {a, b, c, outside})
            got.append(m.GetSelection(m.lblShortcut(i)) ? 1 : 0);
        QCOMPARE(got, selectedAfter);
        QVERIFY(!frmSelection::Loaded());
        QVERIFY(!state().SelectionShown);
        // SelX is -1 while no band is under way, so leaving it at another value would let a later
        // move carry on with the old press point.
        QCOMPARE(m.SelX, -1);
        QCOMPARE(frmMiniToolbar::Loaded() != nullptr, true);
    }

    void bandStandsUnderThePointerUpAndLeftOfThePress() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 5000, 4000);
        Surface *body = m.ContainerFrame(n);
        // The band is drawn backwards: it starts at pixel 200 across and ends at (40, 30), up and
        // to the left. The outline has to exchange its corners, as a window cannot have a negative
        // size.
        const QPoint press = at(3000, 2500);
        const QPoint pointer = at(600, 450);
        QTest::mousePress(body, Qt::LeftButton, {}, press);
        // A move of three pixels is enough to load the outline, which is checked before the larger
        // move shows it.
        moveOver(body, press - QPoint(3, 3));
        // Loaded at the first move, not yet shown.
        QVERIFY(frmSelection::Loaded());
        QVERIFY(!frmSelection::Loaded()->isVisible());
        moveOver(body, pointer);
        const frmSelection *outline = frmSelection::Loaded();
        QVERIFY(outline && outline->isVisible());
        QCOMPARE(outline->BackColor(), body->ForeColor());
        // Its corners: the pointer at the top left, the press point at the bottom right, both
        // where the body shows them on the screen.
        QCOMPARE(outline->geometry().topLeft(), body->mapToGlobal(pointer));
        // QRect::right() is the last column inside, one less than the edge, hence the + 1. One
        // pixel of play is allowed, as twips need not fall on whole pixels.
        QVERIFY(std::abs(outline->geometry().right() + 1 - body->mapToGlobal(press).x()) <= 1);
        QVERIFY(std::abs(outline->geometry().bottom() + 1 - body->mapToGlobal(press).y()) <= 1);
        QTest::mouseRelease(body, Qt::LeftButton, {}, pointer);
        QVERIFY(!frmSelection::Loaded());
    }

    void aLabelLongerThanTheBandIsCaughtByItsLeftEdge() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuAlign->setChecked(false);
        const int16_t n = make(m, 600, 600, 6000, 4000);
        const int16_t wide =
            addShortcut(ws, n, "a rather long caption for a short band.txt", 900, 900);
        const int16_t late = addShortcut(ws, n, "late.txt", 1900, 1500);
        // Read back from the label instead of reusing 900, so the band's end stays right even if
        // adding moved the label a little.
        const double left = Twips::left(m.lblShortcut(wide));
        // The caption must run far past the band's end, or the test would not tell catching by the
        // left edge from catching by the whole label.
        QVERIFY(Twips::width(m.lblShortcut(wide)) > 1500);
        QVERIFY(Twips::left(m.lblShortcut(late)) > left + 200);
        // The band ends 60 twips after the long label's left edge, before the other one's.
        band(m, n, QPointF(300, 300), QPointF(left + 60, 2400));
        QVERIFY(m.GetSelection(m.lblShortcut(wide)));
        QVERIFY(!m.GetSelection(m.lblShortcut(late)));
    }

    void aPlainClickOnABodyClearsBothSelections_data() {
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("plain") << int(Qt::NoModifier) << true;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << false;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << false;
    }
    void aPlainClickOnABodyClearsBothSelections() {
        QFETCH(int, keys);
        QFETCH(bool, cleared);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 4000, 3000);
        const int16_t other = make(m, 6000, 600, 3000, 3000);
        const int16_t i = addShortcut(ws, n, "a.txt", 600, 600);
        m.SetSelection(m.lblShortcut(i), true);
        // A selected container shows it by a bold caption, which is what FontBold reads below.
        m.SelectContainer(other);
        const auto mods = Qt::KeyboardModifiers(keys);
        // The spot is clear of the label, and press and release fall on the same point, so no band
        // comes up.
        QTest::mouseClick(m.ContainerFrame(n), Qt::LeftButton, mods, at(3000, 2500));
        QCOMPARE(m.GetSelection(m.lblShortcut(i)), !cleared);
        QCOMPARE(FontBold(m.ContainerLabel(other)), !cleared);
        QVERIFY(!frmSelection::Loaded());
    }

    void bandCloses_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("button up elsewhere") << "lost";
    }
    void bandCloses() {
        QFETCH(QString, how);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 5000, 4000);
        const int16_t i = addShortcut(ws, n, "a.txt", 800, 800);
        // Left without a release, so the outline is still on the screen when the row's own way of
        // closing it is tried.
        band(m, n, QPointF(300, 300), QPointF(3000, 2000), {}, false);
        QVERIFY(frmSelection::Loaded() && frmSelection::Loaded()->isVisible());
        // Esc goes to the main window, not to the body that was pressed. The other row sends the
        // body a move with no button held, which is how it learns of a release it never received.
        if (how == "esc")
            QTest::keyClick(&m, Qt::Key_Escape);
        else
            moveOver(m.ContainerFrame(n), at(3100, 2100), Qt::NoButton);
        QVERIFY(!frmSelection::Loaded());
        QCOMPARE(m.SelX, -1);
        // Moves with the button still held draw no new band, and the release catches nothing.
        moveOver(m.ContainerFrame(n), at(3200, 2200));
        QVERIFY(!frmSelection::Loaded());
        // A band from the old press point to here would cover the shortcut at 800, 800. That it
        // stays unselected shows that the closed band is not taken up again.
        QTest::mouseRelease(m.ContainerFrame(n), Qt::LeftButton, {}, at(3200, 2200));
        QVERIFY(!m.GetSelection(m.lblShortcut(i)));
    }

    void noBandInAFeedContainerOrTheTagView_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("feed") << "feed";
        QTest::newRow("tag view") << "tags";
        QTest::newRow("note shown") << "note";
    }
    void noBandInAFeedContainerOrTheTagView() {
        QFETCH(QString, kind);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 5000, 4000);
        const int16_t i = addShortcut(ws, n, "a.txt", 800, 800);
        // Each state is set before the press. The feed belongs to the container, the note covers
        // its body, and the tag view concerns the whole window.
        if (kind == "feed")
            makeFeed(m, n);
        else if (kind == "tags")
            m.FrameLinkGroup->show();
        else
            m.ContainerNote(n)->show();
        // The label at 800, 800 lies well inside this band, so only the state set above can keep
        // it from being selected.
        band(m, n, QPointF(300, 300), QPointF(3000, 2000));
        QVERIFY(!frmSelection::Loaded());
        QVERIFY(!m.GetSelection(m.lblShortcut(i)));
        // Does no harm in the rows where it was never shown.
        m.FrameLinkGroup->hide();
    }

    void movingWithoutAButtonClearsUnderlinesAndThePreview() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 5000, 4000);
        const int16_t i = addShortcut(ws, n, "a.txt", 800, 800);
        // Underline and timer tag are set by hand to what an earlier hover could have left, so the
        // move has something to clear.
        m.lblShortcut(i)->setFontUnderline(true);
        setTag(&m.TimerShowPicPreview, 3);
        // No button is held here; with the left one held the same move would belong to a band.
        moveOver(m.ContainerFrame(n), at(3000, 3000), Qt::NoButton);
        QVERIFY(!m.lblShortcut(i)->FontUnderline());
        QCOMPARE(tagOf(&m.TimerShowPicPreview), QString("-1"));
    }

    // ---- Dragging out as files ----

    void offeredFiles() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = ws.tempPath() + "/folder";
        const int16_t n = make(m, 600, 600, 5000, 5000);
        // The filled CopyPath makes this a folder container, so its shortcuts are offered to other
        // programs as files.
        ContainerObj(n)->CopyPath = folder + "/";
        const int16_t other = make(m, 6000, 600, 3000, 3000);
        // Files for the other container go into the same folder, so a shortcut left out of the
        // offer is left out for where it lies and not for its path.
        auto add = [&](const QString &name, double top, int16_t container) {
            QString p = testfiles::writeFile(folder + "/" + name, "x");
            m.AddFile(p, m.ContainerFrame(container), 600, float(top));
            return static_cast<int16_t>(state().ShortcutCount - 1);
        };
        const int16_t dragged = add("dragged.txt", 400, n);
        const int16_t first = add("first.txt", 800, n);
        const int16_t notSelected = add("not selected.txt", 1200, n);
        const int16_t second = add("second.txt", 1600, n);
        // A second shortcut to the file already being dragged; it must not put that file in the
        // list twice.
        const int16_t sameTarget = add("dragged.txt", 2000, n);
        const int16_t inOther = add("in other.txt", 400, other);
        QString loosePath = testfiles::writeFile(folder + "/loose.txt", "x");
        m.AddFile(loosePath, m.picBack, 1000, 7000);
        const int16_t loose = static_cast<int16_t>(state().ShortcutCount - 1);
        QString web = "http://127.0.0.1/";
        m.AddURL(web, "site", m.ContainerFrame(n), 600, 2400, QString());
        const int16_t site = static_cast<int16_t>(state().ShortcutCount - 1);
        const int16_t command = add("command", 2800, n);
        // Its file does exist, so only the Command mark can keep it out of the offer.
        ShortcutParents::shortcutOf(m.lblShortcut(command))->Command = true;
        // The same file under another stored form: offered once.
        const int16_t twice = add("twice.txt", 3200, n);
        const int16_t twiceAgain = add("twice.txt", 3600, n);
        // Differs from the other path as text but names the same file once cleaned, so comparing
        // the stored strings would offer it twice.
        ShortcutParents::shortcutOf(m.lblShortcut(twiceAgain))->Path = folder + "/./twice.txt";
        // `second` is selected before `first`, so that the order of selecting can be told from the
        // order of the offer. The dragged shortcut itself is not selected.
        for (const int16_t i :
             {second, first, sameTarget, inOther, loose, site, command, twice, twiceAgain})
            m.SetSelection(m.lblShortcut(i), true);
        Q_UNUSED(notSelected);

        QMimeData data;
        data.setText("stale");
        Qt::DropActions allowed;
        m.lblShortcut_OLEStartDrag(dragged, data, allowed);
        QStringList files;
        for (const QUrl &u : data.urls())
            files.append(fileOf(u));
        // The dragged file leads even though it is unselected, and the rest follow in the order
        // they were added. Shortcuts not selected, in another container or on the workspace, web
        // and command ones, and repeated files are left out.
        QCOMPARE(files, QStringList({folder + "/dragged.txt", folder + "/first.txt",
                                     folder + "/second.txt", folder + "/twice.txt"}));
        QCOMPARE(data.formats(), QStringList{"text/uri-list"}); // the stale text went
        QCOMPARE(allowed, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    }

    void offeredFilesOfAWebOrCommandShortcut() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 5000, 5000);
        ContainerObj(n)->CopyPath = ws.tempPath() + "/";
        QString web = "http://127.0.0.1/";
        m.AddURL(web, "site", m.ContainerFrame(n), 600, 600, QString());
        const int16_t site = static_cast<int16_t>(state().ShortcutCount - 1);
        QMimeData data;
        Qt::DropActions allowed;
        // Even as the dragged shortcut itself, a web address puts no file into the data.
        m.lblShortcut_OLEStartDrag(site, data, allowed);
        QVERIFY(data.urls().isEmpty());
    }

    void aDriveRelativePathIsOfferedResolved() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 5000, 5000);
        ContainerObj(n)->CopyPath = ws.tempPath() + "/";
        const int16_t i = addShortcut(ws, n, "rel.txt", 600, 600);
        const QString stored = "@/some/where/rel.txt";
        // Replaces the path of the file just written. Nothing is created at the new place, so the
        // path is offered without the file having to exist.
        ShortcutParents::shortcutOf(m.lblShortcut(i))->Path = stored;
        QMimeData data;
        Qt::DropActions allowed;
        m.lblShortcut_OLEStartDrag(i, data, allowed);
        QCOMPARE(data.urls().size(), 1);
        // The expected value comes from the same resolving function, so it does not depend on
        // which root that picks. The check after it keeps this one from passing if the "@" came
        // back unchanged.
        QCOMPARE(fileOf(data.urls().first()),
                 QDir::cleanPath(MainModule::ResolveDriveRelative(stored)));
        QVERIFY(!fileOf(data.urls().first()).startsWith('@'));
    }

    void syncAfterTheDrag_data() {
        QTest::addColumn<bool>("moved");
        QTest::newRow("files moved away") << true;
        QTest::newRow("copied or cancelled") << false;
    }
    void syncAfterTheDrag() {
        QFETCH(bool, moved);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 5000, 5000);
        const QString folder = ws.tempPath() + "/folder";
        ContainerObj(n)->CopyPath = folder + "/";
        auto add = [&](const QString &name, double top) {
            QString p = testfiles::writeFile(folder + "/" + name, "x");
            m.AddFile(p, m.ContainerFrame(n), 600, float(top));
            return static_cast<int16_t>(state().ShortcutCount - 1);
        };
        const int16_t going = add("going.txt", 400);
        const int16_t staying = add("staying.txt", 800);
        const int16_t command = add("command", 1200);
        ShortcutParents::shortcutOf(m.lblShortcut(command))->Command = true;
        // This names no file, so a sync that only looked for missing files would remove it.
        // Command shortcuts have to be exempt.
        ShortcutParents::shortcutOf(m.lblShortcut(command))->Path = "echo hello";
        // Hidden by hand, so the check below proves that ending the drag shows the icon again.
        m.picShortcut(staying)->hide();
        if (moved)
            QVERIFY(QFile::rename(folder + "/going.txt", ws.tempPath() + "/going.txt"));
        forgetSnapshot(ws);
        // MoveAction is reported in both rows, so a removal has to follow from the file being gone
        // and not from the answer. The call names `staying` while `going` is the one that
        // disappears: the whole container is compared with the disk.
        m.lblShortcut_OLECompleteDrag(staying, Qt::MoveAction);
        // A removed shortcut may leave no label at all or a label without an entry behind it; both
        // count as gone.
        QCOMPARE(m.lblShortcut(going) != nullptr &&
                     ShortcutParents::shortcutOf(m.lblShortcut(going)),
                 !moved);
        QVERIFY(ShortcutParents::shortcutOf(m.lblShortcut(staying)));
        QVERIFY(!m.picShortcut(staying)->isHidden());
        QVERIFY(ShortcutParents::shortcutOf(m.lblShortcut(command)));
        // The workspace is saved only if the sync removed something; with no file missing nothing
        // is written.
        QCOMPARE(snapshotWritten(ws), moved);
        // No file is deleted by the window, whatever the drop answered.
        QVERIFY(QFile::exists(folder + "/staying.txt"));
    }

    void aDragOutOfAFolderContainerEndsInTheSync() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 4000, 3000);
        const QString folder = ws.tempPath() + "/folder";
        ContainerObj(n)->CopyPath = folder + "/";
        QString p = testfiles::writeFile(folder + "/gone.txt", "x");
        m.AddFile(p, m.ContainerFrame(n), 600, 600);
        const int16_t i = static_cast<int16_t>(state().ShortcutCount - 1);
        const QPointF pressPlace(Twips::left(m.lblShortcut(i)), Twips::top(m.lblShortcut(i)));
        // Done before the press, so the sync at the end of the drag already finds the file
        // missing.
        QVERIFY(QFile::remove(p)); // as a target that moved it would leave it
        // A press on the icon starts the drag out; here nothing takes the drop.
        QTest::mousePress(m.picShortcut(i), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!m.ControlDrag); // not the window's own drag
        // The sync may come only after the event loop has run, so the removal is waited for.
        QTRY_VERIFY(!m.lblShortcut(i) || !ShortcutParents::shortcutOf(m.lblShortcut(i)));
        Q_UNUSED(pressPlace);
    }
};

TAVENDREL_TEST_MAIN(TestShortcutMouse)
#include "test_shortcut_mouse.moc"
