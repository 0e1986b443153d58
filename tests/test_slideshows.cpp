// Slideshows: the steps through a folder's ".jpg" files, Back, the 1000 limit, drive-relative
// paths, Stop and Play, and the step every collapse of the workspace takes.
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/Twips.h"
#include "notes/PictureObjects.h"
#include "shortcuts/DriveRelative.h"
#include "support/Containers.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QDir>

using namespace testcontainers;

namespace {

// A folder of pictures named as given, each a small JPEG (or whatever the name says).
QString folderOf(const QString &root, const QStringList &names) {
    // One JPEG is written under each name, so "d.png" and "e.gif" hold valid JPEG data too. A show
    // that passes over them therefore goes by the name and not by the content.
    const QByteArray jpeg = testpictures::jpeg(QSize(8, 6));
    for (const QString &name : names)
        testpictures::write(root + "/" + name, jpeg);
    return root;
}

// Gives the new picture's index, or -1 when AddPicture refuses the path.
int16_t pictureOn(frmMain &m, const QString &path) {
    if (!m.AddPicture(path, QString(), -1))
        return -1;
    // The new picture is taken to be the last one, so this must run before another is added: with
    // a PictureCount of 2 the index is 1.
    const auto k = static_cast<int16_t>(state().PictureCount - 1);
    m.PictureInitDefaults(k, 3000, 2000);
    return k;
}

// A right press on the picture, then the item of the menu it opens; the item's caption as the
// menu showed it.
QString chooseFromPictureMenu(frmMain &m, int16_t k, QAction *item) {
    // The press and the release both go to the picture's own widget, as a user's right click
    // would, so the menu opens for picture `k`.
    QWidget *image = m.PicImage(k);
    QTest::mousePress(image, Qt::RightButton, {}, image->rect().center());
    QTest::mouseRelease(image, Qt::RightButton, {}, image->rect().center());
    // A menu that did not open, or an item that is hidden or disabled, gives a null string. The
    // caller's comparison with the expected caption then fails, and the command does not run.
    if (!m.mnuPicture->isVisible() || !item->isVisible() || !item->isEnabled())
        return QString();
    // The caption is read before the trigger because the command can change it: "Start Slideshow"
    // and "Stop" are captions of one and the same action.
    const QString caption = item->text();
    // Triggering an action from code does not close the menu it belongs to, so the popup is closed
    // by hand first.
    m.mnuPicture->close();
    item->trigger();
    return caption;
}

// Reads the path that the picture object keeps, not the image on screen. After a slide that failed
// to load, this is still the name of the earlier file.
QString shownName(int16_t k) {
    return MainModule::FileNameOfPath(PictureObj(k)->Path);
}

} // namespace

// The tests follow a show through two fields of the picture object. `counter` is -1 while no show
// runs and otherwise tells the place of the slide, counted from 1; `Path` names the file shown.
// Several tests set `counter` directly, which puts a show at a given slide without pressing Play.
class TestSlideshows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so that no box answers carry over
    // from the one before.
    void init() { answerNextBoxes({}); }

    // Listed by name without regard to case; hidden files and other kinds are not listed.
    void threeFilesGoRound_data() {
        // Both rows expect the same run of slides, because Play begins at the folder's first file
        // whichever file the picture held. From "c.JPG" it has to go to "a.jpg".
        QTest::addColumn<QString>("startedOn");
        QTest::newRow("the first") << "a.jpg";
        QTest::newRow("the last") << "c.JPG";
    }
    void threeFilesGoRound() {
        QFETCH(QString, startedOn);
        Workspace ws;
        frmMain &m = ws.main();
        const QString dir = folderOf(ws.tempPath() + "/show",
                                     {"a.jpg", "B.jpg", "c.JPG", ".hidden.jpg", "d.png", "e.gif"});
        const int16_t k = pictureOn(m, dir + "/" + startedOn);
        // The navigation handlers find their picture through CurrentPicture. Their argument is the
        // direction, 0 for next and 1 for back.
        state().CurrentPicture = k;
        // Dropped before each step, so that the check after it can be met only by a snapshot which
        // that step wrote.
        forgetSnapshot(ws);
        m.SlideShowNav_Click(0); // Play: Back is hidden while no show runs
        QVERIFY(snapshotWritten(ws));
        QCOMPARE(PictureObj(k)->counter, 1);
        QCOMPARE(PictureObj(k)->Path, dir + "/a.jpg");
        QStringList seen{shownName(k)};
        QList<int> counters{PictureObj(k)->counter};
        for (int i = 0; i < 3; ++i) {
            forgetSnapshot(ws);
            m.mnuSlideshowNav_Click(0);
            QVERIFY(snapshotWritten(ws)); // the next start shows the picture it stands at
            seen << shownName(k);
            counters << PictureObj(k)->counter;
        }
        // With regard to case, "B.jpg" would come before "a.jpg", since capitals sort ahead of
        // small letters. The fourth slide is the first file again, and its counter is back at 1,
        // not 4.
        QCOMPARE(seen, QStringList({"a.jpg", "B.jpg", "c.JPG", "a.jpg"}));
        QCOMPARE(counters, QList<int>({1, 2, 3, 1}));
    }

    void backNeverWrapsBackwards() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString dir = folderOf(ws.tempPath() + "/show", {"a.jpg", "b.jpg", "c.jpg"});
        const int16_t k = pictureOn(m, dir + "/a.jpg");
        state().CurrentPicture = k;
        // A show standing at its first slide: Back must change neither the counter nor the path.
        PictureObj(k)->counter = 1;
        m.mnuSlideshowNav_Click(1);
        QCOMPARE(PictureObj(k)->counter, 1);
        QCOMPARE(shownName(k), QString("a.jpg"));
        // Counter and path are moved together so that they agree: the third slide is "c.jpg". One
        // step back then gives 2 and "b.jpg".
        PictureObj(k)->counter = 3;
        PictureObj(k)->Path = dir + "/c.jpg";
        m.mnuSlideshowNav_Click(1);
        QCOMPARE(PictureObj(k)->counter, 2);
        QCOMPARE(shownName(k), QString("b.jpg"));
    }

    void aThousandAndOneFiles() {
        Workspace ws;
        frmMain &m = ws.main();
        QStringList names;
        // Padding to four digits makes the order by name the order by number; without it "p10.jpg"
        // would come before "p2.jpg".
        for (int i = 1; i <= 1001; ++i)
            names << QString("p%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        const QString dir = folderOf(ws.tempPath() + "/many", names);
        const int16_t k = pictureOn(m, dir + "/p0999.jpg");
        // The show is put just below the limit, which saves stepping through 999 slides.
        PictureObj(k)->counter = 999;
        m.ShowNextSlide(k);
        QCOMPARE(shownName(k), QString("p1000.jpg"));
        QCOMPARE(PictureObj(k)->counter, 1000);
        // The file after the thousandth, "p1001.jpg", is not reached. The step goes to the first
        // file with the counter at 0, so the next step shows that file once more, now as slide 1.
        m.ShowNextSlide(k);
        QCOMPARE(shownName(k), QString("p0001.jpg"));
        QCOMPARE(PictureObj(k)->counter, 0);
        m.ShowNextSlide(k);
        QCOMPARE(shownName(k), QString("p0001.jpg"));
        QCOMPARE(PictureObj(k)->counter, 1);
    }

    void drivePathsStepOnInTheirForm_data() {
        QTest::addColumn<bool>("relative");
        QTest::newRow("drive-relative") << true;
        QTest::newRow("full") << false;
    }
    void drivePathsStepOnInTheirForm() {
        QFETCH(bool, relative);
        Workspace ws;
        frmMain &m = ws.main();
        // An "@" inside a folder's name is part of the name.
        const QString dir = folderOf(ws.tempPath() + "/me@home", {"a.jpg", "b.jpg"});
        const QString drive = MainModule::AppDriveLetter();
        // The drive's characters are cut off by their number and "@" takes their place. With a
        // drive of "C:", "C:/x/a.jpg" becomes "@/x/a.jpg"; with an empty drive the "@" stands
        // before the whole path.
        const QString start = relative ? "@" + (dir + "/a.jpg").mid(drive.size()) : dir + "/a.jpg";
        const int16_t k = pictureOn(m, start);
        PictureObj(k)->counter = 1;
        m.ShowNextSlide(k);
        QCOMPARE(PictureObj(k)->counter, 2);
        const QString expected =
            relative ? "@" + (dir + "/b.jpg").mid(drive.size()) : dir + "/b.jpg";
        // The whole path is compared, not just the name, because a relative path turned into a
        // full one would show the same file.
        QCOMPARE(PictureObj(k)->Path, expected);
    }

    void aFolderWithoutPicturesLeavesThePicture() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString file =
            testpictures::write(ws.tempPath() + "/lone/x.jpg", testpictures::jpeg(QSize(8, 6)));
        const int16_t k = pictureOn(m, file);
        // Removed only after the picture has loaded, so the image is in memory while the folder
        // has nothing left to list.
        QFile::remove(file); // the folder is empty now
        // A value other than 1, so that the reset to 1 below can be seen.
        PictureObj(k)->counter = 5;
        m.ShowNextSlide(k);
        QCOMPARE(PictureObj(k)->counter, 1);
        QCOMPARE(PictureObj(k)->Path, file);
        QVERIFY(m.PicImage(k)->HasPicture());
    }

    void aFileThatDoesNotLoadKeepsThePathAndCountsOn() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString dir = folderOf(ws.tempPath() + "/show", {"a.jpg"});
        // The name puts this file in the show, and its content makes the loading fail.
        testpictures::write(dir + "/b.jpg", "text, not a picture");
        const int16_t k = pictureOn(m, dir + "/a.jpg");
        PictureObj(k)->counter = 1;
        m.ShowNextSlide(k);
        // From here the counter and the path differ: the counter stands at slide 2 while the path
        // and the image are still those of slide 1.
        QCOMPARE(PictureObj(k)->counter, 2);
        QCOMPARE(shownName(k), QString("a.jpg"));
        QVERIFY(m.PicImage(k)->HasPicture());
        // A slide that cannot be loaded is passed over without a message box.
        QVERIFY(askedBoxes().isEmpty());
    }

    // The picture menu's "Start Slideshow" and "Stop", chosen after a right press on the
    // picture, do what the item says, also right after a step of the show, which hides the
    // picture's buttons until the pointer moves again. Stop keeps the last image.
    void startAndStopFromTheMenu() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString dir = folderOf(ws.tempPath() + "/show", {"a.jpg", "b.jpg", "c.jpg"});
        const int16_t k = pictureOn(m, dir + "/a.jpg");
        QCOMPARE(chooseFromPictureMenu(m, k, m.mnuSlideshowStartStop), QString("Start Slideshow"));
        // Checks only that a show is running, as -1 is the value for none.
        QVERIFY(PictureObj(k)->counter != -1);
        QCOMPARE(chooseFromPictureMenu(m, k, m.mnuSlideshowNav(0)), QString("&Next"));
        QCOMPARE(shownName(k), QString("b.jpg"));
        // The pointer over the picture shows its buttons; a click on its Next button, where the
        // pointer then rests.
        hover(m.PicImage(k), m.PicImage(k)->rect().center());
        QVERIFY(Visible(m.SlideShowStop));
        QTest::mouseClick(m.SlideShowNav(0), Qt::LeftButton);
        QCOMPARE(shownName(k), QString("c.jpg"));
        QVERIFY(!Visible(m.SlideShowStop));
        forgetSnapshot(ws);
        QCOMPARE(chooseFromPictureMenu(m, k, m.mnuSlideshowStartStop), QString("Stop"));
        // Stop resets the counter alone; the path stays at the slide reached, "c.jpg".
        QCOMPARE(PictureObj(k)->counter, -1);
        QCOMPARE(shownName(k), QString("c.jpg"));
        QVERIFY(!Visible(m.SlideShowStop));
        QVERIFY(snapshotWritten(ws));
        // The same item offers the start again, so its caption follows whether the show runs.
        QCOMPARE(chooseFromPictureMenu(m, k, m.mnuSlideshowStartStop), QString("Start Slideshow"));
        QVERIFY(PictureObj(k)->counter != -1);
    }

    void everyCollapseStepsTheRunningShows_data() {
        QTest::addColumn<bool>("autoSlideShow");
        QTest::newRow("[AutoSlideShow] on") << true;
        QTest::newRow("[AutoSlideShow] off") << false;
    }
    void everyCollapseStepsTheRunningShows() {
        QFETCH(bool, autoSlideShow);
        Workspace ws;
        frmMain &m = ws.main();
        const QString dir = folderOf(ws.tempPath() + "/show", {"a.jpg", "b.jpg", "c.jpg"});
        const int16_t running = pictureOn(m, dir + "/a.jpg");
        // The second picture holds the same file but has no show running. Only the counter tells
        // the two apart, so a step chosen by path would move both.
        const int16_t still = pictureOn(m, dir + "/a.jpg");
        PictureObj(running)->counter = 1;
        state().AutoSlideShow = autoSlideShow;
        forgetSnapshot(ws);
        // Collapses the workspace by a direct call, with no need of a screen edge or a pointer.
        m.DockNow(false);
        if (autoSlideShow)
            QVERIFY(snapshotWritten(ws));
        QCOMPARE(shownName(running), autoSlideShow ? QString("b.jpg") : QString("a.jpg"));
        QCOMPARE(PictureObj(running)->counter, autoSlideShow ? 2 : 1);
        QCOMPARE(shownName(still), QString("a.jpg"));
        QCOMPARE(PictureObj(still)->counter, -1);
    }

    void theButtonsHaveTheirPressedLook() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString dir = folderOf(ws.tempPath() + "/show", {"a.jpg"});
        m.AttachSlideShowButtons(pictureOn(m, dir + "/a.jpg"));
        SlideShowButton *back = m.SlideShowNav(1);
        // Shown by hand, because no show runs here and Back would otherwise stay hidden.
        back->show();
        QTest::mousePress(back, Qt::LeftButton);
        // The border is there only while the mouse button is down: 1 after the press, 0 after the
        // release.
        QCOMPARE(back->BorderStyle(), 1);
        QTest::mouseRelease(back, Qt::LeftButton);
        QCOMPARE(back->BorderStyle(), 0);
    }
};

TAVENDREL_TEST_MAIN(TestSlideshows)
#include "test_slideshows.moc"
