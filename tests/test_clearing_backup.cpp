// Clearing the workspace (nothing on disk changes until the next save) and the backup archive
// of the data folder.
#include "containers/ContainerObjects.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "detached/frmContainer.h"
#include "persistence/clsZip.h"
#include "support/Containers.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <unistd.h>

namespace {

using testcontainers::addShortcut;
using testcontainers::make;
using testcontainers::objectOf;

// Every file under the folder with its bytes and its time of change.
QMap<QString, QPair<QByteArray, qint64>> filesUnder(const QString &folder) {
    // The map is sorted by path, so two snapshots compare equal only when names, bytes and times
    // all match. A file rewritten with the same bytes still shows up through its newer time, which
    // a comparison of contents alone would miss.
    QMap<QString, QPair<QByteArray, qint64>> found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found.insert(path,
                     {testfiles::readFile(path), it.fileInfo().lastModified().toMSecsSinceEpoch()});
    }
    return found;
}

// Runs the unzip tool and returns its output split into lines. A timeout or a non-zero exit comes
// back as a list with one message, so the caller's comparison fails and prints the reason instead
// of just an empty list.
QStringList unzipRun(const QStringList &arguments) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), arguments);
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return {QStringLiteral("unzip failed: ") +
                QString::fromLocal8Bit(unzip.readAllStandardError())};
    return QString::fromLocal8Bit(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The names come one per line in the order the archive lists them, which lets callers check the
// order of the entries as well as their presence.
QStringList entriesOf(const QString &archive) {
    return unzipRun({QStringLiteral("-Z1"), archive});
}

// Returns the raw bytes of one entry, without splitting or decoding, so line ends survive. The
// exit code is not looked at: a missing entry yields no bytes and then differs from any non-empty
// expected content.
QByteArray entryBytes(const QString &archive, const QString &name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, name});
    unzip.waitForFinished(60000);
    return unzip.readAllStandardOutput();
}

// Compared byte for byte with the archive entry, so the CRLF line ends and the final line break
// count too.
const QByteArray Readme =
    "To Restore:\r\n"
    "1) EXIT TAVENDREL and open the settings folder.\r\n"
    "2) Delete Tavendrel.ini (in case it's there) and extract Tavendrel.ini from the zip file "
    "into the settings folder.\r\n"
    "3) Open the Containers subfolder, delete any existing files and extract all of the .con "
    "files from the zip into the Containers subfolder.\r\n";

QString normalCaption() {
    return Version::Title + QLatin1Char(' ') + Version::Text;
}

QString archiveOf(Workspace &ws) {
    return ws.dataFolder() + "/Tavendrel_Backup.zip";
}

// "&Backup" chosen from the workspace menu that holds it.
void chooseBackup(frmMain &m) {
    // QFAIL returns from this helper only. The menu item is then not triggered, but the calling
    // test is marked failed and runs on.
    if (!m.mnuMain->actions().contains(m.mnuBackup))
        QFAIL("the workspace menu holds no Backup item");
    // The action's handler runs inside trigger(), so answers to its boxes have to be queued before
    // this helper is called.
    m.mnuBackup->trigger();
}

} // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the test of the same name. Every test builds its own Workspace, so files, state and recorded
// boxes are set up per test.
class TestClearingBackup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clearingEmptiesTheWorkspaceAndTouchesNoFile() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 500);
        const int16_t b = make(m, 4000, 500);
        const int16_t s = addShortcut(ws, a, "one.txt", 100, 100);
        addShortcut(ws, b, "two.txt", 100, 100);
        // The two icon files lie inside the data folder and are referred to by a shortcut and by a
        // feed container. Clearing drops those objects, and the checks at the end make sure that
        // it does not delete the files along with them.
        const QString cached = testfiles::writeFile(ws.dataFolder() + "/iconcache/{site}.ico", "i");
        state().ShortcutSlots[size_t(s)].Obj->Icon = cached;
        testcontainers::makeFeed(m, b);
        const QString feedIcon =
            testfiles::writeFile(ws.dataFolder() + "/iconcache/{feed}.ico", "f");
        objectOf(b).ShrinkPath = feedIcon;
        const QString picture =
            testpictures::write(ws.tempPath() + "/p.bmp", testpictures::bmp(QSize(20, 20)));
        QVERIFY(m.AddPicture(picture, QString(), -1));
        // Saving first puts settings and container files on disk; otherwise the snapshot below
        // would have little in it that clearing could damage.
        QVERIFY(m.SaveWorkspace(false, false));
        m.HasReminders = true;
        m.FrameLinkGroup->show();
        QVERIFY(m.TagViewShown());
        // Must be taken after the last write of the set-up and before the clearing, or the
        // comparison would report the test's own changes.
        const auto before = filesUnder(ws.dataFolder());

        m.ClearWorkspace();

        const ProgramState &st = state();
        QCOMPARE(st.ContainerCount, int16_t(0));
        QCOMPARE(st.ShortcutCount, int16_t(0));
        QCOMPARE(st.PictureCount, int16_t(0));
        QCOMPARE(st.CurrentContainer, int16_t(0));
        QCOMPARE(st.AnimatedContainer, int16_t(-1));
        // An emptied list is not of size zero: slot 0 stays with Index -1 and, for containers,
        // still with its object. Code that reads slot 0 therefore finds an element even when the
        // count is 0.
        QCOMPARE(st.ContainerSlots.size(), size_t(1));
        QCOMPARE(st.ContainerSlots[0].Index, int16_t(-1));
        QVERIFY(st.ContainerSlots[0].Obj);
        QCOMPARE(st.ShortcutSlots.size(), size_t(1));
        QCOMPARE(st.ShortcutSlots[0].Index, int16_t(-1));
        QCOMPARE(st.PictureSlots.size(), size_t(1));
        QCOMPARE(st.PictureSlots[0].Index, int16_t(-1));
        QVERIFY(st.ZOrderList.empty());
        QVERIFY(st.SelectedShortcuts.isEmpty());
        QVERIFY(!m.HasReminders);
        QVERIFY(!m.TagViewShown());
        QCOMPARE(m.mnuTagsItem.size(), 1);
        QCOMPARE(m.mnuTagsItem(0)->text(), QString("[No Tags]"));
        // A widget of slot 0 may be absent or hidden; either way nothing of the old content is
        // left on screen.
        for (QWidget *w :
             {static_cast<QWidget *>(m.Container(0)), static_cast<QWidget *>(m.lblShortcut(0)),
              static_cast<QWidget *>(m.PicContainer(0))})
            QVERIFY(!w || w->isHidden());
        QVERIFY(!m.picBack->isHidden());
        QVERIFY(!m.lblCaption->isHidden());
        QCOMPARE(filesUnder(ws.dataFolder()), before);
        QVERIFY(QFile::exists(cached));
        QVERIFY(QFile::exists(feedIcon));

        // The slots start again from 0.
        QCOMPARE(make(m, 500, 500), int16_t(0));
        // The new shortcut goes into container 0, just created, and gets number 0 itself although
        // two shortcuts existed before the clearing.
        QCOMPARE(addShortcut(ws, 0, "three.txt", 100, 100), int16_t(0));
        QVERIFY(m.AddPicture(picture, QString(), -1));
        QCOMPARE(state().PictureCount, int16_t(1));
        QCOMPARE(state().PictureSlots[0].Index, int16_t(0));
    }

    void clearingAnEmptyWorkspaceResetsAllTheSame() {
        Workspace ws;
        frmMain &m = ws.main();
        // Leaves a count of 1 with no live container. Clearing must reset the numbering in this
        // state too: without it the next container would get slot 1, not 0.
        const int16_t a = make(m, 500, 500);
        m.DeleteContainer(a, false);
        QCOMPARE(state().ContainerCount, int16_t(1)); // a deleted slot is not reused
        m.ClearWorkspace();
        QCOMPARE(state().ContainerCount, int16_t(0));
        QCOMPARE(make(m, 500, 500), int16_t(0));
    }

    void clearingClosesEveryDetachedWindow() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 500, 3000, 2500);
        const int16_t b = make(m, 4000, 500, 3000, 2500);
        addShortcut(ws, a, "one.txt", 200, 200);
        QVERIFY(m.DetachContainer(a, 3000, 3000));
        QVERIFY(m.DetachContainer(b, 6000, 3000));
        // A window whose container no longer says so still acts on its slot.
        ContainerObj(b)->Detached = false;
        // Both windows are still registered, including the one whose container now has Detached
        // set to false. Clearing therefore cannot find the windows by that flag alone.
        QCOMPARE(frmContainer::loadedWindows().size(), size_t(2));
        QVERIFY(m.SaveWorkspace(false, false));
        const auto before = filesUnder(ws.dataFolder());

        m.ClearWorkspace();
        // Objects released with deleteLater() go only when deferred deletes are processed. The
        // test does not return to the event loop here, so it delivers them by hand before counting
        // windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(frmContainer::loadedWindows().empty());
        QCOMPARE(filesUnder(ws.dataFolder()), before);
        // Slot 0 belonged to a detached container before. The new one must start attached, with no
        // window taken over from its predecessor.
        const int16_t reused = make(m, 500, 500);
        QCOMPARE(reused, int16_t(0));
        QVERIFY(!ContainerObj(reused)->Detached);
        QVERIFY(frmContainer::loadedWindows().empty());
    }

    void leavingAfterClearingKeepsTheSettingsAndNoContainerFile() {
        Workspace ws;
        frmMain &m = ws.main();
        make(m, 500, 500);
        make(m, 4000, 500);
        // A recognisable value that must still be in the settings file after clearing and leaving.
        state().MaxContainers = 77;
        QVERIFY(m.SaveWorkspace(false, false));
        // Shows that container files did exist, so that the empty folder at the end is the result
        // of leaving after the clearing.
        QVERIFY(QFile::exists(ws.dataFolder() + "/Containers/1.con"));
        m.ClearWorkspace();
        m.mnuExitMainWin_Click();
        const QByteArray ini = testfiles::readFile(ws.dataFolder() + "/Tavendrel.ini");
        // The value has to stand on the line right after its section name, with at most one space
        // on either side.
        QVERIFY(QString::fromLatin1(ini).contains(
            QRegularExpression(QStringLiteral("\\[MaxContainers\\]\r\n ?77 ?\r\n"))));
        QVERIFY(QDir(ws.dataFolder() + "/Containers").entryList({"*.con"}, QDir::Files).isEmpty());
    }

    void answeringNoSavesNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        make(m, 500, 500);
        answerNextBoxes({msgboxmodule::Answer::No});
        chooseBackup(m);
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].style, 36);
        QCOMPARE(askedBoxes()[0].title, QString("Tavendrel"));
        QCOMPARE(askedBoxes()[0].text,
                 QString("Backup Tavendrel's settings?\r\n\r\nThe workspace and containers "
                         "settings files (Tavendrel.ini and /Containers/*.con) will be "
                         "compressed into a zip file."));
        // The container exists in memory only. Had the workspace been saved before the answer was
        // looked at, its file would be here.
        QVERIFY(!QFile::exists(ws.dataFolder() + "/Containers/0.con"));
        QVERIFY(!QFile::exists(archiveOf(ws)));
        QVERIFY(ws.shell().requests.isEmpty());
    }

    void theArchiveHoldsTheFilesInOrderAndReplacesTheOldOne() {
        Workspace ws;
        frmMain &m = ws.main();
        // Lays out a grid four wide and three high: i = 5 gives column 1, row 1, so 3300, 3300.
        // Twelve containers are needed to get two-digit names, which tell text order (10.con
        // before 2.con) from number order.
        for (int i = 0; i < 12; ++i)
            make(m, 200 + (i % 4) * 3100, 200 + (i / 4) * 3100);
        // This content is no zip, so the entries can be listed afterwards only if the file was
        // replaced, not extended.
        testfiles::writeFile(archiveOf(ws), "an archive of last week");
        answerNextBoxes({msgboxmodule::Answer::Yes});
        // The test never saves by itself, so the container files found in the archive come from
        // the save that the backup makes.
        chooseBackup(m);
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(
            entriesOf(archiveOf(ws)),
            QStringList({"0.con", "1.con", "10.con", "11.con", "2.con", "3.con", "4.con", "5.con",
                         "6.con", "7.con", "8.con", "9.con", "Tavendrel.ini", "Readme_1st.txt"}));
        QCOMPARE(entryBytes(archiveOf(ws), "Readme_1st.txt"), Readme);
        QCOMPARE(entryBytes(archiveOf(ws), "10.con"),
                 testfiles::readFile(ws.dataFolder() + "/Containers/10.con"));
        QCOMPARE(entryBytes(archiveOf(ws), "Tavendrel.ini"),
                 testfiles::readFile(ws.dataFolder() + "/Tavendrel.ini"));
        // The readme belongs in the archive only and must not stay behind in the data folder.
        QVERIFY(!QFile::exists(ws.dataFolder() + "/Readme_1st.txt"));
        // The trailing wildcard also catches leftovers whose names begin with the archive's name,
        // such as a partly written copy.
        QCOMPARE(QDir(ws.dataFolder()).entryList({"Tavendrel_Backup.zip*"}, QDir::AllEntries),
                 QStringList({"Tavendrel_Backup.zip"}));
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests[0],
                 (ShellRequest{"open", state().DataFolder, QString(), QString(), 1}));
        QCOMPARE(m.lblCaption->text(), normalCaption());
        QVERIFY(m.TimerHide.isActive());
    }

    // With nothing to show the data folder (the shell refuses it, or its opener fails soon after
    // its start), the archive is there all the same and a box says where.
    void whenTheFolderCannotBeShownTheBoxSaysWhereTheArchiveIs_data() {
        QTest::addColumn<bool>("later");
        QTest::newRow("refused at once") << false;
        QTest::newRow("failing after its start") << true;
    }
    void whenTheFolderCannotBeShownTheBoxSaysWhereTheArchiveIs() {
        QFETCH(bool, later);
        Workspace ws;
        frmMain &m = ws.main();
        make(m, 500, 500);
        // Queues a refusal for the first shell request. In the other row the request succeeds at
        // first and the failure is delivered below.
        if (!later)
            ws.shell().answers = {ShellCode::NoAssociation};
        answerNextBoxes({msgboxmodule::Answer::Yes});
        chooseBackup(m);
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests[0].file, state().DataFolder);
        if (later) {
            QCOMPARE(askedBoxes().size(), 1); // only the question: the opener has started
            QVERIFY2(ws.shell().requests[0].failedLater, "a later failure is heard by nobody");
            // Plays the opener's failure by calling the handler that the backup left with its
            // request.
            ws.shell().requests[0].failedLater(ShellCode::NoAssociation);
        }
        // Waits with the event loop running, since the second box need not be open yet when the
        // call returns.
        QTRY_COMPARE(askedBoxes().size(), 2);
        const AskedBox told = askedBoxes().last();
        QCOMPARE(told.text, "The backup archive is saved as:\r\n" + archiveOf(ws) +
                                "\r\n\r\nNo file manager is set up to open folders.");
        QCOMPARE(told.style, 64);
        QCOMPARE(told.title, QString("Tavendrel"));
        QCOMPARE(entriesOf(archiveOf(ws)),
                 QStringList({"0.con", "Tavendrel.ini", "Readme_1st.txt"}));
        QCOMPARE(m.lblCaption->text(), normalCaption());
    }

    void withoutContainersTheArchiveHoldsTheSettingsAndTheReadme() {
        Workspace ws;
        answerNextBoxes({msgboxmodule::Answer::Yes});
        chooseBackup(ws.main());
        QCOMPARE(entriesOf(archiveOf(ws)), QStringList({"Tavendrel.ini", "Readme_1st.txt"}));
    }

    void aFailedArchiveKeepsTheOldOne_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("the archive's name taken by a folder") << "folder";
        QTest::newRow("a container file that cannot be read") << "unreadable";
        QTest::newRow("a read-only data folder") << "read-only";
    }
    void aFailedArchiveKeepsTheOldOne() {
        QFETCH(QString, fault);
        Workspace ws;
        frmMain &m = ws.main();
        make(m, 500, 500);
        QVERIFY(m.SaveWorkspace(false, false));
        const QString archive = archiveOf(ws);
        if (fault == "folder") {
            // The folder is given content, so it cannot be removed or replaced as an empty one
            // could.
            QVERIFY(QDir().mkpath(archive + "/inside"));
        } else {
            testfiles::writeFile(archive, "an archive of last week");
        }
        const QString container = ws.dataFolder() + "/Containers/0.con";
        answerNextBoxes({msgboxmodule::Answer::Yes});
        if (fault == "unreadable") {
            // Past the save (which writes the file anew) only BackupToZip sees it.
            QVERIFY(QFile::remove(container));
            // The link can be opened, but reading from its start fails because nothing is mapped
            // at address 0. Unlike file permissions, this also holds for root.
            QVERIFY(QFile::link("/proc/self/mem", container));
            QVERIFY(!m.BackupToZip());
        } else {
            if (fault == "read-only") {
                // Without the write right no file can be created, renamed or removed directly in
                // the data folder, while its files can still be read.
                QFile::setPermissions(ws.dataFolder(), QFile::ReadOwner | QFile::ExeOwner);
                // Root is not bound by permission bits, so the fault would not occur. The rights
                // are given back before the skip, which leaves the test at once.
                if (access(QFile::encodeName(ws.dataFolder()).constData(), W_OK) == 0) {
                    QFile::setPermissions(ws.dataFolder(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                    QSKIP("running as a user who writes into every folder");
                }
            }
            chooseBackup(m);
            // Comes before the checks because a failing one returns from the test and would leave
            // the folder read-only.
            QFile::setPermissions(ws.dataFolder(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QList<AskedBox> boxes = askedBoxes();
        QVERIFY(!boxes.isEmpty());
        // The last box is the one examined, since the backup question comes before it when the
        // menu is used.
        QCOMPARE(boxes.last().title, QString("Error"));
        QCOMPARE(boxes.last().style, 48);
        if (fault == "unreadable") {
            QVERIFY(boxes.last().text.startsWith("Error "));
            QVERIFY(boxes.last().text.contains("0.con"));
            QVERIFY(boxes.last().text.endsWith(
                ") in procedure AddFilesToZip of Modulo di classe clsZip"));
        }
        if (fault == "folder")
            QVERIFY(QFileInfo(archive).isDir());
        else
            QCOMPARE(testfiles::readFile(archive), QByteArray("an archive of last week"));
        // A failed attempt must leave no partial archive next to the old one. Folders are listed
        // as well, which the case with the taken name needs.
        QCOMPARE(QDir(ws.dataFolder()).entryList({"Tavendrel_Backup.zip*"}, QDir::AllEntries),
                 QStringList({"Tavendrel_Backup.zip"}));
        QVERIFY(ws.shell().requests.isEmpty());
        QCOMPARE(m.lblCaption->text(), normalCaption());
    }

    void nothingToAddLeavesTheEmptyArchive() {
        Workspace ws;
        clsZip zip;
        zip.ZipFileName = ws.tempPath() + "/empty.zip";
        testfiles::writeFile(zip.ZipFileName, "old");
        // An empty list counts as success and still replaces the old file.
        QVERIFY(zip.AddFilesToZip({}));
        // The length is passed explicitly because the bytes contain zeros; read as a plain C
        // string, they would end after the first four.
        const QByteArray expected("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
        QCOMPARE(testfiles::readFile(zip.ZipFileName), expected);
    }
};

TAVENDREL_TEST_MAIN(TestClearingBackup)
#include "test_clearing_backup.moc"
