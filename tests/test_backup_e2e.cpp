// The real program on a private X server: "&Backup" chosen from the workspace menu asks first;
// No leaves the old archive as it was, Yes packs the settings and container files into
// Tavendrel_Backup.zip in place of the old one and opens the data folder in the file manager;
// with no file manager set up for folders, a box tells where the archive went.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

const QByteArray OldArchive = "not the archive of this workspace";

QByteArray container(int slot) {
    return "108\r\n[Container]\r\n-1\r\n[Name]\r\nBox " + QByteArray::number(slot) + "\r\n";
}

// The data folder of a workspace of `count` containers, by its path.
QString writeWorkspace(const ProgramHome &home, int count) {
    const QString folder = home.dataFolder();
    testfiles::writeFile(folder + "/Tavendrel.ini", "108\r\n");
    for (int slot = 0; slot < count; ++slot)
        testfiles::writeFile(folder + QStringLiteral("/Containers/%1.con").arg(slot),
                             container(slot));
    return folder;
}

// The program's environment, with a file manager that only writes down what it was asked to
// open, and the desktop's answer that folders have one, or that they have none. The program's
// leaks are not looked for: it is killed, not ended.
QMap<QString, QString> withFakeOpener(const ProgramHome &home, bool folderHandler) {
    const QString bin = home.path() + "/bin";
    QDir().mkpath(bin);
    testfiles::argumentRecorder(bin + "/xdg-open", home.path() + "/opened.txt");
    testfiles::writeScript(bin + "/xdg-mime", folderHandler ? "echo files.desktop" : "exit 0");
    return {{"ASAN_OPTIONS", "detect_leaks=0"}, {"PATH", bin + ':' + qEnvironmentVariable("PATH")}};
}

// Right-clicks a bare place of the workspace, below its containers, and chooses "&Backup"; on a
// busy machine the menu may close before it takes the key, so it is opened again until the
// program asks its question. The question's box, or an empty id.
QString askBackup(const XServer &x, const RunningProgram &program) {
    QString box;
    e2e::waitUntil([&] {
        if (!(box = messageBox(x)).isEmpty())
            return true;
        if (const QStringList menus = program.openMenus(); !menus.isEmpty()) {
            // A menu left open without the question: closed, and chosen from again.
            xdotool(x, {"key", "--window", menus.last(), "Escape"});
        } else {
            const QPoint bare = workspace(x).rect.bottomRight() - QPoint(60, 60);
            chooseFromWorkspaceMenu(x, program, bare, "b");
        }
        e2e::waitUntil([&] { return !messageBox(x).isEmpty(); }, 10s);
        return !(box = messageBox(x)).isEmpty();
    });
    return box;
}

// A person answers a box on the keyboard once the box has it. A key sent to the box's window
// itself, past the keyboard, was now and then lost on a busy machine once the question before it
// had given the keyboard back to the workspace.
bool answer(const XServer &x, const QString &box, const QString &key) {
    if (!e2e::waitUntil([&] { return activeWindow(x) == box; }))
        return false;
    xdotool(x, {"key", key});
    return true;
}

} // namespace

class TestBackupE2e : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backupFromTheWorkspaceMenu() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString folder = writeWorkspace(home, 11);
        const QString archive = folder + "/Tavendrel_Backup.zip";
        testfiles::writeFile(archive, OldArchive);
        RunningProgram p(home, {"/nosplash"}, withFakeOpener(home, true));
        QVERIFY(p.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace shown", describe(workspace(x)));

        // No: nothing is saved or packed.
        QString box = askBackup(x, p);
        QVERIFY2(!box.isEmpty(), "no backup question from the workspace menu");
        QVERIFY2(answer(x, box, "Escape"),
                 qPrintable("the question never active: " + activeWindow(x)));
        E2E_WAIT_FOR(messageBox(x).isEmpty(), "the question answered No", "still shown");
        QCOMPARE(testfiles::readFile(archive), OldArchive);
        QVERIFY(!QFile::exists(home.path() + "/opened.txt"));

        // Yes: the archive in place of the old one, then the data folder opened.
        box = askBackup(x, p);
        QVERIFY2(!box.isEmpty(), "no backup question from the workspace menu the second time");
        QVERIFY2(answer(x, box, "Return"),
                 qPrintable("the question never active: " + activeWindow(x)));
        E2E_WAIT_FOR(QFile::exists(home.path() + "/opened.txt"), "the data folder opened",
                     QString::fromUtf8(testfiles::readFile(archive).left(40)));
        const QStringList opened = testfiles::linesOf(home.path() + "/opened.txt");
        QCOMPARE(opened.size(), 2); // its working folder, then the one argument
        QCOMPARE(QDir(opened.last()).canonicalPath(), QDir(folder).canonicalPath());
        const QStringList entries =
            x.run("unzip", {"-Z1", archive}).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(entries, QStringList({"0.con", "1.con", "10.con", "2.con", "3.con", "4.con",
                                       "5.con", "6.con", "7.con", "8.con", "9.con", "Tavendrel.ini",
                                       "Readme_1st.txt"}));
        QCOMPARE(x.run("unzip", {"-p", archive, "1.con"}).toUtf8(),
                 testfiles::readFile(folder + "/Containers/1.con"));
        QVERIFY(p.running());
    }

    void withoutAFileManagerABoxTellsWhereTheArchiveIs() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString folder = writeWorkspace(home, 1);
        RunningProgram p(home, {"/nosplash"}, withFakeOpener(home, false));
        QVERIFY(p.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace shown", describe(workspace(x)));

        const QString question = askBackup(x, p);
        QVERIFY2(!question.isEmpty(), "no backup question from the workspace menu");
        QVERIFY2(answer(x, question, "Return"),
                 qPrintable("the question never active: " + activeWindow(x)));
        const QString archive = folder + "/Tavendrel_Backup.zip";
        E2E_WAIT_FOR(!messageBox(x).isEmpty() && messageBox(x) != question,
                     "a box after the backup", messageBox(x));
        QCOMPARE(x.run("unzip", {"-Z1", archive}).split('\n', Qt::SkipEmptyParts),
                 QStringList({"0.con", "Tavendrel.ini", "Readme_1st.txt"}));
        QVERIFY(!QFile::exists(home.path() + "/opened.txt"));
        const QString told = messageBox(x);
        QVERIFY2(answer(x, told, "Return"), qPrintable("the box never active: " + activeWindow(x)));
        E2E_WAIT_FOR(messageBox(x).isEmpty(), "the box closed", messageBox(x));
        QVERIFY(p.running());
    }
};

TAVENDREL_TEST_MAIN(TestBackupE2e)
#include "test_backup_e2e.moc"
