// Pictures made from files the tests write: the creator and its slots, the dialog, the default
// place, deleting, the records in the settings and container files, and the picture menu's
// commands.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "notes/PictureObjects.h"
#include "persistence/format/ContainerFile.h"
#include "shortcuts/DriveRelative.h"
#include "support/Containers.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QDir>
#include <QDirIterator>

using namespace testcontainers;

namespace {

// The picture files of one test, in a folder of their own.
struct Files {
    // The folder is set in the initializer because every path below is built from it. Building
    // this struct writes all six files at once, so the root must exist for as long as a test uses
    // the paths.
    explicit Files(const QString &root) : dir(root + QStringLiteral("/pictures")) {
        bmp = testpictures::write(dir + "/red.bmp", testpictures::bmp(QSize(40, 30)));
        gif = testpictures::write(dir + "/four.gif", testpictures::gif(QSize(7, 5)));
        jpg = testpictures::write(dir + "/blue.jpg", testpictures::jpeg(QSize(64, 48)));
        // Three files carry a picture's extension but must be refused: one holds text, one holds
        // no bytes, and one declares a size of 40000 by 40000. They show that a good name is not
        // enough.
        text = testpictures::write(dir + "/words.jpg", "not a picture at all\r\n");
        empty = testpictures::write(dir + "/empty.jpg", QByteArray());
        huge = testpictures::write(dir + "/huge.jpg",
                                   testpictures::jpegDeclaring(QSize(40000, 40000)));
    }
    QString dir, bmp, gif, jpg, text, empty, huge;
};

// PictureCount counts slots, deleted ones included, so the last slot is always the count less one.
// Before the first picture the result is -1, which is no valid slot.
int16_t newest() {
    return static_cast<int16_t>(state().PictureCount - 1);
}

// A picture on the workspace (or in container n) at its default size.
int16_t addPicture(frmMain &m, const QString &path, int16_t parent = -1, float x = 3000,
                   float y = 1500) {
    // A refusal has to return here, because newest() would otherwise name an older picture and the
    // next call would move that one. Creating and placing are separate steps: AddPicture makes the
    // picture, PictureInitDefaults gives it its position and size.
    if (!m.AddPicture(path, QString(), parent))
        return -1;
    m.PictureInitDefaults(newest(), x, y);
    return newest();
}

// The live picture showing the file, or -1.
int16_t slotOf(const QString &path) {
    // Looks a picture up by its stored path, for use after a restart, when slot numbers follow the
    // order of reading and need not match those before the save. If two pictures show the same
    // file, the first one found wins.
    for (const int16_t k : LivePictures())
        if (PictureObj(k)->Path == path)
            return k;
    return -1;
}

// Picks the pictures out of the stack shared with other kinds of items and keeps their relative
// order, bottom first, so the last entry is the topmost picture.
QList<ZOrderEntry> pictureOrder() {
    QList<ZOrderEntry> out;
    for (const ZOrderEntry &e : state().ZOrderList)
        if (e.Kind == ZOrderEntry::KindPicture)
            out << e;
    return out;
}

// The files a save wrote, by name relative to the data folder.
QMap<QString, QByteArray> savedFiles(Workspace &ws) {
    QMap<QString, QByteArray> out;
    QDirIterator it(ws.dataFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Files ending in .REC are left out, so they are neither compared nor handed to the next
        // start. The remaining keys look like "Tavendrel.ini" or "Containers/0.con", the form in
        // which withFiles takes them.
        if (!path.endsWith(QLatin1String(".REC")))
            out[QDir(ws.dataFolder()).relativeFilePath(path)] = testfiles::readFile(path);
    }
    return out;
}

// The input must have bare line feeds: a text that already held "\r\n" would come out with
// "\r\r\n" and match nothing in a saved file.
QByteArray crlf(const QString &text) {
    QByteArray out = text.toUtf8();
    out.replace("\n", "\r\n");
    return out;
}

// The slideshow value is inserted as it stands, so callers bring the blanks along: " 3 " for a
// number from zero up, but "-1" without them. Tests that compare saved bytes depend on this.
QString pictureRecord(const QString &path, const QString &slideShow = QStringLiteral("-1")) {
    return "[Picture]\n[Locked]\n0\n[PicX]\n 1200 \n[PicY]\n 900 \n[PicW]\n 2500 \n[PicH]\n"
           " 1800 \n[PicPath]\n" +
           path + "\n[Comment]\nseen in May\n[SlideShow]\n" + slideShow + "\n[End Picture]\n";
}

} // namespace

// Most tests build a Workspace, act through frmMain and then compare three things that must agree:
// the slots in state(), the controls on the form and the stacking list.
class TestPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Box answers are emptied before each test and each data row, so no row inherits a reply meant
    // for an earlier one.
    void init() { answerNextBoxes({}); }

    void theCreatorTakesPicturesAndRefusesWhatDoesNotDecode_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("made");
        QTest::addColumn<QSize>("natural");
        // Rows name a file by a key instead of a path, because the files are written only once the
        // test body has a Workspace with a temporary folder.
        QTest::newRow("bmp") << "bmp" << true << QSize(40, 30);
        QTest::newRow("gif") << "gif" << true << QSize(7, 5);
        QTest::newRow("jpeg") << "jpg" << true << QSize(64, 48);
        QTest::newRow("a .jpg of text") << "text" << false << QSize();
        QTest::newRow("an empty file") << "empty" << false << QSize();
        QTest::newRow("40000 x 40000 declared") << "huge" << false << QSize();
    }
    void theCreatorTakesPicturesAndRefusesWhatDoesNotDecode() {
        QFETCH(QString, which);
        QFETCH(bool, made);
        QFETCH(QSize, natural);
        Workspace ws;
        frmMain &m = ws.main();
        const Files f(ws.tempPath());
        const QMap<QString, QString> path{{"bmp", f.bmp},   {"gif", f.gif},     {"jpg", f.jpg},
                                          {"text", f.text}, {"empty", f.empty}, {"huge", f.huge}};
        // A parent of -1 means the workspace itself; any other value is the index of a container.
        QCOMPARE(m.AddPicture(path[which], QStringLiteral("note"), -1), made);
        if (!made) {
            // Nothing stands for a picture that would never show.
            QCOMPARE(state().PictureCount, int16_t(0));
            QVERIFY(pictureOrder().isEmpty());
            // Control 0 exists even with no pictures, since it is the template for the others as
            // well as the frame of the first picture. After a refusal it must therefore still be
            // hidden.
            QVERIFY(!Visible(m.PicContainer(0)));
            QCOMPARE(askedBoxes().size(), 1);
            QCOMPARE(askedBoxes()[0].text, QString("Unable to load selected picture"));
            QCOMPARE(askedBoxes()[0].style, 48);
            QCOMPARE(askedBoxes()[0].title, QString("Error"));
            return;
        }
        QVERIFY(askedBoxes().isEmpty());
        QCOMPARE(state().PictureCount, int16_t(1));
        const clsPicture *obj = PictureObj(0);
        QVERIFY(obj);
        QCOMPARE(obj->Path, path[which]);
        QCOMPARE(obj->Comment, QString("note"));
        // A picture added from a file starts with -1, the value that its record later holds under
        // [SlideShow].
        QCOMPARE(obj->counter, -1);
        QCOMPARE(tagOf(m.PicContainer(0)), QString("0"));
        QCOMPARE(m.PicContainer(0)->parentWidget(), m.picBack);
        QCOMPARE(m.PicContainer(0)->BackColor(), state().ContainerForColor);
        QVERIFY(Visible(m.PicContainer(0)) && Visible(m.PicImage(0)));
        QVERIFY(m.PicImage(0)->HasPicture());
        // The natural size is that of the decoded file, independent of how large the frame on the
        // workspace is.
        QCOMPARE(m.PicImage(0)->NaturalSize(), natural);
        QCOMPARE(pictureOrder(), QList<ZOrderEntry>({{ZOrderEntry::KindPicture, 0}}));
    }

    void aMissingFileMakesNothingAndSaysNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        const Files f(ws.tempPath());
        // One good picture comes first, so that a failed attempt would have to leave traces in
        // slot 1: in the count, the slot list, the stack or a loaded control. Unlike a file that
        // does not decode, a missing one is refused without a message box.
        addPicture(m, f.jpg);
        const auto order = state().ZOrderList;
        QVERIFY(!m.AddPicture(f.dir + "/gone.jpg", QString(), -1));
        // Wildcards are no file names, and a folder is no file.
        QVERIFY(!m.AddPicture(f.dir + "/*.jpg", QString(), -1));
        QVERIFY(!m.AddPicture(f.dir, QString(), -1));
        QCOMPARE(state().PictureCount, int16_t(1));
        QCOMPARE(state().PictureSlots.size(), size_t(1));
        QCOMPARE(state().ZOrderList, order);
        QVERIFY(!m.PicContainer.isLoaded(1));
        QVERIFY(askedBoxes().isEmpty());
    }

    void picturesGoIntoContainerBodiesAtTheTopOfTheStack() {
        Workspace ws;
        frmMain &m = ws.main();
        const Files f(ws.tempPath());
        const int16_t n = make(m, 2000, 1000, 5000, 4000);
        // The position counts from the corner of the parent, so (300, 400) here lies inside the
        // container's frame and not on the workspace.
        const int16_t a = addPicture(m, f.bmp, n, 300, 400);
        const int16_t b = addPicture(m, f.gif);
        QCOMPARE(m.PicContainer(a)->parentWidget(), m.ContainerFrame(n));
        QCOMPARE(m.PicContainer(b)->parentWidget(), m.picBack);
        QCOMPARE(Twips::geometry(m.PicContainer(a)), QRectF(300, 400, 2000, 2000));
        QCOMPARE(Twips::geometry(m.PicImage(a)), QRectF(0, 0, 2000, 2000));
        // The end of the list is the top of the stack, and a new picture goes there whichever
        // parent it has.
        QCOMPARE(state().ZOrderList.back(), (ZOrderEntry{ZOrderEntry::KindPicture, b}));
        QCOMPARE(pictureOrder().size(), 2);
    }

    void onlyALeadingAtIsTheProgramsDrive_data() {
        QTest::addColumn<bool>("leading");
        QTest::newRow("@ in front") << true;
        QTest::newRow("@ inside a folder's name") << false;
    }
    void onlyALeadingAtIsTheProgramsDrive() {
        QFETCH(bool, leading);
        Workspace ws;
        frmMain &m = ws.main();
        // The folder name holds an @ in both rows. In the leading row the stored path thus has two
        // of them, and replacing every @ by the drive would lead to a file that does not exist.
        const QString file = testpictures::write(ws.tempPath() + "/me@work/photo.jpg",
                                                 testpictures::jpeg(QSize(20, 10)));
        const QString drive = MainModule::AppDriveLetter();
        // The row with the leading @ is built by cutting off the program's drive, which only works
        // if the temporary folder lies on that drive.
        QVERIFY(file.startsWith(drive));
        const QString stored = leading ? "@" + file.mid(drive.size()) : file;
        QVERIFY(m.AddPicture(stored, QString(), -1));
        // Stored as given: a drive-relative path stays so, a full one stays full.
        QCOMPARE(PictureObj(newest())->Path, stored);
        QVERIFY(m.PicImage(newest())->HasPicture());
    }

    void theDefaultPlaceIsTwoThousandTwipsSquare() {
        Workspace ws;
        frmMain &m = ws.main();
        const Files f(ws.tempPath());
        QVERIFY(m.AddPicture(f.jpg, QString(), -1));
        // The image is shrunk first, so the checks below can tell whether placing the picture
        // resizes the image along with its frame.
        Twips::resize(m.PicImage(0), 90, 90);
        m.PictureInitDefaults(0, 1234, 567);
        QCOMPARE(Twips::geometry(m.PicContainer(0)), QRectF(1234, 567, 2000, 2000));
        QCOMPARE(Twips::geometry(m.PicImage(0)).topLeft(), QPointF(0, 0));
        QCOMPARE(Twips::geometry(m.PicImage(0)).size(), Twips::geometry(m.PicContainer(0)).size());
    }

    void pictureFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("picture");
        QTest::newRow("jpg") << "a.jpg" << true;
        QTest::newRow("JPG") << "a.JPG" << true;
        QTest::newRow("Gif") << "a.Gif" << true;
        QTest::newRow("bmp") << "b.bmp" << true;
        QTest::newRow("jpeg") << "a.jpeg" << false;
        QTest::newRow("png") << "a.png" << false;
        // The last three characters are compared without regard to case. That is why "a.jpg "
        // fails, as it ends in "pg ", why "x gif" passes without a dot, and why "a.jpeg" fails,
        // ending in "peg". A name shorter than three characters is no picture.
        QTest::newRow("jpg and a blank") << "a.jpg " << false;
        QTest::newRow("blank before gif") << "x gif" << true;
        QTest::newRow("two letters") << "if" << false;
    }
    void pictureFileNames() {
        QFETCH(QString, name);
        QFETCH(bool, picture);
        QCOMPARE(frmMain::IsPictureFile(name), picture);
    }

    void theDialogAddsAtTheInsertPointAndWritesTheSnapshot() {
        Workspace ws;
        frmMain &m = ws.main();
        const Files f(ws.tempPath());
        state().InsertX = 2500;
        state().InsertY = 1800;
        forgetSnapshot(ws);
        // The list stands in for the file dialog: each command that asks for a file takes its
        // answer from here, so no real dialog opens.
        state().seams.openFileAnswers = {f.gif};
        m.mnuAddPicture->trigger();
        QCOMPARE(state().seams.dialogTitles, QStringList({"Add Picture"}));
        QCOMPARE(state().PictureCount, int16_t(1));
        QCOMPARE(Twips::geometry(m.PicContainer(0)), QRectF(2500, 1800, 2000, 2000));
        QVERIFY(snapshotWritten(ws));
        QCOMPARE(state().LastFolder, f.dir + "/");
        // Cancel: nothing made, nothing written.
        forgetSnapshot(ws);
        // The single answer was used up by the first command, and an empty list counts as the user
        // cancelling the dialog.
        m.mnuAddPicture->trigger();
        QCOMPARE(state().PictureCount, int16_t(1));
        QVERIFY(!snapshotWritten(ws));
        // A file that vanished after it was chosen: the snapshot, and nothing made.
        state().seams.openFileAnswers = {f.dir + "/vanished.jpg"};
        m.mnuAddPicture->trigger();
        QCOMPARE(state().PictureCount, int16_t(1));
        QVERIFY(snapshotWritten(ws));
        QVERIFY(askedBoxes().isEmpty());
        // A chosen file that does not decode is reported, and nothing is made.
        state().seams.openFileAnswers = {f.text};
        m.mnuAddPicture->trigger();
        QCOMPARE(state().PictureCount, int16_t(1));
        // The boxes were still empty just before this step, so the one counted here belongs to the
        // file that did not decode.
        QCOMPARE(askedBoxes().size(), 1);
    }

    void theContainerCommandPlacesOutsidePointsAtFiveHundred() {
        Workspace ws;
        frmMain &m = ws.main();
        const Files f(ws.tempPath());
        const int16_t n = make(m, 2000, 1000, 4000, 3000);
        state().CurrentContainer = n;
        // The container is 4000 wide, so 4500 lies outside, while 200 down is well inside. Both
        // coordinates still fall back to 500; the point is replaced as a whole and not corrected
        // on one axis.
        state().InsertX = 4500; // beyond the container's width
        state().InsertY = 200;
        state().seams.openFileAnswers = {f.jpg};
        m.mnuConPicture->trigger();
        QCOMPARE(m.PicContainer(0)->parentWidget(), m.ContainerFrame(n));
        QCOMPARE(Twips::geometry(m.PicContainer(0)).topLeft(), QPointF(500, 500));
    }

    void deletingLeavesTheSlotMarkedAndTheTemplateHidden() {
        Workspace ws;
        frmMain &m = ws.main();
        const Files f(ws.tempPath());
        const int16_t n = make(m, 2000, 1000);
        // The first picture takes slot 0 and so uses the template control, here sitting inside a
        // container; the second has a control loaded for it. Deleting has to treat the two
        // differently.
        addPicture(m, f.jpg, n);
        const int16_t b = addPicture(m, f.bmp);
        // The slideshow buttons are a shared set that moves from frame to frame. Attaching them to
        // this picture makes its deletion hand them back first, as they would otherwise go down
        // with the frame.
        m.AttachSlideShowButtons(b);
        m.DeletePicture(0);
        QCOMPARE(state().PictureSlots[0].Index, int16_t(-1));
        QVERIFY(!state().PictureSlots[0].Obj);
        // The template cannot be unloaded like other frames, so deleting slot 0 moves it back to
        // the workspace and hides it. Left in the container, it would be destroyed together with
        // that.
        QCOMPARE(m.PicContainer(0)->parentWidget(), m.picBack);
        QVERIFY(!Visible(m.PicContainer(0)));
        QCOMPARE(pictureOrder(), QList<ZOrderEntry>({{ZOrderEntry::KindPicture, b}}));
        m.DeletePicture(b);
        QVERIFY(!m.PicContainer.isLoaded(b));
        // The slideshow buttons went back to the template before the frame went.
        QCOMPARE(m.SlideShowNav(0)->parentWidget(), m.PicContainer(0));
        QCOMPARE(tagOf(m.SlideShowNav(0)), QString("0"));
        QVERIFY(pictureOrder().isEmpty());
        // Slots are not taken again: the next picture is slot 2.
        QCOMPARE(addPicture(m, f.gif), int16_t(2));
        // Two of the three pictures are deleted by now, yet the count is 3, because marked slots
        // still count. Code that walks the slots has to skip those whose index is -1.
        QCOMPARE(state().PictureCount, int16_t(3));
    }

    void deletingAContainerDeletesItsPictures() {
        Workspace ws;
        frmMain &m = ws.main();
        const Files f(ws.tempPath());
        const int16_t n = make(m, 2000, 1000);
        // This picture gets slot 0, so the container about to be deleted holds the template
        // control itself, the case where careless deletion would do most damage.
        const int16_t in = addPicture(m, f.jpg, n);
        const int16_t out = addPicture(m, f.gif);
        m.DeleteContainer(n, false);
        QCOMPARE(state().PictureSlots[size_t(in)].Index, int16_t(-1));
        QVERIFY(PictureObj(out));
        QCOMPARE(pictureOrder(), QList<ZOrderEntry>({{ZOrderEntry::KindPicture, out}}));
        QCOMPARE(m.PicContainer(0)->parentWidget(), m.picBack); // the template survives
    }

    void recordsAreWrittenAndReadBack() {
        QTemporaryDir pictures; // outlives both starts
        const Files f(pictures.path());
        // The saved bytes are kept outside the block, as the first Workspace and its data folder
        // end with it. The second one then starts from these files alone, like a restart of the
        // program.
        QMap<QString, QByteArray> saved;
        {
            Workspace ws;
            frmMain &m = ws.main();
            const int16_t n = make(m, 2000, 1000, 6000, 5000);
            const int16_t a = addPicture(m, f.gif, n, 700, 800);
            const int16_t b = addPicture(m, f.jpg, -1, 4100, 2200);
            // Only the frame is resized, to something other than the default 2000 by 2000, so the
            // values read back cannot come from the defaults. The image is expected to follow the
            // frame's size on loading.
            Twips::resize(m.PicContainer(b), 3300, 2400);
            PictureObj(b)->counter = 2;
            PictureObj(a)->Comment = "a \"quoted\" comment";
            // In stacking order, bottom first: the picture sent back is written first.
            const int16_t c = addPicture(m, f.bmp, -1, 300, 2000);
            // The flag sends the picture to the bottom of the stack. It was made last but is now
            // written first, which separates stacking order from order of creation.
            m.AddToZorderCollection(m.PicContainer(c), true);
            QVERIFY(m.SaveWorkspace(false, false));
            saved = savedFiles(ws);
        }
        const QByteArray settings = saved["Tavendrel.ini"];
        // Numbers are written with a blank on each side, and an empty comment still takes up a
        // line of its own; a reader that goes line by line would lose its place without it.
        QVERIFY(settings.contains(crlf("[Picture]\n[Locked]\n0\n[PicX]\n 4100 \n[PicY]\n 2200 \n"
                                       "[PicW]\n 3300 \n[PicH]\n 2400 \n[PicPath]\n" +
                                       f.jpg + "\n[Comment]\n\n[SlideShow]\n 2 \n[End Picture]")));
        QVERIFY(settings.indexOf(f.bmp.toUtf8()) < settings.indexOf(f.jpg.toUtf8()));
        const QByteArray container = saved["Containers/0.con"];
        // A picture inside a container is stored in the container's own file with coordinates
        // relative to its body, while those on the workspace go into the settings file.
        QVERIFY(container.contains(crlf("[PicX]\n 700 \n[PicY]\n 800 \n[PicW]\n 2000 \n")));
        QVERIFY(container.contains(crlf("[Comment]\na \"quoted\" comment\n[SlideShow]\n-1\n")));
        QVERIFY(!container.contains(f.jpg.toUtf8()));

        Workspace again(withFiles(saved));
        frmMain &m = again.main();
        QCOMPARE(state().PictureCount, int16_t(3));
        const int16_t gif = slotOf(f.gif), bmp = slotOf(f.bmp), jpg = slotOf(f.jpg);
        // slotOf gives -1 for a picture that was not read back, and the checks below would then
        // ask for a control that does not exist.
        QVERIFY(gif >= 0 && bmp >= 0 && jpg >= 0);
        QCOMPARE(m.PicContainer(gif)->parentWidget(), m.ContainerFrame(0));
        QCOMPARE(Twips::geometry(m.PicContainer(gif)), QRectF(700, 800, 2000, 2000));
        QCOMPARE(PictureObj(gif)->Comment, QString("a \"quoted\" comment"));
        QCOMPARE(PictureObj(gif)->counter, -1);
        QCOMPARE(Twips::geometry(m.PicContainer(jpg)), QRectF(4100, 2200, 3300, 2400));
        QCOMPARE(Twips::geometry(m.PicImage(jpg)), QRectF(0, 0, 3300, 2400));
        QCOMPARE(PictureObj(jpg)->counter, 2);
        QVERIFY(m.PicImage(jpg)->HasPicture());
        // The stack is read back in its order: the picture sent back stays below.
        const QList<ZOrderEntry> order = pictureOrder();
        QVERIFY(order.indexOf({ZOrderEntry::KindPicture, bmp}) <
                order.indexOf({ZOrderEntry::KindPicture, jpg}));
    }

    void aRecordWhoseFileIsMissingIsKeptAndWrittenBack() {
        // One lost picture belongs to a container and has a full path, the other lies on the
        // workspace and has a drive-relative one, so both places that store records are covered.
        const QString record = pictureRecord("/media/stick/holiday.jpg");
        const QByteArray con = crlf("108\n[Container]\n-1\n[Name]\nTrip\n" + record);
        const QByteArray ini = crlf("108\n" + pictureRecord("@/no/such/file.gif", " 3 "));
        Workspace ws(withFiles({{"Tavendrel.ini", ini}, {"Containers/0.con", con}}));
        frmMain &m = ws.main();
        // Neither record becomes a picture, yet the save has to write both back byte for byte. A
        // stick that is unplugged for one session must not cost the user the position and comment.
        QCOMPARE(state().PictureCount, int16_t(0));
        QVERIFY(m.SaveWorkspace(false, false));
        QVERIFY(testfiles::readFile(ws.dataFolder() + "/Containers/0.con").contains(crlf(record)));
        QVERIFY(testfiles::readFile(ws.dataFolder() + "/Tavendrel.ini")
                    .contains(crlf(pictureRecord("@/no/such/file.gif", " 3 "))));
        // A deleted container takes what it kept along.
        m.DeleteContainer(0, false);
        QVERIFY(m.SaveWorkspace(false, false));
        QVERIFY(!QFile::exists(ws.dataFolder() + "/Containers/0.con"));
        // Besides the file being gone, nothing may be left filed under this container's index, or
        // a later save could write the old record out again.
        QVERIFY(m.WriteItemRecords("ContainerFrame", 0).empty());
    }

    void aRecordWhosePictureDoesNotDecodeLoadsAsAnEmptyFrame() {
        // This Workspace only lends its temporary folder: the settings text must contain the
        // picture's path before the real Workspace starts. Being declared first it is destroyed
        // last, so the file is there throughout the test.
        Workspace probe(notLoaded());
        const QString text = testpictures::write(probe.tempPath() + "/p/words.jpg", "text");
        const QByteArray ini = crlf("108\n" + pictureRecord(text, " 0 "));
        Workspace ws(withFiles({{"Tavendrel.ini", ini}}));
        frmMain &m = ws.main();
        // Loading is more lenient than adding: AddPicture refuses such a file with a message box,
        // whereas a record keeps its frame, comment and counter, and no box appears. The frame
        // must match the 1200, 900, 2500 and 1800 that pictureRecord writes.
        QCOMPARE(state().PictureCount, int16_t(1));
        QVERIFY(!m.PicImage(0)->HasPicture());
        QVERIFY(Visible(m.PicContainer(0)));
        QCOMPARE(Twips::geometry(m.PicContainer(0)), QRectF(1200, 900, 2500, 1800));
        QCOMPARE(PictureObj(0)->Comment, QString("seen in May"));
        QCOMPARE(PictureObj(0)->counter, 0);
        QVERIFY(askedBoxes().isEmpty());
    }
};

TAVENDREL_TEST_MAIN(TestPictures)
#include "test_pictures.moc"
