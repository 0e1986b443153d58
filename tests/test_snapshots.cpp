// The data folder's file sets: snapshots, full saves and the promotion at start, and a crash
// at every single file operation inside them (simulated in-process: the operation stops
// where it is, the files stay as they are, and the next start finds them).
#include "persistence/DataFolderFiles.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <sys/stat.h>

namespace {

struct Crash {};

QStringList entries(const QString &folder) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

WorkspaceFiles workspace(const QByteArray &tag, int containers) {
    WorkspaceFiles w;
    w.settings = "108\r\n[Name]\r\n" + tag + "\r\n";
    for (int n = 0; n < containers; ++n)
        w.containers.push_back("108\r\n[Container]\r\n-1\r\n[Name]\r\n" + tag + "-" +
                               QByteArray::number(n) + "\r\n");
    return w;
}

// What a start reads: the settings file and the container files from 0 to the first gap.
WorkspaceFiles whatLoads(const QString &folder) {
    DataFolderFiles files(folder);
    WorkspaceFiles w;
    w.settings = DataFolderFiles::readWhole(files.settingsFile()).value_or("none");
    for (int n = 0;; ++n) {
        const std::optional<QByteArray> c = DataFolderFiles::readWhole(files.containerFile(n));
        if (!c)
            break;
        w.containers.push_back(*c);
    }
    return w;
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

// The file's identity on disk: a file written again (under a new name, renamed over it) has
// another.
ino_t inodeOf(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

bool same(const WorkspaceFiles &a, const WorkspaceFiles &b) {
    return a.settings == b.settings && a.containers == b.containers;
}

// Runs `op` with a crash before file operation `at` (0: none); true when it crashed.
bool runCrashingAt(const QString &folder, int at,
                   const std::function<bool(DataFolderFiles &)> &op) {
    int steps = 0;
    DataFolderFiles files(folder, [&] {
        if (++steps == at)
            throw Crash{};
    });
    files.setSyncToDisk(false);
    try {
        op(files);
    } catch (const Crash &) {
        return true;
    }
    return false;
}

// Files the tests make end with a line break; one cut off by a crash does not.
SnapshotCheck check() {
    SnapshotCheck c;
    c.settingsCut = c.containerCut = [](const QByteArray &bytes) {
        return !bytes.endsWith("\r\n");
    };
    c.asideFolder = QStringLiteral("Aside");
    return c;
}

const QByteArray Cut = "108\r\n[Container]\r\n-1\r\n[Name]\r\ncut of";

bool start(const QString &folder) {
    DataFolderFiles files(folder);
    files.setSyncToDisk(false);
    return files.promoteSnapshots(check());
}

} // namespace

class TestSnapshots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void snapshotThenFullSave() {
        QTemporaryDir dir;
        DataFolderFiles files(dir.path());
        const WorkspaceFiles w = workspace("A", 3);
        QVERIFY(files.writeSnapshot(w));
        QCOMPARE(entries(dir.path()),
                 QStringList({"Containers", "Containers/0.REC", "Containers/1.REC",
                              "Containers/2.REC", "Tavendrel.REC"}));
        QCOMPARE(DataFolderFiles::readWhole(files.containerSnapshot(2)), w.containers[2]);
        QVERIFY(files.writeSnapshot(workspace("B", 1)));
        QCOMPARE(entries(dir.path()),
                 QStringList({"Containers", "Containers/0.REC", "Tavendrel.REC"}));
        testfiles::writeFile(files.containerFile(4), "old");
        testfiles::writeFile(files.containersFolder() + "/notes.con", "foreign");
        QVERIFY(files.writeSnapshot(w));
        QVERIFY(files.replaceRealFiles(w));
        QCOMPARE(entries(dir.path()),
                 QStringList({"Containers", "Containers/0.con", "Containers/1.con",
                              "Containers/2.con", "Tavendrel.ini"}));
        QVERIFY(same(whatLoads(dir.path()), w));
    }

    // The record of deleted containers comes and goes with the set it belongs to.
    void theDeletionRecordGoesWithItsSet() {
        QTemporaryDir dir;
        DataFolderFiles files(dir.path());
        files.setSyncToDisk(false);
        const WorkspaceFiles full = workspace("full", 3);
        QVERIFY(files.writeSnapshot(full) && files.replaceRealFiles(full));
        WorkspaceFiles less = workspace("less", 1);
        less.deletedContainers = 2;
        QVERIFY(files.writeSnapshot(less));
        QCOMPARE(DataFolderFiles::readWhole(files.deletionRecord()), QByteArray("2\r\n"));
        QVERIFY(files.writeSnapshot(full)); // undone: none deleted
        QVERIFY(!QFile::exists(files.deletionRecord()));
        QVERIFY(files.writeSnapshot(less));
        QVERIFY(!files.realFilesHold(full));
        QVERIFY(start(dir.path()));
        QVERIFY(same(whatLoads(dir.path()), less));
        QCOMPARE(entries(dir.path()),
                 QStringList({"Containers", "Containers/0.con", "Tavendrel.ini"}));
        QVERIFY(files.writeSnapshot(less) && files.replaceRealFiles(less));
        QCOMPARE(entries(dir.path()),
                 QStringList({"Containers", "Containers/0.con", "Tavendrel.ini"}));
    }

    // A full save, or a snapshot, writes only the files that changed since the full save before
    // it; the others are neither written nor waited for. A crash's set made so is promoted
    // whole, and leaves no snapshot behind.
    void onlyWhatChangedIsWritten_data() {
        QTest::addColumn<QList<int>>("changed"); // -1: the settings
        QTest::newRow("nothing") << QList<int>{};
        QTest::newRow("one container") << QList<int>{7};
        QTest::newRow("the settings and two containers") << QList<int>{-1, 0, 29};
    }
    void onlyWhatChangedIsWritten() {
        QFETCH(QList<int>, changed);
        const WorkspaceFiles before = workspace("before", 30);
        WorkspaceFiles after = before;
        for (const int n : changed)
            (n < 0 ? after.settings : after.containers[size_t(n)]) += "[Opacity]\r\n50\r\n";
        // Once as a full save, once as a crash after the snapshot and the next start.
        for (const bool crash : {false, true}) {
            QTemporaryDir dir;
            DataFolderFiles files(dir.path());
            files.setSyncToDisk(false);
            QVERIFY(files.writeSnapshot(before) && files.replaceRealFiles(before));
            std::vector<ino_t> inodes{inodeOf(files.settingsFile())};
            for (int n = 0; n < 30; ++n)
                inodes.push_back(inodeOf(files.containerFile(n)));
            QVERIFY(files.writeSnapshot(after));
            QVERIFY(crash ? start(dir.path()) : files.replaceRealFiles(after));
            QVERIFY(same(whatLoads(dir.path()), after));
            QCOMPARE(entries(dir.path()).filter(".REC"), QStringList());
            for (int n = -1; n < 30; ++n) {
                const QString path = n < 0 ? files.settingsFile() : files.containerFile(n);
                QVERIFY2((inodeOf(path) == inodes[size_t(n + 1)]) != changed.contains(n),
                         qPrintable(QString("file %1, after a crash: %2").arg(n).arg(crash)));
            }
        }
    }

    void promotion_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("nothing to promote") << QStringList{"Tavendrel.ini", "Containers/0.con"}
                                            << QStringList{"Tavendrel.ini", "Containers/0.con"};
        QTest::newRow("gaps close in order")
            << QStringList{"Tavendrel.ini",    "Tavendrel.REC",    "Containers/0.REC",
                           "Containers/1.REC", "Containers/5.REC", "Containers/0.con",
                           "Containers/3.con", "Containers/x.REC"}
            << QStringList{"Tavendrel.ini=Tavendrel.REC", "Containers/0.con=Containers/0.REC",
                           "Containers/1.con=Containers/1.REC",
                           "Containers/2.con=Containers/5.REC"};
        QTest::newRow("settings snapshot alone, both deleted, empties the containers")
            << QStringList{"Tavendrel.ini", "Tavendrel.REC", "Tavendrel.deleted",
                           "Containers/0.con", "Containers/1.con"}
            << QStringList{"Tavendrel.ini=Tavendrel.REC"};
        QTest::newRow("container snapshots alone")
            << QStringList{"Tavendrel.ini", "Containers/0.REC", "Containers/1.REC",
                           "Containers/0.con", "Containers/1.con"}
            << QStringList{"Tavendrel.ini", "Containers/0.con=Containers/0.REC",
                           "Containers/1.con=Containers/1.REC"};
        QTest::newRow("no first snapshot: nothing")
            << QStringList{"Tavendrel.ini", "Containers/3.REC", "Containers/0.con"}
            << QStringList{"Tavendrel.ini", "Containers/0.con", "Containers/3.REC"};
        QStringList twelve{"Tavendrel.REC"}, promoted{"Tavendrel.ini=Tavendrel.REC"};
        for (int n = 0; n < 12; ++n) {
            twelve << QString("Containers/%1.REC").arg(n);
            promoted << QString("Containers/%1.con=Containers/%1.REC").arg(n);
        }
        QTest::newRow("twelve keep their numbers") << twelve << promoted;
    }
    void promotion() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        for (const QString &name : before) // the record of deletions counts every file
            testfiles::writeFile(dir.path() + "/" + name,
                                 name == "Tavendrel.deleted" ? "9\r\n" : name.toUtf8() + "\r\n");
        QVERIFY(start(dir.path()));
        QStringList expected, found;
        for (const QString &e : after) {
            expected << e.section('=', 0, 0) + ":" + e.section('=', -1) + "\r\n";
            found << e.section('=', 0, 0) + ":" +
                         DataFolderFiles::readWhole(dir.path() + "/" + e.section('=', 0, 0))
                             .value_or("missing");
        }
        QCOMPARE(found, expected);
        QStringList names;
        for (const QString &e : after)
            names << e.section('=', 0, 0);
        names << "Containers";
        names.sort();
        QCOMPARE(entries(dir.path()), names);
    }

    // A snapshot set that holds a file cut off never replaces the full save: the whole set
    // is moved aside. Whole sets, the older form without a settings snapshot among them,
    // are promoted.
    void cutSetsAreSetAside_data() {
        QTest::addColumn<QStringList>("snapshots"); // "!" marks a file cut off
        QTest::addColumn<bool>("aside");
        QTest::newRow("older form, cut") << QStringList{"Containers/0.REC!"} << true;
        QTest::newRow("older form, whole")
            << QStringList{"Containers/0.REC", "Containers/1.REC"} << false;
        QTest::newRow("settings snapshot cut")
            << QStringList{"Tavendrel.REC!", "Containers/0.REC"} << true;
        QTest::newRow("a later container cut, foreign names go along")
            << QStringList{"Tavendrel.REC", "Containers/0.REC", "Containers/1.REC!",
                           "Containers/x.REC"}
            << true;
    }
    void cutSetsAreSetAside() {
        QFETCH(QStringList, snapshots);
        QFETCH(bool, aside);
        QTemporaryDir dir;
        DataFolderFiles files(dir.path());
        const WorkspaceFiles saved = workspace("saved", 2);
        QVERIFY(files.writeSnapshot(saved) && files.replaceRealFiles(saved));
        QMap<QString, QByteArray> laid;
        for (QString name : snapshots) {
            const bool cut = name.endsWith('!');
            name.remove('!');
            laid[name] =
                cut ? Cut : "108\r\n[Container]\r\n-1\r\n[Name]\r\n" + name.toUtf8() + "\r\n";
            testfiles::writeFile(dir.path() + "/" + name, laid[name]);
        }
        QVERIFY(files.promoteSnapshots(check()));
        QCOMPARE(files.setAside(), aside ? QString("Aside") : QString());
        if (!aside) {
            QCOMPARE(whatLoads(dir.path()).containers,
                     std::vector<QByteArray>({laid["Containers/0.REC"], laid["Containers/1.REC"]}));
            return;
        }
        QVERIFY(same(whatLoads(dir.path()), saved));
        QStringList expected{"Aside", "Containers", "Containers/0.con", "Containers/1.con",
                             "Tavendrel.ini"};
        for (auto it = laid.begin(); it != laid.end(); ++it) {
            expected << "Aside/" + it.key();
            QCOMPARE(testfiles::readFile(dir.path() + "/Aside/" + it.key()), it.value());
        }
        if (expected.contains("Aside/Containers/0.REC"))
            expected << "Aside/Containers";
        expected.sort();
        QCOMPARE(entries(dir.path()), expected);
        // The next set cut off goes beside it, not over it.
        testfiles::writeFile(files.containerSnapshot(0), Cut);
        QVERIFY(files.promoteSnapshots(check()));
        QCOMPARE(files.setAside(), QString("Aside (2)"));
        QCOMPARE(testfiles::readFile(dir.path() + "/Aside (2)/Containers/0.REC"), Cut);
        QVERIFY(same(whatLoads(dir.path()), saved));
    }

    // A crash before any one file operation of a snapshot, a full save or a promotion, and a
    // second crash inside the start after it: the workspace that loads in the end is always
    // the last complete one, never a mix and never less.
    void crashAnywhere_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("snapshot") << 0;
        QTest::newRow("full save") << 1;
        QTest::newRow("promotion") << 2;
        QTest::newRow("setting a cut set aside") << 3;
    }
    void crashAnywhere() {
        QFETCH(int, kind);
        const WorkspaceFiles older = workspace("old", 3);
        const WorkspaceFiles snapshot = workspace("snap", 4);
        WorkspaceFiles newer = workspace("new", 2);
        newer.deletedContainers = 1; // one of the three before it was deleted
        int crashes = 0;
        for (int at = 1;; ++at) {
            QTemporaryDir dir;
            {
                DataFolderFiles setup(dir.path());
                setup.setSyncToDisk(false);
                QVERIFY(setup.writeSnapshot(older) && setup.replaceRealFiles(older));
                QVERIFY(setup.writeSnapshot(snapshot));
                if (kind == 3)
                    testfiles::writeFile(setup.containerSnapshot(2), Cut);
            }
            bool crashed = false;
            WorkspaceFiles complete;
            if (kind == 0) {
                crashed = runCrashingAt(dir.path(), at,
                                        [&](DataFolderFiles &f) { return f.writeSnapshot(newer); });
                complete = crashed ? snapshot : newer;
            } else if (kind == 1) {
                crashed = runCrashingAt(dir.path(), at, [&](DataFolderFiles &f) {
                    return f.writeSnapshot(newer) && f.replaceRealFiles(newer);
                });
                complete = snapshot;
            } else {
                crashed = runCrashingAt(dir.path(), at, [&](DataFolderFiles &f) {
                    return f.promoteSnapshots(check());
                });
                complete = kind == 2 ? snapshot : older;
            }
            if (!crashed)
                break;
            ++crashes;
            // The next start crashes too, inside its own promotion, at every point.
            for (int again = 1;; ++again) {
                QTemporaryDir copy;
                copyTree(dir.path(), copy.path());
                const bool second = runCrashingAt(copy.path(), again, [](DataFolderFiles &f) {
                    return f.promoteSnapshots(check());
                });
                QVERIFY(start(copy.path()));
                const WorkspaceFiles loaded = whatLoads(copy.path());
                // A full save that got as far as its new snapshot counts as the newer workspace.
                const bool ok = same(loaded, complete) || (kind < 2 && same(loaded, newer));
                if (kind == 3) // the cut set is kept whole, in one place
                    QCOMPARE(testfiles::readFile(copy.path() + "/Aside/Containers/2.REC"), Cut);
                if (!ok)
                    qWarning() << "crash at" << at << "then" << again << entries(copy.path());
                QVERIFY(ok);
                QVERIFY(!entries(copy.path()).contains("Tavendrel.journal"));
                QVERIFY(!entries(copy.path()).contains("Tavendrel.staging"));
                if (!second)
                    break;
            }
        }
        QVERIFY2(crashes > 6, "the operation has too few file operations to crash in");
    }

    void failedRenameKeepsEverySnapshot() {
        QTemporaryDir dir;
        DataFolderFiles files(dir.path());
        const WorkspaceFiles older = workspace("old", 2);
        QVERIFY(files.writeSnapshot(older) && files.replaceRealFiles(older));
        const WorkspaceFiles snap = workspace("snap", 2);
        QVERIFY(files.writeSnapshot(snap));
        // Something in the way of the second container file: its rename fails.
        QFile::remove(files.containerFile(1));
        QVERIFY(QDir().mkpath(files.containerFile(1) + "/inside"));
        QVERIFY(!files.promoteSnapshots());
        QVERIFY(!files.error().isEmpty());
        QCOMPARE(DataFolderFiles::readWhole(files.containerSnapshot(1)), snap.containers[1]);
        QCOMPARE(DataFolderFiles::readWhole(files.settingsSnapshot()), snap.settings);
        QVERIFY(!start(dir.path())); // still in the way: still kept
        QVERIFY(QDir(files.containerFile(1)).removeRecursively());
        QVERIFY(start(dir.path()));
        QVERIFY(same(whatLoads(dir.path()), snap));
        QCOMPARE(entries(dir.path()), QStringList({"Containers", "Containers/0.con",
                                                   "Containers/1.con", "Tavendrel.ini"}));
    }

    void writesAreNeverSeenHalfDone() {
        QTemporaryDir dir;
        const WorkspaceFiles w = workspace("x", 1);
        // A crash in the middle of writing the settings file of a full save.
        for (int at = 1; at < 40; ++at) {
            const bool crashed = runCrashingAt(dir.path(), at, [&](DataFolderFiles &f) {
                return f.writeSnapshot(w) && f.replaceRealFiles(w);
            });
            for (const QString &name : entries(dir.path()))
                if (name.endsWith(".ini") || name.endsWith(".con") || name.endsWith(".REC"))
                    QVERIFY(DataFolderFiles::readWhole(dir.path() + "/" + name)->endsWith("\r\n"));
            if (!crashed)
                break;
        }
    }
};

TAVENDREL_TEST_MAIN(TestSnapshots)
#include "test_snapshots.moc"
