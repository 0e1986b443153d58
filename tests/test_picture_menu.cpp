// The picture menu's commands on the picture last pressed: open, comment, stacking, replace,
// natural size, conversion to a shortcut, drive-relative path and removal, with their
// questions, their snapshots and what a refused answer leaves.
#include "core/ControlProps.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "notes/PictureObjects.h"
#include "shortcuts/DriveRelative.h"
#include "support/Containers.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

using namespace testcontainers;

namespace {

// A picture of `file` at (1000, 1000), 2000 twips square, made current as a press would.
int16_t current(frmMain &m, const QString &file, int16_t parent = -1) {
    // A refused picture gives -1 instead of an index, so a caller must not use the result before
    // AddPicture has accepted the file.
    if (!m.AddPicture(file, QString(), parent))
        return -1;
    // The index is read back as the last slot, which holds only as long as AddPicture appends:
    // with PictureCount at 1 the new picture is 0.
    const auto k = static_cast<int16_t>(state().PictureCount - 1);
    m.PictureInitDefaults(k, 1000, 1000);
    // The menu commands take their picture from CurrentPicture. No mouse press happens in these
    // tests, so it is set here by hand, and a second call moves it on to the newer picture.
    state().CurrentPicture = k;
    return k;
}

// Gives back the path of the written file. The bytes are the caller's choice and need not fit the
// extension, which the replace test uses for a file that cannot be loaded.
QString picture(Workspace &ws, const QString &name, const QByteArray &bytes) {
    return testpictures::write(ws.tempPath() + "/pics/" + name, bytes);
}

// Leaves out every entry of another kind, so that stacking tests can compare whole lists of
// pictures. The order is kept from bottom to top: the first entry is the lowest picture.
QList<ZOrderEntry> pictureOrder() {
    QList<ZOrderEntry> out;
    for (const ZOrderEntry &e : state().ZOrderList)
        if (e.Kind == ZOrderEntry::KindPicture)
            out << e;
    return out;
}

} // namespace

// Every test builds its own Workspace, makes a picture current and triggers the menu action
// directly, so the menu need not be open. Dialogs are answered from queues filled before the
// trigger; an answer queued after it would come too late.
class TestPictureMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so every one of them starts
    // with no message box answers queued.
    void init() { answerNextBoxes({}); }

    void openHandsTheFileToItsViewer() {
        Workspace ws;
        frmMain &m = ws.main();
        // The '@' stands inside the name, not at the start of the path where a drive-relative path
        // carries it. The viewer must still get the full path unchanged.
        const QString file = picture(ws, "me@work.jpg", testpictures::jpeg(QSize(8, 8)));
        const int16_t k = current(m, file);
        m.mnuPicOpen->trigger();
        QCOMPARE(ws.shell().requests.size(), 1);
        const ShellRequest asked = ws.shell().requests.first();
        QCOMPARE(asked.verb, QString("opendocument")); // shown, never run
        QCOMPARE(asked.file, file);
        QCOMPARE(asked.directory, ws.tempPath() + "/pics/");
        // A file that went away opens nothing and says nothing.
        QVERIFY(QFile::remove(file));
        // The size stays at 1 from the first trigger, which shows that no second request was made
        // for the missing file. The picture itself also stays in the workspace.
        m.mnuPicOpen->trigger();
        QCOMPARE(ws.shell().requests.size(), 1);
        QVERIFY(askedBoxes().isEmpty());
        QVERIFY(PictureObj(k));
    }

    void theComment_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("OK takes the text") << false << "by the lake"
                                           << "by the lake";
        QTest::newRow("OK on an empty text clears it") << false << ""
                                                       << "";
        // Cancel and an emptied text must be told apart: both leave nothing typed, but only OK may
        // clear the comment. The typed column is not used in this row.
        QTest::newRow("Cancel keeps it") << true << ""
                                         << "seen in May";
    }
    void theComment() {
        QFETCH(bool, cancel);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t k = current(m, picture(ws, "a.jpg", testpictures::jpeg(QSize(8, 8))));
        // A comment has to be there beforehand, or clearing it and keeping it would look the same.
        PictureObj(k)->Comment = "seen in May";
        if (cancel)
            cancelNextInput();
        else
            answerNextInput(typed);
        // Whatever the setup wrote is forgotten first, so the check at the end speaks for the
        // command alone. It expects a snapshot in every row, the cancelled one included.
        forgetSnapshot(ws);
        m.mnuPicComment->trigger();
        QCOMPARE(PictureObj(k)->Comment, kept);
        QVERIFY(snapshotWritten(ws));
    }

    void forwardAndBackChangeTheStack() {
        Workspace ws;
        frmMain &m = ws.main();
        const QByteArray jpeg = testpictures::jpeg(QSize(8, 8));
        const int16_t a = current(m, picture(ws, "a.jpg", jpeg));
        const int16_t b = current(m, picture(ws, "b.jpg", jpeg));
        const ZOrderEntry ea{ZOrderEntry::KindPicture, a}, eb{ZOrderEntry::KindPicture, b};
        // Adding b made b current, so a is chosen again. The pictures then go from a, b to b, a
        // when a is brought forward, and back to a, b when it is sent to the back.
        state().CurrentPicture = a;
        m.mnuPicFroward->trigger();
        QCOMPARE(pictureOrder(), QList<ZOrderEntry>({eb, ea}));
        forgetSnapshot(ws);
        m.mnuPicSendToBack->trigger();
        QCOMPARE(pictureOrder(), QList<ZOrderEntry>({ea, eb}));
        // Qt keeps sibling widgets in stacking order, the lowest first. This checks that the
        // frames on screen agree with ZOrderList, since one could change without the other.
        QCOMPARE(m.picBack->children().indexOf(m.PicContainer(a)) <
                     m.picBack->children().indexOf(m.PicContainer(b)),
                 true);
        QVERIFY(snapshotWritten(ws));
    }

    // Sent back while a container stands above it: the picture's own entry goes to the bottom
    // and every other one stays, so the container is still saved.
    void sendToBackKeepsEveryOtherEntry() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t k = current(m, picture(ws, "a.jpg", testpictures::jpeg(QSize(8, 8))));
        const int16_t c = make(m, 5000, 500);
        const ZOrderEntry picture{ZOrderEntry::KindPicture, k};
        const ZOrderEntry container{ZOrderEntry::KindContainer, c};
        // Confirms the starting point: the container was made last and stands on top. Without
        // that, sending the picture back would prove nothing.
        QCOMPARE(state().ZOrderList.back(), container);
        m.mnuPicSendToBack->trigger();
        QCOMPARE(state().ZOrderList.front(), picture);
        // A count of exactly one catches both a lost entry and one that was entered twice while
        // the list was rearranged.
        QCOMPARE(std::count(state().ZOrderList.begin(), state().ZOrderList.end(), container), 1);
        QCOMPARE(std::count(state().ZOrderList.begin(), state().ZOrderList.end(), picture), 1);
        QVERIFY(m.SaveWorkspace(false, false));
        QVERIFY(QFileInfo::exists(ws.dataFolder() + "/Containers/0.con"));
    }

    void replaceEndsTheSlideshowOrReportsWhatDoesNotLoad() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString jpg = picture(ws, "a.jpg", testpictures::jpeg(QSize(8, 8)));
        const QString gif = picture(ws, "b.gif", testpictures::gif(QSize(4, 4)));
        // The extension promises a JPEG but the content is plain text, so the refusal must come
        // from loading the file and not from looking at its name.
        const QString text = picture(ws, "words.jpg", "not a picture");
        const int16_t k = current(m, jpg);
        // A counter other than -1 stands for a slideshow under way. It must survive the refused
        // file and fall back to -1 once another picture is really taken.
        PictureObj(k)->counter = 3;
        const QRectF place = Twips::geometry(m.PicContainer(k));

        state().seams.openFileAnswers = {text};
        m.mnuPicReplace->trigger();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes().first().text, QString("Unable to load selected picture"));
        QCOMPARE(askedBoxes().first().style, 48);
        QCOMPARE(askedBoxes().first().title, QString("Error"));
        // After a refusal the old path, the slideshow position and the loaded image are all still
        // in place, so a failed choice costs the user nothing.
        QCOMPARE(PictureObj(k)->Path, jpg);
        QCOMPARE(PictureObj(k)->counter, 3);
        QVERIFY(m.PicImage(k)->HasPicture());

        forgetSnapshot(ws);
        state().seams.openFileAnswers = {gif};
        m.mnuPicReplace->trigger();
        QCOMPARE(PictureObj(k)->Path, gif);
        QCOMPARE(PictureObj(k)->counter, -1);
        // The new file is 4 x 4 pixels and the old one 8 x 8, yet the frame keeps its place and
        // size: replacing does not resize.
        QCOMPARE(Twips::geometry(m.PicContainer(k)), place);
        QVERIFY(snapshotWritten(ws));
        // The slideshow submenu belongs to JPEG pictures, so after the change to a GIF it has to
        // be gone when the menu is shown. The menu is closed again afterwards.
        m.ShowPictureMenu(k);
        QVERIFY(!m.mnuPicSlideshow->menuAction()->isVisible());
        m.mnuPicture->hide();

        forgetSnapshot(ws);
        m.mnuPicReplace->trigger(); // cancelled
        QCOMPARE(PictureObj(k)->Path, gif);
        QVERIFY(snapshotWritten(ws));
    }

    void originalSizeTakesThePicturesOwnSize() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t k = current(m, picture(ws, "a.bmp", testpictures::bmp(QSize(90, 60))));
        forgetSnapshot(ws);
        m.mnuPicOriginalSize->trigger();
        // Only the size changes, the corner stays at (1000, 1000). At 15 twips to the pixel, 90 x
        // 60 pixels make 1350 x 900 twips in place of the 2000 square.
        QCOMPARE(Twips::geometry(m.PicContainer(k)),
                 QRectF(1000, 1000, Twips::fromPixels(90), Twips::fromPixels(60)));
        QVERIFY(snapshotWritten(ws));
    }

    void convertingLeavesAShortcutWhereThePictureWas_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << msgboxmodule::Answer::Yes;
        QTest::newRow("No") << msgboxmodule::Answer::No;
    }
    void convertingLeavesAShortcutWhereThePictureWas() {
        QFETCH(int, answer);
        Workspace ws;
        frmMain &m = ws.main();
        // With removal questions switched on, a conversion that removed the picture the ordinary
        // way would ask a second time, and the count of boxes below would show it.
        state().ConfirmDelete = true;
        const int16_t n = make(m, 2000, 1000, 6000, 5000);
        const QString file = picture(ws, "a.jpg", testpictures::jpeg(QSize(8, 8)));
        const int16_t k = current(m, file, n);
        const int16_t before = state().ShortcutCount;
        answerNextBoxes({answer});
        m.mnuPicConvertShortcut->trigger();
        QCOMPARE(askedBoxes().size(), 1); // no removal question follows
        QCOMPARE(askedBoxes().first().text,
                 QString("Convert the picture into a shortcut to the picture file?"));
        QCOMPARE(askedBoxes().first().style, 36);
        if (answer != msgboxmodule::Answer::Yes) {
            QVERIFY(PictureObj(k));
            QCOMPARE(state().ShortcutCount, before);
            return;
        }
        QVERIFY(!PictureObj(k));
        QCOMPARE(state().ShortcutCount, int16_t(before + 1));
        // The count from before the conversion is also the index of the new shortcut, because it
        // takes the next slot: with 0 shortcuts before, it is number 0.
        const auto i = static_cast<size_t>(before);
        QCOMPARE(state().ShortcutSlots[i].Obj->Path, file);
        // The picture sat inside container n, so its shortcut must have that container's body as
        // parent and not the workspace.
        QCOMPARE(m.lblShortcut(before)->parentWidget(), m.ContainerFrame(n));
    }

    void theRelativePath_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("alreadyRelative");
        QTest::newRow("Yes") << msgboxmodule::Answer::Yes << false;
        QTest::newRow("Yes on a relative path") << msgboxmodule::Answer::Yes << true;
        QTest::newRow("No") << msgboxmodule::Answer::No << false;
    }
    void theRelativePath() {
        QFETCH(int, answer);
        QFETCH(bool, alreadyRelative);
        Workspace ws;
        frmMain &m = ws.main();
        const QString file = picture(ws, "a.jpg", testpictures::jpeg(QSize(8, 8)));
        const QString relative = MainModule::MakeDriveRelative(file);
        QVERIFY(relative.startsWith('@'));
        const int16_t k = current(m, alreadyRelative ? relative : file);
        answerNextBoxes({answer});
        forgetSnapshot(ws);
        m.mnuPicRelativePath->trigger();
        QCOMPARE(askedBoxes().first().style, 36);
        // A path that is already relative must stay as it is, without a second '@' or a return to
        // the full path. A full path changes only on Yes.
        const bool changed = answer == msgboxmodule::Answer::Yes || alreadyRelative;
        QCOMPARE(PictureObj(k)->Path, changed ? relative : file);
        QVERIFY(snapshotWritten(ws)); // whatever the answer
    }

    void removing_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("removed");
        QTest::newRow("asked, Yes") << true << QList<int>{msgboxmodule::Answer::Yes} << true;
        QTest::newRow("asked, No") << true << QList<int>{msgboxmodule::Answer::No} << false;
        // No answer is queued here because no box may appear; the picture goes at once.
        QTest::newRow("not asked") << false << QList<int>{} << true;
    }
    void removing() {
        QFETCH(bool, confirm);
        QFETCH(QList<int>, answers);
        QFETCH(bool, removed);
        Workspace ws;
        frmMain &m = ws.main();
        state().ConfirmDelete = confirm;
        const int16_t k = current(m, picture(ws, "a.gif", testpictures::gif(QSize(4, 4))));
        answerNextBoxes(answers);
        forgetSnapshot(ws);
        m.mnuPicDelete->trigger();
        QCOMPARE(askedBoxes().size(), confirm ? 1 : 0);
        if (confirm) {
            QCOMPARE(askedBoxes().first().text, QString("Remove the selected picture?"));
            QCOMPARE(askedBoxes().first().style, 52);
        }
        QCOMPARE(PictureObj(k) == nullptr, removed);
        // Unlike the comment and path commands, a refused removal writes no snapshot, so the
        // expected value is the same as for the removal itself.
        QCOMPARE(snapshotWritten(ws), removed);
    }
};

TAVENDREL_TEST_MAIN(TestPictureMenu)
#include "test_picture_menu.moc"
