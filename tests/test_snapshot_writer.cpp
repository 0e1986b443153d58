// Snapshots written from what the last one left: only the files that changed are written, a
// container that only changed its number keeps its file, a crash anywhere inside leaves the
// last complete set; and the writer's thread, which takes the sets that edits hand over,
// writes the newest of those that arrived while it was busy.
#include "persistence/DataFolderFiles.h"
#include "persistence/SnapshotWriter.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <atomic>
#include <sys/stat.h>

namespace {

struct Crash {};

WorkspaceFiles workspace(const QByteArray &settings, const QList<QByteArray> &names) {
    WorkspaceFiles w;
    w.settings = "108\r\n[Name]\r\n" + settings + "\r\n";
    for (const QByteArray &name : names)
        w.containers.push_back("108\r\n[Container]\r\n-1\r\n[Name]\r\n" + name + "\r\n");
    return w;
}

QStringList entries(const QString &folder) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// What the snapshot set on disk holds: the settings snapshot and the container snapshots from
// 0 to the first gap.
WorkspaceFiles snapshotSet(const QString &folder) {
    DataFolderFiles files(folder);
    WorkspaceFiles w;
    w.settings = DataFolderFiles::readWhole(files.settingsSnapshot()).value_or("none");
    for (int n = 0;; ++n) {
        const std::optional<QByteArray> c = DataFolderFiles::readWhole(files.containerSnapshot(n));
        if (!c)
            break;
        w.containers.push_back(*c);
    }
    return w;
}

bool same(const WorkspaceFiles &a, const WorkspaceFiles &b) {
    return a.settings == b.settings && a.containers == b.containers;
}

ino_t inode(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

void copyTree(const QString &from, const QString &to) {
    for (const QString &name : entries(from)) {
        const QFileInfo fi(from + "/" + name);
        if (fi.isDir())
            QDir().mkpath(to + "/" + name);
        else
            QFile::copy(fi.filePath(), to + "/" + name);
    }
}

// The older set, and the newer one: "B" changed, "C" gone, "D" new, "A" now on top.
const WorkspaceFiles Older = workspace("one", {"A", "B", "C"});
const WorkspaceFiles Newer = workspace("two", {"B2", "D", "A"});

} // namespace

Q_DECLARE_METATYPE(WorkspaceFiles)

class TestSnapshotWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyWhatChangedIsWritten_data() {
        QTest::addColumn<WorkspaceFiles>("newer");
        QTest::addColumn<QStringList>("keptFiles"); // the files of the older set left as they were
        QTest::newRow("nothing changed") << Older
                                         << QStringList{"Tavendrel.REC", "Containers/0.REC",
                                                        "Containers/1.REC", "Containers/2.REC"};
        QTest::newRow("one container changed")
            << workspace("one", {"A", "B2", "C"})
            << QStringList{"Tavendrel.REC", "Containers/0.REC", "Containers/2.REC"};
        QTest::newRow("only the settings changed")
            << workspace("two", {"A", "B", "C"})
            << QStringList{"Containers/0.REC", "Containers/1.REC", "Containers/2.REC"};
        QTest::newRow("changed, renumbered, removed and added") << Newer << QStringList{};
    }
    void onlyWhatChangedIsWritten() {
        QFETCH(WorkspaceFiles, newer);
        QFETCH(QStringList, keptFiles);
        QTemporaryDir dir;
        DataFolderFiles files(dir.path());
        files.setSyncToDisk(false);
        QVERIFY(files.writeSnapshot(Older));
        QMap<QString, ino_t> before;
        for (const QString &name : entries(dir.path()))
            before[name] = inode(dir.path() + "/" + name);
        QVERIFY(files.writeSnapshot(newer, &Older));
        QVERIFY(same(snapshotSet(dir.path()), newer));
        for (const QString &name : entries(dir.path())) {
            if (!name.endsWith(".REC"))
                continue;
            const bool kept = before.value(name) == inode(dir.path() + "/" + name);
            QVERIFY2(kept == keptFiles.contains(name), qPrintable(name));
        }
        QVERIFY(!entries(dir.path()).contains("Tavendrel.staging"));
        QVERIFY(!entries(dir.path()).contains("Containers/3.REC"));
    }

    void aRenumberedContainerKeepsItsFile() {
        QTemporaryDir dir;
        DataFolderFiles files(dir.path());
        files.setSyncToDisk(false);
        QVERIFY(files.writeSnapshot(Older));
        const ino_t a = inode(files.containerSnapshot(0));
        QVERIFY(files.writeSnapshot(Newer, &Older));
        QCOMPARE(inode(files.containerSnapshot(2)), a); // "A", linked, not written again
        // A full save after it leaves every real file whole and no snapshot behind.
        QVERIFY(files.replaceRealFiles(Newer));
        QCOMPARE(entries(dir.path()),
                 QStringList({"Containers", "Containers/0.con", "Containers/1.con",
                              "Containers/2.con", "Tavendrel.ini"}));
        QCOMPARE(DataFolderFiles::readWhole(files.containerFile(2)), Newer.containers[2]);
    }

    void aSetChangedFromOutsideIsWrittenWhole() {
        QTemporaryDir dir;
        DataFolderFiles files(dir.path());
        files.setSyncToDisk(false);
        QVERIFY(files.writeSnapshot(Older));
        QVERIFY(QFile::remove(files.containerSnapshot(1)));
        testfiles::writeFile(files.containerSnapshot(2), "other");
        QVERIFY(files.writeSnapshot(Older, &Older));
        QVERIFY(same(snapshotSet(dir.path()), Older));
    }

    // A crash before any one file operation of a snapshot written from the last one, then
    // the start after it: the set promoted is always the older or the newer one, whole.
    void crashAnywhereInsideAnIncrementalSnapshot() {
        int crashes = 0;
        for (int at = 1;; ++at) {
            QTemporaryDir dir;
            {
                DataFolderFiles setup(dir.path());
                setup.setSyncToDisk(false);
                QVERIFY(setup.writeSnapshot(Older));
            }
            int steps = 0;
            DataFolderFiles files(dir.path(), [&] {
                if (++steps == at)
                    throw Crash{};
            });
            files.setSyncToDisk(false);
            bool crashed = false;
            try {
                files.writeSnapshot(Newer, &Older);
            } catch (const Crash &) {
                crashed = true;
            }
            if (!crashed)
                break;
            ++crashes;
            QTemporaryDir copy;
            copyTree(dir.path(), copy.path());
            DataFolderFiles start(copy.path());
            start.setSyncToDisk(false);
            QVERIFY(start.finishInterrupted());
            const WorkspaceFiles found = snapshotSet(copy.path());
            if (!same(found, Older) && !same(found, Newer))
                qWarning() << "crash at" << at << entries(copy.path());
            QVERIFY(same(found, Older) || same(found, Newer));
            QVERIFY(!entries(copy.path()).contains("Tavendrel.staging"));
        }
        QVERIFY2(crashes > 6, "the snapshot has too few file operations to crash in");
    }

    // Sets handed over while the writer is busy: only the newest of them is written after
    // the one under way, and the handing over never waits for the disk.
    void theNewestSetHandedOverWins() {
        QTemporaryDir dir;
        std::atomic<bool> release = false, holding = false;
        QStringList staged; // every staged file's content, at every step (only the writer adds)
        DataFolderFiles held(dir.path(), [&] {
            holding = true;
            while (!release)
                std::this_thread::yield();
            for (const QString &name : entries(dir.path() + "/Tavendrel.staging"))
                staged << QString::fromLatin1(
                    testfiles::readFile(dir.path() + "/Tavendrel.staging/" + name));
        });
        held.setSyncToDisk(false);
        SnapshotWriter writer;
        writer.write(held, workspace("first", {"A"}));
        QTRY_VERIFY_WITH_TIMEOUT(holding, 60000);
        writer.write(held, workspace("second", {"B"}));
        writer.write(held, workspace("third", {"C"}));
        release = true;
        QVERIFY(writer.finish());
        QVERIFY(same(snapshotSet(dir.path()), workspace("third", {"C"})));
        QVERIFY(!staged.join("").contains("second"));
        QVERIFY(staged.join("").contains("first"));
        QVERIFY(writer.inPlace() && same(*writer.inPlace(), workspace("third", {"C"})));
    }

    void aFailedSnapshotIsToldAndTheNextIsWrittenWhole() {
        QTemporaryDir dir;
        DataFolderFiles files(dir.path());
        files.setSyncToDisk(false);
        SnapshotWriter writer;
        writer.write(files, Older);
        QVERIFY(writer.finish());
        // Something in the way of the staging folder: the next snapshot cannot be written.
        testfiles::writeFile(dir.path() + "/Tavendrel.staging", "in the way");
        writer.write(files, Newer);
        QVERIFY(!writer.finish());
        QVERIFY(writer.error().contains("Tavendrel.staging"));
        QVERIFY(!writer.inPlace());
        QVERIFY(same(snapshotSet(dir.path()), Older));
        QVERIFY(QFile::remove(dir.path() + "/Tavendrel.staging"));
        writer.write(files, Newer);
        QVERIFY(writer.finish());
        QVERIFY(writer.error().isEmpty());
        QVERIFY(same(snapshotSet(dir.path()), Newer));
    }
};

TAVENDREL_TEST_MAIN(TestSnapshotWriter)
#include "test_snapshot_writer.moc"
