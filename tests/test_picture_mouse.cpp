// The mouse on pictures: the resize zones and edges, the 150 ms before a press becomes a move,
// the ghost and the frame that follows it, the release, the hand-off to the window's own drag
// and its drop, the slideshow buttons and the menu that hovering and the right press show.
#include "containers/frmSelection.h"
#include "core/ControlProps.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "notes/PictureObjects.h"
#include "support/Containers.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QDropEvent>
#include <QMimeData>

using namespace testcontainers;

namespace {

// Turns a place in twips into the whole pixels that mouse events need, at 15 twips to the pixel:
// (1500, 1500) becomes (100, 100). A value that is no multiple of 15 loses its fraction.
QPoint px(double twipsX, double twipsY) {
    return {Twips::toPixels(twipsX), Twips::toPixels(twipsY)};
}

// A big workspace with one picture of 3000 x 3000 twips at (3000, 2000) in `parent`.
int16_t bigPicture(Workspace &ws, const QString &name, int16_t parent = -1) {
    frmMain &m = ws.main();
    // The window must be large enough for frames that are moved and resized far from their start.
    // The events are processed at once so that the new size has taken effect before the picture is
    // added.
    Twips::resize(&m, 20000, 15000);
    QCoreApplication::processEvents();
    // The ending of the name picks the content: "bmp" gives a bitmap, anything else a JPEG. Tests
    // rely on this, as only the JPEG has a slideshow.
    const QString file = testpictures::write(
        ws.tempPath() + "/pics/" + name, name.endsWith("bmp") ? testpictures::bmp(QSize(90, 60))
                                                              : testpictures::jpeg(QSize(90, 60)));
    if (!m.AddPicture(file, QString(), parent))
        return -1;
    const auto k = static_cast<int16_t>(state().PictureCount - 1);
    // The frame is forced to a square whatever the file's 90 x 60 pixels would give, and the image
    // fills it from (0, 0). A point on the image is therefore the same point on the frame.
    Twips::setGeometry(m.PicContainer(k), 3000, 2000, 3000, 3000);
    Twips::setGeometry(m.PicImage(k), 0, 0, 3000, 3000);
    return k;
}

} // namespace

// These tests send real mouse events to the picture's image, except where a method of the window
// is called directly. The order is that of a user: hover, press, let time pass, move, release.
// Time passes through the Workspace and not by waiting.
class TestPictureMouse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { answerNextBoxes({}); }

    void theEdgeZones_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("cursor");
        const int fdiag = Qt::SizeFDiagCursor, bdiag = Qt::SizeBDiagCursor;
        const int hor = Qt::SizeHorCursor, ver = Qt::SizeVerCursor, arrow = Qt::ArrowCursor;
        // W = H = 3000 twips.
        QTest::newRow("top left") << 100.0 << 100.0 << "TL" << fdiag;
        QTest::newRow("top right") << 2900.0 << 100.0 << "TR" << bdiag;
        QTest::newRow("bottom left") << 100.0 << 2900.0 << "BL" << bdiag;
        // The corner at the bottom left reaches less far in than the one at the bottom right: 130
        // from the left is already plain left edge, while 140 from the right still counts as a
        // corner.
        QTest::newRow("bottom left is narrower") << 130.0 << 2900.0 << "L" << hor;
        QTest::newRow("bottom right") << 2860.0 << 2860.0 << "BR" << fdiag;
        QTest::newRow("left at 0") << 0.0 << 1500.0 << "L" << hor;
        QTest::newRow("left, 10 inside") << 10.0 << 1500.0 << "L" << hor;
        QTest::newRow("right, 10 inside") << 2990.0 << 1500.0 << "R" << hor;
        // The right band is much thinner than the corners. At x = 2900 the corner still answers
        // near the top, but halfway down there is no edge.
        QTest::newRow("100 inside the right: none") << 2900.0 << 1500.0 << "" << arrow;
        QTest::newRow("bottom band") << 1500.0 << 2950.0 << "B" << ver;
        QTest::newRow("above the bottom band") << 1500.0 << 2900.0 << "" << arrow;
        // The top band ends between 40 and 50 twips, while the bottom one still holds 50 twips
        // from its side. The rows on either side of each limit pin it down.
        QTest::newRow("top band") << 1500.0 << 40.0 << "T" << ver;
        QTest::newRow("below the top band") << 1500.0 << 50.0 << "" << arrow;
    }
    void theEdgeZones() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, edge);
        QFETCH(int, cursor);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t k = bigPicture(ws, "a.bmp");
        // A marker no edge uses. It shows that a point outside every zone leaves ResizeEdge as it
        // was, so only the cursor tells that there is no edge there.
        m.ResizeEdge = "unchanged";
        m.TrackPictureResize(m.PicImage(k), float(x), float(y));
        QCOMPARE(int(m.PicImage(k)->cursor().shape()), cursor);
        QCOMPARE(m.ResizeEdge, edge.isEmpty() ? QString("unchanged") : edge);
    }

    // Pressed on an edge and released `travel` twips away; the frame stands at (3000, 2000),
    // 3000 twips square, on the workspace.
    void resizingByEachEdge_data() {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QPointF>("travel");
        QTest::addColumn<QRectF>("after");
        // The travel also runs 300 twips along the edge, which must have no effect. Across it, 450
        // to the left moves Left from 3000 to 2550 and widens 3000 to 3450, so the right side
        // stays put.
        QTest::newRow("L") << QPointF(10, 1500) << QPointF(-450, 300)
                           << QRectF(2550, 2000, 3450, 3000);
        QTest::newRow("R") << QPointF(2990, 1500) << QPointF(450, 300)
                           << QRectF(3000, 2000, 3450, 3000);
        QTest::newRow("T") << QPointF(1500, 20) << QPointF(300, -450)
                           << QRectF(3000, 1550, 3000, 3450);
        QTest::newRow("B") << QPointF(1500, 2950) << QPointF(300, 450)
                           << QRectF(3000, 2000, 3000, 3450);
        QTest::newRow("TL") << QPointF(60, 60) << QPointF(-450, -450)
                            << QRectF(2550, 1550, 3450, 3450);
        QTest::newRow("TR") << QPointF(2950, 60) << QPointF(450, -450)
                            << QRectF(3000, 1550, 3450, 3450);
        QTest::newRow("BL") << QPointF(60, 2950) << QPointF(-450, 450)
                            << QRectF(2550, 2000, 3450, 3450);
        QTest::newRow("BR") << QPointF(2950, 2950) << QPointF(450, 450)
                            << QRectF(3000, 2000, 3450, 3450);
        // Left goes from 3000 to 5250, which would leave a width of 750. As that is under 1000 the
        // width becomes 2000, while Left stays where the pointer put it.
        QTest::newRow("narrower than 1000 becomes 2000")
            << QPointF(10, 1500) << QPointF(2250, 0) << QRectF(5250, 2000, 2000, 3000);
        // Left would be 3000 - 3300 = -300 and is held at 200. The width still grows by the whole
        // travel, 3000 + 3300 = 6300.
        QTest::newRow("beyond the left becomes 200")
            << QPointF(10, 1500) << QPointF(-3300, 0) << QRectF(200, 2000, 6300, 3000);
        // The same rule upwards: 2000 - 2400 = -400 becomes 60, and the height takes the full
        // travel, 3000 + 2400 = 5400.
        QTest::newRow("above the top becomes 60")
            << QPointF(1500, 20) << QPointF(0, -2400) << QRectF(3000, 60, 3000, 5400);
    }
    void resizingByEachEdge() {
        QFETCH(QPointF, press);
        QFETCH(QPointF, travel);
        QFETCH(QRectF, after);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t k = bigPicture(ws, "a.bmp");
        PictureImage *image = m.PicImage(k);
        const QPoint at = px(press.x(), press.y());
        // Hovering comes first because tracking the pointer is what records the edge in
        // ResizeEdge; the press then starts a resize along it.
        hover(image, at);
        forgetSnapshot(ws);
        // Ctrl is held so that the grid does not round the result, and the expected rectangles can
        // be exact. The press also raises the picture to the top of the stack, even before
        // anything is resized.
        QTest::mousePress(image, Qt::LeftButton, Qt::ControlModifier, at);
        QVERIFY(m.Resizing);
        QCOMPARE(state().ZOrderList.back(), (ZOrderEntry{ZOrderEntry::KindPicture, k}));
        const QPoint to = at + px(travel.x(), travel.y());
        QTest::mouseMove(image, to, -1);
        // Nothing changes until the release.
        QCOMPARE(Twips::geometry(m.PicContainer(k)), QRectF(3000, 2000, 3000, 3000));
        QTest::mouseRelease(image, Qt::LeftButton, Qt::ControlModifier, to);
        QVERIFY(!m.Resizing);
        QCOMPARE(Twips::geometry(m.PicContainer(k)), after);
        // The image must be resized along with its frame, or it would leave a gap or be cut off.
        QCOMPARE(Twips::geometry(image), QRectF(QPointF(0, 0), after.size()));
        // By whichever edge: the new size is an edit.
        QVERIFY(snapshotWritten(ws));
    }

    // Moved to the right alone: an edit all the same. The ghost hangs 20 pixels below the
    // pointer, so a press 20 pixels below the top edge keeps the Top, and Ctrl at the release
    // keeps the frame off the grid.
    void aMoveAlongOneAxisWritesTheSnapshot() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t k = bigPicture(ws, "a.bmp");
        Twips::move(m.PicContainer(k), 3000, 2100); // on whole pixels
        PictureImage *image = m.PicImage(k);
        const QPoint centre(Twips::toPixels(1500), 20);
        hover(image, centre);
        QTest::mousePress(image, Qt::LeftButton, {}, centre);
        QVERIFY(!m.Resizing);
        // Once the 150 ms have gone by, the next mouse move turns the press into a move.
        ws.passTime(150);
        const QPoint to = centre + QPoint(40, 0);
        // The point is kept in screen coordinates because the frame travels with the ghost. The
        // image's own coordinates mean another place after the move, so the release maps this
        // point back.
        const QPoint cursor = image->mapToGlobal(to);
        QTest::mouseMove(image, to, -1);
        forgetSnapshot(ws);
        QTest::mouseRelease(image, Qt::LeftButton, Qt::ControlModifier,
                            image->mapFromGlobal(cursor));
        // The pointer went 40 pixels to the right, which is 600 twips, while the height of the
        // pointer did not change. A snapshot that depended on both axes changing would be missed
        // here.
        QVERIFY(Twips::left(m.PicContainer(k)) != 3000);
        QCOMPARE(Twips::top(m.PicContainer(k)), 2100.0);
        QVERIFY(snapshotWritten(ws));
    }

    // The window's own drag puts the frame down in a container's body as on the workspace:
    // either way its new place is an edit.
    void aDroppedPictureWritesTheSnapshot_data() {
        QTest::addColumn<bool>("intoAContainer");
        QTest::newRow("onto the workspace") << false;
        QTest::newRow("into a container's body") << true;
    }
    void aDroppedPictureWritesTheSnapshot() {
        QFETCH(bool, intoAContainer);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 9000, 1000, 6000, 6000);
        // The picture starts on the side opposite to its target, in the container for a drop on
        // the workspace and the other way round, so that each row really changes the parent.
        const int16_t k = bigPicture(ws, "a.bmp", intoAContainer ? int16_t(-1) : n);
        QWidget *target = intoAContainer ? static_cast<QWidget *>(m.ContainerFrame(n)) : m.picBack;
        // With no grab offset the drop point itself becomes the top left corner of the frame,
        // which is why 500 and 600 come back unchanged below.
        m.GrabX = 0;
        m.GrabY = 0;
        forgetSnapshot(ws);
        m.DropPictureFrame(target, m.PicContainer(k), 500, 600);
        QCOMPARE(m.PicContainer(k)->parentWidget(), target);
        QCOMPARE(Twips::geometry(m.PicContainer(k)).topLeft(), QPointF(500, 600));
        QVERIFY(snapshotWritten(ws));
    }

    void aCornerDraggedBeyondTheParentKeeps100TwipsFromItsSides() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 8000, 7000);
        const int16_t k = bigPicture(ws, "a.bmp", n);
        Twips::setGeometry(m.PicContainer(k), 1000, 1000, 3000, 3000);
        PictureImage *image = m.PicImage(k);
        hover(image, px(2950, 2950));
        QTest::mousePress(image, Qt::LeftButton, {}, px(2950, 2950));
        // The release lies far outside the container and no move comes before it, so the limit has
        // to be applied at the release.
        QTest::mouseRelease(image, Qt::LeftButton, {}, px(20000, 20000));
        const QWidget *body = m.ContainerFrame(n);
        // The frame starts 1000 twips into the body and its corner stops 100 short of the far
        // side, so the width is what remains between the two. The height follows the same rule.
        QCOMPARE(Twips::width(m.PicContainer(k)), Twips::width(body) - 1000 - 100);
        QCOMPARE(Twips::height(m.PicContainer(k)), Twips::height(body) - 1000 - 100);
    }

    void aPressBecomesAMoveOnly150msLater() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t k = bigPicture(ws, "a.bmp");
        PictureImage *image = m.PicImage(k);
        const QPoint centre = px(1500, 1500);
        hover(image, centre);
        QTest::mousePress(image, Qt::LeftButton, {}, centre);
        QVERIFY(!m.Resizing);
        ws.passTime(149);
        // One millisecond too early: moving the pointer by a good distance must neither show the
        // ghost nor hide the frame.
        QTest::mouseMove(image, centre + QPoint(30, 20), -1);
        QVERIFY(!state().SelectionShown);
        QVERIFY(Visible(m.PicContainer(k)));
        // This completes the 150 ms since the press. Time alone is not checked to start anything;
        // the ghost is looked for after the next mouse move.
        ws.passTime(1);
        const QPoint to = centre + QPoint(40, 25);
        const QPoint cursor = image->mapToGlobal(to); // before the frame follows the ghost
        QTest::mouseMove(image, to, -1);
        frmSelection *ghost = frmSelection::Loaded();
        QVERIFY(ghost);
        QVERIFY(ghost->IsPicture);
        // The ghost carries the index of the picture it stands for, along with the mark that it is
        // a picture.
        QCOMPARE(ghost->RestoreMe, k);
        QVERIFY(!Visible(m.PicContainer(k)));
        // The ghost is as large as the frame, 3000 twips or 200 pixels a side. It is centred on
        // the pointer, hence 100 to the left, and begins 20 pixels above it.
        QCOMPARE(ghost->geometry(), QRect(cursor.x() - 100, cursor.y() - 20, 200, 200));
        // The hidden frame keeps the ghost's place in its parent.
        QCOMPARE(m.PicContainer(k)->mapToGlobal(QPoint(0, 0)), ghost->pos());
        forgetSnapshot(ws);
        QTest::mouseRelease(image, Qt::LeftButton, {}, image->mapFromGlobal(cursor));
        QVERIFY(!frmSelection::Loaded());
        QVERIFY(Visible(m.PicContainer(k)));
        // Snapped to the grid, moved on both axes: a snapshot.
        QCOMPARE(int(Twips::left(m.PicContainer(k))) % 100, 0);
        // Off the grid the top would be 3570 twips: 133 pixels for the start, plus 125 for the
        // pointer, less 20, at 15 twips each. The remainder of 0 therefore shows that it was
        // snapped.
        QCOMPARE(int(Twips::top(m.PicContainer(k))) % 100, 0);
        QVERIFY(snapshotWritten(ws));
    }

    void ctrlAtTheReleaseKeepsTheFrameOffTheGrid() {
        Workspace ws;
        frmMain &m = ws.main();
        // The grid is switched on explicitly, so that a frame left between its lines can only be
        // the work of Ctrl.
        m.mnuAlign->setChecked(true);
        const int16_t k = bigPicture(ws, "a.bmp");
        PictureImage *image = m.PicImage(k);
        const QPoint centre = px(1500, 1500);
        hover(image, centre);
        QTest::mousePress(image, Qt::LeftButton, {}, centre);
        ws.passTime(150);
        QTest::mouseMove(image, centre + QPoint(7, 0), -1);
        QTest::mouseRelease(image, Qt::LeftButton, Qt::ControlModifier, centre + QPoint(7, 0));
        // The ghost hangs from 20 pixels above the pointer, centred on it.
        QCOMPARE(Twips::left(m.PicContainer(k)), 3105.0);
        // The start of 2000 twips is 133 whole pixels. The pointer is 100 further down and the
        // ghost begins 20 above it, which gives 213 pixels or 3195 twips, again no multiple of
        // 100.
        QCOMPARE(Twips::top(m.PicContainer(k)),
                 Twips::fromPixels(Twips::toPixels(2000.0) + 100 - 20));
    }

    void withEditingLockedOnlyTheHintShows() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 8000, 7000);
        const int16_t k = bigPicture(ws, "a.bmp", n);
        Twips::setGeometry(m.PicContainer(k), 1000, 1000, 3000, 3000);
        m.mnuLock->setChecked(true);
        PictureImage *image = m.PicImage(k);
        hover(image, px(10, 1500));
        QCOMPARE(image->cursor().shape(), Qt::SizeHorCursor); // hovering still shows it
        // The press is on the left edge, so it would begin a resize if editing were not locked.
        QTest::mousePress(image, Qt::LeftButton, {}, px(10, 1500));
        QVERIFY(!m.Resizing);
        QCOMPARE(m.Container(n)->BackColor(), 0x000000FF); // the container flashes red
        // Well beyond the 150 ms, so the lock and not the delay must be what keeps the ghost away.
        // The release in another place then leaves the frame untouched.
        ws.passTime(500);
        QTest::mouseMove(image, px(1500, 1500), -1);
        QVERIFY(!state().SelectionShown);
        QTest::mouseRelease(image, Qt::LeftButton, {}, px(1500, 1500));
        QCOMPARE(Twips::geometry(m.PicContainer(k)), QRectF(1000, 1000, 3000, 3000));
    }

    void hoveringAJpegShowsTheSlideshowButtons() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t bmp = bigPicture(ws, "a.bmp");
        const int16_t jpg = bigPicture(ws, "b.jpg");
        Twips::move(m.PicContainer(jpg), 7000, 2000);
        // A value that no picture has and that differs from -1, so any write to CurrentPicture by
        // the hover would show.
        state().CurrentPicture = -7;
        hover(m.PicImage(bmp), px(1500, 1500));
        QCOMPARE(state().CurrentPicture, int16_t(-7)); // a BMP changes nothing
        QVERIFY(!Visible(m.SlideShowNav(0)));
        hover(m.PicImage(jpg), px(1500, 1500));
        QCOMPARE(state().CurrentPicture, jpg);
        QCOMPARE(m.SlideShowNav(0)->parentWidget(), m.PicContainer(jpg));
        QCOMPARE(tagOf(m.SlideShowNav(0)), QString::number(jpg));
        // The button is 225 twips square, 100 from the right side (3000 - 225 - 100 = 2675) and 45
        // from the bottom (3000 - 225 - 45 = 2730). The other two follow to the left, 30 twips
        // apart, at 2420 and 2165.
        QCOMPARE(Twips::geometry(m.SlideShowNav(0)), QRectF(2675, 2730, 225, 225));
        QCOMPARE(Twips::left(m.SlideShowNav(1)), 2675.0 - 225 - 30);
        QCOMPARE(Twips::left(m.SlideShowStop), 2675.0 - 2 * (225 + 30));
        QVERIFY(Visible(m.SlideShowNav(0)));
        // While no slideshow runs only the first button shows, and it reads "Play". With a running
        // counter the same button reads "Next" and the other two join it.
        QVERIFY(!Visible(m.SlideShowNav(1)) && !Visible(m.SlideShowStop));
        QCOMPARE(m.SlideShowNav(0)->toolTip(), QString("Play"));
        PictureObj(jpg)->counter = 1;
        hover(m.PicImage(jpg), px(1400, 1400));
        QVERIFY(Visible(m.SlideShowNav(1)) && Visible(m.SlideShowStop));
        QCOMPARE(m.SlideShowNav(0)->toolTip(), QString("Next"));
        // The bare workspace hides them again.
        m.ShowSlideShowButtons(false);
        QVERIFY(!Visible(m.SlideShowNav(0)));
    }

    void theRightPressOpensTheMenuForThatPicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("counter");
        QTest::addColumn<bool>("slideshow");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("navigation");
        QTest::newRow("bmp") << "a.bmp" << -1 << false << "" << false;
        QTest::newRow("jpeg, still") << "a.jpg" << -1 << true << "Start Slideshow" << false;
        // Any running counter changes the start item to "Stop" and enables both navigation items.
        // For a still JPEG the submenu is there but its navigation is disabled.
        QTest::newRow("jpeg, running") << "a.jpg" << 2 << true << "Stop" << true;
    }
    void theRightPressOpensTheMenuForThatPicture() {
        QFETCH(QString, name);
        QFETCH(int, counter);
        QFETCH(bool, slideshow);
        QFETCH(QString, caption);
        QFETCH(bool, navigation);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t other = bigPicture(ws, "other.bmp");
        const int16_t k = bigPicture(ws, name);
        // The other picture is raised first. Otherwise k, added last, would be on top already and
        // the check of the stack would pass without the right press doing anything.
        m.AddToZorderCollection(m.PicContainer(other), false);
        PictureObj(k)->counter = counter;
        QTest::mousePress(m.PicImage(k), Qt::RightButton, {}, px(1500, 1500));
        QCOMPARE(state().CurrentPicture, k);
        QCOMPARE(state().ZOrderList.back(), (ZOrderEntry{ZOrderEntry::KindPicture, k}));
        // The press returns while the menu is still open, so its items can be checked here. It is
        // hidden at the end of the test so that it does not stay open over the next row.
        QVERIFY(m.mnuPicture->isVisible());
        QCOMPARE(m.mnuPicSlideshow->menuAction()->isVisible(), slideshow);
        if (slideshow) {
            QCOMPARE(m.mnuSlideshowStartStop->text(), caption);
            QCOMPARE(m.mnuSlideshowNav(0)->isEnabled(), navigation);
            QCOMPARE(m.mnuSlideshowNav(1)->isEnabled(), navigation);
        }
        m.mnuPicture->hide();
    }
};

TAVENDREL_TEST_MAIN(TestPictureMouse)
#include "test_picture_mouse.moc"
