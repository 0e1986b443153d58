// The real program's "Add URL" dialog keeps the scheme it opens with, under openbox and under
// icewm, the program started from another program's text field and the workspace at 200,100,
// everything typed as a person types it:
// - Ctrl+W, a site's name, Enter: the web shortcut saved goes to "http://" and the name;
// - Ctrl+W, a click on "&Keep Open", a name, Enter, then a whole address, Enter, Esc: the first
//   address went after "http://", the second replaced the whole text, each saved as typed.
// The names are of the reserved top-level domain that never resolves: the site icon asked for
// reaches no one.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/ProgramOnDisplay.h"
#include "support/TestMain.h"

#include "core/Twips.h"

using namespace desktop;

namespace {

const QRect WorkspaceBox(200, 100, 900, 560);
// Inside the "&Keep Open" check box, from the dialog's top left (its box at 120, 1440 twips).
const QPoint KeepOpenBox(Twips::toPixels(120) + 6, Twips::toPixels(1440) + 8);
// Free places of the workspace, one for each opening of the dialog.
const QPoint FreePlaces[] = {QPoint(650, 560), QPoint(400, 300)};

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

void typeText(const XServer &x, const QString &text) {
    xdotool(x, {"type", "--delay", "40", text});
}

// The program's shown window of the title, else an empty id.
QString shownTitled(const XServer &x, const QString &title) {
    for (const QString &id : x.windowsNamed(title))
        if (infoOf(x, id).viewable)
            return id;
    return {};
}

// The paths of the loose shortcuts the program saved, sorted: those of its snapshot of the
// settings file when it wrote one, else of the settings file.
QStringList savedPaths(const QString &dataFolder) {
    QByteArray bytes = testfiles::readFile(dataFolder + "/Tavendrel.REC");
    if (bytes == "missing")
        bytes = testfiles::readFile(dataFolder + "/Tavendrel.ini");
    const QStringList lines = QString::fromUtf8(bytes).split("\r\n");
    QStringList paths;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == QLatin1String("[LinkPath]"))
            paths << lines[i + 1];
    paths.sort();
    return paths;
}

} // namespace

class TestWebAddressE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void typedAfterTheScheme_data() { XServer::addManagerRows(); }

    void typedAfterTheScheme() {
        QFETCH(XServer::WindowManager, manager);
        ProgramOnDisplay r(manager);
        if (!r.x.available())
            QSKIP("Xvfb cannot start here");
        const QString data = r.home.dataFolder();
        testfiles::writeFile(data + "/Tavendrel.ini", settingsFile());
        startFromTheField(r.x, r.home, r.started);
        if (QTest::currentTestFailed())
            return;
        const XServer &x = r.x;
        const QString workspaceId = workspace(x).id;
        const auto seen = [&] {
            return QStringLiteral("the active window %1 (the workspace %2); saved: %3")
                .arg(activeWindow(x), workspaceId, savedPaths(data).join(" | "));
        };
        // Ctrl+W on the workspace, clicked at a free place, where the shortcuts then go; the
        // dialog once it has the keys.
        QString dialog;
        const auto openDialog = [&](QPoint freePlace) {
            clickAt(x, freePlace);
            E2E_WAIT_FOR(activeWindow(x) == workspaceId, "the workspace takes the keys", seen());
            xdotool(x, {"key", "ctrl+w"});
            E2E_WAIT_FOR(!(dialog = shownTitled(x, "Add URL")).isEmpty(), "Add URL opens",
                         x.describeScreen());
            E2E_WAIT_FOR(activeWindow(x) == dialog, "the dialog takes the keys", seen());
        };

        openDialog(FreePlaces[0]);
        if (QTest::currentTestFailed())
            return;
        typeText(x, "example.invalid");
        xdotool(x, {"key", "Return"});
        E2E_WAIT_FOR(!infoOf(x, dialog).viewable, "Enter adds and closes the dialog", seen());
        const QStringList first{"http://example.invalid"};
        E2E_WAIT_FOR(savedPaths(data) == first, "the shortcut saved goes to the address", seen());

        openDialog(FreePlaces[1]);
        if (QTest::currentTestFailed())
            return;
        // A click on "&Keep Open" gives the keys back to the address box.
        clickAt(x, infoOf(x, dialog).rect.topLeft() + KeepOpenBox);
        typeText(x, "a.invalid");
        xdotool(x, {"key", "Return"});
        // Added, the dialog stays with its whole address selected, to be typed over.
        typeText(x, "http://b.invalid");
        xdotool(x, {"key", "Return"});
        xdotool(x, {"key", "Escape"});
        E2E_WAIT_FOR(!infoOf(x, dialog).viewable, "Esc closes the dialog", seen());
        const QStringList all{"http://a.invalid", "http://b.invalid", "http://example.invalid"};
        E2E_WAIT_FOR(savedPaths(data) == all,
                     "the first typed after the scheme, the second over the whole address", seen());
    }
};

TAVENDREL_TEST_MAIN(TestWebAddressE2E)
#include "test_web_address_e2e.moc"
