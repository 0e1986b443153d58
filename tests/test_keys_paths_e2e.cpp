// Fixed paths through the real program, each a way the keys a person types went astray: a note
// made after the launcher's first use taking the words typed after the launcher or a box closed,
// the mini toolbar of a file shortcut just added taking the keys, a detach that left them with
// the workspace, an attach that left them with the program behind it, the start's box, the
// alarm, the question that comes up while the person types in another program, a failed start's
// report, and a launcher that started what it did not show. Each row is one start of the program
// from another program's text field, the workspace away from the origin (or docked at an edge
// where the path needs it), and a list of named steps of the keys walk (support/KeysWalk.h: the
// steps, the model of where the keys go and how a word's landing is seen), taken through real
// clicks and keys (xdotool); after each step a marker word is typed and looked for where the
// keys should be, and at the end the notes' saved text and the other program's field are
// compared with the words typed into them.
#include "support/ButtonPlaces.h"
#include "support/Desktop.h"
#include "support/KeysWalk.h"
#include "support/TestMain.h"

#include <cstdio>

using namespace desktop;
using keyswalk::World;

Q_DECLARE_METATYPE(keyswalk::World)

namespace {

// The picks a path leaves to chance (which free place is clicked) are the same in every run.
constexpr quint32 Seed = 70;

// The workspace at the top of the screen: it collapses there when the person turns to another
// window, and slides out for what they ask of it.
World dockedAtTheTop() {
    World w;
    w.workspace = QRect(200, 0, 1900, 1400);
    return w;
}

World withShortcuts(World w = {}) {
    w.shortcuts = true;
    return w;
}

} // namespace

class TestKeysPathsE2E : public QObject {
    Q_OBJECT
public:
    // On a loaded two-core machine the rows outlast the test support's limit for one test
    // function (the file dialog alone has taken minutes there): they get ctest's.
    TestKeysPathsE2E() {
        if (qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT") < 1200000)
            qputenv("QTEST_FUNCTION_TIMEOUT", "1200000");
    }

private Q_SLOTS:
    // The other program the program is started from.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by a path");
        runTypingWindow();
    }

    // Started on the display by a path: where the toolkit's dialogs put their buttons.
    void buttonPlaces() {
        if (!buttonplaces::measuring())
            QSKIP("started by a path");
        keyswalk::printButtonPlaces();
    }

    void path_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<World>("world");
        // Empty, or the fault the path still meets: the row is then expected to fail, and fails
        // once the fault is mended, to be told so.
        QTest::addColumn<QString>("knownFault");
        QTest::addColumn<QStringList>("steps");
        const auto openbox = XServer::WindowManager::Openbox;
        const auto icewm = XServer::WindowManager::Icewm;

        // The launcher used once, then a note made: the words typed once the calculator's result
        // box has closed, and once Settings has, belong to the bare workspace.
        QTest::newRow("1 a note made after the launcher's first use")
            << openbox << World{} << QString()
            << QStringList{
                   "click on the bare workspace", "launcher closed by Esc Esc",
                   "Ctrl+N (new note)",           "click into Note A",
                   "click on the bare workspace", "the calculator (\"=5*5\" Enter) closed by Esc",
                   "click on the bare workspace", "Settings (F3) closed by Esc"};
        QTest::newRow("2 a file shortcut added, its mini toolbar")
            << openbox << World{} << QString()
            << QStringList{"add a file shortcut (Ctrl+F, a file chosen)"};
        QTest::newRow("3 detached from the container menu")
            << openbox << World{} << QString() << QStringList{"detach by the container menu"};
        // The person turned to the other program, then clicked into the detached note.
        const QStringList attach{"click into the other program's field",
                                 "click into a detached note", "attach by Alt+A"};
        QTest::newRow("4 attached by Alt+A") << openbox << World{} << QString() << attach;
        QTest::newRow("4 attached by Alt+A, the workspace docked and collapsed")
            << openbox << dockedAtTheTop() << QString() << attach;
        World options;
        options.arguments = QStringList{"/?"};
        QTest::newRow("5 started with /?, its box closed by Enter")
            << openbox << options << QString() << QStringList{"the start's box closed by Enter"};
        // Under icewm, which gives a window the keys as it maps it whatever the window asks.
        World reminder;
        reminder.reminderDueIn = 20;
        QTest::newRow("6 the alarm appears")
            << icewm << reminder << QString()
            << QStringList{"click on the bare workspace", "the alarm of the reminder due soon"};
        // Moved to the bottom, where icewm's taskbar is.
        QTest::newRow("7a the taskbar question while typing in another program")
            << icewm << World{} << QString()
            << QStringList{"Position Bottom (the dock button's menu)",
                           "the taskbar question while the person types in the other program"};
        QTest::newRow("7b Run as administrator fails, Shortcut Properties cancelled")
            << openbox << withShortcuts(dockedAtTheTop()) << QString()
            << QStringList{"Run as administrator... fails, Shortcut Properties closed by Cancel"};
        // The shortcut stays selected, and the current one, while the launcher shows no match.
        QTest::newRow("8 Enter on a word that matches nothing")
            << openbox << withShortcuts() << QString()
            << QStringList{"Ctrl-click on a shortcut", "click on the caption strip",
                           "Enter in the launcher", "the launcher starts Check Job"};
    }

    void path() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(World, world);
        QFETCH(QString, knownFault);
        QFETCH(QStringList, steps);
        // A reminder that fell due while a loaded machine was still starting the program is
        // waited for again, further ahead.
        for (int tries = 0; tries < 3; ++tries) {
            keyswalk::KeysWalk w(manager, Seed, world);
            // Where the start puts the keys the random walk looks at; each path begins with a
            // click that puts them somewhere, or with the start's box.
            w.leaveOut("^the start from the other program's field$");
            if (!w.available())
                QSKIP("Xvfb cannot start here");
            const QString started = w.start();
            QVERIFY2(started.isEmpty(), qPrintable(started));
            const bool passed = w.takeSteps(steps);
            std::fprintf(stderr, "%s\n", qPrintable(w.report()));
            if (!passed)
                std::fprintf(stderr, "%s\n", qPrintable(w.describeScreen()));
            std::fflush(stderr);
            if (!passed && w.missedTheMoment() && world.reminderDueIn > 0) {
                world.reminderDueIn *= 2;
                continue;
            }
            if (!knownFault.isEmpty())
                QEXPECT_FAIL("", qPrintable(knownFault), Abort);
            QVERIFY2(passed, qPrintable(w.fault()));
            return;
        }
        QFAIL("the reminder fell due before the program had started, three times");
    }
};

TAVENDREL_TEST_MAIN(TestKeysPathsE2E)
#include "test_keys_paths_e2e.moc"
