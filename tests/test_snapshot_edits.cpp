// The snapshots of a running workspace serialise again only what an edit changed: after every
// kind of edit the snapshot set on disk is byte for byte the one that a save serialising
// everything afresh writes. And an edit's snapshot, handed to the writer's thread, is on disk
// before the program leaves.
#include "core/Twips.h"
#include "persistence/Persistence.h"
#include "persistence/SavedFiles.h"
#include "support/Containers.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

namespace {

using Files = QMap<QString, QByteArray>;

// Keys are paths relative to the folder, such as Containers/1.REC, so comparing two maps shows a
// file added or gone as well as one with other bytes.
Files snapshotFiles(const QString &folder) {
    return testfiles::filesEndingIn(folder, ".REC");
}

// Two containers with two shortcuts each, a note, a picture and a shortcut on the workspace.
void buildWorkspace(Workspace &ws) {
    frmMain &m = ws.main();
    for (int n = 0; n < 2; ++n) {
        // The edits address things by the order built here: containers 0 and 1, shortcuts 0 and 1
        // in the first, 2 and 3 in the second. Building in another order would point the rows at
        // other objects.
        const int16_t c = testcontainers::make(m, 500 + 4000 * n, 500);
        m.ContainerLabel(c)->setText(QString("Container %1").arg(n));
        testcontainers::addShortcut(ws, c, QString("file-%1-a").arg(n), 100, 300);
        testcontainers::addShortcut(ws, c, QString("file-%1-b").arg(n), 100, 700);
    }
    m.ContainerNote(0)->setPlainText("a note");
    const QString picture =
        testpictures::write(ws.tempPath() + "/picture.bmp", testpictures::bmp(QSize(20, 20)));
    QVERIFY(m.AddPicture(picture, "a picture", 1));
    QString loose = testfiles::writeFile(ws.tempPath() + "/loose", "x");
    // Added last and onto picBack instead of a container's frame, so this is shortcut 4, the one
    // the "workspace shortcut moved" row takes.
    m.AddFile(loose, m.picBack, 9000, 300);
}

using Edit = std::function<void(frmMain &)>;

// Matches on the slot's Index, not its position, and passes over slots without an object. The
// reference is to the live object, so an edit assigning through it changes the running workspace.
// With no match there is nothing to refer to, hence the abort.
clsShortcut &shortcut(int16_t k) {
    for (ShortcutEntry &slot : state().ShortcutSlots)
        if (slot.Index == k && slot.Obj)
            return *slot.Obj;
    qFatal("no such shortcut");
}

clsPicture &picture(int16_t k) {
    for (PictureEntry &slot : state().PictureSlots)
        if (slot.Index == k && slot.Obj)
            return *slot.Obj;
    qFatal("no such picture");
}

} // namespace

// Lets the std::function travel through a test column and QFETCH. It specialises a Qt template, so
// it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class TestSnapshotEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row runs on a workspace built anew, so rows cannot affect one another, and each must
    // alter at least one snapshot file.
    void eachEditIsWrittenAsAFreshSaveWritesIt_data() {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("container renamed")
            << Edit([](frmMain &m) { m.ContainerLabel(1)->setText("Renamed"); });
        QTest::newRow("container moved")
            << Edit([](frmMain &m) { Twips::setLeft(m.Container(0), 2500); });
        QTest::newRow("note typed")
            << Edit([](frmMain &m) { m.ContainerNote(1)->setPlainText("another note"); });
        QTest::newRow("shortcut moved")
            << Edit([](frmMain &m) { Twips::setTop(m.lblShortcut(1), 1500); });
        QTest::newRow("shortcut renamed")
            << Edit([](frmMain &) { shortcut(2).FullCaption = "Renamed"; });
        QTest::newRow("shortcut tagged") << Edit([](frmMain &) { shortcut(3).Tags = "work"; });
        // The size is taken from the label's present font, so the row differs from what was built
        // whatever the default is.
        QTest::newRow("shortcut font size") << Edit([](frmMain &m) {
            QFont f = m.lblShortcut(0)->font();
            f.setPointSize(f.pointSize() + 3);
            m.lblShortcut(0)->setFont(f);
        });
        QTest::newRow("picture commented")
            << Edit([](frmMain &) { picture(0).Comment = "changed"; });
        QTest::newRow("picture resized")
            << Edit([](frmMain &m) { Twips::setWidth(m.PicContainer(0), 2400); });
        QTest::newRow("shortcut deleted") << Edit([](frmMain &m) { m.DeleteShortcut(1); });
        QTest::newRow("shortcut moved to the other container")
            << Edit([](frmMain &m) { m.lblShortcut(0)->setParent(m.ContainerFrame(1)); });
        QTest::newRow("workspace shortcut moved")
            << Edit([](frmMain &m) { Twips::setLeft(m.lblShortcut(4), 9500); });
        QTest::newRow("stacking order changed")
            << Edit([](frmMain &m) { m.AddToZorderCollection(m.Container(0), false); });
        QTest::newRow("container deleted") << Edit([](frmMain &m) { m.DeleteContainer(0, false); });
        QTest::newRow("container added")
            << Edit([](frmMain &m) { testcontainers::make(m, 9000, 3000); });
    }
    void eachEditIsWrittenAsAFreshSaveWritesIt() {
        QFETCH(Edit, edit);
        Workspace ws;
        frmMain &m = ws.main();
        buildWorkspace(ws);
        // This first save is the state from which the save after the edit can reuse what did not
        // change.
        QVERIFY(m.SaveContainers(true));
        const Files before = snapshotFiles(ws.dataFolder());
        QVERIFY(before.contains("Containers/1.REC"));

        edit(m);
        QVERIFY(m.SaveContainers(true));
        const Files afterEdit = snapshotFiles(ws.dataFolder());
        // An edit that left no trace in the files would make the last comparison prove nothing.
        QVERIFY(afterEdit != before);
        // What the saves kept is thrown away: the next one serialises and writes everything.
        delete &Persistence::savedFiles();
        QVERIFY(m.SaveContainers(true));
        // The workspace is untouched since the edit's save, so a differing byte means that save
        // kept something stale.
        QCOMPARE(snapshotFiles(ws.dataFolder()), afterEdit);
    }

    // The writer's thread is not waited for by the edit; leaving the program is.
    void theEditsSnapshotIsOnDiskBeforeTheProgramEnds() {
        Workspace ws;
        frmMain &m = ws.main();
        // The test above leaves this flag alone and reads the files straight after saving. Here a
        // save may return before its files are written.
        Persistence::savedFiles().awaitSnapshots = false;
        const int16_t c = testcontainers::make(m, 500, 500);
        for (int i = 0; i < 20; ++i) {
            m.ContainerLabel(c)->setText(QString("Title %1").arg(i));
            QVERIFY(m.SaveContainers(true));
        }
        // Without this wait the read below would race with the writer's thread.
        QVERIFY(Persistence::waitForSnapshot());
        // The line breaks on both sides make the whole line match: only the last of the twenty
        // titles, 0 to 19, will do.
        QVERIFY(testfiles::readFile(ws.dataFolder() + "/Containers/0.REC")
                    .contains("[Name]\r\nTitle 19\r\n"));
        m.ContainerLabel(c)->setText("Last");
        QVERIFY(m.SaveContainers(true));
        // No wait comes before this, so leaving has to cope with a snapshot possibly still being
        // written.
        m.mnuExitMainWin_Click();
        QVERIFY(state().ProcessEnded);
        QVERIFY(testfiles::readFile(ws.dataFolder() + "/Containers/0.con")
                    .contains("[Name]\r\nLast\r\n"));
        // A snapshot finished after the full save would show up here as a leftover file or staging
        // folder.
        QVERIFY(!QFileInfo::exists(ws.dataFolder() + "/Containers/0.REC"));
        QVERIFY(!QFileInfo::exists(ws.dataFolder() + "/Tavendrel.REC"));
        QVERIFY(!QFileInfo::exists(ws.dataFolder() + "/Tavendrel.staging"));
    }
};

TAVENDREL_TEST_MAIN(TestSnapshotEdits)
#include "test_snapshot_edits.moc"
