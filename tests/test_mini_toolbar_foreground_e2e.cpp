// The mini toolbar of the real program leaves the screen once the person turns to another
// program, whatever window was in front as it came up, under openbox and under icewm, the program
// started from another program's text field and the workspace at 200,100:
// - Add File Shortcut (Ctrl+F), a file's path typed, Enter: the new shortcut's toolbar shows as
//   the dialog closes and stays while the person is at the workspace; a click into the other
//   program's field takes it away;
// - a Ctrl-click on that shortcut, the toolbar's "Set Size", Enter in its box: the toolbar shows
//   again as the box closes, and the same click takes it away.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/ProgramOnDisplay.h"
#include "support/TestMain.h"

#include "core/Twips.h"

using namespace std::chrono_literals;
using namespace desktop;

namespace {

const QRect WorkspaceBox(200, 100, 900, 560);
// The first is where the new shortcut goes.
const QPoint BarePlace(650, 560);
const QPoint OtherBarePlace(400, 300);
const QString ToolbarName = QStringLiteral("TavendrelMiniToolbar");

// The toolbar stands this far above a loose shortcut's label (twips), and "Set Size" this far
// into it (twips, its left and top; the button is 200 twips square).
constexpr double AboveLabel = 370;
constexpr QPoint SetSizeButton(660, 10);

QByteArray settingsFile() {
    return (QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                           "[GlobalHotkey]\r\n0\r\n[CheckForUpdatesOnStartup]\r\n0\r\n"
                           "[FloatingToolbar]\r\n0\r\n[Effect]\r\n0\r\n[Animate]\r\n0\r\n")
                .arg(Twips::fromPixels(WorkspaceBox.x()))
                .arg(Twips::fromPixels(WorkspaceBox.y()))
                .arg(Twips::fromPixels(WorkspaceBox.width()))
                .arg(Twips::fromPixels(WorkspaceBox.height())))
        .toUtf8();
}

void clickHolding(const XServer &x, QPoint p, const QStringList &modifiers = {}) {
    QStringList args{"mousemove", QString::number(p.x()), QString::number(p.y())};
    for (const QString &key : modifiers)
        args << "keydown" << key;
    args << "click"
         << "1";
    for (const QString &key : modifiers)
        args << "keyup" << key;
    xdotool(x, args);
}

// The program's shown window of the title, else an empty id.
QString shownTitled(const XServer &x, const QString &title) {
    for (const QString &id : x.windowsNamed(title))
        if (infoOf(x, id).viewable)
            return id;
    return {};
}

QString describeRect(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestMiniToolbarForegroundE2E : public QObject {
    Q_OBJECT
public:
    // The file dialog first lists /usr/bin with the icon of every file: in the sanitizer build
    // on a loaded machine that has taken more than a minute.
    TestMiniToolbarForegroundE2E() {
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

    void closesWhenAnotherProgramComesToTheFront_data() { XServer::addManagerRows(); }

    void closesWhenAnotherProgramComesToTheFront() {
        QFETCH(XServer::WindowManager, manager);
        ProgramOnDisplay r(manager);
        if (!r.x.available())
            QSKIP("Xvfb cannot start here");
        testfiles::writeFile(r.home.dataFolder() + "/Tavendrel.ini", settingsFile());
        const QString file = r.home.path() + "/files/plans.txt";
        testfiles::writeFile(file, "plans\n");
        startFromTheField(r.x, r.home, r.started);
        if (QTest::currentTestFailed())
            return;
        const XServer &x = r.x;
        const QString workspaceId = workspace(x).id;
        const QString other = r.started.other->window();
        const auto toolbar = [&] {
            return infoOf(x, x.windowsNamed(ToolbarName).value(0));
        };
        const auto seen = [&] {
            const WindowInfo t = toolbar();
            return QStringLiteral("the toolbar %1 at %2, the active window %3 (the workspace %4, "
                                  "the other program %5)")
                .arg(t.viewable ? "shown" : "not shown", describeRect(t.rect), activeWindow(x),
                     workspaceId, other);
        };
        const auto turnToTheOtherProgram = [&](const char *after) {
            clickHolding(x, r.started.field);
            E2E_WAIT_FOR(activeWindow(x) == other, "the other program comes to the front",
                         QString(after) + ": " + seen());
            // At once as a person sees it; a loaded machine is given a few seconds.
            if (!e2e::waitUntil([&] { return !toolbar().viewable; }, 15s))
                QFAIL(qPrintable(
                    e2e::saw("the toolbar leaves the screen with the workspace "
                             "behind the other program",
                             QString(after) + ": " + seen() + "; " + x.describeScreen())));
        };

        clickHolding(x, BarePlace);
        E2E_WAIT_FOR(activeWindow(x) == workspaceId, "the workspace takes the keys", seen());
        xdotool(x, {"key", "ctrl+f"});
        QString dialog;
        E2E_WAIT_FOR(!(dialog = shownTitled(x, "Add File Shortcut")).isEmpty(),
                     "Add File Shortcut opens", x.describeScreen());
        E2E_WAIT_FOR(activeWindow(x) == dialog, "the dialog takes the keys", seen());
        xdotool(x, {"type", "--delay", "20", file});
        xdotool(x, {"key", "Return"});
        if (!e2e::waitUntil([&] { return !infoOf(x, dialog).viewable; }, 240s))
            QFAIL("the file dialog stayed open after Enter");
        E2E_WAIT_FOR(toolbar().viewable, "the new shortcut's toolbar shows", seen());
        // The person stays at the workspace: it stands for the toolbar in front.
        E2E_WAIT_FOR(activeWindow(x) == workspaceId, "the workspace comes back to the front",
                     seen());
        E2E_HOLDS_FOR(toolbar().viewable, 1s, "the toolbar stays while the workspace is in front",
                      seen());
        const QRect shownAt = toolbar().rect;
        turnToTheOtherProgram("added by Ctrl+F");
        if (QTest::currentTestFailed())
            return;

        // Back at the workspace, where a click on a free place ends the selection, the person
        // Ctrl-clicks the shortcut's label, which lies below the toolbar's left end.
        clickHolding(x, OtherBarePlace);
        E2E_WAIT_FOR(activeWindow(x) == workspaceId, "the workspace takes the keys", seen());
        const QPoint label =
            shownAt.topLeft() + QPoint(Twips::toPixels(60), Twips::toPixels(AboveLabel + 90));
        clickHolding(x, label, {"ctrl"});
        E2E_WAIT_FOR(toolbar().viewable, "a Ctrl-click on the shortcut shows its toolbar", seen());
        const QRect at = toolbar().rect;
        clickHolding(x, at.topLeft() + QPoint(Twips::toPixels(SetSizeButton.x() + 100),
                                              Twips::toPixels(SetSizeButton.y() + 100)));
        QString box;
        E2E_WAIT_FOR(!(box = messageBox(x)).isEmpty(), "\"Set Size\" asks for the new size",
                     seen());
        E2E_WAIT_FOR(activeWindow(x) == box, "the box takes the keys", seen());
        xdotool(x, {"key", "Return"});
        E2E_WAIT_FOR(!infoOf(x, box).viewable, "Enter closes the box", seen());
        E2E_WAIT_FOR(toolbar().viewable, "the toolbar shows again after Set Size", seen());
        turnToTheOtherProgram("after Set Size");
    }
};

TAVENDREL_TEST_MAIN(TestMiniToolbarForegroundE2E)
#include "test_mini_toolbar_foreground_e2e.moc"
