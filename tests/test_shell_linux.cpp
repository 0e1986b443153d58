// The Linux shell: real programs started with their parameters and folder, the command
// interpreter, elevation and the desktop's handlers, each answered with the shell's codes.
#include "support/Files.h"
#include "support/SearchPath.h"
#include "support/TestMain.h"

#include "platform/linux/LinuxShell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testfiles::argumentRecorder;
using testfiles::linesOf;
using testfiles::writeScript;

namespace {

// The script made here writes the folder it was started in, then its arguments, one a line. Tests
// that wait for a number of lines count the folder as the first.
QString recorder(const QString &folder, const QString &name, const QString &out) {
    return argumentRecorder(folder + "/" + name, out);
}

// A script that writes its own name, then each argument, one a line, into `out`.
QString namedRecorder(const QString &path, const QString &out) {
    return writeScript(path, "printf '%s\\n' \"${0##*/}\" \"$@\" > '" + out + "'");
}

} // namespace

class TestShellLinux : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programsStartWithParametersAndFolder() {
        QTemporaryDir dir;
        const QString out = dir.path() + "/out.txt";
        const QString program = recorder(dir.path(), "tool", out);
        // The folder must exist before the start; a missing one is refused with PathNotFound, as
        // the next test shows.
        QDir().mkpath(dir.path() + "/work");
        LinuxShell shell;
        const int code =
            shell.execute({QString(), program, "one \"two words\"", dir.path() + "/work", 1});
        QCOMPARE(code, ShellCode::Success);
        // execute returns once the program is started, not when it has finished, so the output is
        // polled for. Three lines are due: the folder, `one`, and `two words`, which the quotes
        // hold together.
        QTRY_VERIFY_WITH_TIMEOUT(linesOf(out).size() == 3, 10000);
        QCOMPARE(linesOf(out), QStringList({dir.path() + "/work", "one", "two words"}));
    }

    void missingThingsGiveTheirCodes() {
        QTemporaryDir dir;
        LinuxShell shell;
        // A missing name in a folder that exists gives FileNotFound; when the folder itself is
        // missing, as in the next case, the code is PathNotFound.
        QCOMPARE(shell.execute({QString(), dir.path() + "/nothing", QString(), QString(), 1}),
                 ShellCode::FileNotFound);
        QCOMPARE(shell.execute({QString(), dir.path() + "/gone/nothing", QString(), QString(), 1}),
                 ShellCode::PathNotFound);
        const QString program = recorder(dir.path(), "tool", dir.path() + "/out.txt");
        // The program is there this time, and only the folder to start it in is missing.
        QCOMPARE(shell.execute({QString(), program, QString(), dir.path() + "/gone", 1}),
                 ShellCode::PathNotFound);
        QCOMPARE(shell.execute({QString(), QString(), QString(), QString(), 1}),
                 ShellCode::FileNotFound);
        // A verb the shell has no action for is refused even though the program itself could be
        // run.
        QCOMPARE(shell.execute({"print", program, QString(), QString(), 1}),
                 ShellCode::NoAssociation);
        // The recorder was named in two of the refused requests, so its output file would show
        // that one had started it after all.
        QVERIFY(!QFile::exists(dir.path() + "/out.txt"));
    }

    void theCommandInterpreterRunsCommandLines() {
        QTemporaryDir dir;
        LinuxShell shell;
        // The name cmd.exe stands for the system's own interpreter here. The text after /c has to
        // reach it as one command line, or `&&` and the redirections would arrive as plain
        // arguments.
        const int code = shell.execute(
            {"open", "cmd.exe", "/c echo hi > said.txt && pwd >> said.txt", dir.path(), 1});
        QCOMPARE(code, ShellCode::Success);
        // The first command creates the file and the second appends to it, so two lines mean that
        // both have run.
        QTRY_VERIFY_WITH_TIMEOUT(linesOf(dir.path() + "/said.txt").size() == 2, 10000);
        QCOMPARE(linesOf(dir.path() + "/said.txt"), QStringList({"hi", dir.path()}));
    }

    void programsOnTheSearchPath() {
        QTemporaryDir dir;
        LinuxShell shell;
        // `sh` has no folder, so it must be found through the search path. The quotes make the
        // whole command one argument for -c, and f.txt lands in the folder given for the start.
        QCOMPARE(shell.execute({QString(), "sh", "-c \"echo found > f.txt\"", dir.path(), 1}),
                 ShellCode::Success);
        // Waits for the content and not for the file, which exists empty from the moment the
        // redirection opens it.
        QTRY_VERIFY_WITH_TIMEOUT(linesOf(dir.path() + "/f.txt") == QStringList({"found"}), 10000);
    }

    void elevation() {
        QTemporaryDir dir;
        LinuxShellTools tools = LinuxShellTools::found();
        // Starts from the tools of this machine and takes the elevator away, so the refusal does
        // not depend on what is installed.
        tools.elevator.clear();
        const QString program = recorder(dir.path(), "tool", dir.path() + "/out.txt");
        QCOMPARE(LinuxShell(tools).execute({"runas", program, "-x", QString(), 1}),
                 ShellCode::NoAssociation); // "Failed to run as administrator."
        // Writes down what it was given, then becomes that program through exec. The record is
        // therefore complete before the program starts, and once out.txt is filled elevated.txt
        // can be read without another wait.
        tools.elevator =
            writeScript(dir.path() + "/elevate",
                        "printf '%s\\n' \"$@\" > '" + dir.path() + "/elevated.txt'; exec \"$@\"");
        LinuxShell shell(tools);
        QCOMPARE(shell.execute({"runas", program, "-x", dir.path(), 1}), ShellCode::Success);
        // Two lines: the folder and `-x`.
        QTRY_VERIFY_WITH_TIMEOUT(linesOf(dir.path() + "/out.txt").size() == 2, 10000);
        QCOMPARE(linesOf(dir.path() + "/elevated.txt"), QStringList({program, "-x"}));
        // Documents are never opened with raised rights.
        QFile doc(dir.path() + "/notes.txt");
        // Creates an empty file without the right to execute, which makes it a document rather
        // than a program.
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.close();
        QCOMPARE(shell.execute({"runas", doc.fileName(), QString(), QString(), 1}),
                 ShellCode::NoAssociation);
    }

    // The terminal alternative runs its program in the desktop's terminal; where it is missing,
    // in the terminal named in $TERMINAL or another one found, each given the program after the
    // option it takes. The search path holds only the row's terminals and the program.
    void programsRunInATerminal_data() {
        QTest::addColumn<QStringList>("terminals");
        QTest::addColumn<QString>("named"); // $TERMINAL
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("ran");
        // `<bin>` stands for a folder that exists only once the row runs; the test puts the real
        // path in, both here and in the expected lines.
        const QString run = "-e \"<bin>/tool\" \"a b\"";
        const QStringList tool = {"<bin>/tool", "a b"};
        // xterm is present as well, so this row also shows that the alternative is preferred to
        // it.
        QTest::newRow("the alternative")
            << QStringList({"x-terminal-emulator", "xterm"}) << "" << run << ShellCode::Success
            << QStringList({"x-terminal-emulator", "-e"}) + tool;
        // Without the alternative, the terminal named in the variable wins over xterm, though both
        // could be used.
        QTest::newRow("the one $TERMINAL names")
            << QStringList({"xterm", "myterm"}) << "myterm" << run << ShellCode::Success
            << QStringList({"myterm", "-e"}) + tool;
        QTest::newRow("xterm") << QStringList({"xterm"}) << "" << run << ShellCode::Success
                               << QStringList({"xterm", "-e"}) + tool;
        // The caller writes -e every time; the shell swaps it for the option this terminal
        // expects. In the kitty row it is left out altogether.
        QTest::newRow("a terminal that takes --")
            << QStringList({"gnome-terminal"}) << "" << run << ShellCode::Success
            << QStringList({"gnome-terminal", "--"}) + tool;
        QTest::newRow("a terminal that takes the program as it is")
            << QStringList({"kitty"}) << "" << run << ShellCode::Success
            << QStringList({"kitty"}) + tool;
        // The terminal is handed the full path although only `tool` was asked for, so the name is
        // looked up before the terminal starts.
        QTest::newRow("a bare program name") << QStringList({"x-terminal-emulator"}) << ""
                                             << "-e tool \"a b\"" << ShellCode::Success
                                             << QStringList({"x-terminal-emulator", "-e"}) + tool;
        QTest::newRow("no terminal")
            << QStringList() << "" << run << ShellCode::NoAssociation << QStringList();
        // The quotes make `<bin>/gone; x` a single name, so the semicolon separates nothing. The
        // program is checked first, and the terminal is not started even though there is one.
        QTest::newRow("a program that is not there")
            << QStringList({"x-terminal-emulator"}) << ""
            << "-e \"<bin>/gone; x\"" << ShellCode::FileNotFound << QStringList();
    }
    void programsRunInATerminal() {
        QFETCH(QStringList, terminals);
        QFETCH(QString, named);
        QFETCH(QString, parameters);
        QFETCH(int, code);
        QFETCH(QStringList, ran);
        QTemporaryDir dir;
        const QString bin = dir.path() + "/bin";
        const QString out = dir.path() + "/ran.txt";
        // The terminals here only record their arguments and never run the tool, so it has to
        // exist but need not do anything.
        writeScript(bin + "/tool", "exit 0");
        for (const QString &terminal : terminals)
            namedRecorder(bin + "/" + terminal, out);
        // Hides the terminals installed on the machine, which would otherwise upset the order of
        // choice. The object is named so that it lives until the function ends, beyond the start
        // and the wait.
        const SearchPath onlyThese(bin, SearchPath::Only);
        // Set in every row, to an empty value where none is named, so that neither the tester's
        // own environment nor the row before decides the outcome.
        qputenv("TERMINAL", named.toLocal8Bit());
        LinuxShell shell;
        QCOMPARE(shell.execute({QString(), "x-terminal-emulator",
                                QString(parameters).replace("<bin>", bin), dir.path(), 1}),
                 code);
        // A refused request must leave no trace from any terminal, so there is nothing to wait
        // for.
        if (ran.isEmpty()) {
            QVERIFY(!QFile::exists(out));
            return;
        }
        ran.replaceInStrings("<bin>", bin);
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(out), ran, 10000);
    }

    // An opener that fails soon after its start: with an application set up for the kind, that
    // application failed; where the desktop could not be asked, the opener found nothing to open
    // the target with. Who asked hears of it, with the result that means so. One that opens it
    // says nothing.
    void anOpenerThatFailsIsToldLater_data() {
        QTest::addColumn<bool>("asked"); // the desktop can be asked for the kind's application
        QTest::addColumn<int>("failure");
        QTest::newRow("an application set up") << true << ShellCode::ApplicationFailed;
        QTest::newRow("nobody to ask") << false << ShellCode::NoAssociation;
    }
    void anOpenerThatFailsIsToldLater() {
        QFETCH(bool, asked);
        QFETCH(int, failure);
        QTemporaryDir dir;
        const QString opened = dir.path() + "/opened.txt";
        // Begins with no tools at all instead of those found on the machine, so handlerQuery stays
        // empty in the row where nobody can be asked.
        LinuxShellTools tools;
        tools.interpreter = "/bin/sh";
        if (asked)
            tools.handlerQuery = writeScript(dir.path() + "/handler", "echo editor.desktop");
        // Records the target before it decides on its exit code, which is 3 for a name with
        // `fails` in it and 0 otherwise.
        tools.opener =
            writeScript(dir.path() + "/opener", "printf '%s\\n' \"$1\" >> '" + opened +
                                                    "'; case \"$1\" in *fails*) exit 3;; esac");
        const QString fine = dir.path() + "/fine.txt";
        const QString fails = dir.path() + "/fails.txt";
        for (const QString &doc : {fine, fails}) {
            QFile f(doc);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QStringList told;
        LinuxShell shell(tools);
        ShellRequest request{QString(), fine, QString(), QString(), 1};
        // Each request gets a callback with its own label, so a report for the file that opened
        // well would show up as "fine" in the list.
        request.failedLater = [&told](int result) {
            told << "fine " + QString::number(result);
        };
        QCOMPARE(shell.execute(request), ShellCode::Success);
        // Waits for the first opener to write before the second is started; both append to the
        // same file, and the order is checked at the end.
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(opened), QStringList{fine}, 10000);
        request.file = fails;
        request.failedLater = [&told](int result) {
            told << "fails " + QString::number(result);
        };
        // Still Success: the opener did start, and its failure becomes known only afterwards,
        // through the callback.
        QCOMPARE(shell.execute(request), ShellCode::Success);
        // The list must hold this one entry and nothing else, so it also shows that the first
        // opener has reported no failure.
        QTRY_COMPARE_WITH_TIMEOUT(told, QStringList{"fails " + QString::number(failure)}, 10000);
        QCOMPARE(linesOf(opened), QStringList({fine, fails}));
    }

    void documentsOpenWithTheirHandler() {
        QTemporaryDir dir;
        QFile doc(dir.path() + "/notes.txt");
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.write("hello\n");
        doc.close();
        LinuxShellTools tools;
        tools.interpreter = "/bin/sh";
        tools.opener = recorder(dir.path(), "opener", dir.path() + "/opened.txt");
        // Succeeds but prints nothing, which counts as no application for the kind; the opener
        // must then not be used.
        tools.handlerQuery = writeScript(dir.path() + "/nohandler", "exit 0");
        QCOMPARE(LinuxShell(tools).execute({QString(), doc.fileName(), QString(), QString(), 1}),
                 ShellCode::NoAssociation);
        // The third argument is the kind asked about. Only text/plain gets an answer; for a folder
        // the test fails, nothing is printed, and the request below ends in NoAssociation.
        tools.handlerQuery =
            writeScript(dir.path() + "/handler", "[ \"$3\" = text/plain ] && echo editor.desktop");
        LinuxShell shell(tools);
        QCOMPARE(shell.execute({QString(), doc.fileName(), QString(), QString(), 1}),
                 ShellCode::Success);
        QTRY_VERIFY_WITH_TIMEOUT(linesOf(dir.path() + "/opened.txt").size() == 2, 10000);
        // The first line is the folder the opener ran in, which the request left open, so only the
        // last one is compared.
        QCOMPARE(linesOf(dir.path() + "/opened.txt").last(), doc.fileName());
        // A folder asks for the handler of folders, which this desktop does not have.
        QCOMPARE(shell.execute({QString(), dir.path(), QString(), QString(), 1}),
                 ShellCode::NoAssociation);
        // The application named for a kind, for the report of its failure.
        QCOMPARE(shell.applicationFor(doc.fileName()), QString("editor.desktop"));
        QCOMPARE(shell.applicationFor(dir.path()), QString());
        // A file that does not exist has no application either, and gives an empty name like the
        // folder above.
        QCOMPARE(shell.applicationFor(dir.path() + "/gone.txt"), QString());
    }
};

TAVENDREL_TEST_MAIN(TestShellLinux)
#include "test_shell_linux.moc"
