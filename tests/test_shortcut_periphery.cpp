// Around the shortcuts: verifying their targets and showing a target in the file manager,
// desktop shortcut files written and read back, and site icons fetched from a local server.
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/LinkBytes.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/MainModule.h"
#include "core/Twips.h"
#include "core/frmInput.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/linux/LinuxShell.h"
#include "shortcuts/DesktopEntryFile.h"
#include "shortcuts/FileSizeText.h"
#include "shortcuts/ShellLinkFile.h"
#include "shortcuts/ShellLinks.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmMiniToolbar.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

using namespace linkbytes;
using testfiles::readFile;
using testfiles::writeFile;

namespace {

// Answers that tests queue with answerNextBoxes before the code under test raises a message box.
// The numbers are the ones a Windows message box returns for these buttons.
constexpr int Yes = 6;
constexpr int No = 7;
constexpr int Cancel = 2;
// Box texts and hover tips break their lines with this pair, so expected texts are joined with it;
// a lone line feed would not compare equal.
const QString CRLF = QStringLiteral("\r\n");

// Adds a shortcut to a file, folder or program straight on the workspace's background picture and
// returns its index. The index is read from the last entry of ShortcutSlots, so this relies on a
// new shortcut being appended there. The top is in twips; tests that add several space them 600 or
// more apart.
int16_t addLoose(frmMain &m, const QString &path, double top = 1000) {
    QString p = path;
    m.AddFile(p, m.picBack, 1000, float(top));
    return state().ShortcutSlots.back().Index;
}

// The same for a web address. The index again comes from the last slot, so nothing else may be
// added between AddURL and the return.
int16_t addWeb(frmMain &m, const QString &address, const QString &caption = "site") {
    QString a = address;
    m.AddURL(a, caption, m.picBack, 1000, 1000, QString());
    return state().ShortcutSlots.back().Index;
}

// Reaches the shortcut behind a label so that a test can set or read its fields. It dereferences
// without a check: once a shortcut may have been removed, ask live() instead.
clsShortcut &obj(frmMain &m, int16_t i) {
    return *ShortcutParents::shortcutOf(m.lblShortcut(i));
}

// A removed shortcut shows either as a missing label or as a label with no shortcut behind it. The
// label is tested first, so that shortcutOf is not asked about a null one.
bool live(frmMain &m, int16_t i) {
    return m.lblShortcut(i) && ShortcutParents::shortcutOf(m.lblShortcut(i));
}

// A shortcut has two numbers: the index that finds its label and the slot that
// CreateDesktopShortcut takes. The helpers above return the index, so it has to be turned into a
// slot before that call.
int16_t slotOf(frmMain &m, int16_t i) {
    return ShortcutParents::slotOf(m.lblShortcut(i));
}

// Callers append a file name directly, as in desktop() + "Link.desktop", so the folder has to come
// with its trailing separator.
QString desktop() {
    return MainModule::GetSpecialFolder(Folders::Desktop);
}

// Stands in for the desktop's file manager on the test's private bus.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // The addresses of successive calls run together in one list, so its size counts the items
    // shown, not the calls made.
    QStringList shown;
public Q_SLOTS:
    // Exported over D-Bus by name and parameter types, a list of strings and then one string;
    // changing either would leave the program's call unanswered. The second argument is not
    // recorded.
    void ShowItems(const QStringList &uris, const QString &) { shown << uris; }
};

// Puts the fake file manager on the session bus for as long as the object lives. It uses a named
// connection of its own, so the program's call really crosses the bus. Only one may exist at a
// time, since the connection name and the service name are fixed, and main must have set the bus
// address before.
class FileManagerOnBus {
public:
    FileManagerOnBus() : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fm")) {
        // The object is exported before the service name is claimed, so whoever sees the name also
        // finds the object. If the export fails, the name is not claimed and registered stays
        // false, which the test checks first.
        registered = bus.registerObject("/org/freedesktop/FileManager1", &fake,
                                        QDBusConnection::ExportAllSlots) &&
                     bus.registerService("org.freedesktop.FileManager1");
    }
    // Gives the name up before the object, the reverse of the constructor. This runs while fake
    // still exists, because members are destroyed after the destructor's body.
    ~FileManagerOnBus() {
        bus.unregisterService("org.freedesktop.FileManager1");
        bus.unregisterObject("/org/freedesktop/FileManager1");
        // Qt keeps a named connection until it is dropped by name; this lets the next test row
        // open a new one as "fm".
        QDBusConnection::disconnectFromBus("fm");
    }
    FakeFileManager fake;
    QDBusConnection bus;
    bool registered = false;
};

// Builds the same small image on each call, so the bytes the server hands out can be compared with
// the bytes found in the icon cache by calling this again.
QByteArray pngIcon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// A cache folder that does not exist yet lists as empty, so tests can check for "nothing stored"
// without caring whether the folder was made.
QStringList cacheFiles(Workspace &ws) {
    return QDir(ws.dataFolder() + "/iconcache").entryList(QDir::Files);
}

// The site-icon transfers still under way.
int transfers(frmMain &m) {
    // Counts the window's direct children that are transfers. A transfer drops out when it is
    // deleted or leaves the window, which is how the tests notice that a download has ended,
    // whatever its outcome.
    int n = 0;
    for (QObject *o : m.children())
        if (dynamic_cast<HttpTransfer *>(o))
            ++n;
    return n;
}

// What desktop-file-validate says of a launcher: true when it names no error.
bool validLauncher(const QString &file) {
    QProcess p;
    p.start("desktop-file-validate", {file});
    // This also fails when the tool cannot be started, so a machine without it gets failing tests
    // instead of launchers that pass unchecked.
    if (!p.waitForFinished(30000))
        return false;
    const QString said = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // Hints and warnings go to the test log but do not fail the launcher; of the tool's messages,
    // only one containing "error:" counts against it.
    if (!said.isEmpty())
        qWarning("%s", qPrintable(said));
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && !said.contains("error:");
}

// Reads a shell link with an outside tool, so that the writer is not judged by the program's own
// reader. A tool that is missing or takes over 30 seconds yields an empty text, and the caller's
// search in it then fails.
QString lnkinfo(const QString &file) {
    QProcess p;
    p.start("lnkinfo", {file});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Qt Test runs each slot once, or once for each row that its _data slot adds. Tests build their
// own Workspace and then read what the program did through state(), askedBoxes() and the recorded
// shell requests. The home folder and the session bus are shared by the whole run, so tests that
// write to the desktop folder remove their files again.
class TestShortcutPeriphery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- Verifying ----

    void verifyFindsAllValid() {
        // One shortcut of each kind that must raise no question: an existing file, an existing
        // folder, a web address and a command.
        Workspace ws;
        frmMain &m = ws.main();
        const QString file = writeFile(ws.tempPath() + "/there.txt", "x");
        addLoose(m, file);
        addLoose(m, ws.tempPath(), 1600);
        // The host does not resolve, so the test would fail if verifying a web shortcut meant
        // looking its address up.
        addWeb(m, "http://nowhere.invalid/");
        const int16_t command = addLoose(m, "/no/such/file", 2200);
        // With Command set, neither the missing path nor the missing program in the parameters may
        // count as a broken target.
        obj(m, command).Command = true;
        obj(m, command).Parameters = "/no/such/program";
        m.mnuVerifyShortcuts->trigger();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text, QString("All shortcuts are valid"));
        QCOMPARE(askedBoxes()[0].style, 64);
        QCOMPARE(askedBoxes()[0].title, QString("Verify Shortcuts"));
    }

    void verifyAsksForEachMissing_data() {
        // The answers are given in the order the boxes appear, asked is the number of boxes
        // expected, and kept says whether the shortcuts a, b and c survive. In "cancel at once"
        // the single Cancel ends the whole run: the second missing target is not asked about and
        // nothing is removed.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QList<bool>>("kept");
        QTest::newRow("no, then yes") << QList<int>{No, Yes} << 2 << QList<bool>{true, false, true};
        QTest::newRow("cancel at once") << QList<int>{Cancel} << 1 << QList<bool>{true, true, true};
        QTest::newRow("yes to both")
            << QList<int>{Yes, Yes} << 2 << QList<bool>{false, false, true};
    }
    void verifyAsksForEachMissing() {
        QFETCH(QList<int>, answers);
        QFETCH(int, asked);
        QFETCH(QList<bool>, kept);
        Workspace ws;
        frmMain &m = ws.main();
        const QString gone = ws.tempPath() + "/gone file.txt";
        const QString goneFolder = ws.tempPath() + "/gone folder";
        // The first two targets do not exist and the third does. As c needs no question, its entry
        // in kept is true in each row.
        const int16_t a = addLoose(m, gone);
        const int16_t b = addLoose(m, goneFolder, 1600);
        const int16_t c = addLoose(m, writeFile(ws.tempPath() + "/here", "x"), 2200);
        // The question names the shortcut by its FullCaption, so giving each a caption shows that
        // the boxes come in the order in which the shortcuts were added.
        obj(m, a).FullCaption = "First";
        obj(m, b).FullCaption = "Second";
        answerNextBoxes(answers);
        m.VerifyShortcuts();
        QCOMPARE(askedBoxes().size(), asked);
        QCOMPARE(askedBoxes()[0].text,
                 "Remove Shortcut: First" + CRLF + CRLF + "The shortcut points to: " + gone);
        QCOMPARE(askedBoxes()[0].style, 3 + 32);
        QCOMPARE(askedBoxes()[0].title, QString("Verify Shortcuts"));
        if (asked > 1)
            QCOMPARE(askedBoxes()[1].text, "Remove Shortcut: Second" + CRLF + CRLF +
                                               "The shortcut points to: " + goneFolder);
        QCOMPARE(live(m, a), kept[0]);
        QCOMPARE(live(m, b), kept[1]);
        QCOMPARE(live(m, c), kept[2]);
    }

    void verifyQuestionsAnEmptyPath() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/tmp/placeholder");
        // The path is cleared after adding, so the shortcut exists with no target at all. It is
        // neither a web address nor a command, so it must be treated as missing and not skipped.
        obj(m, i).Path.clear();
        answerNextBoxes({Yes});
        m.VerifyShortcuts();
        QCOMPARE(askedBoxes().size(), 1);
        QVERIFY(askedBoxes()[0].text.startsWith("Remove Shortcut: "));
        QVERIFY(!live(m, i));
    }

    // ---- Open File Location ----

    void openFileLocationAsksTheFileManager_data() {
        // Names whose characters need care in a file address: blanks must be escaped, a hash would
        // start a fragment, and the accented letters and the euro sign must come back unchanged.
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks") << "with blanks.txt";
        QTest::newRow("hash") << "number #1.txt";
        QTest::newRow("non-ASCII") << "Grüße ünd €.txt";
    }
    void openFileLocationAsksTheFileManager() {
        QFETCH(QString, name);
        // Declared before the workspace, so the service is on the bus before the program looks for
        // it and stays there until the workspace has gone.
        FileManagerOnBus fm;
        QVERIFY(fm.registered);
        Workspace ws;
        frmMain &m = ws.main();
        const QString file = writeFile(ws.tempPath() + "/" + name, "x");
        const int16_t i = addLoose(m, file);
        // The icon is a different existing file in the same folder, so the check below can tell
        // the target from the icon.
        obj(m, i).Icon = writeFile(ws.tempPath() + "/custom.ico", "x");
        // Starts with nothing selected, so the check after the click shows that the command itself
        // selects the current shortcut.
        m.UnselectShortcuts(true, -1, -1);
        state().CurrentShortcut = i;
        m.mnuOpenFileLocation_Click();
        QVERIFY(m.GetSelection(m.lblShortcut(i)));
        // The call arrives over the bus, and the fake answers from this same thread, so the event
        // loop has to run until it has come in.
        QTRY_COMPARE_WITH_TIMEOUT(fm.fake.shown.size(), 1, 20000);
        QCOMPARE(QUrl(fm.fake.shown[0]).toLocalFile(), file);
        QVERIFY(!fm.fake.shown[0].contains(' '));
        QVERIFY(!fm.fake.shown[0].mid(7).contains('#'));
        // The file manager took the request, so the fallback through the shell must not have
        // opened the folder as well.
        QVERIFY(ws.shell().requests.isEmpty());
    }

    void openFileLocationFallsBackToTheFolder() {
        Workspace ws; // no file manager on the bus
        frmMain &m = ws.main();
        // Neither the file nor the folder "sub" is created. The request must still name the folder
        // that would hold the target, not the target itself.
        const QString file = ws.tempPath() + "/sub/missing.txt";
        state().CurrentShortcut = addLoose(m, file);
        m.mnuOpenFileLocation_Click();
        QTRY_COMPARE_WITH_TIMEOUT(ws.shell().requests.size(), 1, 20000);
        QCOMPARE(ws.shell().requests[0].file, ws.tempPath() + "/sub");
        QCOMPARE(ws.shell().requests[0].verb, QString("open"));
    }

    // Without a file manager on the bus the box says why the folder does not show: at once when
    // the desktop names no handler (xdg-mime); when the handler it names fails (its opener,
    // xdg-open, fails after its start), as that handler's failure. Both are stand-ins on the
    // search path.
    void openFileLocationWithNothingToShowItSaysSo_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("message");
        QTest::newRow("no handler named") << "exit 0"
                                          << "No file manager is set up to open folders.";
        QTest::newRow("the opener fails after its start")
            << "echo filer.desktop"
            << "filer could not open this folder: it ended with an error.";
    }
    void openFileLocationWithNothingToShowItSaysSo() {
        QFETCH(QString, query);
        QFETCH(QString, message);
        Workspace ws; // no file manager on the bus
        frmMain &m = ws.main();
        const QString bin = ws.tempPath() + "/bin";
        testfiles::writeScript(bin + "/xdg-mime", query);
        testfiles::writeScript(bin + "/xdg-open", "exit 4");
        const QByteArray path = qgetenv("PATH");
        // Set up before PATH is changed, because a failed check returns from the test early and
        // the later tests need the old search path back.
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        qputenv("PATH", bin.toUtf8() + ":" + path);
        // Replaces the workspace's recording shell with the real one, so that the two scripts are
        // really run and the error comes from their outcome.
        state().platform.shell = std::make_unique<LinuxShell>();
        const QString file = writeFile(ws.tempPath() + "/sub/notes.txt", "x");
        state().CurrentShortcut = addLoose(m, file);
        m.mnuOpenFileLocation_Click();
        QTRY_COMPARE_WITH_TIMEOUT(askedBoxes().size(), 1, 20000);
        QCOMPARE(askedBoxes()[0].text, message);
        QCOMPARE(askedBoxes()[0].title, QString("Error"));
        // The failure must come as the one message box and not through any other modal window.
        QCOMPARE(state().seams.modalsShown, QStringList());
    }

    void openFileLocationIgnoresWebShortcuts() {
        Workspace ws;
        frmMain &m = ws.main();
        state().CurrentShortcut = addWeb(m, "http://example.invalid/");
        m.mnuOpenFileLocation_Click();
        // There is no event to wait for when nothing should happen, so a request that is made late
        // gets this long to show up.
        QTest::qWait(200);
        QVERIFY(ws.shell().requests.isEmpty());
    }

    // ---- Desktop shortcut files ----

    void desktopFileNames_data() {
        // FullCaption gives the file its name, with an underscore for each character refused. The
        // second row has nine such characters and gives nine underscores; in the third, the tab
        // and the \x01 each give one, so "tab", "here" and their neighbours become "tab_here_".
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("web");
        QTest::addColumn<QString>("file");
        QTest::newRow("colon and slash") << "a:b/c" << false << "a_b_c.desktop";
        QTest::newRow("all refused") << "<>:\"/\\|?*" << false << "_________.desktop";
        QTest::newRow("control characters") << "tab\there\x01" << false << "tab_here_.desktop";
        QTest::newRow("web") << "My site" << true << "My site.desktop";
    }
    void desktopFileNames() {
        QFETCH(QString, caption);
        QFETCH(bool, web);
        QFETCH(QString, file);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = web ? addWeb(m, "https://example.invalid/a?b=c", caption)
                              : addLoose(m, writeFile(ws.tempPath() + "/t.txt", "x"));
        // Set after adding, so the file name comes from this caption and not from the target
        // "t.txt".
        obj(m, i).FullCaption = caption;
        m.CreateDesktopShortcut(slotOf(m, i));
        // On failure the desktop folder's listing is printed, which shows the name that was really
        // used.
        QVERIFY2(QFile::exists(desktop() + file),
                 qPrintable(QDir(desktop()).entryList().join('|')));
        QVERIFY2(validLauncher(desktop() + file), qPrintable(readFile(desktop() + file)));
        const std::optional<DesktopEntry> entry = DesktopEntryFile::readFile(desktop() + file);
        QVERIFY(entry);
        // Only the file name is changed; the name inside the launcher keeps the caption. "a:b/c"
        // reads back whole and the tab survives, while \x01 is left out.
        QCOMPARE(entry->name, QString(caption).remove('\x01'));
        if (web) {
            QCOMPARE(entry->type, QString("Link"));
            QCOMPARE(entry->url, QString("https://example.invalid/a?b=c"));
        }
        QVERIFY(askedBoxes().isEmpty());
        QFile::remove(desktop() + file);
    }

    // A program runs with its parameters; a document or folder opens with the desktop's opener.
    void desktopLauncherReadsBack_data() {
        // The command is the argument list after reading the launcher back. In the first row the
        // quoted part stays one argument, and its percent and dollar signs come back as plain
        // characters. In the document row the parameters "ä b" do not appear, because the opener
        // gets nothing but the document's path.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("startIn");
        QTest::addColumn<QStringList>("command");
        QTest::newRow("program") << "/usr/bin/env"
                                 << "--version \"50% of $HOME\""
                                 << "/tmp"
                                 << QStringList({"/usr/bin/env", "--version", "50% of $HOME"});
        QTest::newRow("no start folder") << "/usr/bin/env"
                                         << ""
                                         << "" << QStringList({"/usr/bin/env"});
        QTest::newRow("non-ASCII document")
            << "/tmp/Grüße €.txt"
            << "ä b"
            << "/tmp" << QStringList({"xdg-open", "/tmp/Grüße €.txt"});
        QTest::newRow("folder") << "/tmp"
                                << ""
                                << "" << QStringList({"xdg-open", "/tmp"});
    }
    void desktopLauncherReadsBack() {
        QFETCH(QString, target);
        QFETCH(QString, parameters);
        QFETCH(QString, startIn);
        QFETCH(QStringList, command);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, target);
        // Path is set outright along with the other fields, so that the launcher is written from
        // exactly these values.
        obj(m, i).Path = target;
        obj(m, i).Parameters = parameters;
        obj(m, i).StartIn = startIn;
        obj(m, i).FullCaption = "Link";
        m.CreateDesktopShortcut(slotOf(m, i));
        const QString file = desktop() + "Link.desktop";
        QVERIFY2(validLauncher(file), qPrintable(readFile(file)));
        // A launcher needs its executable bit, as desktops may decline to start one without it.
        QVERIFY(QFileInfo(file).isExecutable());
        const std::optional<DesktopEntry> entry = DesktopEntryFile::readFile(file);
        QVERIFY(entry);
        QCOMPARE(entry->type, QString("Application"));
        // commandOf undoes the quoting of the command line, so the comparison covers both
        // directions: what was written and how it is read.
        QCOMPARE(DesktopEntryFile::commandOf(*entry), command);
        QCOMPARE(entry->path, startIn);
        QFile::remove(file);

        // The shell link writer stays for the published format; its own reader agrees.
        const QString link = ws.tempPath() + "/Link.lnk";
        // writeFile returns the path it wrote, so comparing it with link confirms the write before
        // the file is inspected.
        QVERIFY(testfiles::writeFile(
                    link, ShellLinkFile::compose(target, false, parameters, startIn)) == link);
        const QString info = lnkinfo(link);
        // The tabs match the column layout that lnkinfo prints; a build of the tool with another
        // layout would fail here although the link is right.
        QVERIFY2(info.contains("Local path\t\t\t: " + target), qPrintable(info));
        // A line is looked for only where the row gives a value; the rows with empty parameters or
        // an empty start folder make no claim about what the tool prints.
        if (!parameters.isEmpty())
            QVERIFY2(info.contains("Command line arguments\t\t: " + parameters), qPrintable(info));
        if (!startIn.isEmpty())
            QVERIFY2(info.contains("Working directory\t\t: " + startIn), qPrintable(info));
    }

    void desktopLauncherOfACommandRuns() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString out = ws.tempPath() + "/ran.txt";
        const int16_t i = addLoose(m, "/bin/true");
        obj(m, i).Command = true;
        // A shell line with both kinds of quotes, an apostrophe, a percent sign and a redirection.
        // It has to pass through the launcher's own quoting and reach the shell unchanged, or the
        // file's content comes out different. The path "/bin/true" plays no part, since this is a
        // command.
        obj(m, i).Parameters = "printf '%s' \"it's here\" > '" + out + "'";
        obj(m, i).StartIn = ws.tempPath();
        obj(m, i).FullCaption = "Command";
        m.CreateDesktopShortcut(slotOf(m, i));
        const QString file = desktop() + "Command.desktop";
        QVERIFY2(validLauncher(file), qPrintable(readFile(file)));
        const std::optional<DesktopEntry> entry = DesktopEntryFile::readFile(file);
        QVERIFY(entry);
        const QStringList command = DesktopEntryFile::commandOf(*entry);
        // Checks the first two arguments only; the third holds the shell line, and its effect is
        // tested by running it.
        QCOMPARE(command.mid(0, 2), QStringList({"/bin/sh", "-c"}));
        // Started the way a desktop starts a launcher: its command line in its folder.
        QProcess run;
        run.setWorkingDirectory(entry->path);
        // The list is known to hold at least two entries here, because the comparison above would
        // have ended the test otherwise, so first() is valid.
        run.start(command.first(), command.mid(1));
        QVERIFY(run.waitForFinished(30000));
        // printf '%s' adds no line break, so the file must hold exactly these nine characters.
        QCOMPARE(readFile(out), QByteArray("it's here"));
        QFile::remove(file);
    }

    // The launcher of a program starts it, through the desktop's own launcher tool, with the
    // arguments a click gives it, whatever its name holds; the launcher passes the checker.
    void desktopLauncherStartsAsAClickDoes_data() {
        // The names hold characters that mean something in a launcher's command line: a percent
        // sign starts a field code, so "%u.sh" could turn into an empty list of addresses, and the
        // format bars an equals sign from the program's path. The parameters mix quoted groups
        // with bare % and $HOME, which must stay literal.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parameters");
        QTest::newRow("a percent sign in the name") << "my file 100%.sh"
                                                    << "\"a 50%\" b";
        QTest::newRow("a percent and an equals sign") << "a=b 5%.sh"
                                                      << "x";
        QTest::newRow("a plain name") << "plain.sh"
                                      << "\"two words\" 100% $HOME";
        QTest::newRow("no parameters") << "%u.sh"
                                       << "";
    }
    void desktopLauncherStartsAsAClickDoes() {
        QFETCH(QString, name);
        QFETCH(QString, parameters);
        Workspace ws;
        frmMain &m = ws.main();
        const QString out = ws.tempPath() + "/ran.txt";
        // The program is a recorder that writes the arguments it receives to out, one run at a
        // time, so a click and the launcher can be compared by what really arrived.
        const QString program = testfiles::argumentRecorder(ws.tempPath() + "/bin/" + name, out);
        const int16_t i = addLoose(m, program);
        obj(m, i).Parameters = parameters;
        obj(m, i).StartIn = ws.tempPath();
        obj(m, i).FullCaption = "Launch";

        // What a click starts.
        LinuxShell shell;
        // The direct start comes first and sets the standard. The test spells out no expected
        // arguments; it requires that the launcher gives whatever the click gave.
        QCOMPARE(shell.execute({QString(), program, parameters, ws.tempPath(), 1}),
                 ShellCode::Success);
        // execute reports that the start succeeded, not that the program has finished, so the
        // recorded lines have to be waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!testfiles::linesOf(out).isEmpty(), 30000);
        const QStringList clicked = testfiles::linesOf(out);
        // Without this the wait after the launcher's start would be met at once by the lines of
        // the first run.
        QFile::remove(out);

        m.CreateDesktopShortcut(slotOf(m, i));
        const QString file = desktop() + "Launch.desktop";
        // Removes the launcher on each way out, including a failed check, so that the next row
        // does not find an old "Launch.desktop".
        const auto cleanUp = qScopeGuard([&] { QFile::remove(file); });
        QVERIFY2(validLauncher(file), qPrintable(readFile(file)));
        QProcess gio;
        gio.start("gio", {"launch", file});
        QVERIFY(gio.waitForFinished(30000));
        // gio's exit code covers only the launch; the recorder may still be running, hence the
        // second wait below.
        QVERIFY2(gio.exitCode() == 0, qPrintable(gio.readAllStandardError() + readFile(file)));
        QTRY_VERIFY_WITH_TIMEOUT(!testfiles::linesOf(out).isEmpty(), 30000);
        QCOMPARE(testfiles::linesOf(out), clicked);
    }

    // Where the file system keeps no trusted mark, the desktop's file tool complains; that is
    // expected and nothing for the terminal the program was started from.
    void markingTrustedPrintsNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString bin = ws.tempPath() + "/bin";
        const QString asked = ws.tempPath() + "/asked.txt";
        testfiles::writeScript(
            bin + "/gio", "echo 'gio: Setting attribute metadata::trusted not supported' >&2\n"
                          "echo 'gio: on the output'\n"
                          "printf '%s\\n' \"$@\" > '" +
                              asked + ".part'\nmv '" + asked + ".part' '" + asked + "'\nexit 1");
        const QByteArray searchPath = qgetenv("PATH");
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", searchPath); });
        qputenv("PATH", (bin + ':').toLocal8Bit() + searchPath);
        const int16_t i = addLoose(m, "/usr/bin/env");
        obj(m, i).FullCaption = "Trusted";
        const QString file = desktop() + "Trusted.desktop";
        const auto cleanUp = qScopeGuard([&] { QFile::remove(file); });

        // The terminal's output and errors go into a file while the launcher is written.
        const QString printed = ws.tempPath() + "/printed.txt";
        // Text still held in the buffers belongs to the real terminal. Unless it is flushed first,
        // it would end up in the file and be taken for output of the launcher code.
        fflush(stdout);
        fflush(stderr);
        // The copies keep the real terminal reachable while descriptors 1 and 2 point elsewhere.
        const int savedOut = dup(1);
        const int savedErr = dup(2);
        const int into =
            ::open(QFile::encodeName(printed).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Redirects the descriptors and not just the C streams, because a child process inherits
        // the descriptors and its output would otherwise still reach the terminal.
        dup2(into, 1);
        dup2(into, 2);
        m.CreateDesktopShortcut(slotOf(m, i));
        // The wait happens while the output is still redirected, since the tool may run after
        // CreateDesktopShortcut has returned. The result is kept and not checked here: a failing
        // check would return and leave the test run without its output.
        const bool finished = QTest::qWaitFor([&] { return QFile::exists(asked); }, 30000);
        // Pushes out what this process printed meanwhile, so that it lands in the file before the
        // terminal is put back.
        fflush(stdout);
        fflush(stderr);
        dup2(savedOut, 1);
        dup2(savedErr, 2);
        ::close(into);
        ::close(savedOut);
        ::close(savedErr);

        QVERIFY2(finished, "the file tool was never asked");
        // The order is that of the gio command line: the action, the file, the attribute and its
        // value.
        QCOMPARE(testfiles::linesOf(asked),
                 QStringList({"set", file, "metadata::trusted", "true"}));
        const QByteArray said = readFile(printed);
        QVERIFY2(!said.contains("gio:"), said.constData());
    }

    void desktopShortcutForSelectionLeavesTheLastOne() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/usr/bin/env");
        const int16_t b = addLoose(m, "/usr/bin/true", 1600);
        // Both shortcuts lead to the same file name, so the second launcher replaces the first.
        obj(m, a).FullCaption = obj(m, b).FullCaption = "Same";
        m.SetSelection(m.lblShortcut(a), true);
        m.SetSelection(m.lblShortcut(b), true);
        state().CurrentShortcut = b;
        m.mnuDesktopShortcut_Click();
        const std::optional<DesktopEntry> entry =
            DesktopEntryFile::readFile(desktop() + "Same.desktop");
        QVERIFY(entry);
        // The file must hold the target of b, the later of the two, and reading it back must find
        // one whole launcher.
        QCOMPARE(DesktopEntryFile::commandOf(*entry), QStringList({"/usr/bin/true"}));
        QFile::remove(desktop() + "Same.desktop");
    }

    void desktopUrlRefusesLineBreaks() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addWeb(m, "http://example.invalid/", "Broken");
        // Set directly on the shortcut, past whatever AddURL does with an address. Written as it
        // stands, the line breaks would start a new group and a second URL line inside the
        // launcher, so the writer has to make no file at all.
        obj(m, i).Path = "http://example.invalid/\r\n[Other]\r\nURL=file:///etc/passwd";
        m.CreateDesktopShortcut(slotOf(m, i));
        QVERIFY(!QFile::exists(desktop() + "Broken.desktop"));
    }

    void desktopWriteFailureIsReported() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/usr/bin/env");
        obj(m, i).FullCaption = "Blocked";
        // The folder is given a subfolder so that it is not empty: neither opening a file of that
        // name nor renaming one over it can succeed.
        QDir().mkpath(desktop() + "Blocked.desktop/inside"); // a folder where the file would go
        m.CreateDesktopShortcut(slotOf(m, i));
        // Exactly one box, naming the file, tells the user which launcher could not be written.
        QCOMPARE(askedBoxes().size(), 1);
        QVERIFY(askedBoxes()[0].text.contains("Blocked.desktop"));
        QDir(desktop() + "Blocked.desktop").removeRecursively();
    }

    void linkReaderRefusesUnknownItems() {
        // The computer, a drive, then a control-panel item: no path of the file system.
        const QByteArray ids = item(QByteArray::fromHex("1f50") + QByteArray(16, '\x11')) +
                               item(QByteArray::fromHex("2f") + "C:\\" + QByteArray(19, '\0')) +
                               item(QByteArray::fromHex("71") + QByteArray(20, '\x22'));
        // The flag 0x1 announces the item list that follows the header.
        QByteArray link = linkHeader(0x1);
        // The list's size counts its closing empty item of two bytes as well, hence the + 2; that
        // item is the zero written after ids.
        put16(link, uint16_t(ids.size() + 2));
        link += ids;
        put16(link, 0);
        const std::optional<ShellLinkData> data = ShellLinkFile::parse(link);
        // The link as a whole still parses; only its target stays empty. A caller therefore has to
        // check target as well as the returned value.
        QVERIFY(data);
        QCOMPARE(data->target, QString());
    }

    void linkReaderTrimsAStrayByte_data() {
        // A single byte left behind the path, which must not become part of the target's name.
        QTest::addColumn<QByteArray>("stray");
        QTest::newRow("0x90") << QByteArray("\x90");
        QTest::newRow("0xA0") << QByteArray("\xA0");
    }
    void linkReaderTrimsAStrayByte() {
        QFETCH(QByteArray, stray);
        const QByteArray link = linkHeader(0x2) + ansiLinkInfo("C:\\Tools\\app.exe" + stray);
        const std::optional<ShellLinkData> data = ShellLinkFile::parse(link);
        QVERIFY(data);
        QCOMPARE(data->target, QString("C:\\Tools\\app.exe"));
    }

    // ---- Hover tip ----

    void formatFileSizeTable_data() {
        // The rows mark the edges. The unit changes at 1000, not 1024, so 1000 bytes are 1000 /
        // 1024 = 0.98 KB. Three digits are kept: 1.50, then 10.0. For 1023999 bytes the quotient
        // 999.999 rounds to "1000 KB" and does not move on to MB. Zero has no unit, and a negative
        // size gives an empty text.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("below zero") << qint64(-1) << "";
        QTest::newRow("nothing") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999 Bytes";
        QTest::newRow("1000") << qint64(1000) << "0.98 KB";
        QTest::newRow("1536") << qint64(1536) << "1.50 KB";
        QTest::newRow("10240") << qint64(10240) << "10.0 KB";
        QTest::newRow("1023999") << qint64(1023999) << "1000 KB";
        QTest::newRow("2 GB") << qint64(2147483647) << "2.00 GB";
        QTest::newRow("3 GB") << qint64(3) * 1024 * 1024 * 1024 << "3.00 GB";
        QTest::newRow("5 TB") << qint64(5) * 1024 * 1024 * 1024 * 1024 << "5.00 TB";
        QTest::newRow("beyond") << qint64(2) * 1024 * 1024 * 1024 * 1024 * 1024
                                << "2.00 x10^15 bytes";
    }
    void formatFileSizeTable() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatFileSize(bytes), text);
    }

    void formatFileSizeTakesTheLocaleSeparator() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = formatFileSize(1536);
        const QString big = formatFileSize(1023999);
        // The default locale belongs to the whole process, so it is put back before the
        // comparisons; a failing one returns and would leave German formatting to the tests that
        // follow.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(text, QString("1,50 KB"));
        // The four digits get no grouping mark, which German would write as "1.000".
        QCOMPARE(big, QString("1000 KB"));
    }

    void hoverTipText_data() {
        // The expected text is given before wrapping. A command shows its parameters where a file
        // shows its location, a missing file has no size line, and a path with no folder part,
        // "bare", is shown as located in "Computer". Tags appear as stored, with their closing
        // comma.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("web") << "web"
                             << "Site" + CRLF + " http://example.invalid/" + CRLF + " Tags: None ";
        QTest::newRow("web tag start") << "webtagstart"
                                       << "Site" + CRLF + " http://example.invalid/" + CRLF +
                                              " Tags: a,b," + CRLF + " [Tag Start] [Admin] ";
        QTest::newRow("command") << "command"
                                 << "Cmd" + CRLF + " ls -l " + CRLF + " Tags: None " + CRLF +
                                        " [Command] " + CRLF + "Speed Launch: 3";
        QTest::newRow("missing file")
            << "missing"
            << "Gone" + CRLF + " Location: /no/such" + " " + CRLF + " Tags: None ";
        QTest::newRow("no folder")
            << "bare"
            << "Bare" + CRLF + " Location: Computer " + CRLF + " Tags: None ";
    }
    void hoverTipText() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        Workspace ws;
        frmMain &m = ws.main();
        int16_t i = 0;
        if (kind.startsWith("web")) {
            i = addWeb(m, "http://example.invalid/", "Site");
            if (kind == "webtagstart") {
                obj(m, i).Tags = "a,b,";
                obj(m, i).TagStart = true;
                obj(m, i).Admin = true;
            }
        } else if (kind == "command") {
            i = addLoose(m, "/bin/true");
            obj(m, i).Command = true;
            obj(m, i).Parameters = "ls -l";
            obj(m, i).FullCaption = "Cmd";
            obj(m, i).SpeedLaunch = 3;
        } else if (kind == "missing") {
            i = addLoose(m, "/no/such/file");
            obj(m, i).FullCaption = "Gone";
            obj(m, i).Path = "/no/such/file";
        } else {
            i = addLoose(m, "/bin/true");
            obj(m, i).FullCaption = "Bare";
            obj(m, i).Path = "bare";
        }
        // A selected shortcut gets no tip, as hoverWithoutTip checks, so the selection is cleared
        // before the mouse moves.
        m.UnselectShortcuts(true, -1, -1);
        m.lblShortcut_MouseMove(i, 0, 0, 30, 30);
        // The expected text goes through the same wrapping as the program's, so the test does not
        // depend on where long lines break.
        QCOMPARE(state().TipText, MainModule::WrapTipText(expected));
        // The move leaves the tip waiting for this label, which ties the text in state() to the
        // shortcut under the mouse.
        QCOMPARE(m.TipPending.data(), static_cast<QWidget *>(m.lblShortcut(i)));
        QVERIFY(m.lblShortcut(i)->FontUnderline());
    }

    void hoverTipOfALargeFile() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString file = ws.tempPath() + "/big folder/sparse.bin";
        writeFile(file, "");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The factor is made 64 bits wide before multiplying: 3 * 1024 * 1024 * 1024 is
            // 3221225472, more than an int holds. A size kept in 32 bits would also show up as a
            // wrong text below.
            QVERIFY(f.resize(qint64(3) * 1024 * 1024 * 1024)); // sparse: no room is taken
        }
        const int16_t i = addLoose(m, file);
        obj(m, i).FullCaption = "Big";
        obj(m, i).Path = file;
        obj(m, i).StartIn = "/tmp";
        obj(m, i).Tags = "x,";
        m.UnselectShortcuts(true, -1, -1);
        m.lblShortcut_MouseMove(i, 0, 0, 30, 30);
        QCOMPARE(state().TipText,
                 MainModule::WrapTipText("Big" + CRLF + " Size: 3.00 GB" + CRLF +
                                         " Location: " + ws.tempPath() + "/big folder " + CRLF +
                                         " Start in: /tmp " + CRLF + " Tags: x,"));
        // The size is read once for the hover: a file that changes meanwhile shows the old size.
        QFile::resize(file, 10);
        m.lblShortcut_MouseMove(i, 0, 0, 31, 30);
        QVERIFY(state().TipText.contains("3.00 GB"));
        QFile::remove(file);
    }

    void hoverTipRelativePathOnlyForALeadingAt_data() {
        // An @ at the very start marks a path as relative and changes the line's label; inside a
        // folder name such as "a@b" it is an ordinary character. In both rows the line shows the
        // folder, without the last part "app".
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("line");
        QTest::newRow("leading") << "@/tools/app"
                                 << " Relative path: @/tools ";
        QTest::newRow("inside") << "/home/a@b/app"
                                << " Location: /home/a@b ";
    }
    void hoverTipRelativePathOnlyForALeadingAt() {
        QFETCH(QString, path);
        QFETCH(QString, line);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/bin/true");
        obj(m, i).Path = path;
        m.UnselectShortcuts(true, -1, -1);
        m.lblShortcut_MouseMove(i, 0, 0, 30, 30);
        QVERIFY2(state().TipText.contains(line), qPrintable(state().TipText));
    }

    void hoverWithoutTip_data() {
        // The shift column is handed to the mouse move as its key state: 1 for Shift, 2 for Ctrl.
        // Each row gives one reason to hold the tip back.
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("shift");
        QTest::newRow("selected") << true << 0;
        QTest::newRow("shift") << false << 1;
        QTest::newRow("ctrl") << false << 2;
    }
    void hoverWithoutTip() {
        QFETCH(bool, selected);
        QFETCH(int, shift);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/bin/true");
        m.UnselectShortcuts(true, -1, -1);
        if (selected)
            m.SetSelection(m.lblShortcut(i), true);
        // Emptied first, so that a text left from earlier cannot be mistaken for a new tip.
        state().TipText.clear();
        m.lblShortcut_MouseMove(i, 0, int16_t(shift), 30, 30);
        QVERIFY(state().TipText.isEmpty());
        // The underline does not depend on the tip: it must appear even where the tip is held
        // back.
        QVERIFY(m.lblShortcut(i)->FontUnderline());
    }

    // ---- Sizes, fonts and colours ----

    void zoomChangesEachSelectedOnce() {
        Workspace ws;
        frmMain &m = ws.main();
        QList<int16_t> all;
        for (int k = 0; k < 3; ++k)
            all << addLoose(m, "/bin/true", 1000 + 600 * k);
        // Stays unselected, to show that zooming leaves other shortcuts alone.
        const int16_t outside = addLoose(m, "/bin/false", 3000);
        m.UnselectShortcuts(true, -1, -1);
        for (int16_t i : all)
            m.SetSelection(m.lblShortcut(i), true);
        const double before = m.lblShortcut(all[0])->font().pointSizeF();
        m.MakeIconsLarger();
        // One call adds two points to each selected label. A label handled once for each selected
        // shortcut would have grown by six.
        for (int16_t i : all)
            QCOMPARE(m.lblShortcut(i)->font().pointSizeF(), before + 2);
        QCOMPARE(m.lblShortcut(outside)->font().pointSizeF(), before);
        QCOMPARE(state().CurrentShortcut, all[0]);
        // Two steps down from before + 2 end at before - 2, again two points a step.
        m.MakeIconsSmaller();
        m.MakeIconsSmaller();
        for (int16_t i : all)
            QCOMPARE(m.lblShortcut(i)->font().pointSizeF(), before - 2);
        // The snapshot follows once the zooming has stopped.
        auto *settle = m.findChild<QTimer *>("TimerZoomSave");
        QVERIFY(settle && settle->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!settle->isActive(), 20000);
    }

    void setSize_data() {
        // A size of -1 means that the answer is refused and the font stays as it was. Halves round
        // to the even number, so 10.5 gives 10 and 11.5 gives 12. The result is held between 1 and
        // 144: 0.2 rounds to 0 and is raised to 1, and 500 is lowered to 144.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("size");
        QTest::newRow("10.5 to even") << "10.5" << 10.0;
        QTest::newRow("11.5 to even") << "11.5" << 12.0;
        QTest::newRow("too small") << "0.2" << 1.0;
        QTest::newRow("too large") << "500" << 144.0;
        QTest::newRow("not a number") << "big" << -1.0;
        QTest::newRow("empty") << "  " << -1.0;
    }
    void setSize() {
        QFETCH(QString, answer);
        QFETCH(double, size);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/bin/true");
        const int16_t b = addLoose(m, "/bin/false", 1600);
        m.UnselectShortcuts(true, -1, -1);
        m.SetSelection(m.lblShortcut(a), true);
        m.SetSelection(m.lblShortcut(b), true);
        const double before = m.lblShortcut(a)->font().pointSizeF();
        // Queued before the call, because MakeIconsSizeDifferent does not return until its input
        // window has been answered.
        answerNextInput(answer);
        m.MakeIconsSizeDifferent();
        const double expected = size < 0 ? before : size;
        QCOMPARE(m.lblShortcut(a)->font().pointSizeF(), expected);
        QCOMPARE(m.lblShortcut(b)->font().pointSizeF(), expected);
        QVERIFY(frmMiniToolbar::Loaded()); // shown again in every case
    }

    void setSizeDefaultReadsBackInAnyLocale() {
        // In German the suggested size is written "9,75". Accepting it untouched must read it back
        // as 9.75, which rounds to 10; a reader expecting a decimal point would refuse the text
        // and leave the size at 9.75.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/bin/true");
        QFont f = m.lblShortcut(a)->font();
        f.setPointSizeF(9.75);
        m.lblShortcut(a)->setFont(f);
        m.UnselectShortcuts(true, -1, -1);
        m.SetSelection(m.lblShortcut(a), true);
        state().CurrentShortcut = a;
        QString shown;
        // The handler has to be registered before the call that opens the window. It notes the
        // suggested text and presses OK without typing anything.
        onNextModal([&shown](QWidget *w) {
            auto *input = qobject_cast<frmInput *>(w);
            shown = input->txtInput->text();
            QTest::mouseClick(input->cmdOK, Qt::LeftButton);
        });
        m.MakeIconsSizeDifferent();
        // The locale is put back before the comparisons, as a failing one would skip this.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(shown, QString("9,75"));
        QCOMPARE(m.lblShortcut(a)->font().pointSizeF(), 10.0);
    }

    void boldToggles() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/bin/true");
        const int16_t b = addLoose(m, "/bin/false", 1600);
        QFont f = m.lblShortcut(a)->font();
        f.setBold(true);
        m.lblShortcut(a)->setFont(f);
        // The label's font and the shortcut's FontBold hold the same fact twice, so the test sets
        // both to start from a consistent state.
        obj(m, a).FontBold = true;
        m.UnselectShortcuts(true, -1, -1);
        m.SetSelection(m.lblShortcut(a), true);
        m.SetSelection(m.lblShortcut(b), true);
        // Each shortcut flips by itself: a turns from bold to normal while b turns from normal to
        // bold. They are not brought to one common state, and the label and the shortcut must
        // agree afterwards.
        m.ToggleBoldFont();
        QVERIFY(!m.lblShortcut(a)->font().bold());
        QVERIFY(!obj(m, a).FontBold);
        QVERIFY(m.lblShortcut(b)->font().bold());
        QVERIFY(obj(m, b).FontBold);
    }

    void chooseColor() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/bin/true");
        m.UnselectShortcuts(true, -1, -1);
        m.SetSelection(m.lblShortcut(a), true);
        // Answers the colour dialog in advance, so that the menu command does not wait for a user.
        state().seams.colorAnswers.append(0x00336699);
        m.mnuChooseColor_Click();
        // The choice has to reach three places: the label on screen, the shortcut's own field and
        // the toolbar, which must be open again afterwards.
        QCOMPARE(m.lblShortcut(a)->ForeColor(), 0x00336699);
        QCOMPARE(obj(m, a).Color, 0x00336699);
        QVERIFY(frmMiniToolbar::Loaded());
        QCOMPARE(frmMiniToolbar::Loaded()->LinkColor(), 0x00336699);
    }

    void colorFromIconLightens() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/bin/true");
        QImage white(16, 16, QImage::Format_RGB32);
        white.fill(Qt::white);
        QCOMPARE(MainModule::LightenColor(m.ColorFromPicture(white)), 0x00FFFFFF);
        QImage mixed(2, 1, QImage::Format_RGB32);
        mixed.setPixel(0, 0, qRgb(100, 200, 230));
        mixed.setPixel(1, 0, qRgb(100, 200, 230));
        // Both pixels are alike, so the picture's colour is exactly (100, 200, 230). Each part
        // comes out 40 higher and stops at 255: 100 becomes 140 (8C), 200 becomes 240 (F0) and 230
        // becomes 255 (FF). Red sits in the lowest byte, hence FFF08C. White has no room to rise
        // and stays as it is.
        QCOMPARE(MainModule::LightenColor(m.ColorFromPicture(mixed)), 0x00FFF08C);
        m.UnselectShortcuts(true, -1, -1);
        m.SetSelection(m.lblShortcut(a), true);
        m.mnuColorFromIcon_Click();
        // The expected colour is worked out from the picture the shortcut shows, so the test holds
        // for whatever icon the system gives "/bin/true".
        const int32_t expected =
            MainModule::LightenColor(m.ColorFromPicture(m.picShortcut(a)->Image()));
        QCOMPARE(obj(m, a).Color, expected);
        QCOMPARE(m.lblShortcut(a)->ForeColor(), expected);
    }

    // ---- Mini toolbar ----

    void miniToolbarAboveALooseLabel() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/bin/true", 2000);
        // With the window's top at 0, the toolbar's place on the screen depends on the label
        // alone.
        Twips::move(&m, Twips::left(&m), 0);
        m.UnselectShortcuts(true, -1, -1);
        m.SetSelection(m.lblShortcut(a), true);
        state().CurrentShortcut = a;
        m.ShowMiniToolbar(0x00112233, true);
        frmMiniToolbar *toolbar = frmMiniToolbar::Loaded();
        QVERIFY(toolbar);
        QCOMPARE(Twips::top(&m), 0.0);
        QCOMPARE(Twips::top(m.lblShortcut(a)), 2000.0);
        // The toolbar sits 370 twips above the label: 0 + 2000 - 370 = 1630.
        QCOMPARE(Twips::top(toolbar), 1630.0);
        QCOMPARE(toolbar->width(), Twips::toPixels(1995));
        QCOMPARE(toolbar->windowTitle(), QString("TavendrelMiniToolbar"));
        QVERIFY(toolbar->windowFlags() & Qt::Tool);
        QVERIFY(toolbar->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(toolbar->LinkColor(), 0x00112233);
        obj(m, a).Color = 0x000000AA; // a colour of its own wins
        m.ShowMiniToolbar(0x00112233, true);
        // Showing it again must reuse the same window and only update it.
        QCOMPARE(frmMiniToolbar::Loaded(), toolbar);
        QCOMPARE(toolbar->LinkColor(), 0x000000AA);
    }

    void miniToolbarIsOneWindow() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/bin/true", 1000);
        const int16_t b = addLoose(m, "/bin/false", 3000);
        m.UnselectShortcuts(true, -1, -1);
        // Each round selects one more shortcut and asks for the toolbar again; the second request
        // must move the window already open.
        for (int16_t i : {a, b}) {
            QTest::mouseClick(m.lblShortcut(i), Qt::LeftButton, Qt::ControlModifier, QPoint(4, 4));
            state().CurrentShortcut = i;
            m.ShowMiniToolbar(0, true);
        }
        int toolbars = 0;
        // Hidden toolbars are not counted, since what matters is how many the user sees.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmMiniToolbar *>(w) && w->isVisible())
                ++toolbars;
        QCOMPARE(toolbars, 1);
        // The toolbar follows the latest current shortcut, b, again 370 twips above its label and
        // now with the window's own top added.
        QCOMPARE(frmMiniToolbar::Loaded()->y(),
                 Twips::toPixels(Twips::top(&m) + Twips::top(m.lblShortcut(b)) - 370));
    }

    void miniToolbarLocked() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/bin/true", 2000);
        m.mnuLock->setChecked(true);
        m.UnselectShortcuts(true, -1, -1);
        m.SetSelection(m.lblShortcut(a), true);
        m.ShowMiniToolbar(0, false);
        frmMiniToolbar *toolbar = frmMiniToolbar::Loaded();
        QVERIFY(toolbar);
        // Locking narrows the window to 270 twips from the 1995 it has otherwise.
        QCOMPARE(toolbar->width(), Twips::toPixels(270));
        const QRect visible = toolbar->rect();
        QVERIFY(visible.contains(toolbar->picMiniToolbar(7)->geometry()));
        // The buttons that would change shortcuts are cut off by the window's narrower edge, so
        // their places are compared with its rectangle; asking whether they are visible would not
        // be enough. Button 7, which starts the selection, must fit in completely.
        for (int k = 0; k < 7; ++k)
            QVERIFY(!visible.contains(toolbar->picMiniToolbar(k)->geometry()));
        m.mnuLock->setChecked(false);
    }

    void miniToolbarButtons() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/bin/true", 1000);
        const int16_t b = addLoose(m, "/bin/false", 1600);
        const int16_t c = addLoose(m, "/usr/bin/env", 2200);
        m.UnselectShortcuts(true, -1, -1);
        for (int16_t i : {a, b, c})
            m.SetSelection(m.lblShortcut(i), true);
        m.ShowMiniToolbar(0, false);
        frmMiniToolbar *toolbar = frmMiniToolbar::Loaded();
        QVERIFY(toolbar);
        // The button's tip carries the number of selected shortcuts, so the test sends the
        // mouse-enter event itself before reading the tip.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(toolbar->picMiniToolbar(7), &enter);
        QCOMPARE(toolbar->picMiniToolbar(7)->toolTip(), QString("Start Selected (3)"));
        const double before = m.lblShortcut(a)->font().pointSizeF();
        QTest::mouseClick(toolbar->picMiniToolbar(0), Qt::LeftButton);
        QCOMPARE(m.lblShortcut(a)->font().pointSizeF(), before + 2);
        QTest::mouseClick(toolbar->picMiniToolbar(7), Qt::LeftButton);
        // One click starts each of the three selected shortcuts, and the recording shell has noted
        // one request for each.
        QCOMPARE(ws.shell().requests.size(), 3);
        // Keys over the toolbar are the workspace's keys: Ctrl+U unselects.
        QTest::keyClick(toolbar, Qt::Key_U, Qt::ControlModifier);
        QVERIFY(state().SelectedShortcuts.isEmpty());
        // Ctrl+U has just emptied the selection, so it is built again for the delete button.
        for (int16_t i : {a, b, c})
            m.SetSelection(m.lblShortcut(i), true);
        // A single Yes is queued for three shortcuts: deleting the selection asks once. With
        // nothing left selected, the toolbar must be gone too.
        answerNextBoxes({Yes});
        QTest::mouseClick(toolbar->picMiniToolbar(6), Qt::LeftButton);
        QVERIFY(!live(m, a) && !live(m, b) && !live(m, c));
        QVERIFY(!frmMiniToolbar::Loaded());
    }

    void miniToolbarClosesWhenAnotherWindowIsActive() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/bin/true", 2000);
        m.UnselectShortcuts(true, -1, -1);
        m.SetSelection(m.lblShortcut(a), true);
        m.ShowMiniToolbar(0, false);
        // A guarded pointer, because the toolbar may delete itself when it closes; a plain pointer
        // would then dangle in the checks below.
        QPointer<frmMiniToolbar> toolbar = frmMiniToolbar::Loaded();
        QVERIFY(toolbar);
        QApplication::setActiveWindow(toolbar);
        QTRY_VERIFY_WITH_TIMEOUT(toolbar->isActiveWindow(), 20000);
        QWidget detached;
        // By this title the window counts as one of the program's own, so the toolbar must stay
        // open while it is active.
        detached.setWindowTitle("TavendrelContainer");
        detached.show();
        QApplication::setActiveWindow(&detached);
        QTest::qWait(300); // three checks of the timer
        QVERIFY(toolbar && toolbar->isVisible());
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        // Closed may mean hidden or deleted, and either is accepted.
        QTRY_VERIFY_WITH_TIMEOUT(!toolbar || !toolbar->isVisible(), 20000);
    }

    // ---- Site icons ----

    void siteIconLands_data() {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("userInfo");
        QTest::addColumn<QString>("tail");
        QTest::newRow("http") << "http"
                              << ""
                              << "/page";
        QTest::newRow("https goes as http") << "https"
                                            << ""
                                            << "/";
        QTest::newRow("credentials stay") << "http"
                                          << "me:secret@"
                                          << "/x";
        QTest::newRow("query on the host") << "http"
                                           << ""
                                           << "?q=1";
        QTest::newRow("fragment on the host") << "https"
                                              << ""
                                              << "#top";
    }
    void siteIconLands() {
        QFETCH(QString, scheme);
        QFETCH(QString, userInfo);
        QFETCH(QString, tail);
        HttpServer server;
        server.route("/favicon.ico", HttpRoute(200, pngIcon(), "image/png"));
        // The test server's address with its port; leaving the port out would send the request
        // somewhere else.
        const QString hostPort = QUrl(server.url("/")).authority();
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addWeb(m, scheme + "://" + userInfo + hostPort + tail);
        m.DownloadFavicon(i);
        // The shortcut's Icon is filled in when the download has finished, so this waits for the
        // whole way from request to stored file.
        QTRY_VERIFY_WITH_TIMEOUT(!obj(m, i).Icon.isEmpty(), 20000);
        // One request and no second try. For the https row it also shows that the icon was asked
        // for over plain http, the protocol this server speaks.
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests[0].path, QByteArray("/favicon.ico"));
        // The name and password in the address must not be sent along with the icon request.
        QVERIFY(server.requests[0].header("Authorization").isEmpty());
        const QFileInfo icon(obj(m, i).Icon);
        QCOMPARE(icon.absolutePath(), ws.dataFolder() + "/iconcache");
        // The stored file gets a generated name, a GUID in capitals within braces, so nothing from
        // the address enters the file name. The ending is .ico even though the bytes are a PNG.
        QVERIFY(
            QRegularExpression("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"
                               "\\}\\.ico$")
                .match(icon.fileName())
                .hasMatch());
        QCOMPARE(readFile(icon.filePath()), pngIcon());
    }

    void siteIconRefusals_data() {
        // Each row leaves one reason to refuse. The 404 carries a proper icon, so its status alone
        // must decide; the oversize answer starts with a proper icon and then runs 300 KB too
        // long; the 204 claims an image type but has no content.
        QTest::addColumn<HttpRoute>("route");
        QTest::newRow("404") << HttpRoute(404, pngIcon(), "image/png");
        QTest::newRow("HTML page")
            << HttpRoute(200, "<html><body>Welcome</body></html>", "text/html");
        QTest::newRow("oversize") << HttpRoute(200, pngIcon() + QByteArray(300 * 1024, 'x'),
                                               "image/png");
        QTest::newRow("204") << HttpRoute(204, QByteArray(), "image/png");
    }
    void siteIconRefusals() {
        QFETCH(HttpRoute, route);
        HttpServer server;
        server.route("/favicon.ico", route);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addWeb(m, server.url("/"));
        const QString chosen = writeFile(ws.tempPath() + "/chosen.ico", "mine");
        // An icon is already set, so the test can tell that a refused download leaves the user's
        // choice alone and does not clear it.
        obj(m, i).Icon = chosen;
        m.DownloadFavicon(i);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, 20000);
        // Waiting for the request first proves that a transfer took place; zero transfers after
        // that means the answer has been dealt with, and only then is the unchanged icon worth
        // checking.
        QTRY_COMPARE_WITH_TIMEOUT(transfers(m), 0, 20000);
        QCOMPARE(obj(m, i).Icon, chosen);
        QVERIFY(cacheFiles(ws).isEmpty());
    }

    void siteIconWithoutHostAsksNothing() {
        HttpServer server;
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addWeb(m, "nohost");
        m.DownloadFavicon(i);
        // Checked straight after the call: without a host no transfer may even begin, so there is
        // nothing to wait for.
        QCOMPARE(transfers(m), 0);
        QVERIFY(obj(m, i).Icon.isEmpty());
    }

    void siteIconOfAGoneShortcutIsDropped() {
        HttpServer server;
        HttpRoute slow(200, pngIcon(), "image/png");
        // Sends 8 bytes every 20 milliseconds, which keeps the transfer going long enough for a
        // click and a deletion to come in between.
        slow.trickleBytes = 8;
        slow.trickleIntervalMs = 20;
        server.route("/favicon.ico", slow);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addWeb(m, server.url("/"));
        const int16_t other = addLoose(m, "/usr/bin/env", 2000);
        m.DownloadFavicon(i);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, 20000);
        // The workspace answers clicks while the icon is on its way.
        QTest::mouseClick(m.lblShortcut(other), Qt::LeftButton, Qt::ControlModifier, QPoint(4, 4));
        QVERIFY(m.GetSelection(m.lblShortcut(other)));
        // Makes sure the icon is still on its way; had it already arrived, the deletion below
        // would prove nothing.
        QVERIFY(transfers(m) > 0);
        m.DeleteShortcut(i);
        // The transfer must end by itself after its shortcut has gone, without touching the
        // missing shortcut and without leaving a file in the cache.
        QTRY_COMPARE_WITH_TIMEOUT(transfers(m), 0, 20000);
        QVERIFY(cacheFiles(ws).isEmpty());
    }

    void siteIconMenuCoversSelectedWebShortcuts() {
        HttpServer server;
        server.route("/favicon.ico", HttpRoute(200, pngIcon(), "image/png"));
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addWeb(m, server.url("/a"));
        const int16_t file = addLoose(m, "/usr/bin/env", 1600);
        const int16_t b = addWeb(m, server.url("/b"));
        m.SetSelection(m.lblShortcut(a), true);
        m.SetSelection(m.lblShortcut(file), true);
        state().CurrentShortcut = b; // not selected yet: the command takes it in
        m.ShowShortcutMenu(b);
        // The menu and its action are found by object name, so these names are part of what the
        // test depends on.
        QMenu *menu = m.findChild<QMenu *>("mnuLink");
        menu->hide();
        // Selected once more after the menu was shown, so that the command works on a and the file
        // shortcut whatever opening the menu for b did to the selection.
        m.SetSelection(m.lblShortcut(a), true);
        m.SetSelection(m.lblShortcut(file), true);
        menu->findChild<QAction *>("mnuDownloadFavIcon")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!obj(m, a).Icon.isEmpty() && !obj(m, b).Icon.isEmpty(), 20000);
        // The file shortcut was selected too, but has no site to ask and must be passed over.
        QVERIFY(obj(m, file).Icon.isEmpty());
        // Both addresses lead to the same icon on the same host, yet each shortcut gets a file of
        // its own.
        QCOMPARE(cacheFiles(ws).size(), 2);
    }
};

namespace {

// A private session bus: the file manager is whatever the test puts there, and no real one
// is ever started by the bus on the program's behalf.
QString startPrivateBus(QProcess &daemon, const QString &root) {
    // The socket and the configuration lie in the temporary home, so they vanish with it and
    // cannot clash with the user's session bus.
    const QString socket = root + "/bus";
    const QString config = root + "/bus.conf";
    // The rules let any client claim any name and send to any other, which the fake file manager
    // needs in order to register. No service folder is listed, so the bus has nothing to start by
    // itself.
    writeFile(config, "<busconfig><type>session</type><listen>unix:path=" + socket.toUtf8() +
                          "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                          "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                          "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
    // Without --nofork the daemon would detach, and main's terminate would no longer reach it
    // through this QProcess.
    daemon.start("dbus-daemon", {"--nofork", "--nopidfile", "--config-file=" + config});
    if (!daemon.waitForStarted(30000))
        return QString();
    // A started process is not yet a listening one; the socket file appears a little later. The
    // loop looks 1500 times, 20 milliseconds apart, so it waits up to 30 seconds.
    for (int i = 0; i < 1500 && !QFile::exists(socket); ++i)
        QThread::msleep(20);
    return "unix:path=" + socket;
}

} // namespace

int main(int argc, char **argv) {
    // Declared first and so destroyed last: the bus daemon and the application still use files in
    // this folder until they have gone.
    QTemporaryDir home;
    // Has to come before QApplication is created, so that nothing picks up the user's real folders
    // first.
    testsupport::useTemporaryHome(home.path());
    QApplication app(argc, argv);
    // Tests open and close windows all the time; by default Qt would quit the application when the
    // last one closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QProcess daemon;
    const QString bus = startPrivateBus(daemon, home.path());
    if (bus.isEmpty())
        qFatal("the private session bus did not start");
    // Set before any test connects, because Qt reads the address when it first opens the session
    // bus. Programs started by the tests inherit it as well.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.toLocal8Bit());
    TestShortcutPeriphery tc;
    const int result = QTest::qExec(&tc, argc, argv);
    // The daemon is asked to end and given up to 10 seconds, before the temporary folder with its
    // socket is removed.
    daemon.terminate();
    daemon.waitForFinished(10000);
    return result;
}

#include "test_shortcut_periphery.moc"
