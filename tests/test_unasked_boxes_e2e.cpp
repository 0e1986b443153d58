// Boxes that come up by themselves while the person types, in the real program started from
// another program's text field, under openbox ("Show in Taskbar" off) and under icewm:
// - the notice that the workspace cannot be saved (its data folder on a small file system that
//   fills up) comes while the person types into a note of the workspace at 200,100;
// - the question whether to keep the workspace above the taskbar comes as the workspace, put at
//   the bottom where a panel stands, collapses while the person types into a detached note.
// Neither takes a key as it comes: every key typed lands in the note, and the box stays,
// unanswered. A click on the window the box holds (the note behind it) gives the box the keys,
// without reaching the note: the box's own key answers it, and the keys typed at once after it
// land in the note where the person left off. The other program's field keeps what was typed
// there before.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/MountNamespace.h"
#include "support/PanelProgram.h"
#include "support/TestMain.h"

#include "core/Twips.h"

#include <QRegularExpression>

#include <optional>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

enum class Box { FullDisk, TaskbarQuestion };

QString twips(int pixels) {
    return QString::number(Twips::fromPixels(pixels));
}

QByteArray settingsFile(const QRect &workspace) {
    return ("108\r\n[X]\r\n" + twips(workspace.x()) + "\r\n[Y]\r\n" + twips(workspace.y()) +
            "\r\n[W]\r\n" + twips(workspace.width()) + "\r\n[H]\r\n" + twips(workspace.height()) +
            "\r\n[GlobalHotkey]\r\n0\r\n[CheckForUpdatesOnStartup]\r\n0\r\n"
            "[FloatingToolbar]\r\n0\r\n[Effect]\r\n0\r\n[Animate]\r\n0\r\n")
        .toUtf8();
}

// A note container at 40,40 of the surface, 300 x 220 pixels, holding "Monday".
const QByteArray Diary = "108\r\n[Container]\r\n-1\r\n[Name]\r\nDiary\r\n[NOTE ON]\r\n1\r\n"
                         "[START Note]\r\nMonday\r\n[END Note]\r\n"
                         "[X]\r\n600\r\n[Y]\r\n600\r\n[W]\r\n4500\r\n[H]\r\n3300\r\n";

// A note container detached in a window at `window` (screen pixels), holding "hello".
QByteArray detachedNote(const QRect &window) {
    return ("108\r\n[Container]\r\n-1\r\n[Name]\r\nTally\r\n[NOTE ON]\r\n1\r\n"
            "[START Note]\r\nhello\r\n[END Note]\r\n"
            "[X]\r\n600\r\n[Y]\r\n900\r\n[W]\r\n4500\r\n[H]\r\n3000\r\n"
            "[Detached]\r\n1\r\n[DetachedTab]\r\n0\r\n[DetachedFadeOut]\r\n0\r\n"
            "[DetachedX]\r\n" +
            twips(window.x()) + "\r\n[DetachedY]\r\n" + twips(window.y()) + "\r\n[DetachedW]\r\n" +
            twips(window.width()) + "\r\n[DetachedH]\r\n" + twips(window.height()) + "\r\n")
        .toUtf8();
}

// The numbers of a property as xprop prints them.
QList<long> numbers(const QString &xpropOutput) {
    QList<long> found;
    static const QRegularExpression number("(0x[0-9a-fA-F]+|\\d+)");
    const qsizetype values = xpropOutput.indexOf(QLatin1Char('='));
    if (values < 0)
        return found;
    for (auto it = number.globalMatch(xpropOutput.mid(values + 1)); it.hasNext();)
        found << it.next().captured(1).toLong(nullptr, 0);
    return found;
}

QRect workArea(const XServer &x) {
    const QList<long> n = numbers(x.run("xprop", {"-root", "_NET_WORKAREA"}));
    return n.size() >= 4 ? QRect(int(n[0]), int(n[1]), int(n[2]), int(n[3])) : QRect();
}

// The program's box on the screen: a shown window titled as the program, other than the
// workspace (an empty id when none shows).
QString shownBox(const XServer &x, const QString &workspaceId) {
    for (const QString &id : x.windowsNamed(QStringLiteral("Tavendrel")))
        if (id != workspaceId && infoOf(x, id).viewable && !infoOf(x, id).parked)
            return id;
    return {};
}

// Every note's text in the snapshots of the containers.
QString snapshots(const ProgramHome &home) {
    QString all;
    for (const QByteArray &file :
         testfiles::filesEndingIn(home.dataFolder() + "/Containers", ".REC"))
        all += QString::fromUtf8(file);
    return all;
}

// What a row has: the other program, the program started from its field, a panel where needed.
struct Desk {
    Desk(XServer::WindowManager wm, bool bottomPanel) : x(wm), home(x) {
        if (bottomPanel && wm == XServer::WindowManager::Openbox)
            panel.emplace(QStringList{"--edge", "bottom", "--widthtype", "percent", "--width",
                                      "100", "--height", "26", "--SetDockType", "true",
                                      "--SetPartialStrut", "true"},
                          x.environment());
    }
    // The work area ends above the panel, and stays so.
    bool panelReady() {
        return (!panel || panel->shown()) && e2e::waitUntil([&] {
                   return workArea(x).bottom() < 799 &&
                          e2e::holdsFor([&] { return workArea(x).bottom() < 799; }, 1s);
               });
    }
    XServer x;
    ProgramHome home;
    std::optional<PanelProgram> panel;
    // Taken off once the program has ended, before its home is removed.
    std::optional<SmallFileSystem> small;
    StartedFromTheField started;
};

// The words typed, five a second, until the box has come and for a while after: spaces, "o"
// (the notice's OK), "y" and "n" (the question's answers) among them, so that a box that takes
// keys is answered by them.
const QStringList Words{" only",   " now",  " you", " may", " notice", " your",
                        " typing", " goes", " on",  " yes", " or",     " no"};
// How many words are typed once the box shows.
constexpr int WordsAfterTheBox = 4;
// Typed at once once the box has come, and once it is answered by its own key and the keys are
// back in the note.
const QString AtOnce = QStringLiteral(" at once");
const QString AfterIt = QStringLiteral(" and on");

} // namespace

class TestUnaskedBoxesE2E : public QObject {
    Q_OBJECT
public:
    // A row types for a quarter of a minute after a start of the program, which takes long on a
    // loaded two-core machine: the rows get ctest's limit.
    TestUnaskedBoxesE2E() {
        if (qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT") < 1200000)
            qputenv("QTEST_FUNCTION_TIMEOUT", "1200000");
    }

private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void comesWhileTyping_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<Box>("box");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm}) {
            QTest::addRow("%s, the full-disk notice", qPrintable(XServer::windowManagerName(wm)))
                << wm << Box::FullDisk;
            QTest::addRow("%s, the taskbar question", qPrintable(XServer::windowManagerName(wm)))
                << wm << Box::TaskbarQuestion;
        }
    }

    void comesWhileTyping() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(Box, box);
        if (box == Box::FullDisk && !qEnvironmentVariableIsSet(InMountNamespace)) {
            TAVENDREL_VERIFY_IN_MOUNT_NAMESPACE(600000);
            return;
        }
        Desk d(manager, box == Box::TaskbarQuestion);
        if (!d.x.available())
            QSKIP("Xvfb cannot start here");
        const XServer &x = d.x;
        const QString folder = d.home.dataFolder();
        std::optional<testfiles::Filler> filler;
        QPoint intoTheNote; // where the person clicks into the note
        QString before;     // the note's text before the person types
        QRect noteWindow;   // the window of the note
        const QRect floating(200, 100, 1000, 560);
        if (box == Box::FullDisk) {
            d.small.emplace(folder);
            QVERIFY2(d.small->mounted(), "no small file system could be mounted");
            testfiles::writeFile(folder + "/Tavendrel.ini", settingsFile(floating));
            testfiles::writeFile(folder + "/Containers/0.con", Diary);
            // The note fills most of the container's body, 40 pixels into the work surface.
            intoTheNote = floating.topLeft() + QPoint(3 + 40 + 40, 3 + 40 + 60);
            before = "Monday";
            noteWindow = floating;
        } else {
            QVERIFY2(d.panelReady(), "no panel keeps its room at the bottom");
            noteWindow = QRect(860, 60, 380, 260);
            testfiles::writeFile(folder + "/Tavendrel.ini",
                                 settingsFile(QRect(200, 100, 600, 400)));
            testfiles::writeFile(folder + "/Containers/0.con", detachedNote(noteWindow));
            intoTheNote = noteWindow.topLeft() + QPoint(60, 80);
            before = "hello";
        }
        startFromTheField(x, d.home, d.started);
        if (QTest::currentTestFailed())
            return;
        const QString workspaceId = workspace(x).id;
        QString noteWindowId = workspaceId;
        if (box == Box::TaskbarQuestion) {
            // Put at the bottom through its dock button's Position menu.
            const WindowInfo shown = workspace(x);
            clickAt(x, QPoint(shown.rect.right() - 25, shown.rect.top() + 10), 3);
            E2E_WAIT_FOR(d.started.program->openMenus().size() == 1, "the Position menu opens",
                         d.started.program->openMenus().join(' '));
            xdotool(x, {"key", "--window", d.started.program->openMenus().constFirst(), "b"});
            E2E_WAIT_FOR(d.started.program->openMenus().isEmpty(), "\"&Bottom\" is chosen",
                         d.started.program->openMenus().join(' '));
            for (const QString &id : x.windowsNamed("TavendrelContainer"))
                if (infoOf(x, id).viewable)
                    noteWindowId = id;
            QVERIFY2(noteWindowId != workspaceId, "the detached note does not show");
        }
        if (!shownBox(x, workspaceId).isEmpty())
            QFAIL(qPrintable("a box shows before the person types: " + x.describeScreen()));

        // Into the note, at the end of its text.
        clickAt(x, intoTheNote);
        E2E_WAIT_FOR(activeWindow(x) == noteWindowId, "the note's window is active",
                     "the active window " + activeWindow(x));
        xdotool(x, {"key", "ctrl+End"});
        if (box == Box::FullDisk) {
            filler.emplace(folder + "/filler");
            QVERIFY2(filler->full(), "the small file system could not be filled");
        }

        // The person types on as the box comes, and goes on: a snapshot that fails ten seconds
        // after the first unsaved key, or the workspace that collapses at the panel's edge as the
        // person is away.
        QString shown;
        QString typed;
        for (int word = 0, after = 0; after < WordsAfterTheBox && word < 20 * Words.size();
             ++word) {
            typed += Words[word % Words.size()];
            x.run("xdotool", {"type", "--delay", "200", Words[word % Words.size()]}, 60000);
            if (shown.isEmpty())
                shown = shownBox(x, workspaceId);
            if (!shown.isEmpty())
                ++after;
        }
        if (shown.isEmpty())
            QFAIL(qPrintable("no box came while the person typed: " + x.describeScreen()));
        // And at once, as a fast typist goes on.
        xdotool(x, {"type", "--delay", "0", AtOnce});
        const auto fault = [&] {
            return "the box " + shown + (infoOf(x, shown).viewable ? " shows" : " is gone") +
                   "; the active window " + activeWindow(x) + ", the other program's field \"" +
                   d.started.other->typed() + "\"\n" + x.describeScreen();
        };
        if (activeWindow(x) != noteWindowId)
            QFAIL(qPrintable("the note's window lost the keys: " + fault()));
        E2E_HOLDS_FOR(infoOf(x, shown).viewable && activeWindow(x) == noteWindowId, 1s,
                      "the box stays, unanswered, without the keys", fault());

        // A click into the note behind the box gives the box the keys; its own key answers it,
        // and what is typed at once after it lands in the note.
        const QRect boxRect = infoOf(x, shown).rect;
        if (boxRect.adjusted(-10, -40, 10, 10).contains(intoTheNote))
            QFAIL(qPrintable("the box covers the place clicked: " + x.describeScreen()));
        clickAt(x, intoTheNote);
        E2E_WAIT_FOR(activeWindow(x) == shown, "the click behind the box gives the box the keys",
                     "the active window " + activeWindow(x) + ", the box " + shown + "\n" +
                         x.describeScreen());
        xdotool(x, {"key", box == Box::FullDisk ? "Return" : "n"});
        E2E_WAIT_FOR(!infoOf(x, shown).viewable, "the box's own key answers it",
                     x.describeScreen());
        E2E_WAIT_FOR(activeWindow(x) == noteWindowId, "the note's window has the keys again",
                     "the active window " + activeWindow(x));
        xdotool(x, {"type", "--delay", "0", AfterIt});
        if (filler)
            filler->remove();
        // The note left for the other program's field: its snapshot is written.
        clickAt(x, d.started.field);
        E2E_WAIT_FOR(activeWindow(x) == d.started.other->window(), "the other program is active",
                     "the active window " + activeWindow(x));
        const QString expected = "[START Note]\r\n" + before + typed + AtOnce + AfterIt + "\r\n";
        E2E_WAIT_FOR(snapshots(d.home).contains(expected), "every key typed is in the note",
                     "expected " + expected + " in " + snapshots(d.home));
        QCOMPARE(d.started.other->typed(), d.started.typed);
    }
};

TAVENDREL_TEST_MAIN(TestUnaskedBoxesE2E)
#include "test_unasked_boxes_e2e.moc"
