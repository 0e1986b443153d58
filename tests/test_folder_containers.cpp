// Folder containers: the refresh that lists the folder's entries (at most 250), opening the
// folder in the file browser, the copy of a file into the folder, and a folder dropped on the
// workspace turned into a container of some of its entries.
#include "support/Containers.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/FileCopy.h"
#include "shortcuts/ShortcutParents.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTimer>

using namespace testcontainers;
using testfiles::readFile;
using testfiles::writeFile;

namespace {

// The tests compare this whole string with the recorded message boxes, so it has to match the
// program's text character for character.
const QString LimitMessage =
    "There's a limit of 250 shortcuts per container (much less is recommended!)";

// A folder of `count` files named "entry001.txt" and on.
QString folderOf(const QString &root, const QString &name, int count) {
    const QString folder = root + "/" + name;
    // With a count of 0 the loop below writes nothing, so this call is what makes the empty folder
    // exist.
    QDir().mkpath(folder);
    // Numbers are padded to three digits so that name order equals number order: entry002 sorts
    // before entry010, and entry250 comes last of 250.
    for (int i = 1; i <= count; ++i)
        writeFile(QString("%1/entry%2.txt").arg(folder).arg(i, 3, 10, QChar('0')), "x");
    return folder;
}

// Ties a new container to the folder through CopyPath, which ends in a slash, and makes it the
// current one, because the refresh action and CopyFileToFolderContainer are given no container
// index. It lists nothing yet; shortcuts appear on a refresh.
int16_t folderContainer(frmMain &m, const QString &folder) {
    const int16_t n = make(m, 500, 500, 6000, 6000);
    ContainerObj(n)->CopyPath = folder + "/";
    state().CurrentContainer = n;
    return n;
}

// The captions of the live shortcuts inside container n, in slot order.
QStringList captionsIn(frmMain &m, int16_t n) {
    QStringList captions;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        // An Index of -1 marks a free slot, which has no label to look up. The container is then
        // found from the label's parent widget, not from the slot.
        const QLabel *label = entry.Index == -1 ? nullptr : m.lblShortcut(entry.Index);
        if (label && ShortcutParents::frameIndex(label->parentWidget()) == n)
            captions << label->text();
    }
    return captions;
}

// Cancels the copy's progress window as soon as it is there.
void cancelTheProgressWhenShown() {
    // Call this before the copy starts, since the copy call returns only with its result. The
    // zero-interval timer fires whenever the event loop is idle, so it finds the window while the
    // copy processes events. The timer has no parent and deletes itself once it has cancelled.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w);
                d && d->objectName() == "FileProgress") {
                d->cancel();
                poll->deleteLater();
            }
    });
    poll->start(0);
}

} // namespace

// Each test builds its own Workspace and keeps its files under that workspace's temporary path.
// Results are read back from shortcut captions, recorded message boxes, recorded shell requests
// and the disk. Qt Test pairs a slot with the one of the same name ending in _data and runs it
// once per row.
class TestFolderContainers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refresh_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("limitShown");
        QTest::newRow("300") << 300 << 250 << true;
        // The message comes on reaching 250 entries, not only on passing it, so this row expects
        // it although nothing was left out.
        QTest::newRow("exactly 250") << 250 << 250 << true;
        QTest::newRow("empty") << 0 << 0 << false;
        QTest::newRow("a few") << 3 << 3 << false;
    }
    void refresh() {
        QFETCH(int, entries);
        QFETCH(int, listed);
        QFETCH(bool, limitShown);
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = folderOf(ws.tempPath(), "Projects", entries);
        const int16_t n = folderContainer(m, folder);
        m.mnuRefreshFolder->trigger();
        const QStringList captions = captionsIn(m, n);
        // The extra one is the folder's own shortcut, which precedes its entries: 300 files give 1
        // + 250 = 251 captions, and an empty folder gives 1.
        QCOMPARE(captions.size(), 1 + listed);
        QCOMPARE(captions.first(), QString("Projects"));
        QVERIFY(FontBold(m.lblShortcut(state().ShortcutSlots[0].Index)));
        // An empty folder leaves a single caption, so index 1 would be out of range.
        if (listed)
            QCOMPARE(captions[1], QString("entry001.txt"));
        QCOMPARE(boxTexts().contains(LimitMessage), limitShown);
    }

    // A long session of refreshes of a full folder: each one removes the container's
    // shortcuts and lists the folder again. The slots the removed shortcuts free are taken
    // again, so the table never fills and the container never comes back empty.
    void aLongSessionOfRefreshesReusesTheSlots() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = folderOf(ws.tempPath(), "Big", 250);
        const int16_t n = folderContainer(m, folder);
        // A second container with one shortcut shows that the refreshes remove shortcuts from
        // their own container alone.
        const int16_t other = make(m, 8000, 500);
        addShortcut(ws, other, "elsewhere.txt", 300, 300);
        // Each round creates 251 shortcuts, so 200 rounds create 50,200, more than the 32,767 an
        // int16_t can hold. The loop can pass only if freed slots are used again.
        for (int refresh = 1; refresh <= 200; ++refresh) {
            state().CurrentContainer = n;
            m.mnuRefreshFolder->trigger();
            const QStringList captions = captionsIn(m, n);
            // Captions are read in slot order, so finding entry250.txt last also shows that the
            // reused slots were filled in the folder's order.
            QVERIFY2(captions.size() == 251 && captions.last() == "entry250.txt",
                     qPrintable(QString("refresh %1 left %2 shortcuts, the last %3")
                                    .arg(refresh)
                                    .arg(captions.size())
                                    .arg(captions.value(captions.size() - 1))));
        }
        QCOMPARE(captionsIn(m, n).first(), QString("Big"));
        QCOMPARE(captionsIn(m, other), QStringList{"elsewhere.txt"});
        QCOMPARE(boxTexts(), QStringList(200, LimitMessage));
        // The 1 is elsewhere.txt; the 251 are the folder's own shortcut and its 250 entries. The
        // count stays at 252 however many refreshes ran.
        QCOMPARE(state().ShortcutCount, int16_t(1 + 251)); // what the session holds at once
    }

    void aRefreshFollowsTheFolderAndDeletesNoFile() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = folderOf(ws.tempPath(), "Work", 2);
        const int16_t n = folderContainer(m, folder);
        const int16_t other = make(m, 8000, 500);
        addShortcut(ws, other, "elsewhere.txt", 300, 300);
        state().CurrentContainer = n;
        m.mnuRefreshFolder->trigger();
        QCOMPARE(captionsIn(m, n).size(), 3);
        QFile::remove(folder + "/entry001.txt");
        writeFile(folder + "/Alpha.txt", "a");
        writeFile(folder + "/zeta.txt", "z");
        m.mnuRefreshFolder->trigger();
        // Alpha.txt was written after entry002.txt yet comes before it: the entries are listed by
        // name, not by age.
        QCOMPARE(captionsIn(m, n), (QStringList{"Work", "Alpha.txt", "entry002.txt", "zeta.txt"}));
        QCOMPARE(captionsIn(m, other), QStringList{"elsewhere.txt"});
        QVERIFY(QFile::exists(folder + "/entry002.txt")); // the old shortcuts went, not files
    }

    void odditiesInAFolderAreListedSafely() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = folderOf(ws.tempPath(), "Odd", 0);
        writeFile(folder + "/plain.txt", "p");
        // This name is absent from the captions expected below: an entry with a line break in its
        // name gets no shortcut, while the markup-like name is listed as it stands.
        writeFile(folder + "/line\nbreak.txt", "l");
        writeFile(folder + "/<b>bold<i>.txt", "b");
        QDir().mkpath(folder + "/inner");
        QFile::link(folder, folder + "/inner/loop"); // a link back up: never followed
        QFile::link(folder + "/plain.txt", folder + "/link.txt");
        const int16_t n = folderContainer(m, folder);
        m.mnuRefreshFolder->trigger();
        QCOMPARE(captionsIn(m, n),
                 (QStringList{"Odd", "<b>bold<i>.txt", "inner", "link.txt", "plain.txt"}));
        // A QLabel left to detect its format could render the <b> in a file name as bold text, so
        // every live label must be set to plain text.
        for (const ShortcutEntry &entry : state().ShortcutSlots)
            if (entry.Index != -1)
                QCOMPARE(m.lblShortcut(entry.Index)->textFormat(), Qt::PlainText);
    }

    void aShrunkFolderContainerIsExpandedForTheRefresh() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = folderContainer(m, folderOf(ws.tempPath(), "S", 1));
        // Shrinks the container first, so that the expanded state checked below is the work of the
        // refresh.
        m.ShrinkExpandContainer(n, false);
        m.mnuRefreshFolder->trigger();
        QVERIFY(!shrunk(m, n));
        QCOMPARE(captionsIn(m, n).size(), 2);
    }

    void openFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a folder") << "folder" << true;
        QTest::newRow("moved away") << "missing" << false;
        // Here the path holds a script, so opening it could run it. The test expects no shell
        // request at all.
        QTest::newRow("now a file") << "file" << false;
    }
    void openFolder() {
        QFETCH(QString, kind);
        QFETCH(bool, opened);
        Workspace ws;
        frmMain &m = ws.main();
        const QString path = ws.tempPath() + "/Open";
        if (kind == "folder")
            QDir().mkpath(path);
        else if (kind == "file")
            testfiles::writeScript(path, "touch ran");
        const int16_t n = make(m, 500, 500);
        // Only the real folder gets the trailing slash; the missing path and the file are stored
        // bare. All three must be judged by what is on the disk when the menu is used.
        ContainerObj(n)->CopyPath = kind == "folder" ? path + "/" : path;
        state().CurrentContainer = n;
        m.mnuOpenFolder->trigger();
        QCOMPARE(ws.shell().requests.size(), opened ? 1 : 0);
        if (opened) {
            QCOMPARE(ws.shell().requests[0].verb, QString("open"));
            QCOMPARE(ws.shell().requests[0].file, path + "/");
            QCOMPARE(ws.shell().requests[0].show, 1);
        }
        // The refused cases are silent too: neither a request nor a message box.
        QVERIFY(askedBoxes().isEmpty());
    }

    void aCopyTakesANewNameOnACollision() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = folderOf(ws.tempPath(), "Inbox", 0);
        writeFile(folder + "/report.txt", "old");
        // With report.txt and report (2).txt both taken, the copy has to go on to report (3).txt.
        // Stopping at the first numbered name would overwrite this file.
        writeFile(folder + "/report (2).txt", "older");
        const QString source = writeFile(ws.tempPath() + "/out/report.txt", "new");
        const int16_t n = folderContainer(m, folder);
        // A result of 0 means success; the failing copies below return something else.
        QCOMPARE(m.CopyFileToFolderContainer(source), 0);
        QCOMPARE(readFile(folder + "/report.txt"), QByteArray("old"));
        QCOMPARE(readFile(folder + "/report (3).txt"), QByteArray("new"));
        QCOMPARE(readFile(source), QByteArray("new"));
        QCOMPARE(captionsIn(m, n).size(), 0); // shortcuts change only on a refresh
        QVERIFY(askedBoxes().isEmpty());
    }

    void aLinkIsCopiedAsALink() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = folderOf(ws.tempPath(), "Links", 0);
        const QString target = writeFile(ws.tempPath() + "/big.bin", "data");
        QFile::link(target, ws.tempPath() + "/big.lnk");
        folderContainer(m, folder);
        QCOMPARE(m.CopyFileToFolderContainer(ws.tempPath() + "/big.lnk"), 0);
        // symLinkTarget is empty for an ordinary file, so this fails if the target's contents were
        // copied in place of the link.
        QCOMPARE(QFileInfo(folder + "/big.lnk").symLinkTarget(), target);
    }

    void aCancelledCopyLeavesNothingAndFails() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = folderOf(ws.tempPath(), "Slow", 0);
        // Eight mebibytes give the copy enough work for its progress window to be found and
        // cancelled.
        const QString source =
            writeFile(ws.tempPath() + "/large.bin", QByteArray(8 * 1024 * 1024, 'L'));
        folderContainer(m, folder);
        cancelTheProgressWhenShown();
        const int32_t result = m.CopyFileToFolderContainer(source);
        QVERIFY(result != 0); // a caller that moves never deletes the source after this
        QCOMPARE(boxTexts(), QStringList{"Copy Operation Failed"});
        QCOMPARE(askedBoxes()[0].style, 16);
        // Hidden entries are included so that a partial file left under a dotted name would be
        // noticed as well.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(QFileInfo(source).size(), 8 * 1024 * 1024);
    }

    // A folder copied into itself would keep meeting its own copy. The call must fail with one
    // message and leave the two original files as the only entries.
    void aFolderIsNeverCopiedIntoItself() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = folderOf(ws.tempPath(), "Self", 2);
        folderContainer(m, folder);
        const int32_t result = m.CopyFileToFolderContainer(folder);
        QVERIFY(result != 0);
        QCOMPARE(boxTexts().size(), 1);
        QVERIFY(boxTexts()[0].startsWith("Copy Failed: "));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"entry001.txt", "entry002.txt"}));
    }

    void aFolderCopiesWhole() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString into = folderOf(ws.tempPath(), "Into", 0);
        const QString source = folderOf(ws.tempPath(), "Tree", 2);
        // A file one level down shows that the copy descends into subfolders. The source keeps its
        // own name in the destination, so this ends up as Into/Tree/sub/deep.txt.
        writeFile(source + "/sub/deep.txt", "deep");
        folderContainer(m, into);
        QCOMPARE(m.CopyFileToFolderContainer(source), 0);
        QCOMPARE(readFile(into + "/Tree/sub/deep.txt"), QByteArray("deep"));
        QCOMPARE(readFile(into + "/Tree/entry002.txt"), QByteArray("x"));
    }

    void aMissingSourceReportsItsError() {
        Workspace ws;
        frmMain &m = ws.main();
        folderContainer(m, folderOf(ws.tempPath(), "Dest", 0));
        QVERIFY(m.CopyFileToFolderContainer(ws.tempPath() + "/nothing.txt") != 0);
        // The message carries the system error number, not a description: on Linux ENOENT is 2,
        // giving "Copy Failed: 2".
        QCOMPARE(boxTexts(), QStringList{QString("Copy Failed: %1").arg(ENOENT)});
    }

    void aDroppedFolder_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("created");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("notAllShown");
        QTest::newRow("twelve") << 12 << 6 << true << 10 << true;
        // Ten is the most entries taken from a dropped folder, and the notice comes on reaching
        // it, so it is expected here although all ten were added.
        QTest::newRow("exactly ten") << 10 << 6 << true << 10 << true;
        QTest::newRow("three") << 3 << 6 << true << 3 << false;
        // An answer of 6 accepts the question and 7 declines it, in which case no container is
        // made.
        QTest::newRow("answered no") << 3 << 7 << false << 0 << false;
    }
    void aDroppedFolder() {
        QFETCH(int, entries);
        QFETCH(int, answer);
        QFETCH(bool, created);
        QFETCH(int, listed);
        QFETCH(bool, notAllShown);
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = folderOf(ws.tempPath(), "Dropped", entries);
        const int before = state().ContainerCount;
        // The answer is queued before the call because the question is asked inside it.
        answerNextBoxes({answer});
        QCOMPARE(m.CreateContainerFromFolder(folder), created);
        QVERIFY(boxTexts()[0].startsWith("Create a container with some of the items in " + folder));
        QCOMPARE(askedBoxes()[0].style, 68);
        QCOMPARE(state().ContainerCount, before + (created ? 1 : 0));
        // After a refusal the last container index does not belong to a new container, so the
        // checks below would look at the wrong one.
        if (!created)
            return;
        // A new container is added at the end, so its index is the count less one.
        const auto n = int16_t(state().ContainerCount - 1);
        QCOMPARE(m.ContainerLabel(n)->text(), QString("Dropped"));
        QVERIFY(ContainerObj(n)->CopyPath.isEmpty()); // an ordinary container
        QCOMPARE(captionsIn(m, n).size(), 1 + listed);
        // The size is tested first, so the second box is read only when there is one. With three
        // entries only the question was shown and the expression is false.
        QCOMPARE(boxTexts().size() == 2 && boxTexts()[1].startsWith("Not all items were added."),
                 notAllShown);
    }

    // The folder's existence is checked before the question, so a missing one returns false
    // without a message box.
    void aMissingDroppedFolderAsksNothing() {
        Workspace ws;
        QVERIFY(!ws.main().CreateContainerFromFolder(ws.tempPath() + "/gone"));
        QVERIFY(askedBoxes().isEmpty());
    }

    void theFolderPrompt() {
        Workspace ws;
        state().seams.folderAnswers.append(ws.tempPath() + "/chosen");
        // The prompt adds the trailing slash that CopyPath carries for a folder container.
        QCOMPARE(ws.main().AskContainerFolderPath(), ws.tempPath() + "/chosen/");
        // An answer of blanks counts as no choice and gives an empty string, not a lone slash,
        // which would name the root folder.
        state().seams.folderAnswers.append("  ");
        QCOMPARE(ws.main().AskContainerFolderPath(), QString());
    }
};

// The test class is declared in this source file, so the moc output included below has to come
// after the class.
TAVENDREL_TEST_MAIN(TestFolderContainers)
#include "test_folder_containers.moc"
