// Pictures under a real X server with a window manager, driven by xdotool: a loose picture is
// dragged into a container and one in a container out of it (the hand-off to the window's own
// drag), one is resized by its corner, and a picture with its slideshow buttons and the
// preview of a picture file are shown (saved as pictures when TAVENDREL_SCREENSHOT names a
// file prefix).
#include "support/Containers.h"
#include "support/Pictures.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/ControlProps.h"
#include "core/Twips.h"
#include "notes/PictureObjects.h"
#include "notes/frmPicPreview.h"

#include <QProcess>
#include <QScreen>

using namespace testcontainers;

using namespace xpointer;

namespace {

QString at(int v) {
    return QString::number(v);
}

// The pointer goes through the points, a moment apart, and the button comes up at the last.
// It runs on its own: the drag it starts holds this thread until the drop.
void moveAndReleaseLater(const QList<QPoint> &points) {
    QStringList args;
    for (const QPoint &p : points)
        args << "mousemove" << at(p.x()) << at(p.y()) << "sleep"
             << "0.3";
    args << "mouseup"
         << "1";
    QProcess::startDetached("xdotool", args);
}

int16_t picture(Workspace &ws, const QString &name, int16_t parent, double left, double top) {
    frmMain &m = ws.main();
    const QString file = testpictures::write(ws.tempPath() + "/pics/" + name,
                                             testpictures::jpeg(QSize(120, 90), Qt::darkCyan));
    if (!m.AddPicture(file, QString(), parent))
        return -1;
    const auto k = static_cast<int16_t>(state().PictureCount - 1);
    m.PictureInitDefaults(k, float(left), float(top));
    return k;
}

QPoint centreOf(QWidget *w) {
    return w->mapToGlobal(w->rect().center());
}

void shoot(const QString &suffix) {
    const QString prefix = qEnvironmentVariable("TAVENDREL_SCREENSHOT");
    if (prefix.isEmpty())
        return;
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(prefix + suffix);
}

} // namespace

class TestPicturesX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestPicturesX11", "picturesUnderX", output, 120000), output);
    }

    void picturesUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        Twips::resize(&m, 15000, 9000);
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        state().ExplodeEffect = false;
        const int16_t n = make(m, 600, 600, 6000, 5000);
        m.ContainerLabel(n)->setText("Holiday");
        const int16_t loose = picture(ws, "loose.jpg", -1, 8000, 700);
        const int16_t inside = picture(ws, "inside.jpg", n, 300, 400);

        // The loose picture into the container: press, past 150 ms, the ghost follows, and
        // over the container's body the drag of the window takes over; the drop lands there.
        const QPoint press = centreOf(m.PicImage(loose));
        xdotool({"mousemove", at(press.x()), at(press.y())});
        xdotool({"mousedown", "1"});
        // Hovering makes a JPEG picture current too: the press is known by its button.
        QTRY_VERIFY(QGuiApplication::mouseButtons() == Qt::LeftButton);
        QCOMPARE(state().CurrentPicture, loose);
        QTest::qSleep(200); // the person holds the button before moving it
        const QPoint body = m.ContainerFrame(n)->mapToGlobal(QPoint(250, 200));
        moveAndReleaseLater({press + QPoint(20, 10), body, body + QPoint(4, 4)});
        QTRY_COMPARE_WITH_TIMEOUT(m.PicContainer(loose)->parentWidget(),
                                  static_cast<QWidget *>(m.ContainerFrame(n)), 20000);
        QTRY_VERIFY(!state().SelectionShown);
        QVERIFY(Visible(m.PicContainer(loose)));
        QCOMPARE(state().CurrentContainer, n);
        // At the drop point less the point where the picture was pressed.
        const QPoint dropped = m.ContainerFrame(n)->mapFromGlobal(body + QPoint(4, 4));
        QVERIFY(std::abs(Twips::left(m.PicContainer(loose)) -
                         (Twips::fromPixels(dropped.x()) - m.GrabX)) <= 60);

        // The container's picture out onto the bare workspace.
        const QPoint press2 = centreOf(m.PicImage(inside));
        xdotool({"mousemove", at(press2.x()), at(press2.y())});
        xdotool({"mousedown", "1"});
        // Hovering makes a JPEG picture current too: the press is known by its button.
        QTRY_VERIFY(QGuiApplication::mouseButtons() == Qt::LeftButton);
        QCOMPARE(state().CurrentPicture, inside);
        QTest::qSleep(200); // the person holds the button before moving it
        const QPoint bare = m.picBack->mapToGlobal(QPoint(Twips::toPixels(8000), 420));
        moveAndReleaseLater({press2 + QPoint(15, 10), bare, bare + QPoint(3, 3)});
        QTRY_COMPARE_WITH_TIMEOUT(m.PicContainer(inside)->parentWidget(),
                                  static_cast<QWidget *>(m.picBack), 20000);
        QVERIFY(Visible(m.PicContainer(inside)));

        // The bottom right corner, 30 and 20 pixels further; with the grid off, so that the
        // release leaves the frame where the drop put it.
        m.mnuAlign->setChecked(false);
        Surface *frame = m.PicContainer(inside);
        const QRectF before = Twips::geometry(frame);
        const QPoint corner = frame->mapToGlobal(QPoint(frame->width() - 3, frame->height() - 3));
        xdotool({"mousemove", at(corner.x() - 1), at(corner.y() - 1)});
        xdotool({"mousemove", at(corner.x()), at(corner.y())});
        QTRY_COMPARE(m.ResizeEdge, QString("BR"));
        xdotool({"mousedown", "1"});
        QTRY_VERIFY(m.Resizing);
        xdotool({"mousemove", at(corner.x() + 30), at(corner.y() + 20)});
        xdotool({"mouseup", "1"});
        QTRY_VERIFY(!m.Resizing);
        QCOMPARE(Twips::left(frame), before.x());
        QCOMPARE(Twips::top(frame), before.y());
        QCOMPARE(Twips::width(frame), before.width() + 450);
        QCOMPARE(Twips::height(frame), before.height() + 300);

        // A running slideshow shows its buttons under the pointer.
        PictureObj(loose)->counter = 1;
        const QPoint over = centreOf(m.PicImage(loose));
        xdotool({"mousemove", at(over.x()), at(over.y())});
        xdotool({"mousemove", at(over.x() + 2), at(over.y())});
        QTRY_VERIFY(Visible(m.SlideShowStop));
        shoot("-pictures.png");

        // The preview of a picture file whose shortcut the pointer rests on.
        state().PreviewPictures = true;
        QString file = ws.tempPath() + "/pics/loose.jpg";
        m.AddFile(file, m.picBack, 9000, 5000);
        const auto i = static_cast<int16_t>(state().ShortcutCount - 1);
        m.SetNewLinkHeight(i);
        m.MoveLinkIcon(i, false);
        const QPoint label = centreOf(m.lblShortcut(i));
        xdotool({"mousemove", at(label.x()), at(label.y())});
        QTRY_COMPARE(QCursor::pos(), label);
        m.SchedulePicturePreview(i);
        QTRY_VERIFY(m.PicPreview && m.PicPreview->isVisible());
        QTRY_VERIFY(!m.PicPreview->TimerFadeIn.isActive());
        QCOMPARE(m.PicPreview->Alpha(), 220);
        shoot("-preview.png");
    }
};

TAVENDREL_TEST_MAIN(TestPicturesX11)
#include "test_pictures_x11.moc"
