// The preview of picture files whose shortcut the pointer rests on (arming, the 10-pixel rest,
// fades, the leave watch and the pin) and the pictures' tips.
#include "core/ControlProps.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "notes/PictureObjects.h"
#include "notes/frmPicPreview.h"
#include "support/Containers.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "workspace/AutoCollapse.h"

#include <QCursor>

using namespace testcontainers;

namespace {

// A shortcut on the workspace to a file of the given name (written as a small JPEG).
int16_t shortcutTo(Workspace &ws, const QString &name, float left = 3000, float top = 2000) {
    // The bytes are those of a JPEG whatever the name says, so shortcuts called a.GIF, a.png or
    // other.txt differ from a.jpg in their extension alone.
    QString file =
        testpictures::write(ws.tempPath() + "/pics/" + name, testpictures::jpeg(QSize(30, 20)));
    ws.main().AddFile(file, ws.main().picBack, left, top);
    // The new shortcut is taken to be the last one, so its index is the count less one; this must
    // be read before another shortcut is added.
    return static_cast<int16_t>(state().ShortcutCount - 1);
}

// Arms the preview of shortcut i with the pointer at `at` and lets the 400 ms pass with the
// pointer moved by `moved` pixels.
void restOn(frmMain &m, int16_t i, QPoint at, QPoint moved) {
    // The pointer has to be in place before the arming call, because that call records it as the
    // point the later movement is measured from.
    QCursor::setPos(at);
    m.SchedulePicturePreview(i);
    QCursor::setPos(at + moved);
    // The handler is called directly instead of waiting for the timer, so the outcome is there as
    // soon as this helper returns.
    m.TimerShowPicPreview_Timer();
}

// Steps the fade by hand and returns the alpha after each step. The loop relies on the handler
// stopping its own timer at the end; with no fade running the list comes back empty.
QList<int> fadeIn(frmPicPreview *p) {
    QList<int> alphas;
    while (p->TimerFadeIn.isActive()) {
        p->TimerFadeIn_Timer();
        alphas << p->Alpha();
    }
    return alphas;
}

} // namespace

// Tests that need a window build their own Workspace and call timer handlers themselves, which
// keeps results independent of real time. A slot ending in _data supplies the rows for the slot of
// the same name.
class TestPicturePreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so the list of box
    // answers starts empty every time.
    void init() { answerNextBoxes({}); }

    void thePointerMayWanderTenPixels_data() {
        QTest::addColumn<QPoint>("moved");
        QTest::addColumn<bool>("opens");
        QTest::newRow("still") << QPoint(0, 0) << true;
        // The limit is inclusive: 10 pixels still opens the preview and 11 does not. The rows move
        // along one axis at a time, so they do not settle how a diagonal is measured.
        QTest::newRow("10 right") << QPoint(10, 0) << true;
        QTest::newRow("10 up") << QPoint(0, -10) << true;
        QTest::newRow("11 right") << QPoint(11, 0) << false;
        QTest::newRow("11 down") << QPoint(0, 11) << false;
    }
    void thePointerMayWanderTenPixels() {
        QFETCH(QPoint, moved);
        QFETCH(bool, opens);
        Workspace ws;
        frmMain &m = ws.main();
        state().PreviewPictures = true;
        const int16_t i = shortcutTo(ws, "beach.jpg");
        const QPoint at(300, 200);
        QCursor::setPos(at);
        m.SchedulePicturePreview(i);
        QVERIFY(m.TimerShowPicPreview.isActive());
        // The timer's tag carries the shortcut's index from the arming call to the handler, and it
        // also remembers which shortcut was armed last.
        QCOMPARE(tagOf(&m.TimerShowPicPreview), QString::number(i));
        QCOMPARE(state().HoverPoint, at);
        QCursor::setPos(at + moved);
        m.TimerShowPicPreview_Timer();
        QVERIFY(!m.TimerShowPicPreview.isActive());
        QCOMPARE(bool(m.PicPreview), opens);
        // A preview that opened keeps the index in the tag, while a pointer that strayed resets it
        // to -1, which lets the same shortcut arm again.
        QCOMPARE(tagOf(&m.TimerShowPicPreview), opens ? QString::number(i) : QString("-1"));
        if (!opens)
            return;
        frmPicPreview *p = m.PicPreview;
        QVERIFY(p->isVisible());
        QCOMPARE(p->lblTip->text(), QString("beach.jpg"));
        QVERIFY(p->ImageBak->HasPicture());
        // The pointer lies inside the window: its corner is 150 twips up and left of it.
        const QPoint q = at + moved;
        // 150 twips are 10 pixels at 15 twips each. The place follows the pointer as it is when
        // the timer fires, not the recorded hover point: in the row "10 right" the pointer is at
        // (310, 200) and the corner at (300, 190).
        QCOMPARE(p->pos(), q - QPoint(10, 10));
        QCOMPARE(p->Alpha(), 0);
    }

    void whatArmsNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<int>("selected"); // 0 none, 1 the shortcut itself, 2 another, 3 two
        QTest::addColumn<bool>("arms");
        QTest::newRow("jpg") << "a.jpg" << true << 0 << true;
        // The extension decides, in either case of letters. The png row is refused on its name,
        // since the bytes are the same JPEG as in the other rows.
        QTest::newRow("GIF") << "a.GIF" << true << 0 << true;
        QTest::newRow("bmp") << "a.bmp" << true << 0 << true;
        QTest::newRow("png") << "a.png" << true << 0 << false;
        QTest::newRow("[PreviewPictures] off") << "a.jpg" << false << 0 << false;
        QTest::newRow("itself selected") << "a.jpg" << true << 1 << false;
        QTest::newRow("another selected") << "a.jpg" << true << 2 << true;
        QTest::newRow("two selected") << "a.jpg" << true << 3 << false;
    }
    void whatArmsNothing() {
        QFETCH(QString, name);
        QFETCH(bool, setting);
        QFETCH(int, selected);
        QFETCH(bool, arms);
        Workspace ws;
        frmMain &m = ws.main();
        state().PreviewPictures = setting;
        const int16_t other = shortcutTo(ws, "other.txt", 3000, 4000);
        const int16_t i = shortcutTo(ws, name);
        // The two conditions overlap on purpose: 1 selects the shortcut itself, 2 only the other
        // one, and 3 passes both tests and selects the two together.
        if (selected == 1 || selected == 3)
            m.SetSelection(m.lblShortcut(i), true);
        if (selected >= 2)
            m.SetSelection(m.lblShortcut(other), true);
        m.SchedulePicturePreview(i);
        QCOMPARE(m.TimerShowPicPreview.isActive(), arms);
    }

    void hoveringTheSameShortcutAgainDoesNotRearm() {
        Workspace ws;
        frmMain &m = ws.main();
        state().PreviewPictures = true;
        const int16_t i = shortcutTo(ws, "a.jpg");
        m.SchedulePicturePreview(i);
        // Stopping the timer by hand leaves its tag alone, so the second call still finds its own
        // index there and must not start the timer.
        m.TimerShowPicPreview.stop();
        m.SchedulePicturePreview(i);
        QVERIFY(!m.TimerShowPicPreview.isActive());
        // Crossing the bare workspace or a body clears the tag; then it arms again.
        setTag(&m.TimerShowPicPreview, -1);
        m.SchedulePicturePreview(i);
        QVERIFY(m.TimerShowPicPreview.isActive());
    }

    void aPictureThatDoesNotLoadStillOpensBlack() {
        Workspace ws;
        frmMain &m = ws.main();
        state().PreviewPictures = true;
        // The name passes the extension check at arming, so the failure to decode is first met
        // when the window is being filled.
        QString file = testpictures::write(ws.tempPath() + "/pics/words.jpg", "words");
        m.AddFile(file, m.picBack, 3000, 2000);
        restOn(m, static_cast<int16_t>(state().ShortcutCount - 1), QPoint(200, 200), QPoint());
        QVERIFY(m.PicPreview);
        QVERIFY(!m.PicPreview->ImageBak->HasPicture());
        QCOMPARE(m.PicPreview->lblTip->text(), QString("words.jpg"));
    }

    void itFadesInToTwoHundredAndTwenty() {
        Workspace ws;
        frmMain &m = ws.main();
        state().PreviewPictures = true;
        restOn(m, shortcutTo(ws, "a.jpg"), QPoint(200, 200), QPoint());
        frmPicPreview *p = m.PicPreview;
        QVERIFY(p && p->TimerFadeIn.isActive());
        QList<int> expected;
        // Sixteen steps of 13 reach 208; the seventeenth gives 221, past the limit of 220, and the
        // eighteenth sets 220 and ends the fade.
        for (int level = 13; level <= 208; level += 13)
            expected << level;
        expected << 221 << 220; // the last step overshoots by one and settles back
        QCOMPARE(fadeIn(p), expected);
        QCOMPARE(p->FadeInLevel, 0);
    }

    void aClickOrLeavingFadesItOutAndCloses_data() {
        QTest::addColumn<bool>("click");
        QTest::newRow("a click on the picture") << true;
        QTest::newRow("the pointer leaves") << false;
    }
    void aClickOrLeavingFadesItOutAndCloses() {
        QFETCH(bool, click);
        Workspace ws;
        frmMain &m = ws.main();
        state().PreviewPictures = true;
        // Auto-collapse has to be running first, otherwise the later check that the preview
        // stopped its timer would prove nothing.
        MainModule::EnableAutoCollapse(true);
        QVERIFY(m.TimerHide.isActive());
        restOn(m, shortcutTo(ws, "a.jpg"), QPoint(200, 200), QPoint());
        // A QPointer turns null when the window is destroyed, which is how the end of this test
        // notices the closing.
        QPointer<frmPicPreview> p = m.PicPreview;
        QVERIFY(!m.TimerHide.isActive()); // no collapse while the preview is open
        fadeIn(p);
        p->TimerHidePicPreview_Timer(); // the pointer is inside: nothing
        QVERIFY(!p->TimerFadeOut.isActive());
        if (click) {
            QTest::mouseClick(p->ImageBak, Qt::LeftButton);
        } else {
            // Five pixels past the corner is outside the window on both axes, so the leave watch
            // must start the fade when it next looks.
            QCursor::setPos(p->frameGeometry().bottomRight() + QPoint(5, 5));
            p->TimerHidePicPreview_Timer();
        }
        QVERIFY(p->TimerFadeOut.isActive());
        QList<int> alphas;
        while (p && p->TimerFadeOut.isActive()) {
            p->TimerFadeOut_Timer();
            alphas << p->Alpha();
        }
        // The alpha drops by 13 a step: 243 after the first, 243 - 18 * 13 = 9 after the
        // nineteenth, and a twentieth step finishes. The first value lies above the 220 at which
        // the fade-in settled.
        QCOMPARE(alphas.size(), 20);
        QCOMPARE(alphas.first(), 243);
        QCOMPARE(alphas[18], 9);
        // The window outlives its last fade step, as its alpha is still read then; waiting here
        // lets the event loop run until it is really gone.
        QVERIFY(QTest::qWaitFor([&] { return p.isNull(); }));
        QVERIFY(!m.PicPreview);
        QVERIFY(m.TimerHide.isActive());
    }

    void thePinAddsThePictureAtFiveHundred() {
        Workspace ws;
        frmMain &m = ws.main();
        state().PreviewPictures = true;
        const int16_t n = make(m, 2000, 1000, 5000, 4000);
        QString file =
            testpictures::write(ws.tempPath() + "/pics/pin.jpg", testpictures::jpeg(QSize(30, 20)));
        m.AddFile(file, m.ContainerFrame(n), 300, 400);
        restOn(m, static_cast<int16_t>(state().ShortcutCount - 1), QPoint(200, 200), QPoint());
        frmPicPreview *p = m.PicPreview;
        // Setting up may already have written a snapshot, so it is forgotten here and the later
        // check speaks for the pin alone.
        forgetSnapshot(ws);
        QTest::mouseClick(p->lblPin, Qt::LeftButton);
        QCOMPARE(state().PictureCount, int16_t(1));
        QCOMPARE(m.PicContainer(0)->parentWidget(), m.picBack); // even from a container
        QCOMPARE(Twips::geometry(m.PicContainer(0)), QRectF(500, 500, 2000, 2000));
        QCOMPARE(PictureObj(0)->Path, file);
        QVERIFY(snapshotWritten(ws));
        QVERIFY(p->TimerFadeOut.isActive());
    }

    void pinningAFileThatWentAwayAddsNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        state().PreviewPictures = true;
        const int16_t i = shortcutTo(ws, "gone.jpg");
        restOn(m, i, QPoint(200, 200), QPoint());
        // The file is removed only after the preview has opened, so it is the pin that meets the
        // missing file. It adds no picture and shows no message box.
        QFile::remove(ws.tempPath() + "/pics/gone.jpg");
        QTest::mouseClick(m.PicPreview->lblPin, Qt::LeftButton);
        QCOMPARE(state().PictureCount, int16_t(0));
        QVERIFY(askedBoxes().isEmpty());
    }

    void theTipOfAPicture_data() {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("last");
        QTest::newRow("with a comment") << "our garden"
                                        << "our garden";
        QTest::newRow("without") << ""
                                 << "Right click to add a comment";
    }
    void theTipOfAPicture() {
        QFETCH(QString, comment);
        QFETCH(QString, last);
        // The text is built by a static function, so no Workspace is needed. The path appears as
        // stored, with its leading @ not expanded, and an empty comment is replaced by the hint.
        QCOMPARE(frmMain::PictureTipText("@/pics/a.jpg", comment),
                 "@/pics/a.jpg\r\n\r\n Double-Click: Open\r\nRight-Click: Options\r\n\r\n "
                 "Comment: \r\n" +
                     last);
    }
};

TAVENDREL_TEST_MAIN(TestPicturePreview)
#include "test_picture_preview.moc"
