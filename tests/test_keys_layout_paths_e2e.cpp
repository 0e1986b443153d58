// Keys typed on the bare workspace of the real program, taken as the characters the person's
// keyboard layout gives them now: the program started from another program's field, its
// workspace at 200,100, under openbox and under icewm, real keys (xdotool).
// - The first letter follows the layout in use now: a word typed and cleared under the US
//   layout, then the layout replaced by the French one, back and forth as a layout switcher does
//   (or the French layout of a list "us,fr" in use), "aardv" and Enter start the shortcut
//   "Aardvark", typed at a person's pace and at a fast typist's.
// - A path typed on the bare workspace reaches the launcher's folder mode: "/tmp/..." lists its
//   subfolders (Down takes the first) and "~/recipes" is the home folder's; Enter opens the
//   folder through the desktop's opener, and the shortcut "Recipes", named like the end of the
//   path, is not started. "?" still shows the speed-launch list, and Shift with a letter still
//   opens nothing. Under the US layout and the French one, where "/" and "?" and "~" are typed
//   with other keys.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/KeyboardLayout.h"
#include "support/LinkRecord.h"
#include "support/TestMain.h"

#include "core/Twips.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The workspace, floating at 200,100; its surface starts 3 pixels into the window.
const QRect WorkspaceBox(200, 100, 900, 600);

// A home for one start: the workspace with two shortcuts, "Aardvark" and "Recipes", each to a
// script that leaves a file named after it in the folder of starts; the desktop's opener stood
// in for by a script that writes down each path it is asked to open.
class Desk {
public:
    explicit Desk(const XServer &display) : x(display), home(display) {
        const QString bin = home.path() + "/bin";
        QDir().mkpath(startsFolder());
        QByteArray shortcuts;
        int column = 0;
        for (const QString label : {"Aardvark", "Recipes"}) {
            const QString started = startsFolder() + '/' + label;
            const QString script = testfiles::writeScript(bin + "/start-" + label,
                                                          "touch '" + started + ".part' && mv '" +
                                                              started + ".part' '" + started + "'");
            shortcuts += testfiles::linkRecord(label, script, QPoint(40 + 120 * column++, 40));
        }
        testfiles::writeScript(bin + "/xdg-open",
                               "printf '%s\\n' \"$1\" >> '" + openedFile() + "'");
        testfiles::writeScript(bin + "/xdg-mime", "echo files.desktop");
        environment = {{"ASAN_OPTIONS", "detect_leaks=0"},
                       {"PATH", bin + ':' + qEnvironmentVariable("PATH")}};
        testfiles::writeFile(home.dataFolder() + "/Tavendrel.ini",
                             QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n"
                                            "%4\r\n[GlobalHotkey]\r\n0\r\n"
                                            "[CheckForUpdatesOnStartup]\r\n0\r\n"
                                            "[FloatingToolbar]\r\n0\r\n")
                                     .arg(Twips::fromPixels(WorkspaceBox.x()))
                                     .arg(Twips::fromPixels(WorkspaceBox.y()))
                                     .arg(Twips::fromPixels(WorkspaceBox.width()))
                                     .arg(Twips::fromPixels(WorkspaceBox.height()))
                                     .toUtf8() +
                                 shortcuts);
    }

    QString homeFolder() const { return home.path() + "/home"; }

    // The program started from the other program's field, as a person starts it; then a click
    // on a bare place of the workspace gives it the keys. Fails the running test when a step
    // does not come.
    void start() {
        other = std::make_unique<TypingProgram>(x);
        QVERIFY2(other->takeKeyboard(), "the other program never took the keyboard");
        program = std::make_unique<RunningProgram>(home, QStringList{}, environment);
        QVERIFY(program->started());
        E2E_WAIT_FOR(workspace(x).rect == WorkspaceBox && activeWindow(x) == workspace(x).id,
                     "the workspace shows in front at 200,100",
                     describe(workspace(x)) + ", the active window " + activeWindow(x));
        const QPoint bare = WorkspaceBox.bottomRight() - QPoint(60, 60);
        xdotool(x,
                {"mousemove", QString::number(bare.x()), QString::number(bare.y()), "click", "1"});
        E2E_WAIT_FOR(activeWindow(x) == workspace(x).id, "the workspace has the keys",
                     "the active window " + activeWindow(x));
    }

    // The shortcuts started so far, by name, once their scripts have run.
    QStringList started() const {
        QStringList names = QDir(startsFolder()).entryList(QDir::Files, QDir::Name);
        names.removeIf([](const QString &name) { return name.endsWith(".part"); });
        return names;
    }
    void forgetStarts() const {
        for (const QString &name : QDir(startsFolder()).entryList(QDir::Files))
            QFile::remove(startsFolder() + '/' + name);
    }
    // The paths the desktop was asked to open, in order.
    QStringList opened() const { return testfiles::linesOf(openedFile()); }
    bool speedLaunchListShown() const { return x.windowShown("Speed Launch"); }
    QString seen() const {
        return "started: [" + started().join(", ") + "], opened: [" + opened().join(", ") +
               "], the active window " + activeWindow(x) + "; " + x.describeScreen();
    }

private:
    QString startsFolder() const { return home.path() + "/started"; }
    QString openedFile() const { return home.path() + "/opened.txt"; }

    const XServer &x;
    ProgramHome home;
    QMap<QString, QString> environment;
    std::unique_ptr<TypingProgram> other;
    std::unique_ptr<RunningProgram> program; // killed at the end: its leaks are not looked for
};

// Typed at a pace: xdotool's keys `delayMs` apart, then Enter.
void typeThenEnter(const XServer &x, const QString &text, int delayMs) {
    xdotool(x, {"type", "--delay", QString::number(delayMs), text});
    xdotool(x, {"key", "Return"});
}

} // namespace

class TestKeysLayoutPathsE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program the program is started from.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void theFirstLetterFollowsTheLayoutInUseNow_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<QString>("atStart");
        // The layouts set one after the other, after the word typed and cleared; "aardv" and
        // Enter are typed after each.
        QTest::addColumn<QStringList>("switches");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm}) {
            const QString name = XServer::windowManagerName(wm);
            QTest::addRow("%s, us, then fr, us and fr again", qPrintable(name))
                << wm << QString("us") << QStringList{"fr", "us", "fr"};
            // Of the list, the keys that type "a" are the French layout's (xdotool types with
            // the first key that carries the character, and the French "a" comes first).
            QTest::addRow("%s, the French layout of us,fr", qPrintable(name))
                << wm << QString("us,fr") << QStringList{"us,fr", "us", "us,fr"};
        }
    }

    void theFirstLetterFollowsTheLayoutInUseNow() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(QString, atStart);
        QFETCH(QStringList, switches);
        XServer x(manager);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        if (!keyboardlayout::settable(x))
            QSKIP("the keyboard layout cannot be set here (no setxkbmap)");
        QVERIFY2(keyboardlayout::set(x, atStart), qPrintable(keyboardlayout::current(x)));
        Desk desk(x);
        desk.start();
        if (QTest::currentTestFailed())
            return;
        // The program reads keys under the layout it started with.
        xdotool(x, {"type", "--delay", "80", "zebra"});
        xdotool(x, {"key", "--delay", "80", "Escape", "Escape"});
        // A person's pace, then a fast typist's, then a tool's.
        const int paces[] = {120, 50, 12};
        for (int i = 0; i < switches.size(); ++i) {
            const QString &layouts = switches[i];
            QVERIFY2(
                keyboardlayout::set(x, layouts),
                qPrintable("the layout " + layouts + " not set: " + keyboardlayout::current(x)));
            const int pace = paces[i % 3];
            typeThenEnter(x, "aardv", pace);
            const QString step = QStringLiteral("\"aardv\" Enter under %1, keys %2 ms apart: ")
                                     .arg(layouts)
                                     .arg(pace);
            E2E_WAIT_FOR(desk.started() == QStringList{"Aardvark"}, "Aardvark started",
                         step + desk.seen());
            desk.forgetStarts();
        }
    }

    void aPathTypedOnTheWorkspaceOpensItsFolder_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<QString>("layout");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm})
            for (const char *layout : {"us", "fr"})
                QTest::addRow("%s, %s", qPrintable(XServer::windowManagerName(wm)), layout)
                    << wm << QString(layout);
    }

    void aPathTypedOnTheWorkspaceOpensItsFolder() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(QString, layout);
        XServer x(manager);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        if (!keyboardlayout::settable(x))
            QSKIP("the keyboard layout cannot be set here (no setxkbmap)");
        QVERIFY2(keyboardlayout::set(x, layout), qPrintable(keyboardlayout::current(x)));
        QTemporaryDir top(QStringLiteral("/tmp/keypath-XXXXXX"));
        QVERIFY(top.isValid());
        for (const char *sub : {"soups", "cakes"})
            QVERIFY(QDir().mkpath(top.path() + "/recipes/" + sub));
        Desk desk(x);
        QVERIFY(QDir().mkpath(desk.homeFolder() + "/recipes/bread"));
        desk.start();
        if (QTest::currentTestFailed())
            return;

        // Shift with a letter opens nothing: the path typed next begins the launcher's text.
        xdotool(x, {"key", "shift+r"});
        // The first subfolder of the one typed, by Down.
        xdotool(x, {"type", "--delay", "60", top.path() + "/recipes/"});
        xdotool(x, {"key", "--delay", "60", "Down", "Return"});
        E2E_WAIT_FOR(desk.opened().size() == 1, "a folder opened",
                     "after \"" + top.path() + "/recipes/\" Down Enter: " + desk.seen());
        QCOMPARE(desk.opened().last(), top.path() + "/recipes/cakes");

        typeThenEnter(x, "~/recipes", 60);
        E2E_WAIT_FOR(desk.opened().size() == 2, "another folder opened",
                     "after \"~/recipes\" Enter: " + desk.seen());
        QCOMPARE(desk.opened().last(), desk.homeFolder() + "/recipes");

        // Still, "?" shows the speed-launch list; any other key closes it.
        xdotool(x, {"type", "?"});
        E2E_WAIT_FOR(desk.speedLaunchListShown(), "\"?\" shows the speed-launch list", desk.seen());
        xdotool(x, {"key", "Escape"});
        E2E_WAIT_FOR(!desk.speedLaunchListShown() && activeWindow(x) == workspace(x).id,
                     "the list closed by Esc, the keys back on the workspace", desk.seen());

        // Any start asked for before has run by the time this one has.
        typeThenEnter(x, "aardv", 60);
        E2E_WAIT_FOR(!desk.started().isEmpty(), "Aardvark started", desk.seen());
        QCOMPARE(desk.started(), QStringList{"Aardvark"});
        QCOMPARE(desk.opened().size(), 2);
    }
};

TAVENDREL_TEST_MAIN(TestKeysLayoutPathsE2E)
#include "test_keys_layout_paths_e2e.moc"
