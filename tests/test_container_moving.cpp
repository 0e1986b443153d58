// Moving containers by their title through the outline window, onto the grid and inside the
// workspace, together when selected, back by undo; resizing them by the grip.
#include "support/TestMain.h"

#include "containers/ContainerObjects.h"
#include "containers/frmSelection.h"
#include "core/ControlProps.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "support/Containers.h"
#include "support/Files.h"

using namespace testcontainers;

namespace {

// The outline's left on the screen (pixels) for a pointer at x: centred on the pointer, half
// its width in twips rounded to a pixel.
int outlineLeft(int pointerX, const QWidget *outline) {
    return pointerX - Twips::toPixels(Twips::fromPixels(outline->width()) / 2);
}

// The screen point of a spot of the title, pressed there and not moved.
QPoint titleSpot(frmMain &m, int16_t n) {
    QLabel *title = m.ContainerLabel(n);
    return title->mapToGlobal(QPoint(4, title->height() / 2));
}

QPoint bodyPoint(double x, double y) {
    return QPoint(Twips::toPixels(x), Twips::toPixels(y));
}

// A press on the grip, a move to a screen point with the button held and the release there.
void dragGrip(frmMain &m, int16_t n, QPoint to) {
    Surface *body = m.ContainerFrame(n);
    const QPoint grip = bodyPoint(Twips::width(body) - 100, Twips::height(body) - 100);
    QTest::mousePress(body, Qt::LeftButton, {}, grip);
    QTest::mouseMove(body, body->mapFromGlobal(to));
    QTest::mouseRelease(body, Qt::LeftButton, {}, body->mapFromGlobal(to));
}

} // namespace

class TestContainerMoving : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The workspace stands at a Left whose twips are not whole pixels, so that the drop
    // lands on the values the grid rounds.
    void aDragSnapsTheDropToTheGrid_data() {
        QTest::addColumn<double>("workspaceLeft");
        QTest::addColumn<int>("dropLeft");
        QTest::addColumn<int>("snapped");
        QTest::newRow("149 to 100") << 1496.0 << 149 << 100;
        QTest::newRow("150 to 200") << 1495.0 << 150 << 200;
    }
    void aDragSnapsTheDropToTheGrid() {
        QFETCH(double, workspaceLeft);
        QFETCH(int, dropLeft);
        QFETCH(int, snapped);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 3000, 1000);
        placeWorkspace(m, workspaceLeft, 0);
        // Drop Left = 15 * outline left - (50 + workspace Left): the outline's left pixel
        // that gives the wanted drop, and the pointer that puts the outline there.
        const double origin = Twips::left(m.picBack) + Twips::left(&m);
        const int outlinePixel = Twips::toPixels(dropLeft + origin);
        QCOMPARE(Twips::fromPixels(outlinePixel) - origin, double(dropLeft));
        const QPoint to(outlinePixel + Twips::toPixels(1500), 60);
        forgetSnapshot(ws);
        dragTitle(ws, n, to);
        QVERIFY(snapshotWritten(ws));
        // The drop point is kept before the snap; the container stands on the grid.
        QCOMPARE(state().ContainerSlots[size_t(n)].Obj->GetSize().X, dropLeft);
        QCOMPARE(Twips::left(m.Container(n)), double(snapped));
        QCOMPARE(Twips::top(m.Container(n)), 600.0); // 15 * 40 - 50 = 550 snaps to 600
        QVERIFY(Visible(m.Container(n)));
        QVERIFY(!state().SelectionShown);
        QCOMPARE(m.SelX, int32_t(-1));
        QCOMPARE(played(ws), QStringList({"container_mousedown.wav", "container_mouseup.wav"}));
        // Ctrl+Z puts it back where the press found it.
        m.UndoContainerMove();
        QCOMPARE(Twips::geometry(m.Container(n)).topLeft(), QPointF(3000, 1000));
        QCOMPARE(m.UndoCount, int16_t(0));
    }

    void theOutlineFollowsOnlyAfter150ms() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 2000, 1000);
        QLabel *title = m.ContainerLabel(n);
        const QPoint press(4, title->height() / 2);
        QTest::mousePress(title, Qt::LeftButton, {}, press);
        QCOMPARE(state().CurrentContainer, n);
        QCOMPARE(m.UndoCount, int16_t(1));
        ws.passTime(149);
        QTest::mouseMove(title, press + QPoint(30, 20));
        QVERIFY(!state().SelectionShown);
        QVERIFY(Visible(m.Container(n)));
        ws.passTime(1);
        QTest::mouseMove(title, press); // at the press point exactly: no drag yet
        QVERIFY(!state().SelectionShown);
        QTest::mouseMove(title, press + QPoint(30, 20));
        QVERIFY(state().SelectionShown);
        QVERIFY(!Visible(m.Container(n)));
        frmSelection *outline = frmSelection::Loaded();
        QVERIFY(outline && outline->isVisible());
        QCOMPARE(outline->RestoreMe, n);
        QCOMPARE(outline->size(), m.Container(n)->size());
        QCOMPARE(outline->windowOpacity(), 80.0 / 255.0);
        // Centred on the pointer, 20 pixels above it.
        const QPoint pointer = title->mapToGlobal(press + QPoint(30, 20));
        QCOMPARE(outline->pos(), QPoint(outlineLeft(pointer.x(), outline), pointer.y() - 20));
        // Anything that closes the outline before the release brings the container back.
        frmSelection::Unload();
        QVERIFY(Visible(m.Container(n)));
        QCOMPARE(Twips::geometry(m.Container(n)).topLeft(), QPointF(2000, 1000));
        QTest::mouseRelease(title, Qt::LeftButton, {}, press);
    }

    // The hold is the person's: measured by the events' own times, not by when the program came
    // to handle them (late on a busy machine, or together after an effect held them back).
    void theHoldIsMeasuredByTheEventsTimes_data() {
        QTest::addColumn<int>("heldMs");    // from the press to the move, by the events' times
        QTest::addColumn<int>("handledMs"); // from the program's handling of one to the other
        QTest::addColumn<bool>("drags");
        QTest::newRow("held 200 ms, handled together") << 200 << 0 << true;
        QTest::newRow("held 150 ms, handled together") << 150 << 0 << true;
        QTest::newRow("held 149 ms, handled a second apart") << 149 << 1000 << false;
    }
    void theHoldIsMeasuredByTheEventsTimes() {
        QFETCH(int, heldMs);
        QFETCH(int, handledMs);
        QFETCH(bool, drags);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 2000, 1000);
        QLabel *title = m.ContainerLabel(n);
        const QPoint press(4, title->height() / 2);
        QTest::mousePress(title, Qt::LeftButton, {}, press);
        ws.clock().advance(handledMs);
        QTest::lastMouseTimestamp += heldMs - 1; // QTest adds the last millisecond itself
        QTest::mouseMove(title, press + QPoint(30, 20));
        QCOMPARE(state().SelectionShown, drags);
        QCOMPARE(Visible(m.Container(n)), !drags);
        QTest::mouseRelease(title, Qt::LeftButton, {}, press + QPoint(30, 20));
    }

    // A snapshot written while a container is dragged (a site icon that arrives, say) holds it
    // where it stood: the drag hides it under its outline, but it is still there.
    void aSnapshotDuringADragHoldsTheDraggedContainer() {
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, 0, 0);
        const int16_t n = make(m, 2000, 1000);
        m.ContainerLabel(n)->setText("Dragged");
        QLabel *title = m.ContainerLabel(n);
        const QPoint press(4, title->height() / 2);
        QTest::mousePress(title, Qt::LeftButton, {}, press);
        ws.passTime(150);
        QTest::mouseMove(title, press + QPoint(30, 20));
        QVERIFY(!Visible(m.Container(n)));
        forgetSnapshot(ws);
        QVERIFY(m.SaveWorkspace(true, false));
        const QByteArray snapshot = testfiles::readFile(ws.dataFolder() + "/Containers/0.REC");
        QVERIFY2(snapshot.contains("[Name]\r\nDragged\r\n"), snapshot.constData());
        QVERIFY(snapshot.contains("[X]\r\n 2000 \r\n")); // where it stood
        QTest::mouseRelease(title, Qt::LeftButton, {}, press + QPoint(30, 20));
    }

    void aShrunkTileIsDraggedByItsIcon() {
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, 0, 0);
        const int16_t n = make(m, 2000, 1000);
        m.ShrinkExpandContainer(n, false);
        QWidget *icon = m.ContainerIcon(n);
        QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(10, 10));
        ws.passTime(150);
        QTest::mouseMove(icon, QPoint(40, 50));
        frmSelection *outline = frmSelection::Loaded();
        QVERIFY(outline);
        // A tile hangs 40 pixels below the pointer, centred on it.
        const QPoint pointer = icon->mapToGlobal(QPoint(40, 50));
        QCOMPARE(outline->pos(), QPoint(outlineLeft(pointer.x(), outline), pointer.y() - 40));
        QCOMPARE(outline->size(), QSize(Twips::toPixels(700), Twips::toPixels(950)));
        const double dropLeft = Twips::fromPixels(outline->x()) - Twips::left(m.picBack);
        QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(40, 50));
        QVERIFY(!state().SelectionShown);
        QVERIFY(Visible(m.ContainerIcon(n))); // a drop, not a click: still shrunk
        QCOMPARE(state().ContainerSlots[size_t(n)].Obj->GetSize().X, int(dropLeft));
        QCOMPARE(Twips::left(m.Container(n)), std::round(dropLeft / 100) * 100);
    }

    void aPressWithoutMovingChangesNothingButTheStack() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000);
        const int16_t b = make(m, 5000, 1000);
        QCOMPARE(state().ZOrderList.back().Index, b);
        forgetSnapshot(ws);
        click(m.ContainerLabel(a), QPoint(4, 4));
        QVERIFY(!snapshotWritten(ws));
        QCOMPARE(state().ZOrderList.back().Index, a);
        QCOMPARE(m.UndoCount, int16_t(1));
        m.UndoContainerMove();
        QCOMPARE(Twips::geometry(m.Container(a)).topLeft(), QPointF(1000, 1000));
        m.UndoContainerMove(); // an empty stack does nothing
        QCOMPARE(m.UndoCount, int16_t(0));
    }

    void theUndoStackKeepsThirtyEntries() {
        Workspace ws;
        frmMain &m = ws.main();
        for (int i = 0; i < 31; ++i)
            m.AddUndoEntry(0, float(i), float(i));
        QCOMPARE(m.UndoCount, int16_t(30));
        QCOMPARE(m.UndoMoves[0].Left, 1.0f); // the oldest went
        QCOMPARE(m.UndoMoves[29].Left, 30.0f);
    }

    void aDropStaysInsideTheWorkspace_data() {
        QTest::addColumn<QPoint>("pointer"); // relative to the work surface, pixels
        QTest::addColumn<QPointF>("expected");
        // Work surface 9975 x 5170 twips; container 3000 x 2000.
        QTest::newRow("above the strip") << QPoint(300, 5) << QPointF(3000, 405);
        QTest::newRow("left of 0") << QPoint(40, 200) << QPointF(100, 2700);
        QTest::newRow("right edge") << QPoint(720, 200) << QPointF(6875, 2700);
        QTest::newRow("bottom") << QPoint(300, 335) << QPointF(3000, 3070);
    }
    void aDropStaysInsideTheWorkspace() {
        QFETCH(QPoint, pointer);
        QFETCH(QPointF, expected);
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, 0, 0);
        const int16_t n = make(m, 2000, 1500, 3000, 2000);
        dragTitle(ws, n, m.picBack->mapToGlobal(pointer));
        QCOMPARE(Twips::geometry(m.Container(n)).topLeft(), expected);
    }

    void theBoundariesOfShortcutsAndPictures() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        QWidget picture(m.ContainerFrame(n));
        picture.setObjectName("PicContainer");
        Twips::setGeometry(&picture, 500, 100, 600, 600);
        m.CheckBoundaries(&picture, false, -1, -1, -1, -1);
        QCOMPARE(Twips::top(&picture), 100.0);
        QWidget other(m.ContainerFrame(n));
        Twips::setGeometry(&other, 500, 100, 600, 600);
        m.CheckBoundaries(&other, false, -1, -1, -1, -1);
        QCOMPARE(Twips::top(&other), 190.0);
    }

    void aContainerDroppedOutsideTheWorkspaceLeavesIt_data() {
        QTest::addColumn<bool>("dragToDetach");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("attaching");
        QTest::addColumn<bool>("detached");
        QTest::newRow("detaches") << true << false << false << true;
        QTest::newRow("setting off") << false << false << false << false;
        QTest::newRow("while loading") << true << true << false << false;
        QTest::newRow("attaching back") << true << false << true << false;
    }
    void aContainerDroppedOutsideTheWorkspaceLeavesIt() {
        QFETCH(bool, dragToDetach);
        QFETCH(bool, loading);
        QFETCH(bool, attaching);
        QFETCH(bool, detached);
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, 0, 0);
        const int16_t n = make(m, 1000, 1000);
        state().DragToDetach = dragToDetach;
        state().LoadingWorkspace = loading;
        frmSelection::Load();
        const QRectF w = Twips::geometry(&m);
        const float right = float(w.right() + 15);
        QCOMPARE(m.CheckBoundaries(m.Container(n), attaching, right, 0, 3000, 3000), detached);
        QCOMPARE(state().SelectionShown, !detached);
        state().LoadingWorkspace = false;
        // Overlapping the workspace by a single twip keeps it.
        QVERIFY(!m.CheckBoundaries(m.Container(n), false, float(w.right() - 1), 0, 3000, 3000));
    }

    void theAlignCommandTogglesTheGrid() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(m.mnuAlign->isChecked());
        m.mnuAlign->trigger();
        QVERIFY(!m.mnuAlign->isChecked());
        QWidget w(m.picBack);
        Twips::setGeometry(&w, 149, 250, 300, 300);
        m.AlignToGrid(&w);
        QCOMPARE(Twips::geometry(&w).topLeft(), QPointF(149, 250));
        m.mnuAlign->trigger();
        QVERIFY(m.mnuAlign->isChecked());
    }

    void ctrlClicksToggleTheSelection() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        ctrlClickTitle(m, n);
        QVERIFY(FontBold(m.ContainerLabel(n)));
        ctrlClickTitle(m, n);
        QVERIFY(!FontBold(m.ContainerLabel(n)));
        // Shift+Ctrl neither toggles nor skips the grid.
        click(m.ContainerLabel(n), QPoint(4, 4), Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!FontBold(m.ContainerLabel(n)));
    }

    void selectedContainersMoveTogether() {
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, 0, 0);
        const int16_t a = make(m, 1000, 1000, 2000, 2000);
        const int16_t b = make(m, 4000, 1500, 2000, 2000);
        const int16_t hidden = make(m, 7000, 1500, 2000, 2000);
        for (int16_t n : {a, b, hidden})
            ctrlClickTitle(m, n);
        m.Container(hidden)->hide();
        const QPoint from = titleSpot(m, a);
        // Ctrl keeps the drop off the grid: the dragged container lands where the outline is.
        forgetSnapshot(ws);
        dragTitle(ws, a, from + QPoint(20, 30), Qt::ControlModifier);
        QVERIFY(!snapshotWritten(ws)); // moving the selection along writes none
        const QPointF moved = Twips::geometry(m.Container(a)).topLeft() - QPointF(1000, 1000);
        QVERIFY(moved.x() != 0 && moved.y() != 0);
        QVERIFY(int(moved.x()) % 100 != 0 || int(moved.y()) % 100 != 0);
        QCOMPARE(Twips::geometry(m.Container(b)).topLeft(), QPointF(4000, 1500) + moved);
        QCOMPARE(Twips::geometry(m.Container(hidden)).topLeft(), QPointF(7000, 1500));
        // A Ctrl-drag of a selected container keeps it selected.
        QVERIFY(FontBold(m.ContainerLabel(a)));
        QVERIFY(FontBold(m.ContainerLabel(b)));
    }

    void aCtrlDragOfAnUnselectedContainerSelectsIt() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000, 2000, 2000);
        dragTitle(ws, a, titleSpot(m, a) + QPoint(20, 30), Qt::ControlModifier);
        QVERIFY(FontBold(m.ContainerLabel(a)));
    }

    void aLockedWorkspaceKeepsTheContainerAndFlashesIt() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        m.mnuLock->setChecked(true);
        dragTitle(ws, n, titleSpot(m, n) + QPoint(40, 40));
        QCOMPARE(Twips::geometry(m.Container(n)).topLeft(), QPointF(1000, 1000));
        QVERIFY(!state().SelectionShown);
        QCOMPARE(m.Container(n)->BackColor(), 0x000000FF);
        QTRY_COMPARE(m.Container(n)->BackColor(), m.ContainerFrame(n)->BackColor());
        QCOMPARE(m.UndoCount, int16_t(1)); // the press still counts
    }

    void theTagViewStopsPressesOnTitles() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        m.FrameLinkGroup->show();
        dragTitle(ws, n, titleSpot(m, n) + QPoint(40, 40), Qt::ControlModifier);
        QCOMPARE(m.UndoCount, int16_t(0));
        QVERIFY(!FontBold(m.ContainerLabel(n)));
        QVERIFY(ws.sound().played.isEmpty());
    }

    void theGripResizesDownToTheMinimum() {
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, 0, 0);
        const int16_t n = make(m, 1000, 1000, 4000, 3000);
        Surface *body = m.ContainerFrame(n);
        // The outline starts 20 twips right of and below the container's own corner on the
        // work surface's window: its width is the pointer's distance from there.
        const QPoint origin(Twips::toPixels(Twips::left(&m) + 1000 + 20),
                            Twips::toPixels(Twips::top(&m) + 1000 + 20));
        dragGrip(m, n, origin + QPoint(300, 250));
        QCOMPARE(Twips::geometry(m.Container(n)), QRectF(1000, 1000, 4500, 3750));
        QCOMPARE(state().ContainerSlots[size_t(n)].Obj->GetSize(),
                 (ContainerRect{1000, 1000, 3750, 4500}));
        QCOMPARE(Twips::width(body), 4500.0);
        QVERIFY(!state().SelectionShown);
        QVERIFY(!m.Resizing);
        dragGrip(m, n, origin + QPoint(50, 40));
        QCOMPARE(Twips::geometry(m.Container(n)).size(), QSizeF(1500, 1500));
        QCOMPARE(m.Container(n)->BackColor(), 0x000000FF);
        QTRY_COMPARE(m.Container(n)->BackColor(), body->BackColor());
        // Past the work surface's right edge it ends 100 twips inside.
        dragGrip(m, n, origin + QPoint(2000, 100));
        QCOMPARE(Twips::width(m.Container(n)), Twips::width(m.picBack) - 1000 - 100);
    }

    void theGripIsTheBodysCorner_data() {
        QTest::addColumn<double>("fromEdge");
        QTest::addColumn<bool>("resizes");
        QTest::newRow("250 twips in") << 250.0 << true;
        QTest::newRow("310 twips in") << 310.0 << false;
    }
    void theGripIsTheBodysCorner() {
        QFETCH(double, fromEdge);
        QFETCH(bool, resizes);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 3000);
        Surface *body = m.ContainerFrame(n);
        QTest::mousePress(body, Qt::LeftButton, {},
                          bodyPoint(Twips::width(body) - fromEdge, Twips::height(body) - fromEdge));
        QCOMPARE(m.Resizing, resizes);
        QCOMPARE(state().SelectionShown, resizes);
        QCOMPARE(m.SelX, resizes ? int32_t(-1)
                                 : int32_t(std::nearbyint(Twips::fromPixels(
                                       Twips::toPixels(Twips::width(body) - fromEdge)))));
        QTest::mouseRelease(
            body, Qt::LeftButton, {},
            bodyPoint(Twips::width(body) - fromEdge, Twips::height(body) - fromEdge));
        QVERIFY(!m.Resizing);
    }

    void aFoldedContainerOrAStripAtTheBottomDoesNotResize() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 3000);
        m.PlaceContainerToolbar(true, n);
        Surface *body = m.ContainerFrame(n);
        QVERIFY(!m.BeginContainerResize(n, float(Twips::width(body) - 100),
                                        float(Twips::height(body) - 100)));
        m.PlaceContainerToolbar(false, n);
        m.FoldUnfoldContainer(n, false);
        QVERIFY(!m.BeginContainerResize(n, float(Twips::width(body) - 100),
                                        float(Twips::height(body) - 100)));
        QVERIFY(!m.Resizing);
    }

    void aRightPressOnABodyAbandonsADrag() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000);
        const int16_t b = make(m, 5000, 1000);
        QLabel *title = m.ContainerLabel(a);
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(4, 4));
        ws.passTime(200);
        QTest::mouseMove(title, QPoint(60, 40));
        QVERIFY(state().SelectionShown);
        QTest::mousePress(m.ContainerFrame(b), Qt::RightButton, {}, QPoint(50, 50));
        QVERIFY(!state().SelectionShown);
        QVERIFY(Visible(m.Container(a)));
        QCOMPARE(Twips::geometry(m.Container(a)).topLeft(), QPointF(1000, 1000));
        QCOMPARE(state().CurrentContainer, b);
        QTest::mouseRelease(m.ContainerFrame(b), Qt::RightButton, {}, QPoint(50, 50));
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(60, 40));
    }

    void aBodyPressBringsTheContainerToTheFront() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 1000, 1000);
        make(m, 5000, 1000);
        QTest::mousePress(m.ContainerFrame(a), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(state().ZOrderList.back().Index, a);
        QCOMPARE(state().InsertX, 300.0f);
        QCOMPARE(m.UndoCount, int16_t(0)); // the body adds no undo entry
        QTest::mouseRelease(m.ContainerFrame(a), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(state().ShrinkBackHeld);
    }
};

TAVENDREL_TEST_MAIN(TestContainerMoving)
#include "test_container_moving.moc"
