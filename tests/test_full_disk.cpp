// Saving on a file system that fills up: a small file system of its own (a tmpfs mounted in a
// private mount namespace) holds the data folder, and a filler file takes its last byte. The
// snapshot of an edit, written while the workspace goes on, fails: the user hears of it as soon
// as it has failed, not at the next edit; an exit then says that what was not saved is lost,
// and the end of a session says so where it can; the last full save stays whole; with room
// again, the next edit's snapshot works and the user hears that too.
#include "persistence/Persistence.h"
#include "persistence/SavedFiles.h"
#include "support/Containers.h"
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

namespace {

constexpr const char *SmallFileSystem = "TAVENDREL_SMALL_FILE_SYSTEM";

bool onSmallFileSystem() {
    return qEnvironmentVariableIsSet(SmallFileSystem);
}

// Runs one test function of this executable in a child whose temporary folder (and with it
// every workspace's data folder) is a file system of 4 MB, mounted in a mount namespace of its
// own, so that nothing needs to be unmounted and the machine's mounts are never touched.
// False with `output` saying why when that cannot be done here.
enum class Run { Passed, Failed, CannotMount };
Run runOnSmallFileSystem(const QString &function, QString &output) {
    QTemporaryDir mountPoint;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(SmallFileSystem, mountPoint.path());
    env.insert("TMPDIR", mountPoint.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString script =
        QStringLiteral("mount -t tmpfs -o size=4m tmpfs \"$%1\" || exit 77; exec \"$0\" \"$1\"")
            .arg(SmallFileSystem);
    child.start("unshare", {"--user", "--map-root-user", "--mount", "sh", "-c", script,
                            QCoreApplication::applicationFilePath(), function});
    if (!child.waitForStarted(30000)) {
        output = "unshare cannot start here";
        return Run::CannotMount;
    }
    const bool finished = child.waitForFinished(300000);
    output = QString::fromLocal8Bit(child.readAll());
    if (finished && child.exitCode() == 77)
        return Run::CannotMount;
    if (finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() != 0 &&
        output.contains("unshare:"))
        return Run::CannotMount;
    return finished && child.exitCode() == 0 &&
                   output.contains("PASS   : TestFullDisk::" + function + "()")
               ? Run::Passed
               : Run::Failed;
}

using testfiles::Filler;

// The workspace saved in full with one container, the snapshots written as the program does
// (while the workspace goes on), the file system full, then a container renamed.
struct FullDisk {
    Workspace ws;
    int16_t container = -1;
    QByteArray saved; // the container's file as the full save wrote it
    std::unique_ptr<Filler> filler;

    FullDisk() {
        frmMain &m = ws.main();
        container = testcontainers::make(m, 500, 500);
        m.ContainerLabel(container)->setText("Saved");
        if (!m.SaveWorkspace(false, false))
            qFatal("the full save failed: %s", qPrintable(state().LastSaveError));
        saved = containerFile();
        Persistence::savedFiles().awaitSnapshots = false;
        filler = std::make_unique<Filler>(ws.tempPath() + "/filler");
        ws.clock().advance(60 * 60 * 1000); // an hour later
        m.ContainerLabel(container)->setText("Renamed on a full disk");
    }
    QByteArray containerFile() {
        return testfiles::readFile(ws.dataFolder() + "/Containers/0.con");
    }
};

QString told(int box) {
    return askedBoxes().value(box).text;
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { answerNextBoxes({}); }

    void onASmallFileSystem_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("an edit, then the exit") << "anEditThenTheExit";
        QTest::newRow("an edit, then the end of the session") << "anEditThenTheEndOfTheSession";
        QTest::newRow("the end of the session while the exit asks")
            << "theEndOfTheSessionWhileTheExitAsks";
    }
    void onASmallFileSystem() {
        QFETCH(QString, function);
        if (onSmallFileSystem())
            QSKIP("the child runs only its own part");
        QString output;
        const Run run = runOnSmallFileSystem(function, output);
        if (run == Run::CannotMount)
            QSKIP(qPrintable("no small file system can be mounted here: " + output));
        if (run != Run::Passed)
            std::fprintf(stderr, "----- the child printed:\n%s\n-----\n", qPrintable(output));
        QVERIFY2(run == Run::Passed, "the run on the small file system failed: see above");
    }

    void anEditThenTheExit() {
        if (!onSmallFileSystem())
            QSKIP("runs in the child on the small file system");
        FullDisk disk;
        QVERIFY(disk.filler->full());
        frmMain &m = disk.ws.main();
        QVERIFY(m.SaveContainers(true)); // handed to the writer
        // Told as soon as the snapshot failed, with no other edit after it.
        QTRY_COMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes().first().style, 48);
        QVERIFY2(told(0).contains("No space left on device"), qPrintable(told(0)));
        QVERIFY2(told(0).contains(QDir::toNativeSeparators(disk.ws.dataFolder())),
                 qPrintable(told(0)));

        // The exit cannot save either: it says what is lost, and the user may stay.
        answerNextBoxes({7}); // No
        m.mnuExitMainWin_Click();
        QVERIFY(!state().ProcessEnded);
        QCOMPARE(askedBoxes().size(), 2);
        const QString lastSaved = QLocale::system().toString(QTime(9, 0), QLocale::ShortFormat);
        QVERIFY2(told(1).contains("after " + lastSaved + " could not be saved") &&
                     told(1).contains("lost if you quit now"),
                 qPrintable(told(1)));
        QCOMPARE(disk.containerFile(), disk.saved); // the last full save, whole

        // Room again: the next edit's snapshot works, and the user hears it.
        disk.filler->remove();
        m.ContainerLabel(disk.container)->setText("Renamed with room");
        QVERIFY(m.SaveContainers(true));
        QTRY_COMPARE(askedBoxes().size(), 3);
        QCOMPARE(askedBoxes().last().style, 64);
        QVERIFY(Persistence::waitForSnapshot());
        m.mnuExitMainWin_Click();
        QVERIFY(state().ProcessEnded);
        QVERIFY(disk.containerFile().contains("[Name]\r\nRenamed with room\r\n"));
    }

    // No question can wait at the end of a session: the program ends, and says on its error
    // output what was lost; the user heard of the failure when the snapshot failed.
    void anEditThenTheEndOfTheSession() {
        if (!onSmallFileSystem())
            QSKIP("runs in the child on the small file system");
        FullDisk disk;
        QVERIFY(disk.filler->full());
        frmMain &m = disk.ws.main();
        QVERIFY(m.SaveContainers(true));
        QTRY_COMPARE(askedBoxes().size(), 1);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("could not be saved.*lost",
                                                QRegularExpression::DotMatchesEverythingOption));
        m.EndSession();
        QVERIFY(state().ProcessEnded);
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(disk.containerFile(), disk.saved);
    }

    // The session ends while the exit's question waits for the person: the question is closed
    // (answered No, as a box closed without a button answers), the program ends all the same,
    // and says on its error output what was lost.
    void theEndOfTheSessionWhileTheExitAsks() {
        if (!onSmallFileSystem())
            QSKIP("runs in the child on the small file system");
        FullDisk disk;
        QVERIFY(disk.filler->full());
        frmMain &m = disk.ws.main();
        QVERIFY(m.SaveContainers(true));
        QTRY_COMPARE(askedBoxes().size(), 1);
        state().seams.boxObserver = [&m](const AskedBox &box) {
            if (box.text.contains("Quit anyway?"))
                m.EndSession();
        };
        answerNextBoxes({7}); // No
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("could not be saved.*lost",
                                                QRegularExpression::DotMatchesEverythingOption));
        m.mnuExitMainWin_Click();
        state().seams.boxObserver = nullptr;
        QCOMPARE(askedBoxes().size(), 2);
        QVERIFY(state().ProcessEnded);
        QCOMPARE(disk.containerFile(), disk.saved);
    }
};

TAVENDREL_TEST_MAIN(TestFullDisk)
#include "test_full_disk.moc"
