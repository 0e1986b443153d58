// Shortcut labels dragged with the mouse: inside a container, into another one and onto the
// workspace; the stacking of the selection in columns, and sorting.
#include "support/Containers.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "shortcuts/InWindowDrag.h"
#include "shortcuts/ShortcutParents.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using namespace testcontainers;

namespace {

// The spot, in the label's own pixels, where dragLabel() presses. landing() subtracts the same
// point, so a change here shifts the press and the expected place together.
QPoint grabPoint(const QWidget *label) {
    return QPoint(4, label->height() / 2);
}

// A move of the pointer with the left button and `keys` held, as the window system reports it.
void moveHeld(QWidget *w, QPoint at, Qt::KeyboardModifiers keys) {
    // A move changes no button, so the event's button is NoButton and the held left button shows
    // up in the buttons state alone.
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, keys);
    // sendEvent delivers before it returns: the label has handled the move by the next line, and
    // the event may live on the stack.
    QApplication::sendEvent(w, &e);
}

// The label pressed at its grab point, moved with the button held to `to` (pixels on the
// screen) in a few steps, and, unless `release` is false, released there past the time of a
// quick click.
void dragLabel(Workspace &ws, int16_t i, QPoint to, Qt::KeyboardModifiers keys = {},
               bool release = true) {
    ShortcutLabel *l = ws.main().lblShortcut(i);
    QTest::mousePress(l, Qt::LeftButton, keys, grabPoint(l));
    // Kept in screen pixels because the label can move under the pointer during the drag. The
    // steps are mapped back into the label's coordinates just before they are sent, from wherever
    // it then stands. With a way of (40, 20) the four steps arrive at (10, 5), (20, 10), (30, 15)
    // and (40, 20) from the press.
    const QPoint from = l->mapToGlobal(grabPoint(l));
    for (int step = 1; step <= 4; ++step)
        moveHeld(l, l->mapFromGlobal(from + (to - from) * step / 4), keys);
    // The fourth step already arrives at `to`. This move repeats the point, mapped anew, since the
    // label may have moved in answer to that step.
    moveHeld(l, l->mapFromGlobal(to), keys);
    ws.passTime(400);
    if (release)
        QTest::mouseRelease(l, Qt::LeftButton, keys, l->mapFromGlobal(to));
}

// A point of `w`, given in twips, on the screen.
QPoint onScreen(const QWidget *w, double left, double top) {
    return w->mapToGlobal(QPoint(Twips::toPixels(left), Twips::toPixels(top)));
}

// Where a drop at `to` puts a label grabbed at its grab point, in twips of `parent`.
QPointF landing(const QWidget *parent, const QWidget *label, QPoint to) {
    const QPoint at = parent->mapFromGlobal(to);
    const QPoint grab = grabPoint(label);
    // The label's corner is the drop point less the grab point, then shifted 320 twips right and
    // 100 up. For a drop at x = 100 pixels of the parent, the left edge is expected at 96 pixels
    // in twips plus 320. This holds for a change of parent; a drag inside one container just
    // follows the pointer.
    return QPointF((at.x() - grab.x()) * Twips::PerPixel + 320.0,
                   (at.y() - grab.y()) * Twips::PerPixel - 100.0);
}

// Adds a shortcut straight onto the workspace and returns its index. The index is read as the last
// one counted, so it must be taken right after AddFile, before another shortcut is added. The file
// itself is not written here; the path is enough for these tests.
int16_t addLoose(Workspace &ws, const QString &name, double left, double top) {
    QString path = ws.tempPath() + QLatin1Char('/') + name;
    ws.main().AddFile(path, ws.main().picBack, float(left), float(top));
    return static_cast<int16_t>(state().ShortcutCount - 1);
}

// The workspace of a test, with aligning to the grid off where exact places are compared.
frmMain &offGrid(Workspace &ws) {
    ws.main().mnuAlign->setChecked(false);
    return ws.main();
}

// Equal within a pixel: controls stand on whole pixels.
bool near(double a, double b) {
    // The limit is inclusive: a difference of exactly one pixel still passes.
    return std::abs(a - b) <= Twips::PerPixel;
}

} // namespace

// The tests build a Workspace of their own and read the program's shared state() while it lives.
// Qt Test runs the private slots by name: a slot ending in _data fills the rows for the slot with
// the same name before it, and QFETCH reads them by column name.
class TestShortcutDragging : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Moves the label 40 pixels right and 30 down, which keeps it well inside a container of 4000
    // by 4000 twips, so the parent must stay the same. The shift is compared without the offsets
    // of landing(), which belong to a change of parent.
    void insideItsContainerTheLabelFollows() {
        Workspace ws;
        frmMain &m = offGrid(ws);
        const int16_t a = make(m, 1000, 1000, 4000, 4000);
        const int16_t i = addShortcut(ws, a, "one.txt", 500, 500);
        ShortcutLabel *l = m.lblShortcut(i);
        // Read back from the label rather than taken as 500: what counts is the distance moved,
        // whatever place addShortcut() gave the label.
        const double left = Twips::left(l);
        const double top = Twips::top(l);
        dragLabel(ws, i, l->mapToGlobal(grabPoint(l)) + QPoint(40, 30));
        QCOMPARE(l->parentWidget(), m.ContainerFrame(a));
        QVERIFY(near(Twips::left(l), left + 40 * Twips::PerPixel));
        QVERIFY(near(Twips::top(l), top + 30 * Twips::PerPixel));
        // Polled with the event loop running, as the end of the drag need not be complete when the
        // release returns. The icon is looked at only after that.
        QTRY_VERIFY(!m.ControlDrag);
        QVERIFY(!m.picShortcut(i)->isHidden()); // the icon is back with the label
    }

    void intoAnotherContainer_data() {
        QTest::addColumn<bool>("grid");
        QTest::newRow("free") << false;
        QTest::newRow("on the grid") << true;
    }
    // Both the label and its icon must change parent, the label must end up selected, and the
    // target must become the current container.
    void intoAnotherContainer() {
        QFETCH(bool, grid);
        Workspace ws;
        frmMain &m = offGrid(ws);
        m.mnuAlign->setChecked(grid);
        const int16_t a = make(m, 1000, 1000, 3000, 3000);
        const int16_t b = make(m, 5000, 1000, 4000, 4000);
        const int16_t i = addShortcut(ws, a, "one.txt", 500, 500);
        // Comes after the set-up, so that the snapshot checked at the end can only be one written
        // by the drag.
        forgetSnapshot(ws);
        const QPoint to = onScreen(m.ContainerFrame(b), 1500, 1500);
        dragLabel(ws, i, to);
        ShortcutLabel *l = m.lblShortcut(i);
        QCOMPARE(l->parentWidget(), m.ContainerFrame(b));
        QCOMPARE(m.picShortcut(i)->parentWidget(), m.ContainerFrame(b));
        QPointF expected = landing(m.ContainerFrame(b), l, to);
        // On the grid the expected corner goes to the nearest multiple of 100 twips on both axes:
        // 1234 becomes 1200 and 1250 becomes 1300.
        if (grid)
            expected =
                QPointF(std::round(expected.x() / 100) * 100, std::round(expected.y() / 100) * 100);
        QVERIFY2(near(Twips::left(l), expected.x()),
                 qPrintable(QString("left %1, expected %2").arg(Twips::left(l)).arg(expected.x())));
        QVERIFY2(near(Twips::top(l), expected.y()),
                 qPrintable(QString("top %1, expected %2").arg(Twips::top(l)).arg(expected.y())));
        QVERIFY(m.GetSelection(l));
        QCOMPARE(state().CurrentContainer, b);
        QVERIFY(snapshotWritten(ws));
        QTRY_VERIFY(!m.ControlDrag);
    }

    // The shortcut is added to a container that was given no tag here, so "work" can only have
    // come from the container it was dropped into.
    void theContainersTagComesAlong() {
        Workspace ws;
        frmMain &m = offGrid(ws);
        const int16_t a = make(m, 1000, 1000, 3000, 3000);
        const int16_t b = make(m, 5000, 1000, 4000, 4000);
        // The container control's tag holds the number of its object, so the object is looked up
        // through the tag and not through the control's index.
        ContainerObj(static_cast<int16_t>(tagOf(m.Container(b)).toInt()))->ShowingTag = "work";
        const int16_t i = addShortcut(ws, a, "one.txt", 500, 500);
        dragLabel(ws, i, onScreen(m.ContainerFrame(b), 1500, 1500));
        QCOMPARE(ShortcutParents::shortcutOf(m.lblShortcut(i))->Tags, QString("work"));
    }

    void ontoTheWorkspace() {
        Workspace ws;
        frmMain &m = offGrid(ws);
        const int16_t a = make(m, 1000, 1000, 3000, 3000);
        const int16_t i = addShortcut(ws, a, "one.txt", 500, 500);
        // Container `a` covers 1000 to 4000 twips on both axes, so this point lies beyond its
        // corner on the bare workspace.
        const QPoint to = onScreen(m.picBack, 4500, 4600);
        dragLabel(ws, i, to);
        ShortcutLabel *l = m.lblShortcut(i);
        QCOMPARE(l->parentWidget(), m.picBack);
        QCOMPARE(m.picShortcut(i)->parentWidget(), m.picBack);
        QVERIFY(!m.picShortcut(i)->isHidden());
        const QPointF expected = landing(m.picBack, l, to);
        QVERIFY(near(Twips::left(l), expected.x()));
        QVERIFY(near(Twips::top(l), expected.y()));
    }

    void aLooseLabelIntoAContainer() {
        Workspace ws;
        frmMain &m = offGrid(ws);
        const int16_t a = make(m, 1000, 1000, 4000, 4000);
        // At 6000 twips from the top the label starts below the container, which ends at 5000.
        const int16_t i = addLoose(ws, "loose.txt", 1000, 6000);
        dragLabel(ws, i, onScreen(m.ContainerFrame(a), 1200, 1200));
        QCOMPARE(m.lblShortcut(i)->parentWidget(), m.ContainerFrame(a));
    }

    // Three selected labels from two parents, two in a container and one loose, are brought along
    // by dragging just the first of them.
    void theSelectionFollowsAndIsStacked() {
        Workspace ws;
        frmMain &m = offGrid(ws);
        const int16_t a = make(m, 1000, 1000, 3000, 3000);
        const int16_t b = make(m, 5000, 1000, 5000, 5000);
        const int16_t first = addShortcut(ws, a, "a1.txt", 300, 300);
        const int16_t second = addShortcut(ws, a, "a2.txt", 300, 1000);
        const int16_t loose = addLoose(ws, "loose.txt", 1000, 6000);
        for (const int16_t s : {first, second, loose})
            m.SetSelection(m.lblShortcut(s), true);
        dragLabel(ws, first, onScreen(m.ContainerFrame(b), 1000, 1000));
        const ShortcutLabel *anchor = m.lblShortcut(first);
        double below = Twips::top(anchor);
        // The followers keep the order in which they were selected. Each must share the left edge
        // of the dragged label and stand strictly lower than the one before it; `below` carries
        // that height from one round to the next.
        for (const int16_t s : {second, loose}) {
            const ShortcutLabel *l = m.lblShortcut(s);
            QCOMPARE(l->parentWidget(), m.ContainerFrame(b));
            QVERIFY(near(Twips::left(l), Twips::left(anchor)));
            QVERIFY(Twips::top(l) > below);
            below = Twips::top(l);
        }
    }

    void lockedEditingMovesNothing() {
        Workspace ws;
        frmMain &m = offGrid(ws);
        const int16_t a = make(m, 1000, 1000, 3000, 3000);
        const int16_t b = make(m, 5000, 1000, 4000, 4000);
        const int16_t i = addShortcut(ws, a, "one.txt", 500, 500);
        // Compared exactly and not with near(): a refused drag may not shift the label by even a
        // pixel.
        const QRect before = m.lblShortcut(i)->geometry();
        // Locked only after the containers and the shortcut exist, so that the lock bears on the
        // drag and not on the set-up.
        m.mnuLock->setChecked(true);
        forgetSnapshot(ws);
        dragLabel(ws, i, onScreen(m.ContainerFrame(b), 1500, 1500));
        QCOMPARE(m.lblShortcut(i)->parentWidget(), m.ContainerFrame(a));
        QCOMPARE(m.lblShortcut(i)->geometry(), before);
        QVERIFY(!snapshotWritten(ws));
    }

    void theTagViewMovesNothing() {
        Workspace ws;
        frmMain &m = offGrid(ws);
        const int16_t a = make(m, 1000, 1000, 3000, 3000);
        const int16_t i = addShortcut(ws, a, "one.txt", 500, 500);
        const QRect before = m.lblShortcut(i)->geometry();
        // While this group is visible the main window is in the tag view. The drag below stays
        // inside the container, the kind that insideItsContainerTheLabelFollows() shows to work
        // otherwise.
        m.FrameLinkGroup->show();
        dragLabel(ws, i,
                  m.lblShortcut(i)->mapToGlobal(grabPoint(m.lblShortcut(i))) + QPoint(40, 40));
        m.FrameLinkGroup->hide();
        QCOMPARE(m.lblShortcut(i)->geometry(), before);
    }

    // With Ctrl held, dragging one selected label moves the group by the same distance. The first
    // drag checks that distance on the label that was not pressed; the second one ends over
    // another container and must leave both labels in their parent.
    void aCtrlGroupMovesInsideItsParent() {
        Workspace ws;
        frmMain &m = offGrid(ws);
        const int16_t a = make(m, 1000, 1000, 4000, 4000);
        const int16_t b = make(m, 6000, 1000, 3000, 3000);
        const int16_t one = addShortcut(ws, a, "one.txt", 300, 300);
        const int16_t two = addShortcut(ws, a, "two.txt", 300, 1200);
        m.SetSelection(m.lblShortcut(one), true);
        m.SetSelection(m.lblShortcut(two), true);
        // The first drag is purely horizontal, so the left edge alone shows whether the second
        // label went along.
        const double twoLeft = Twips::left(m.lblShortcut(two));
        const QPoint from = m.lblShortcut(one)->mapToGlobal(grabPoint(m.lblShortcut(one)));
        dragLabel(ws, one, from + QPoint(30, 0), Qt::ControlModifier);
        QVERIFY(near(Twips::left(m.lblShortcut(two)), twoLeft + 30 * Twips::PerPixel));
        // However far it goes, a group is never handed over to another parent.
        dragLabel(ws, one, onScreen(m.ContainerFrame(b), 1000, 1000), Qt::ControlModifier);
        QCOMPARE(m.lblShortcut(one)->parentWidget(), m.ContainerFrame(a));
        QCOMPARE(m.lblShortcut(two)->parentWidget(), m.ContainerFrame(a));
        QTRY_VERIFY(!m.ControlDrag);
    }

    void escOrAReleaseOverNothingMovesNothing_data() {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Esc") << true;
        QTest::newRow("released over a title") << false;
    }
    // Both rows take the label out of its container and then give the drag up. Afterwards the
    // parent, the exact geometry and the visible icon must be as they were before the press.
    void escOrAReleaseOverNothingMovesNothing() {
        QFETCH(bool, esc);
        Workspace ws;
        frmMain &m = offGrid(ws);
        const int16_t a = make(m, 1000, 1000, 3000, 3000);
        const int16_t b = make(m, 5000, 1000, 4000, 4000);
        const int16_t i = addShortcut(ws, a, "one.txt", 500, 500);
        ShortcutLabel *l = m.lblShortcut(i);
        const QRect before = l->geometry();
        QLabel *title = m.ContainerLabel(b);
        // The Esc row rests over the body of `b`, where a release would normally drop the label,
        // so only the key can explain that nothing moved. The other row rests 2 pixels below the
        // top of the title, which is not part of the body.
        const QPoint to = esc ? onScreen(m.ContainerFrame(b), 1500, 1500)
                              : title->mapToGlobal(QPoint(title->width() / 2, 2));
        // The button stays down, so that ControlDrag can be seen while the drag is still going on
        // and Esc has something to end.
        dragLabel(ws, i, to, {}, false);
        QVERIFY(m.ControlDrag); // handed over to the drag between parents
        if (esc)
            QTest::keyClick(l, Qt::Key_Escape);
        // Sent in the Esc row too, since the hand lets go of the button after the key. That late
        // release must not drop the label.
        QTest::mouseRelease(l, Qt::LeftButton, {}, l->mapFromGlobal(to));
        QTRY_VERIFY(!m.ControlDrag);
        QCOMPARE(l->parentWidget(), m.ContainerFrame(a));
        QCOMPARE(l->geometry(), before);
        QVERIFY(!m.picShortcut(i)->isHidden());
    }

    void aFolderContainerRefusesShortcuts() {
        Workspace ws;
        frmMain &m = offGrid(ws);
        const int16_t a = make(m, 1000, 1000, 3000, 3000);
        const int16_t b = make(m, 5000, 1000, 4000, 4000);
        // A CopyPath turns the container into one that stands for a folder. The drop must be
        // refused with exactly one message box, and the label stays in `a`.
        ContainerObj(static_cast<int16_t>(tagOf(m.Container(b)).toInt()))->CopyPath =
            ws.tempPath() + '/';
        const int16_t i = addShortcut(ws, a, "one.txt", 500, 500);
        dragLabel(ws, i, onScreen(m.ContainerFrame(b), 1500, 1500));
        QCOMPARE(m.lblShortcut(i)->parentWidget(), m.ContainerFrame(a));
        QCOMPARE(askedBoxes().size(), 1);
        QVERIFY(askedBoxes().first().text.startsWith("You can't drop shortcuts and pictures"));
    }

    void stackingGaps_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("gap");
        QTest::newRow("small font") << 9.0 << 65;
        QTest::newRow("large font") << 12.0 << 25;
    }
    // Checks the distance between the anchor and the label stacked under it. With a line spacing
    // of 65, an anchor of 9 points is followed by the full 65 twips, one of 12 points by 25.
    void stackingGaps() {
        QFETCH(double, points);
        QFETCH(int, gap);
        Workspace ws;
        frmMain &m = offGrid(ws);
        // Set here because the gaps in the rows hold for this spacing; the test must not depend on
        // the default.
        state().LineSpacing = 65;
        const int16_t anchor = addLoose(ws, "anchor.txt", 1000, 1000);
        const int16_t below = addLoose(ws, "below.txt", 3000, 3000);
        // Only the anchor's font is changed, and before the arranging, because its size decides
        // the gap. The label below keeps its own font.
        QFont f = m.lblShortcut(anchor)->font();
        f.setPointSizeF(points);
        m.lblShortcut(anchor)->setFont(f);
        m.SetSelection(m.lblShortcut(below), true);
        m.SetSelection(m.lblShortcut(anchor), true);
        forgetSnapshot(ws);
        m.ArrangeSelectionBelow(m.lblShortcut(anchor), false);
        // The distance is measured from the top of the anchor's label by the height of its icon,
        // not of its text. The second label also leaves its left edge of 3000 for the anchor's
        // 1000.
        const double expected =
            Twips::top(m.lblShortcut(anchor)) + Twips::height(m.picShortcut(anchor)) + gap;
        QVERIFY(near(Twips::top(m.lblShortcut(below)), expected));
        QVERIFY(near(Twips::left(m.lblShortcut(below)), 1000));
        QVERIFY(snapshotWritten(ws));
    }

    void aFullColumnStartsAnother() {
        Workspace ws;
        frmMain &m = offGrid(ws);
        // Low but wide: eight labels under the anchor do not fit into 2000 twips of height, while
        // 6000 twips of width leave room for further columns.
        const int16_t n = make(m, 1000, 1000, 6000, 2000);
        const int16_t anchor = addShortcut(ws, n, "anchor.txt", 300, 200);
        QList<int16_t> rest;
        for (int k = 0; k < 8; ++k)
            rest.append(addShortcut(ws, n, QString("f%1.txt").arg(k), 300, 200));
        for (const int16_t s : rest)
            m.SetSelection(m.lblShortcut(s), true);
        m.SetSelection(m.lblShortcut(anchor), true);
        m.ArrangeSelectionBelow(m.lblShortcut(anchor), false);
        const double anchorTop = Twips::top(m.lblShortcut(anchor));
        const double height = Twips::height(m.ContainerFrame(n));
        QList<double> lefts;
        for (const int16_t s : rest) {
            const ShortcutLabel *l = m.lblShortcut(s);
            // Collects the different left edges in the order they are first met, so lefts[0]
            // belongs to the first column filled and lefts[1] to the next.
            if (!lefts.contains(Twips::left(l)))
                lefts.append(Twips::left(l));
            QVERIFY(Twips::top(l) >= anchorTop - Twips::PerPixel);
            QVERIFY(Twips::top(l) + Twips::height(l) <= height);
        }
        // Must stay ahead of the check below: QVERIFY2 leaves the test when it fails, which keeps
        // lefts[1] within the list.
        QVERIFY2(lefts.size() >= 2, "the labels stand in more than one column");
        // The second column begins 500 twips right of the widest label of the first.
        QVERIFY(lefts[1] >= Twips::left(m.lblShortcut(anchor)) + 500);
    }

    void aColumnTooFarRightStartsNearTheAnchor() {
        Workspace ws;
        frmMain &m = offGrid(ws);
        // Narrow as well as low, so the columns soon run out of width.
        const int16_t n = make(m, 1000, 1000, 2500, 1500);
        const int16_t anchor = addShortcut(ws, n, "anchor.txt", 300, 200);
        QList<int16_t> rest;
        for (int k = 0; k < 6; ++k)
            rest.append(addShortcut(ws, n, QString("g%1.txt").arg(k), 300, 200));
        for (const int16_t s : rest)
            m.SetSelection(m.lblShortcut(s), true);
        m.SetSelection(m.lblShortcut(anchor), true);
        m.ArrangeSelectionBelow(m.lblShortcut(anchor), false);
        // Taken from the frame itself, as the limit is counted from the body's real width. For a
        // body 2400 twips wide, no label may start beyond 1400, give or take a pixel.
        const double width = Twips::width(m.ContainerFrame(n));
        for (const int16_t s : rest)
            QVERIFY(Twips::left(m.lblShortcut(s)) <= width - 1000 + Twips::PerPixel);
    }

    void sorting_data() {
        QTest::addColumn<bool>("ascending");
        QTest::newRow("A to Z") << true;
        QTest::newRow("Z to A") << false;
    }
    // The leftmost label (apple, at 1000) and the highest (cherry, at 1000) are different ones, so
    // the corner the sorted column starts from is put together from two labels.
    void sorting() {
        QFETCH(bool, ascending);
        Workspace ws;
        frmMain &m = offGrid(ws);
        const int16_t c = addLoose(ws, "cherry", 3000, 1000);
        const int16_t a = addLoose(ws, "apple", 1000, 3000);
        const int16_t b = addLoose(ws, "banana", 2000, 2000);
        // Selected in neither alphabetical order, so a column that simply kept the order of
        // selection would fail both rows.
        for (const int16_t s : {c, a, b})
            m.SetSelection(m.lblShortcut(s), true);
        (ascending ? m.mnuAtoZ : m.mnuZtoA)->trigger();
        QList<int16_t> order = {a, b, c};
        if (!ascending)
            std::reverse(order.begin(), order.end());
        // The first takes the leftmost place, just above the highest; the rest stack below.
        QVERIFY(near(Twips::left(m.lblShortcut(order[0])), 1000));
        // One twip above the highest label. near() allows a whole pixel, so this does not tell 999
        // from 1000.
        QVERIFY(near(Twips::top(m.lblShortcut(order[0])), 1000 - 1));
        for (int k = 1; k < 3; ++k) {
            QVERIFY(near(Twips::left(m.lblShortcut(order[k])), 1000));
            QVERIFY(Twips::top(m.lblShortcut(order[k])) > Twips::top(m.lblShortcut(order[k - 1])));
        }
    }
};

// Q_OBJECT is used in a .cpp file here, so the moc output has to be included after the class;
// without it the meta-object would be missing at link time.
TAVENDREL_TEST_MAIN(TestShortcutDragging)
#include "test_shortcut_dragging.moc"
