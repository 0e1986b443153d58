// A start after a crash, through the real loading of the workspace: snapshots that a crash
// cut off (as when they were written in place) never replace the last full save; they are
// moved aside and the user is told once. A whole set of container snapshots without a
// settings snapshot is still put in place of the container files.
#include "support/Containers.h"
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace {

using Files = QMap<QString, QByteArray>;

// Every file under the folder, relative to it.
Files filesUnder(const QString &folder) {
    Files out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out[QDir(folder).relativeFilePath(path)] = testfiles::readFile(path);
    }
    return out;
}

// What the workspace shows: each container's title, bottom first, with the paths of the
// shortcuts inside it.
QStringList contents(frmMain &m) {
    const ProgramState &s = state();
    QStringList out;
    for (const ZOrderEntry &e : s.ZOrderList) {
        if (e.Kind != ZOrderEntry::KindContainer || !testcontainers::live(e.Index))
            continue;
        QStringList paths;
        for (const ShortcutEntry &sc : s.ShortcutSlots)
            if (sc.Index >= 0 && sc.Obj &&
                m.lblShortcut(sc.Index)->parentWidget() == m.ContainerFrame(e.Index))
                paths << QFileInfo(sc.Obj->Path).fileName();
        paths.sort();
        out << m.ContainerLabel(e.Index)->text() + ": " + paths.join(", ");
    }
    return out;
}

// A full save of "Tools" with two shortcuts and "Docs" with one, then the snapshot that an
// edit after it wrote ("Tools" renamed).
struct Saved {
    Files full;
    Files snapshot;
    QStringList shown;
};

Saved saveTwoContainers(const QString &targets) {
    Saved out;
    Workspace ws;
    frmMain &m = ws.main();
    const int16_t tools = testcontainers::make(m, 500, 500);
    const int16_t docs = testcontainers::make(m, 4500, 500, 3000, 2000);
    m.ContainerLabel(tools)->setText("Tools");
    m.ContainerLabel(docs)->setText("Docs");
    int row = 0;
    for (const auto &[container, name] :
         {std::pair{tools, "editor"}, {tools, "terminal"}, {docs, "letter.txt"}}) {
        QString path = testfiles::writeFile(targets + "/" + name, "x");
        m.AddFile(path, m.ContainerFrame(container), 100, float(300 + 400 * row++));
    }
    if (!m.SaveWorkspace(false, false))
        qFatal("the full save failed");
    out.shown = contents(m);
    out.full = filesUnder(ws.dataFolder());
    m.ContainerLabel(tools)->setText("Tools, renamed");
    if (!m.SaveContainers(true))
        qFatal("the snapshot failed");
    for (auto [name, bytes] : filesUnder(ws.dataFolder()).asKeyValueRange())
        if (name.endsWith(".REC"))
            out.snapshot[name] = bytes;
    return out;
}

// The bytes up to two characters into the value after the n-th (from 1) `tag` line.
QByteArray cutInsideValue(const QByteArray &file, const QByteArray &tag, int n) {
    qsizetype at = -1;
    for (int i = 0; i < n; ++i)
        at = file.indexOf(tag + "\r\n", at + 1);
    if (at < 0)
        qFatal("no such value to cut");
    return file.left(at + tag.size() + 2 + 2);
}

const QString Aside = QStringLiteral("Incomplete snapshots 2026-01-05 09-00-00");

QByteArray named(const char *name) {
    return QByteArray("108\r\n[Container]\r\n-1\r\n[Name]\r\n") + name + "\r\n";
}

// The folders that promotions moved incomplete snapshot sets into.
QStringList asideFolders(const QString &dataFolder) {
    return QDir(dataFolder)
        .entryList({"Incomplete snapshots*"}, QDir::Dirs, QDir::Name)
        .filter(QRegularExpression("^Incomplete snapshots \\d"));
}

} // namespace

class TestCrashRecovery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cutSnapshotsNeverReplaceTheFullSave_data() {
        QTest::addColumn<bool>("settingsSnapshot");
        QTest::newRow("container snapshot cut in a shortcut's value") << false;
        QTest::newRow("settings snapshot cut, container snapshots whole") << true;
    }
    void cutSnapshotsNeverReplaceTheFullSave() {
        QFETCH(bool, settingsSnapshot);
        QTemporaryDir targets;
        const Saved saved = saveTwoContainers(targets.path());
        QCOMPARE(saved.shown, QStringList({"Tools: editor, terminal", "Docs: letter.txt"}));
        QCOMPARE(saved.snapshot.keys(),
                 QStringList({"Containers/0.REC", "Containers/1.REC", "Tavendrel.REC"}));
        Files cut;
        if (settingsSnapshot) {
            cut = saved.snapshot;
            cut["Tavendrel.REC"] = cutInsideValue(cut["Tavendrel.REC"], "[Opacity]", 1);
        } else {
            // What a crash left while the first container's snapshot was written in place:
            // its second shortcut cut off inside its path, no line end, nothing after it.
            cut["Containers/0.REC"] =
                cutInsideValue(saved.snapshot["Containers/0.REC"], "[LinkPath]", 2);
        }
        Files laid = saved.full;
        laid.insert(cut);
        Files expected = saved.full;
        for (auto [name, bytes] : cut.asKeyValueRange())
            expected[Aside + "/" + name] = bytes;
        {
            Workspace ws(withFiles(laid));
            QCOMPARE(contents(ws.main()), saved.shown);
            QCOMPARE(filesUnder(ws.dataFolder()), expected);
            QCOMPARE(askedBoxes().size(), 1);
            const AskedBox box = askedBoxes().first();
            QCOMPARE(box.style, 48);
            QCOMPARE(box.title, QString("Tavendrel"));
            QVERIFY2(box.text.contains(QDir::toNativeSeparators(ws.dataFolder() + "/" + Aside)),
                     qPrintable(box.text));
            // The next save holds the whole workspace, and leaves what was set aside.
            QVERIFY(ws.main().SaveWorkspace(false, false));
            laid = filesUnder(ws.dataFolder());
        }
        QCOMPARE(laid.keys(), expected.keys());
        for (const QString &name : cut.keys())
            QCOMPARE(laid[Aside + "/" + name], cut[name]);
        Workspace again(withFiles(laid));
        QCOMPARE(contents(again.main()), saved.shown);
        QVERIFY(askedBoxes().isEmpty()); // said once
    }

    void wholeContainerSnapshotsArePromoted() {
        QTemporaryDir targets;
        const Saved saved = saveTwoContainers(targets.path());
        Files laid = saved.full;
        laid["Containers/0.REC"] = saved.snapshot["Containers/0.REC"];
        laid["Containers/1.REC"] = saved.snapshot["Containers/1.REC"];
        Workspace ws(withFiles(laid));
        QCOMPARE(contents(ws.main()),
                 QStringList({"Tools, renamed: editor, terminal", "Docs: letter.txt"}));
        QVERIFY(askedBoxes().isEmpty());
        const Files now = filesUnder(ws.dataFolder());
        QCOMPARE(now.keys(), saved.full.keys());
        QCOMPARE(now["Containers/0.con"], saved.snapshot["Containers/0.REC"]);
        QCOMPARE(now["Tavendrel.ini"], saved.full["Tavendrel.ini"]);
    }

    // A container file lost or deleted from outside leaves a gap in the numbering: loading
    // reads the files before the gap, and the session's snapshots stand for what it read.
    void aGapInTheContainerFilesKeepsTheSessionsSnapshots_data() {
        QTest::addColumn<bool>("deleteOne");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a container renamed") << false << QStringList({"A, renamed: ", "B: "});
        QTest::newRow("a container deleted") << true << QStringList({"A, renamed: "});
    }
    void aGapInTheContainerFilesKeepsTheSessionsSnapshots() {
        QFETCH(bool, deleteOne);
        QFETCH(QStringList, shown);
        Files laid{{"Tavendrel.ini", "108\r\n"},
                   {"Containers/0.con", named("A")},
                   {"Containers/1.con", named("B")},
                   {"Containers/3.con", named("D")}};
        {
            Workspace ws(withFiles(laid));
            frmMain &m = ws.main();
            QCOMPARE(contents(m), QStringList({"A: ", "B: "}));
            m.ContainerLabel(0)->setText("A, renamed");
            if (deleteOne)
                m.DeleteContainer(1, false);
            QVERIFY(m.SaveContainers(true));
            laid = filesUnder(ws.dataFolder()); // as a kill leaves them
        }
        Workspace again(withFiles(laid));
        QCOMPARE(contents(again.main()), shown);
        QVERIFY2(askedBoxes().isEmpty(), qPrintable(askedBoxes().value(0).text));
        QCOMPARE(asideFolders(again.dataFolder()), QStringList());
    }

    // Each start that sets a cut set aside says where it went; the data folder keeps the three
    // latest of them.
    void onlyTheLatestIncompleteSetsAreKept() {
        QTemporaryDir targets;
        const Saved saved = saveTwoContainers(targets.path());
        Files laid = saved.full;
        const QString mine = "Incomplete snapshots, kept by hand/notes.txt";
        laid[mine] = "mine";
        QStringList expected;
        for (int start = 1; start <= 5; ++start) {
            laid["Containers/0.REC"] =
                cutInsideValue(saved.snapshot["Containers/0.REC"], "[LinkPath]", 2);
            Workspace ws(withFiles(laid));
            QCOMPARE(contents(ws.main()), saved.shown);
            const QString made = start == 1 ? Aside : Aside + QString(" (%1)").arg(start);
            expected << made;
            while (expected.size() > 3)
                expected.removeFirst();
            QCOMPARE(asideFolders(ws.dataFolder()), expected);
            QCOMPARE(askedBoxes().size(), 1);
            QVERIFY2(askedBoxes().first().text.contains(
                         QDir::toNativeSeparators(ws.dataFolder() + "/" + made)),
                     qPrintable(askedBoxes().first().text));
            QVERIFY2(askedBoxes().first().text.contains("three latest"),
                     qPrintable(askedBoxes().first().text));
            laid = filesUnder(ws.dataFolder());
        }
        QVERIFY(laid.contains(Aside + " (5)/Containers/0.REC"));
        // A folder of the user's own that only begins the same way is never touched.
        QCOMPARE(laid.value(mine), QByteArray("mine"));
    }

    // A container file that makes no container is written back into every snapshot; one
    // without a line break at its end (an empty one left by an older crash) must not make
    // every later snapshot set look cut off.
    void snapshotsWithAKeptFileArePromoted() {
        Files laid{{"Containers/0.con", QByteArray()},
                   {"Containers/1.con", "108\r\n[Container]\r\n-1\r\n[Name]\r\nKept"}};
        {
            Workspace ws(withFiles(laid));
            QCOMPARE(contents(ws.main()), QStringList({"Kept: "}));
            ws.main().ContainerLabel(0)->setText("Edited");
            QVERIFY(ws.main().SaveContainers(true));
            laid = filesUnder(ws.dataFolder()); // as a crash leaves them
        }
        QCOMPARE(laid["Containers/0.REC"], QByteArray("\r\n"));
        Workspace again(withFiles(laid));
        QCOMPARE(contents(again.main()), QStringList({"Edited: "}));
        QVERIFY(askedBoxes().isEmpty());
        QCOMPARE(filesUnder(again.dataFolder()).keys(),
                 QStringList({"Containers/0.con", "Containers/1.con", "Tavendrel.ini"}));
    }
};

TAVENDREL_TEST_MAIN(TestCrashRecovery)
#include "test_crash_recovery.moc"
