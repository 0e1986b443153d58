// The work surface's background: gradient, plain colour, wallpaper at its own size or
// stretched, and the stretched repaint that waits for a resize to pause.
#include "core/Twips.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// A picture whose left half is red and right half blue.
QString writeWallpaper(const QString &folder, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The painter is a temporary that ends with this statement, so painting is over before the
    // image is saved. At 40 x 20 the blue covers columns 20 to 39.
    QPainter(&image).fillRect(size.width() / 2, 0, size.width() / 2, size.height(), Qt::blue);
    const QString path = folder + "/wallpaper.png";
    image.save(path);
    return path;
}

void useWallpaper(frmMain &m, const QString &path, bool stretch) {
    // LoadWallpaper takes no arguments, so path and mode go into the shared state first. No
    // repaint is asked for here: the tests call RedrawWallpaper themselves.
    state().Wallpaper = path;
    state().StretchWallpaper = stretch;
    m.LoadWallpaper();
}

} // namespace

class TestBackground : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void activationPaintsTheGradient() {
        Workspace ws;
        frmMain &m = ws.main();
        // Cleared first, so the gradient read below comes from the activation and not from an
        // earlier paint.
        m.picBack->Cls();
        m.Form_Activate();
        const QImage image = m.picBack->Image();
        const int h = m.picBack->height();
        QCOMPARE(image.pixelColor(400, 0), QColor(41, 41, 41));
        // The grey climbs from 41 by 150 over the full height: 600 rows give 41 + 75 = 116 in the
        // middle. An odd height is sampled just above halfway, so 101 rows give row 50 and 115.
        const int mid = static_cast<int>(std::nearbyint(41 + 150.0 * (h / 2) / h));
        QCOMPARE(image.pixelColor(400, h / 2), QColor(mid, mid, mid));
    }

    void withoutGradientTheSurfaceIsPlainButBodiesAreNot() {
        Workspace ws;
        frmMain &m = ws.main();
        state().GradientFill = false;
        m.mnuNew->trigger();
        m.RedrawBackground(m.picBack);
        QVERIFY(!m.picBack->hasDrawing());
        m.RedrawBackground(m.ContainerFrame(0));
        const QImage body = m.ContainerFrame(0)->Image();
        QCOMPARE(body.pixelColor(60, 0), QColor(0, 7, 41));
        // Each channel is 50 higher than in the top row, so the body keeps its gradient with
        // GradientFill off.
        QCOMPARE(body.pixelColor(60, body.height() / 2), QColor(50, 57, 91));
        // Both pixels share a row, where a purely vertical gradient would give one colour, so a
        // difference means something is drawn over it.
        QVERIFY(body.pixelColor(m.ContainerFrame(0)->width() - 10, body.height() - 7) !=
                body.pixelColor(m.ContainerFrame(0)->width() - 20, body.height() - 7)); // grip
    }

    void smallWallpaperAtItsOwnSize() {
        Workspace ws;
        frmMain &m = ws.main();
        useWallpaper(m, writeWallpaper(ws.tempPath(), QSize(40, 20)), false);
        m.RedrawWallpaper();
        m.RedrawBackground(m.picBack);
        QVERIFY(!m.picBack->hasDrawing()); // no gradient under it
        const QImage image = m.picBack->Image();
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(image.pixelColor(35, 5), QColor(Qt::blue));
        // A tiled picture would fail here: column 60 would be column 20 of a second copy, blue,
        // and row 40 the top of a third, red.
        QCOMPARE(image.pixelColor(60, 5), QColor(41, 41, 41));
        QCOMPARE(image.pixelColor(5, 40), QColor(41, 41, 41));
    }

    void stretchedWallpaperWaitsForTheResizeToPause() {
        Workspace ws;
        frmMain &m = ws.main();
        useWallpaper(m, writeWallpaper(ws.tempPath(), QSize(40, 20)), true);
        m.RedrawWallpaper();
        QCOMPARE(m.picBack->Picture().size(), m.picBack->size());
        Twips::resize(&m, 12000, 6000);
        // The event loop runs while this polls, so the resize can be handled and start the timer.
        QTRY_VERIFY(m.TimerResizeWallpaper.isActive());
        QVERIFY(m.picBack->Picture().size() != m.picBack->size()); // not during the resize
        QTRY_VERIFY_WITH_TIMEOUT(!m.TimerResizeWallpaper.isActive(), 2000);
        QCOMPARE(m.picBack->Picture().size(), m.picBack->size());
        const QImage image = m.picBack->Image();
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(image.pixelColor(m.picBack->width() - 10, m.picBack->height() - 10),
                 QColor(Qt::blue));
        m.RedrawBackground(m.picBack); // clearing keeps the stretched picture
        QCOMPARE(m.picBack->Image().pixelColor(10, 10), QColor(Qt::red));
    }

    void whileLoadingTheRepaintWaits() {
        Workspace ws;
        frmMain &m = ws.main();
        useWallpaper(m, writeWallpaper(ws.tempPath(), QSize(40, 20)), true);
        m.RedrawWallpaper();
        const QSize before = m.picBack->Picture().size();
        state().LoadingWorkspace = true;
        m.ResizeForm(false); // what a resize during the loading starts
        Twips::resize(m.picBack, 9000, 4000);
        // A fixed wait, since a repaint that must not happen cannot be polled for.
        QTest::qWait(450);
        QVERIFY(m.TimerResizeWallpaper.isActive());
        QCOMPARE(m.picBack->Picture().size(), before);
        // No new resize follows: the timer still pending has to bring the repaint once the flag is
        // clear.
        state().LoadingWorkspace = false;
        QTRY_VERIFY_WITH_TIMEOUT(!m.TimerResizeWallpaper.isActive(), 2000);
        QCOMPARE(m.picBack->Picture().size(), m.picBack->size());
    }

    void unusableWallpaperLeavesTheGradient_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("stretch");
        QTest::newRow("missing") << "missing.png" << false;
        QTest::newRow("missing, stretched") << "missing.png" << true;
        QTest::newRow("not a picture") << "notes.png" << false;
        QTest::newRow("not a picture, stretched") << "notes.png" << true;
    }
    void unusableWallpaperLeavesTheGradient() {
        QFETCH(QString, file);
        QFETCH(bool, stretch);
        Workspace ws;
        frmMain &m = ws.main();
        // Written for each row, though only the notes.png rows load it; missing.png is never
        // created.
        QFile notes(ws.tempPath() + "/notes.png");
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("buy milk\r\n");
        notes.close();
        useWallpaper(m, ws.tempPath() + "/" + file, stretch);
        m.RedrawWallpaper();
        QVERIFY(askedBoxes().isEmpty());
        QVERIFY(m.picBack->Picture().isNull());
        const QImage image = m.picBack->Image();
        QCOMPARE(image.pixelColor(400, 0), QColor(41, 41, 41));
        // The last row comes close to 41 + 150 = 191, so 150 leaves room for rounding and still
        // rules out a plain 41.
        QVERIFY(image.pixelColor(400, m.picBack->height() - 1).red() > 150);
        QCOMPARE(state().Wallpaper, ws.tempPath() + "/" + file); // the setting is kept
    }
};

TAVENDREL_TEST_MAIN(TestBackground)
#include "test_background.moc"
