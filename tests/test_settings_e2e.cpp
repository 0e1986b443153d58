// The real program on a private X server: F3 opens the settings dialog, a setting is changed
// from the keyboard, Ctrl+Tab goes to the Appearance page, a theme is chosen, OK applies both,
// and after Exit the settings file holds the setting and the theme's colours, and what was not
// touched as it was.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QFile>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The value line after a tag line of the settings file.
QString valueOf(const QByteArray &file, const QString &tag) {
    const QStringList lines = QString::fromUtf8(file).split(QStringLiteral("\r\n"));
    const qsizetype at = lines.indexOf(tag);
    return at >= 0 && at + 1 < lines.size() ? lines[at + 1].trimmed() : QString();
}

} // namespace

class TestSettingsE2e : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settingAndThemeReachTheSettingsFile() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString folder = home.dataFolder();
        testfiles::writeFile(
            folder + "/Tavendrel.ini",
            "108\r\n[CheckForUpdatesOnStartup]\r\n1\r\n[WebServer]\r\nhttp://127.0.0.1:9/\r\n");
        testfiles::writeFile(folder + "/Skin/calm.kvt",
                             "[1.01]\r\n[Background]\r\n 1234567 \r\n[ContainerFor]\r\n 255 \r\n"
                             "[ContainerLabel]\r\n 0 \r\n[ContainerTextBack]\r\n 16777215 \r\n"
                             "[ContainerTextFor]\r\n 0 \r\n[Foreground]\r\n 65280 \r\n");
        RunningProgram p(home, {"/nosplash"}, {{"ASAN_OPTIONS", "detect_leaks=0"}});
        QVERIFY(p.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace shown", describe(workspace(x)));

        xdotool(x, {"key", "--window", workspace(x).id, "F3"});
        E2E_WAIT_FOR(x.windowShown(QStringLiteral("Tavendrel Settings")), "the settings dialog",
                     QStringLiteral("not shown"));
        const QString dialog = x.windowsNamed(QStringLiteral("Tavendrel Settings")).value(0);
        // "Check for &Updates" has the focus on the Settings page.
        xdotool(x, {"key", "--window", dialog, "space"});
        xdotool(x, {"key", "--window", dialog, "ctrl+Tab"});
        xdotool(x, {"key", "--window", dialog, "Down"}); // the theme list: "CALM"
        xdotool(x, {"key", "--window", dialog, "Return"});
        QString box;
        E2E_WAIT_FOR(!(box = messageBox(x)).isEmpty(), "the recolouring question",
                     QStringLiteral("no message box"));
        xdotool(x, {"key", "--window", box, "Return"});
        E2E_WAIT_FOR(!x.windowShown(QStringLiteral("Tavendrel Settings")), "the dialog closed",
                     QStringLiteral("still shown"));

        const WindowInfo w = workspace(x);
        const QPoint bare = w.rect.bottomRight() - QPoint(60, 60);
        // On a loaded machine the menu can be gone before its key is sent (it opens on the
        // press): then it is opened again.
        QVERIFY2(e2e::waitUntil(
                     [&] { return !p.running() || chooseFromWorkspaceMenu(x, p, bare, "x"); }),
                 "the workspace menu did not take \"x\"");
        QVERIFY(p.ended());

        const QByteArray ini = testfiles::readFile(folder + "/Tavendrel.ini");
        QCOMPARE(valueOf(ini, "[Background]"), QStringLiteral("1234567"));
        QCOMPARE(valueOf(ini, "[ContainerFor]"), QStringLiteral("255"));
        QCOMPARE(valueOf(ini, "[CheckForUpdatesOnStartup]"), QStringLiteral("0"));
        // What was not touched keeps its value, the options of the page among them.
        QCOMPARE(valueOf(ini, "[VisibleBorderCollapsed]"), QStringLiteral("1"));
        QCOMPARE(valueOf(ini, "[EffectMode]"), QStringLiteral("0"));
        QCOMPARE(valueOf(ini, "[OnTop]"), QStringLiteral("1"));
    }
};

TAVENDREL_TEST_MAIN(TestSettingsE2e)
#include "test_settings_e2e.moc"
