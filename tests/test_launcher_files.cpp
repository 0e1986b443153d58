// Shortcuts whose target is a launcher file (a desktop launcher or an Internet shortcut), started
// by a click on their label: the program and arguments the launcher names, its working folder
// and terminal, a link's address; the launcher's icon on the shortcut; the clear messages of a
// launcher that names nothing to start or a program that is not there. Also the reading of a
// launcher's command line, Verify Shortcuts on a terminal found the way a start finds it, and
// the message of a document whose application is set up but fails.
#include "support/Containers.h"
#include "support/Drops.h"
#include "support/Files.h"
#include "support/SearchPath.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "containers/ContainerObjects.h"
#include "core/Tag.h"
#include "detached/frmContainer.h"
#include "platform/linux/LinuxShell.h"
#include "shortcuts/DesktopEntryFile.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmEditLink.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

using namespace testcontainers;

namespace {

const QColor LauncherRed(255, 0, 0);

// One start the shell was asked for, as verb, working folder, file and each argument.
using Started = QStringList;

Started startedBy(const ShellRequest &request) {
    return Started{request.verb, request.directory, request.file} +
           QProcess::splitCommand(request.parameters);
}

QList<Started> startsOf(Workspace &ws) {
    QList<Started> starts;
    for (const ShellRequest &request : ws.shell().requests)
        starts << startedBy(request);
    return starts;
}

// A click on the label, released where it was pressed: the start of a shortcut.
void clickToStart(frmMain &m, int16_t i) {
    ShortcutLabel *label = m.lblShortcut(i);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, label->height() / 2));
}

// The folders of a test under `root`: a program on the search path, a working folder, a
// folder of launchers and a red icon file.
struct Places {
    explicit Places(const QString &root)
        : bin(root + "/bin"), work(root + "/work folder"), other(root + "/other folder"),
          apps(root + "/apps"), icon(root + "/pictures/tool.png"),
          searchPath(bin, SearchPath::First) {
        testfiles::writeScript(bin + "/launched-tool", "exit 0");
        QDir().mkpath(work);
        QDir().mkpath(other);
        QDir().mkpath(QFileInfo(icon).path());
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(LauncherRed);
        red.save(icon);
    }
    QString placed(QString text) const {
        return text.replace("<bin>", bin)
            .replace("<work>", work)
            .replace("<other>", other)
            .replace("<apps>", apps)
            .replace("<icon>", icon);
    }
    QStringList placed(const QStringList &texts) const {
        QStringList out;
        for (const QString &t : texts)
            out << placed(t);
        return out;
    }
    QString bin, work, other, apps, icon;
    SearchPath searchPath; // the program is found by its name
};

const clsShortcut &shortcutOf(frmMain &m, int16_t i) {
    return *ShortcutParents::shortcutOf(m.lblShortcut(i));
}

// The newest shortcut whose target is `path`, -1 when none.
int16_t shortcutTo(const QString &path) {
    for (const ShortcutEntry &entry : state().ShortcutSlots)
        if (entry.Index != -1 && entry.Obj && entry.Obj->Path == path)
            return entry.Index;
    return -1;
}

// The window of detached container n.
frmContainer *windowOf(int16_t n) {
    for (frmContainer *w : frmContainer::loadedWindows())
        if (w->G_GroupIndex == n)
            return w;
    return nullptr;
}

QByteArray crlf(QByteArray text) {
    return text.replace("\n", "\r\n");
}

// A workspace file holding one loose file shortcut to `path`.
QByteArray storedWorkspace(const QString &path) {
    return crlf("108\n[ExtractURLs]\n0\n[Link]\n[Size]\n 8 \n[LinkX]\n 600 \n[LinkY]\n 600 \n"
                "[LinkLabel]\nStored\n[LinkType]\n 2 \n[LinkPath]\n" +
                path.toUtf8() +
                "\n[LinkParam]\n\"p 1\" p2\n[Color]\n-1\n[Bold]\n0\n[Confirm]\n0\n[Command]\n0\n"
                "[Icon]\n\n[Tags]\n\n[RunIn]\n 1 \n[TagStart]\n0\n[StartIn]\n\n[Admin]\n0\n"
                "[SpeedLaunch]\n 0 \n[Tip]\n\n[End Link]\n");
}

const QByteArray ToolLauncher = "[Desktop Entry]\nType=Application\nName=Tool\n"
                                "Exec=launched-tool --flag \"two words\" %F\nPath=<work>\n"
                                "Icon=<icon>\n";

} // namespace

class TestLauncherFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A launcher's command line with the files given to it: each file one argument where a
    // field code takes files, once per file where it takes a single one, after the arguments
    // where it takes none; the other codes as the launcher format has them.
    void commandLines_data() {
        QTest::addColumn<QString>("lines"); // beside the group, Type and Name
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QList<QStringList>>("commands");
        QTest::newRow("all files")
            << "Exec=tool --flag \"two words\" %F" << QStringList({"a", "b c"})
            << QList<QStringList>{{"tool", "--flag", "two words", "a", "b c"}};
        QTest::newRow("all addresses") << "Exec=tool %U --last" << QStringList({"a", "b"})
                                       << QList<QStringList>{{"tool", "a", "b", "--last"}};
        QTest::newRow("no file") << "Exec=tool %F --last" << QStringList()
                                 << QList<QStringList>{{"tool", "--last"}};
        QTest::newRow("one file") << "Exec=tool %f" << QStringList({"a b"})
                                  << QList<QStringList>{{"tool", "a b"}};
        QTest::newRow("one file each, inside an argument")
            << "Exec=tool --open=%u" << QStringList({"a", "b"})
            << QList<QStringList>{{"tool", "--open=a"}, {"tool", "--open=b"}};
        QTest::newRow("no field code: the files after its arguments")
            << "Exec=tool --x" << QStringList({"a", "b"})
            << QList<QStringList>{{"tool", "--x", "a", "b"}};
        QTest::newRow("name, location and icon")
            << "Exec=tool --name=%c %k %i\nIcon=tool-icon" << QStringList()
            << QList<QStringList>{
                   {"tool", "--name=Tool", "<apps>/tool.desktop", "--icon", "tool-icon"}};
        QTest::newRow("no icon: no icon option")
            << "Exec=tool %i x" << QStringList() << QList<QStringList>{{"tool", "x"}};
        QTest::newRow("old codes and a literal percent")
            << "Exec=tool %d %D %n %N %v %m \"100%%\"" << QStringList()
            << QList<QStringList>{{"tool", "100%"}};
        QTest::newRow("quoting and escapes")
            << "Exec=\"/opt/my tools/tool\" \"a \\\\\"b\\\\\" \\\\$HOME\" '$x'"
            << QStringList({"; rm -rf ~"})
            << QList<QStringList>{{"/opt/my tools/tool", "a \"b\" $HOME", "'$x'", "; rm -rf ~"}};
        QTest::newRow("badly quoted")
            << "Exec=tool \"open" << QStringList({"a"}) << QList<QStringList>{};
    }
    void commandLines() {
        QFETCH(QString, lines);
        QFETCH(QStringList, files);
        QFETCH(QList<QStringList>, commands);
        QTemporaryDir dir;
        const QString apps = dir.path() + "/apps";
        const QString file = testfiles::writeFile(apps + "/tool.desktop",
                                                  "[Desktop Entry]\nType=Application\nName=Tool\n" +
                                                      lines.toUtf8() + '\n');
        std::optional<DesktopEntry> launcher = DesktopEntryFile::readFile(file);
        QVERIFY(launcher);
        launcher->location = file;
        QList<QStringList> expected;
        for (QStringList command : commands)
            expected << command.replaceInStrings("<apps>", apps);
        QCOMPARE(DesktopEntryFile::commandsOf(*launcher, files), expected);
    }

    // A click on a shortcut to a launcher file starts what the file names; one that cannot
    // start says why in a box, and the shortcut's properties stay closed (it points at a file
    // that is there). The shell answers each start with the row's result.
    void aStartOfALauncherFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("parameters"); // the shortcut's
        QTest::addColumn<QString>("startIn");    // the shortcut's
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<Started>>("starts"); // verb, folder, file, arguments
        QTest::addColumn<QString>("box");
        const QString app = "[Desktop Entry]\nType=Application\nName=Tool\n";
        const QString tool = "<bin>/launched-tool";
        const int ok = ShellCode::Success;
        QTest::newRow("its program and arguments, the parameters as its files")
            << "tool.desktop" << app + "Exec=launched-tool --flag \"two words\" %F\n"
            << "\"p 1\" p2"
            << "" << ok << QList<Started>{{"", "", tool, "--flag", "two words", "p 1", "p2"}} << "";
        QTest::newRow("a program by its path, no parameters")
            << "tool.desktop" << app + "Exec=<bin>/launched-tool %U\n"
            << ""
            << "" << ok << QList<Started>{{"", "", tool}} << "";
        QTest::newRow("parameters after its arguments where it takes no files")
            << "tool.desktop" << app + "Exec=launched-tool --x\n"
            << "p"
            << "" << ok << QList<Started>{{"", "", tool, "--x", "p"}} << "";
        QTest::newRow("once per parameter where it takes a single file")
            << "tool.desktop" << app + "Exec=launched-tool --open=%f\n"
            << "a b"
            << "" << ok << QList<Started>{{"", "", tool, "--open=a"}, {"", "", tool, "--open=b"}}
            << "";
        QTest::newRow("in its working folder")
            << "tool.desktop" << app + "Exec=launched-tool\nPath=<work>\n"
            << ""
            << "<other>" << ok << QList<Started>{{"", "<work>", tool}} << "";
        QTest::newRow("in the shortcut's folder where it names none")
            << "tool.desktop" << app + "Exec=launched-tool\n"
            << ""
            << "<other>" << ok << QList<Started>{{"", "<other>", tool}} << "";
        QTest::newRow("in the desktop's terminal")
            << "tool.desktop" << app + "Exec=launched-tool %F\nTerminal=true\nPath=<work>\n"
            << "a"
            << "" << ok
            << QList<Started>{{"", "<work>", "<bin>/x-terminal-emulator", "-e", tool, "a"}} << "";
        QTest::newRow("its name, location and icon")
            << "tool.desktop" << app + "Exec=launched-tool %c %k %i\nIcon=tool-icon\n"
            << ""
            << "" << ok
            << QList<Started>{{"", "", tool, "Tool", "<apps>/tool.desktop", "--icon", "tool-icon"}}
            << "";
        QTest::newRow("shell text stays text")
            << "tool.desktop" << app + "Exec=launched-tool \"\\\\$(touch x)\" %F\n"
            << "\"; rm -rf ~\""
            << "" << ok << QList<Started>{{"", "", tool, "$(touch x)", "; rm -rf ~"}} << "";
        QTest::newRow("an executable launcher") << "run.DESKTOP" << app + "Exec=launched-tool\n"
                                                << ""
                                                << "" << ok << QList<Started>{{"", "", tool}} << "";
        QTest::newRow("a link launcher opens its address")
            << "site.desktop"
            << "[Desktop Entry]\nType=Link\nName=Site\nURL=https://site.example/a\n"
            << ""
            << "" << ok << QList<Started>{{"", "", "https://site.example/a"}} << "";
        QTest::newRow("an Internet shortcut opens its address")
            << "site.url"
            << "[InternetShortcut]\r\nURL=https://site.example/b\r\n"
            << ""
            << "" << ok << QList<Started>{{"", "", "https://site.example/b"}} << "";
        QTest::newRow("an Internet shortcut to a program opens it, never runs it")
            << "local.url"
            << "[InternetShortcut]\r\nURL=file://<bin>/launched-tool\r\n"
            << ""
            << "" << ok << QList<Started>{{"opendocument", "", tool}} << "";
        QTest::newRow("a program that is not there")
            << "tool.desktop" << app + "Exec=no-such-tool-here %F\n"
            << ""
            << "" << ok << QList<Started>{}
            << "The program \"no-such-tool-here\" that the launcher \"Tool\" starts cannot be "
               "found.";
        QTest::newRow("a working folder that is not there")
            << "tool.desktop" << app + "Exec=launched-tool\nPath=<work>/gone\n"
            << ""
            << "" << ok << QList<Started>{}
            << "The working folder \"<work>/gone\" of the launcher \"Tool\" cannot be found.";
        QTest::newRow("no launcher") << "tool.desktop"
                                     << "just some text\n"
                                     << ""
                                     << "" << ok << QList<Started>{}
                                     << "The launcher names no program or address to start: "
                                        "<apps>/tool.desktop";
        QTest::newRow("a launcher that cannot be read")
            << "tool.desktop"
            << "<unreadable>"
            << ""
            << "" << ok << QList<Started>{} << "The launcher cannot be read: <apps>/tool.desktop";
        QTest::newRow("an Internet shortcut that cannot be read")
            << "site.url"
            << "<unreadable>"
            << ""
            << "" << ok << QList<Started>{}
            << "The Internet shortcut cannot be read: <apps>/site.url";
        QTest::newRow("a badly quoted command line")
            << "tool.desktop" << app + "Exec=launched-tool \"open\n"
            << ""
            << "" << ok << QList<Started>{}
            << "The launcher names no program or address to start: <apps>/tool.desktop";
        QTest::newRow("an Internet shortcut without an address")
            << "site.url"
            << "[InternetShortcut]\r\nIconIndex=0\r\n"
            << ""
            << "" << ok << QList<Started>{}
            << "The Internet shortcut names no address: <apps>/site.url";
        QTest::newRow("no browser for the address")
            << "site.desktop"
            << "[Desktop Entry]\nType=Link\nName=Site\nURL=https://site.example/a\n"
            << ""
            << "" << ShellCode::NoAssociation << QList<Started>{{"", "", "https://site.example/a"}}
            << "No web browser is set up to open web addresses.";
        QTest::newRow("no terminal for the program")
            << "tool.desktop" << app + "Exec=launched-tool\nTerminal=true\n"
            << ""
            << "" << ShellCode::NoAssociation
            << QList<Started>{{"", "", "<bin>/x-terminal-emulator", "-e", tool}}
            << "No terminal is set up to run terminal programs.";
    }
    void aStartOfALauncherFile() {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(QString, parameters);
        QFETCH(QString, startIn);
        QFETCH(int, answer);
        QFETCH(QList<Started>, starts);
        QFETCH(QString, box);
        Workspace ws;
        frmMain &m = ws.main();
        const Places places(ws.tempPath());
        testfiles::writeScript(places.bin + "/x-terminal-emulator", "exit 0");
        QString file =
            testfiles::writeFile(places.apps + "/" + name, places.placed(content).toUtf8());
        QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner);
        if (content == "<unreadable>") {
            // A file that opens and fails on reading, whoever runs the test (root reads any
            // file whatever its mode).
            QVERIFY(QFile::remove(file));
            QVERIFY(QFile::link("/proc/self/mem", file));
        }
        state().ExtractURLs = false; // the shortcut points at the launcher file itself
        m.AddFile(file, m.picBack, 1200, 1200);
        const int16_t i = state().NewestShortcut;
        QCOMPARE(shortcutOf(m, i).Path, file);
        ShortcutParents::shortcutOf(m.lblShortcut(i))->Parameters = parameters;
        ShortcutParents::shortcutOf(m.lblShortcut(i))->StartIn = places.placed(startIn);
        ws.shell().answers = QList<int>(starts.size(), answer);

        clickToStart(m, i);
        QList<Started> expected;
        for (const Started &start : starts)
            expected << places.placed(start);
        QCOMPARE(startsOf(ws), expected);
        QCOMPARE(boxTexts(), box.isEmpty() ? QStringList() : QStringList{places.placed(box)});
        QCOMPARE(state().seams.modalsShown, QStringList()); // no properties: nothing to mend
    }

    // However the shortcut to a launcher came to be, its icon is the launcher's and a click
    // starts the launcher's program with the shortcut's parameters as its files, in the
    // launcher's working folder; in a detached window the icon is the launcher's too.
    void theWaysToAShortcutToALauncher_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("in a folder container") << "folder";
        QTest::newRow("dropped with [ExtractURLs] 0") << "dropped";
        QTest::newRow("a typed target") << "typed";
        QTest::newRow("a stored record") << "stored";
    }
    void theWaysToAShortcutToALauncher() {
        QFETCH(QString, way);
        // The launcher and its folders lie beside the workspace, there before it loads.
        QTemporaryDir home;
        const Places places(home.path());
        const QString file = testfiles::writeFile(places.apps + "/tool.desktop",
                                                  places.placed(ToolLauncher).toUtf8());
        Workspace ws(way == "stored" ? withFiles({{"Tavendrel.ini", storedWorkspace(file)}})
                                     : WorkspaceOptions());
        frmMain &m = ws.main();
        int16_t i = -1;
        if (way == "folder") {
            const int16_t n = make(m, 500, 500, 6000, 6000);
            ContainerObj(n)->CopyPath = places.apps + "/";
            state().CurrentContainer = n;
            m.mnuRefreshFolder->trigger();
            i = shortcutTo(file);
        } else if (way == "dropped") {
            state().ExtractURLs = false;
            std::unique_ptr<QMimeData> data(drops::files({file}));
            QVERIFY(drops::drop(m.picBack, QPoint(80, 80), *data).accepted);
            i = shortcutTo(file);
        } else if (way == "typed") {
            const int16_t other =
                addShortcut(ws, make(m, 500, 500, 6000, 6000), "notes.txt", 300, 300);
            state().CurrentShortcut = other;
            m.SetSelection(m.lblShortcut(other), true);
            onNextModal([&file](QWidget *w) {
                auto *dialog = qobject_cast<frmEditLink *>(w);
                QVERIFY(dialog);
                dialog->txtPath->setPlainText(file);
                dialog->cmdEditOK->click();
            });
            // F2, where the keyboard is: the properties of the selected shortcut.
            m.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&m));
            QTest::keyClick(m.focusWidget() ? m.focusWidget() : &m, Qt::Key_F2);
            i = shortcutTo(file);
        } else {
            i = shortcutTo(file);
        }
        QVERIFY2(i != -1, "no shortcut points at the launcher");
        if (way != "stored")
            ShortcutParents::shortcutOf(m.lblShortcut(i))->Parameters = "\"p 1\" p2";

        QCOMPARE(tagOf(m.picShortcut(i)), QString("0"));
        QCOMPARE(m.picShortcut(i)->Image().pixelColor(8, 8), LauncherRed);
        m.UnselectShortcuts(true, -1, -1);
        clickToStart(m, i);
        QCOMPARE(startsOf(ws), (QList<Started>{{"", places.work, places.bin + "/launched-tool",
                                                "--flag", "two words", "p 1", "p2"}}));
        QCOMPARE(boxTexts(), QStringList());
        QCOMPARE(state().seams.modalsShown,
                 way == "typed" ? QStringList{"frmEditLink"} : QStringList());

        if (way != "folder")
            return;
        const int16_t n = ShortcutParents::frameIndex(m.lblShortcut(i)->parentWidget());
        state().CurrentContainer = n;
        m.mnuDetachContainer->trigger();
        frmContainer *w = windowOf(n);
        QVERIFY(w);
        int16_t copy = -1;
        for (int k = 0; k < w->LinkCount; ++k)
            if (w->LinkArray[size_t(k)].Index == i)
                copy = int16_t(k);
        QVERIFY(copy != -1);
        QCOMPARE(w->PicIcon(copy)->Image().pixelColor(8, 8), LauncherRed);
    }

    // A launcher naming its icon by the icon theme's name shows the theme's icon.
    void aThemeIconOfALauncher() {
        Workspace ws;
        frmMain &m = ws.main();
        QString file = testfiles::writeFile(ws.tempPath() + "/tool.desktop",
                                            "[Desktop Entry]\nType=Application\nName=Tool\n"
                                            "Exec=true\nIcon=accessories-text-editor\n");
        state().ExtractURLs = false;
        m.AddFile(file, m.picBack, 1200, 1200);
        const int16_t i = state().NewestShortcut;
        const QImage shown = m.picShortcut(i)->Image();
        QCOMPARE(tagOf(m.picShortcut(i)), QString("0"));
        const QImage theme = QIcon::fromTheme("accessories-text-editor").pixmap(16, 16).toImage();
        int opaque = 0;
        for (int y = 0; y < theme.height(); ++y)
            for (int x = 0; x < theme.width(); ++x) {
                if (theme.pixelColor(x, y).alpha() < 255)
                    continue;
                ++opaque;
                QCOMPARE(shown.pixelColor(x, y), theme.pixelColor(x, y));
            }
        QVERIFY2(opaque > 20, "the theme has no such icon");
    }

    // Verify Shortcuts looks for a target as its start looks for it: the terminal of a program
    // that runs in one, where the Debian alternative is missing, is another terminal on the
    // search path; a program by its bare name is on the search path. The search path holds only
    // the row's programs; the row's shortcut is made from a launcher dropped and resolved.
    void verifyFindsWhatAStartFinds_data() {
        QTest::addColumn<QStringList>("programs"); // on the search path
        QTest::addColumn<QString>("lines");        // the launcher's, beside Type and Name
        QTest::addColumn<QString>("stored");       // the shortcut's target
        QTest::addColumn<bool>("valid");
        const QString terminal = "Exec=launched-tool %F\nTerminal=true\n";
        QTest::newRow("only xterm")
            << QStringList({"launched-tool", "xterm"}) << terminal << "x-terminal-emulator" << true;
        QTest::newRow("the alternative") << QStringList({"launched-tool", "x-terminal-emulator"})
                                         << terminal << "<bin>/x-terminal-emulator" << true;
        QTest::newRow("no terminal at all")
            << QStringList({"launched-tool"}) << terminal << "x-terminal-emulator" << false;
        QTest::newRow("a program on the search path")
            << QStringList({"launched-tool"}) << "Exec=launched-tool\n"
            << "<bin>/launched-tool" << true;
    }
    void verifyFindsWhatAStartFinds() {
        QFETCH(QStringList, programs);
        QFETCH(QString, lines);
        QFETCH(QString, stored);
        QFETCH(bool, valid);
        Workspace ws;
        frmMain &m = ws.main();
        const QString bin = ws.tempPath() + "/bin";
        const QString out = ws.tempPath() + "/ran.txt";
        for (const QString &program : programs)
            testfiles::writeScript(bin + "/" + program,
                                   "printf '%s\\n' \"${0##*/}\" \"$@\" > '" + out + "'");
        const SearchPath onlyThese(bin, SearchPath::Only);
        state().platform.shell = std::make_unique<LinuxShell>();
        QString file =
            testfiles::writeFile(ws.tempPath() + "/apps/tool.desktop",
                                 "[Desktop Entry]\nType=Application\nName=Tool\n" + lines.toUtf8());
        state().ExtractURLs = true;
        m.AddFile(file, m.picBack, 1200, 1200);
        const int16_t i = state().NewestShortcut;
        QCOMPARE(shortcutOf(m, i).Path, QString(stored).replace("<bin>", bin));

        m.mnuVerifyShortcuts->trigger();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].title, QString("Verify Shortcuts"));
        QCOMPARE(askedBoxes()[0].text.startsWith("All shortcuts are valid"), valid);
        if (!valid)
            return;
        // What Verify calls sound starts.
        clickToStart(m, i);
        QCOMPARE(askedBoxes().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!testfiles::linesOf(out).isEmpty(), 20000);
        QCOMPARE(testfiles::linesOf(out).first(), programs.last());
    }

    // A document whose application is set up fails to open when the application fails: its
    // program is missing, which is told as the application's failure, named; or it ran and
    // ended with an error soon after its start (its window destroyed among them), which is the
    // application's own to tell: no box of ours repeats it. The desktop's lack of any
    // application for the kind, and an application that the desktop files do not name, keep
    // their own message. The desktop's opener and its handler query are stand-ins; the
    // application is installed in the data folder.
    void aFailedApplicationIsToldAsItsFailure_data() {
        QTest::addColumn<QString>("handler"); // the desktop file the query names
        QTest::addColumn<QString>("exec");    // its command line
        QTest::addColumn<QString>("opener");  // the opener's script
        QTest::addColumn<QString>("box");     // <kind>: the kind of the document; "" for none
        QTest::newRow("no application for the kind")
            << ""
            << ""
            << "exit 0"
            << "No application is set up to open this kind of file (<kind>).";
        QTest::newRow("its program missing")
            << "editor.desktop"
            << "no-such-editor-here %U"
            << "exit 3"
            << "Text Editor could not open this file (<kind>): its program "
               "\"no-such-editor-here\" cannot be found.";
        QTest::newRow("it ends with an error") << "editor.desktop"
                                               << "<bin>/editor %U"
                                               << "exit 4"
                                               << "";
        QTest::newRow("its window destroyed") << "editor.desktop"
                                              << "<bin>/editor %U"
                                              << "sh -c 'kill -KILL $$'; exit $?"
                                              << "";
        QTest::newRow("an application the desktop files do not name")
            << "ghost.desktop"
            << ""
            << "exit 4"
            << "ghost could not open this file (<kind>): it ended with an error.";
    }
    void aFailedApplicationIsToldAsItsFailure() {
        QFETCH(QString, handler);
        QFETCH(QString, exec);
        QFETCH(QString, opener);
        QFETCH(QString, box);
        Workspace ws;
        frmMain &m = ws.main();
        const QString bin = ws.tempPath() + "/bin";
        const QString opened = ws.tempPath() + "/opened.txt";
        testfiles::writeScript(bin + "/editor", "exit 0");
        if (!exec.isEmpty())
            testfiles::writeFile(ws.tempPath() + "/data/applications/" + handler,
                                 "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=" +
                                     QString(exec).replace("<bin>", bin).toUtf8() + '\n');
        LinuxShellTools tools;
        tools.interpreter = "/bin/sh";
        tools.handlerQuery = testfiles::writeScript(bin + "/query", "echo '" + handler + "'");
        tools.opener = testfiles::writeScript(bin + "/opener", "printf '%s\\n' \"$1\" > '" +
                                                                   opened + "'\n" + opener);
        state().platform.shell = std::make_unique<LinuxShell>(tools);
        const QString document = testfiles::writeFile(ws.tempPath() + "/notes.txt", "hello\n");
        const int16_t i = addLoose(m, document);
        const QString kind = QMimeDatabase().mimeTypeForFile(document).comment();

        clickToStart(m, i);
        if (box.isEmpty()) {
            // Once the opener has ended, nothing is said.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(!testfiles::childRunning("opener"), 20000);
            QCoreApplication::processEvents();
            QCOMPARE(boxTexts(), QStringList());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(boxTexts(), QStringList{QString(box).replace("<kind>", kind)},
                                      20000);
            QCOMPARE(askedBoxes()[0].title, QString("Error"));
        }
        QCOMPARE(state().seams.modalsShown, QStringList()); // the shortcut is sound
        if (!handler.isEmpty())
            QCOMPARE(testfiles::linesOf(opened), QStringList{document});
    }

private:
    static int16_t addLoose(frmMain &m, const QString &path) {
        QString p = path;
        m.AddFile(p, m.picBack, 1200, 1200);
        return state().NewestShortcut;
    }
};

TAVENDREL_TEST_MAIN(TestLauncherFiles)
#include "test_launcher_files.moc"
