// The save at exit has the last word: whatever asks for a save while the program leaves (a
// slideshow stepped by the collapse, a site icon that arrives, an edit's snapshot, a queued
// command) writes nothing, so no snapshot of the half-dismantled workspace is left for the
// next start. And a snapshot set that leaves out containers whose files exist, without a
// record of their deletion, never replaces the full save.
#include "containers/ContainerObjects.h"
#include "core/Twips.h"
#include "notes/PictureObjects.h"
#include "persistence/DataFolderFiles.h"
#include "shortcuts/ShortcutParents.h"
#include "support/Containers.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

namespace {

using Source = std::function<void(Workspace &)>;

QStringList filesIn(const QString &folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

QStringList snapshotFiles(const QString &folder) {
    QStringList out;
    for (const QString &name : filesIn(folder))
        if (name.endsWith(".REC") || name.endsWith(".deleted") || name.contains("staging"))
            out << name;
    return out;
}

int containerFiles(const QString &folder) {
    return static_cast<int>(QDir(folder + "/Containers").entryList({"*.con"}, QDir::Files).size());
}

QByteArray pngIcon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// A workspace of `count` containers, a running slideshow among them, saved in full.
void layOut(Workspace &ws, int count) {
    frmMain &m = ws.main();
    for (int c = 0; c < count; ++c)
        testcontainers::make(m, 300 + 200 * c, 300 + 100 * c);
    const QByteArray jpeg = testpictures::jpeg(QSize(8, 6));
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        testpictures::write(ws.tempPath() + "/show/" + name, jpeg);
    QVERIFY(m.AddPicture(ws.tempPath() + "/show/a.jpg", QString(), -1));
    const auto k = static_cast<int16_t>(state().PictureCount - 1);
    m.PictureInitDefaults(k, 3000, 2000);
    PictureObj(k)->counter = 1;
    state().AutoSlideShow = true;
    QVERIFY(m.SaveWorkspace(false, false));
    QCOMPARE(containerFiles(ws.dataFolder()), count);
}

} // namespace

class TestExitSave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { answerNextBoxes({}); }

    // Each source runs in the event pass that the exit makes after its save.
    void nothingIsWrittenAfterTheExitSave_data() {
        QTest::addColumn<Source>("source");
        QTest::newRow("the collapse steps a slideshow")
            << Source([](Workspace &ws) { ws.main().DockNow(false); });
        QTest::newRow("an edit's snapshot")
            << Source([](Workspace &ws) { ws.main().SaveWorkspace(true, false); });
        QTest::newRow("a snapshot of the containers alone")
            << Source([](Workspace &ws) { ws.main().SaveContainers(true); });
        QTest::newRow("Save Workspace") << Source([](Workspace &ws) { ws.main().mnuSave_Click(); });
    }
    void nothingIsWrittenAfterTheExitSave() {
        QFETCH(Source, source);
        Workspace ws;
        layOut(ws, 3);
        bool ranAfterTheSave = false;
        QTimer::singleShot(0, &ws.main(), [&] {
            ranAfterTheSave = state().ExitingProgram && state().ZOrderList.empty();
            source(ws);
        });
        ws.main().mnuExitMainWin_Click();
        QVERIFY(ws.system().ended);
        QVERIFY(ranAfterTheSave);
        QCOMPARE(snapshotFiles(ws.dataFolder()), QStringList());
        QCOMPARE(containerFiles(ws.dataFolder()), 3);
    }

    // The icon's reply came in just before the request to leave: its answer waits in the
    // event queue and runs in the exit's pass after the save.
    void aSiteIconArrivingAtTheExitWritesNothing() {
        HttpServer server;
        server.route("/favicon.ico", HttpRoute(200, pngIcon(), "image/png"));
        Workspace ws;
        layOut(ws, 3);
        frmMain &m = ws.main();
        QString address = server.url("/");
        m.AddURL(address, "site", m.picBack, 1000, 1000, QString());
        const int16_t i = state().ShortcutSlots.back().Index;
        QVERIFY(m.SaveWorkspace(false, false));
        m.DownloadFavicon(i);
        QVERIFY(QTest::qWaitFor([&] { return !m.findChildren<QNetworkReply *>().isEmpty(); }));
        QNetworkReply *reply = m.findChildren<QNetworkReply *>().first();
        bool left = false;
        connect(reply, &QNetworkReply::finished, this, [&] {
            m.mnuExitMainWin_Click();
            left = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return left; }, 20000));
        QVERIFY(ws.system().ended);
        QCOMPARE(snapshotFiles(ws.dataFolder()), QStringList());
        QCOMPARE(containerFiles(ws.dataFolder()), 3);
        QVERIFY(!ShortcutParents::liveEntry(i)); // the workspace is gone: nothing can follow
    }

    // A set of fewer containers than there are files is promoted only with the record of the
    // deletions; the exit's empty set is not, and the start says so once.
    void aSetThatLeavesOutContainersIsSetAside_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("snapshots");
        QTest::addColumn<QByteArray>("record"); // Tavendrel.deleted, empty: none
        QTest::addColumn<bool>("promoted");
        QTest::newRow("no container, no record (the exit's set)")
            << 3 << 0 << QByteArray() << false;
        QTest::newRow("one left out, no record") << 3 << 2 << QByteArray() << false;
        QTest::newRow("one left out, one deletion") << 3 << 2 << QByteArray("1\r\n") << true;
        QTest::newRow("all deleted") << 2 << 0 << QByteArray("2\r\n") << true;
        QTest::newRow("two left out, one deletion") << 3 << 1 << QByteArray("1\r\n") << false;
        QTest::newRow("a record that is no number") << 2 << 1 << QByteArray("x\r\n") << false;
        QTest::newRow("more than the files") << 2 << 3 << QByteArray() << true;
    }
    void aSetThatLeavesOutContainersIsSetAside() {
        QFETCH(int, files);
        QFETCH(int, snapshots);
        QFETCH(QByteArray, record);
        QFETCH(bool, promoted);
        const auto container = [](const char *kind, int n) {
            return QByteArray("108\r\n[Container]\r\n-1\r\n[Name]\r\n") + kind +
                   QByteArray::number(n) + "\r\n";
        };
        QMap<QString, QByteArray> laid{{"Tavendrel.ini", "108\r\n[LOCKED]\r\n0\r\n"},
                                       {"Tavendrel.REC", "108\r\n[LOCKED]\r\n1\r\n"}};
        for (int n = 0; n < files; ++n)
            laid[QString("Containers/%1.con").arg(n)] = container("saved", n);
        for (int n = 0; n < snapshots; ++n)
            laid[QString("Containers/%1.REC").arg(n)] = container("snap", n);
        if (!record.isEmpty())
            laid["Tavendrel.deleted"] = record;
        Workspace ws(withFiles(laid));
        QCOMPARE(state().ContainerCount, int16_t(promoted ? snapshots : files));
        QCOMPARE(ws.main().mnuLock->isChecked(), promoted);
        const QStringList kept = filesIn(ws.dataFolder());
        QCOMPARE(snapshotFiles(ws.dataFolder()).filter(QRegularExpression("^[^I]")), QStringList());
        const QList<AskedBox> told = askedBoxes();
        if (promoted) {
            QVERIFY2(kept.filter("Incomplete").isEmpty(), qPrintable(kept.join(", ")));
            QVERIFY(told.isEmpty());
            return;
        }
        for (int n = 0; n < files; ++n)
            QCOMPARE(testfiles::readFile(ws.dataFolder() + QString("/Containers/%1.con").arg(n)),
                     container("saved", n));
        QCOMPARE(
            kept.filter(QRegularExpression("^Incomplete snapshots [^/]*/Tavendrel.REC$")).size(),
            1);
        QCOMPARE(told.size(), 1);
        const QString counts = QString("held %1 container%2 where your saved workspace holds %3")
                                   .arg(snapshots)
                                   .arg(snapshots == 1 ? "" : "s")
                                   .arg(files);
        QVERIFY2(told.first().text.contains(counts), qPrintable(told.first().text));
    }

    // Only a container that the files hold counts as deleted: one made and deleted since the
    // last full save was never in them, and counted it would let a set that lost a container
    // pass for a whole one.
    void aContainerMadeAndDeletedSinceTheFullSaveIsNoDeletion() {
        Workspace ws(withFiles({{"Containers/0.con", "108\r\n[Container]\r\n-1\r\n"}}));
        frmMain &m = ws.main();
        const int16_t loaded = LiveContainers().front();
        DataFolderFiles disk(ws.dataFolder());
        const int16_t made = testcontainers::make(m, 3000, 300);
        QVERIFY(m.SaveContainers(true));
        m.DeleteContainer(made, false);
        QVERIFY(m.SaveContainers(true));
        QVERIFY(!QFile::exists(disk.deletionRecord()));
        m.DeleteContainer(loaded, false);
        QVERIFY(m.SaveContainers(true));
        QCOMPARE(testfiles::readFile(disk.deletionRecord()), QByteArray("1\r\n"));
        // Made, then written by a full save: the files hold it from then on.
        const int16_t saved = testcontainers::make(m, 3000, 300);
        QVERIFY(m.SaveWorkspace(false, false));
        m.DeleteContainer(saved, false);
        QVERIFY(m.SaveContainers(true));
        QCOMPARE(testfiles::readFile(disk.deletionRecord()), QByteArray("1\r\n"));
    }

    // The program records each deletion with the snapshots after it; the full save, whose
    // files hold the deletions, drops the record.
    void deletionsAreRecordedUntilTheFullSave() {
        Workspace ws;
        frmMain &m = ws.main();
        QList<int16_t> made;
        for (int c = 0; c < 3; ++c)
            made << testcontainers::make(m, 300 + 200 * c, 300);
        QVERIFY(m.SaveWorkspace(false, false));
        m.DeleteContainer(made[1], false);
        QVERIFY(m.SaveWorkspace(true, false));
        QCOMPARE(testfiles::readFile(ws.dataFolder() + "/Tavendrel.deleted"), QByteArray("1\r\n"));
        m.DeleteContainer(made[0], false);
        QVERIFY(m.SaveContainers(true));
        QCOMPARE(testfiles::readFile(ws.dataFolder() + "/Tavendrel.deleted"), QByteArray("2\r\n"));
        DataFolderFiles disk(ws.dataFolder());
        QVERIFY(m.SaveWorkspace(false, false));
        QVERIFY(!QFile::exists(disk.deletionRecord()));
        QCOMPARE(containerFiles(ws.dataFolder()), 1);
        QVERIFY(m.SaveWorkspace(true, false)); // none since the full save
        QVERIFY(!QFile::exists(disk.deletionRecord()));
    }
};

TAVENDREL_TEST_MAIN(TestExitSave)
#include "test_exit_save.moc"
