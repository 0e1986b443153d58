// Shortcuts to desktop launcher files under a real X server with openbox, started as a person
// starts them, the workspace away from the screen's origin: a double-click on the icon of a
// loose shortcut, and in a folder container a click that selects and Enter. Each starts the
// program the launcher names (a script that writes its working folder, its display and its
// arguments), with the shortcut's parameters as its files, in the launcher's working folder; a
// program that runs in a terminal starts in xterm, the only terminal on this desktop. A link
// launcher and an Internet shortcut open their address with the desktop's opener. The screen
// shows the launcher's icon in the workspace, the folder container and a detached window.
#include "support/Containers.h"
#include "support/Files.h"
#include "support/Pointer.h"
#include "support/SearchPath.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "support/XServer.h"

#include "containers/ContainerObjects.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "platform/linux/LinuxShell.h"
#include "shortcuts/ShortcutParents.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStandardPaths>

#include <tuple>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 60000;
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

void writeIcon(const QString &path, const QColor &colour) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path);
}

// Whether the screen shows the colour in the middle of the box (an icon box) and near its
// corner: the box's part of the screen, as the X server has it.
bool screenShows(const QWidget *box, const QColor &colour) {
    const QPoint at = box->mapToGlobal(QPoint(0, 0));
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, at.x(), at.y(), box->width(), box->height())
                             .toImage();
    return !shown.isNull() && shown.pixelColor(shown.rect().center()) == colour &&
           shown.pixelColor(3, 3) == colour;
}

// The shortcut to `path` in container n (-1: on the bare workspace); -1 when none.
int16_t shortcutTo(const QString &path, int16_t n = -1) {
    for (const ShortcutEntry &entry : state().ShortcutSlots)
        if (entry.Index != -1 && entry.Obj && entry.Obj->Path == path &&
            ShortcutParents::frameIndex(MainForm().lblShortcut(entry.Index)->parentWidget()) == n)
            return entry.Index;
    return -1;
}

// The pointer on the widget, once the X server has it there.
bool pointerOn(const QWidget *w, QPoint at) {
    pointerTo(w->mapToGlobal(at));
    return QTest::qWaitFor([w] { return w->underMouse(); }, Deadline);
}

// The system's shell, with a record of each start it was asked for and its answer.
class TellingShell : public Shell {
public:
    explicit TellingShell(LinuxShellTools tools) : system(std::move(tools)) {}
    int execute(const ShellRequest &request) override {
        const int result = system.execute(request);
        starts << request.file + QLatin1Char(' ') + request.parameters + QStringLiteral(" in ") +
                      request.directory + QStringLiteral(": ") + QString::number(result);
        return result;
    }
    QStringList starts;

private:
    LinuxShell system;
};

// The starts and boxes so far, for a failure's message.
QString whatWasTold(const TellingShell &shell) {
    return QStringLiteral("starts: ") + shell.starts.join(QStringLiteral(" | ")) +
           QStringLiteral("; boxes: ") + boxTexts().join(QStringLiteral(" | "));
}

} // namespace

class TestLauncherFilesX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        if (QStandardPaths::findExecutable("xterm").isEmpty())
            QFAIL("xterm is not installed (scripts/packages.txt)");
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestLauncherFilesX11", "launchersUnderX",
                                                    output, 300000,
                                                    XServer::WindowManager::Openbox),
                                 output);
    }

    void launchersUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuSuspendSlideOut_Click(); // the workspace stays out after each start
        Twips::move(&m, Twips::fromPixels(200), Twips::fromPixels(100));
        Twips::resize(&m, Twips::fromPixels(700), Twips::fromPixels(600));
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        QTRY_COMPARE_WITH_TIMEOUT(m.mapToGlobal(QPoint(0, 0)), QPoint(200, 100), Deadline);

        // This desktop has xterm and no terminal alternative: the search path holds the
        // launchers' program, xterm and the X tools of the test.
        const QString bin = ws.tempPath() + "/bin";
        const QString work = ws.tempPath() + "/work folder";
        const QString out = ws.tempPath() + "/ran.txt";
        QDir().mkpath(work);
        testfiles::writeScript(bin + "/launched-tool",
                               "printf '%s\\n' \"$PWD\" \"$DISPLAY\" \"$@\" > '" + out +
                                   ".part'; "
                                   "/bin/mv '" +
                                   out + ".part' '" + out + "'");
        for (const char *tool : {"xterm", "xdotool", "xprop", "xwininfo"})
            QVERIFY(QFile::link(QStandardPaths::findExecutable(tool), bin + "/" + tool));
        // The desktop's opener of addresses writes what it was given; it opens anything.
        LinuxShellTools tools = LinuxShellTools::found();
        tools.handlerQuery.clear();
        tools.opener = testfiles::writeScript(ws.tempPath() + "/opener",
                                              "printf '%s\\n' \"$1\" > '" + out + ".part'; " +
                                                  "/bin/mv '" + out + ".part' '" + out + "'");
        auto *telling = new TellingShell(tools);
        state().platform.shell.reset(telling);
        const SearchPath onlyThese(bin, SearchPath::Only);
        const QString display = qEnvironmentVariable("DISPLAY");

        // Two launchers in one folder, each with an icon of its own colour and the same
        // working folder.
        const QString apps = ws.tempPath() + "/apps";
        const auto launcher = [&](const QString &name, const QString &lines, const QColor &c) {
            const QString icon = ws.tempPath() + "/pictures/" + c.name().mid(1) + ".png";
            writeIcon(icon, c);
            return testfiles::writeFile(apps + "/" + name + ".desktop",
                                        ("[Desktop Entry]\nType=Application\nName=" + name + "\n" +
                                         lines + "Path=" + work + "\nIcon=" + icon + "\n")
                                            .toUtf8());
        };
        const QString tool = launcher("tool", "Exec=launched-tool --flag \"two words\" %F\n", Red);
        const QString inTerminal =
            launcher("terminal", "Exec=launched-tool %F\nTerminal=true\n", Blue);

        // A loose shortcut to the launcher, started by a double-click on its icon.
        state().ExtractURLs = false;
        QString file = tool;
        m.AddFile(file, m.picBack, float(Twips::fromPixels(60)), float(Twips::fromPixels(40)));
        const int16_t loose = shortcutTo(tool);
        QVERIFY(loose != -1);
        ShortcutParents::shortcutOf(m.lblShortcut(loose))->Parameters = "\"p 1\" p2";
        QTRY_VERIFY_WITH_TIMEOUT(screenShows(m.picShortcut(loose), Red), Deadline);
        QVERIFY(pointerOn(m.picShortcut(loose), QPoint(8, 8)));
        xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), Deadline);
        QCOMPARE(testfiles::linesOf(out),
                 QStringList({work, display, "--flag", "two words", "p 1", "p2"}));
        QFile::remove(out);

        // Loose shortcuts to a link launcher and an Internet shortcut: a double-click on each
        // icon opens its address.
        const QString site = testfiles::writeFile(
            ws.tempPath() + "/links/site.desktop",
            "[Desktop Entry]\nType=Link\nName=Site\nURL=https://site.example/a\n");
        const QString page =
            testfiles::writeFile(ws.tempPath() + "/links/page.url",
                                 "[InternetShortcut]\r\nURL=https://site.example/b\r\n");
        for (const auto &[link, address, y] : {std::tuple{site, "https://site.example/a", 140},
                                               std::tuple{page, "https://site.example/b", 240}}) {
            QString added = link;
            m.AddFile(added, m.picBack, float(Twips::fromPixels(60)), float(Twips::fromPixels(y)));
            const int16_t i = shortcutTo(link);
            QVERIFY(i != -1);
            QVERIFY(pointerOn(m.picShortcut(i), QPoint(8, 8)));
            xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
            QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(out), qPrintable(whatWasTold(*telling)),
                                      Deadline);
            QCOMPARE(testfiles::linesOf(out), QStringList{address});
            QFile::remove(out);
        }
        QVERIFY(askedBoxes().isEmpty());

        // A folder container of the launchers, in double-click mode: a click selects, Enter
        // starts, the terminal program in xterm.
        state().DblClickToStart = true;
        const int16_t n = make(m, Twips::fromPixels(300), Twips::fromPixels(40),
                               Twips::fromPixels(300), Twips::fromPixels(300));
        ContainerObj(n)->CopyPath = apps + "/";
        state().CurrentContainer = n;
        m.mnuRefreshFolder->trigger();
        const int16_t listed = shortcutTo(inTerminal, n);
        const int16_t listedTool = shortcutTo(tool, n);
        QVERIFY(listed != -1 && listedTool != -1);
        QCOMPARE(ShortcutParents::frameIndex(m.lblShortcut(listed)->parentWidget()), n);
        ShortcutParents::shortcutOf(m.lblShortcut(listed))->Parameters = "\"a file\"";
        QTRY_VERIFY_WITH_TIMEOUT(screenShows(m.picShortcut(listed), Blue), Deadline);
        QTRY_VERIFY_WITH_TIMEOUT(screenShows(m.picShortcut(listedTool), Red), Deadline);
        screenshot("launcher-files-workspace", m.frameGeometry().adjusted(-10, -10, 10, 10));
        // The refresh selected what it listed: a click on the bare workspace unselects it.
        QVERIFY(pointerOn(m.picBack, QPoint(100, 500)));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(state().SelectedShortcuts.isEmpty(), Deadline);
        QVERIFY(pointerOn(m.lblShortcut(listed), QPoint(6, m.lblShortcut(listed)->height() / 2)));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(m.GetSelection(m.lblShortcut(listed)), Deadline);
        QTRY_COMPARE_WITH_TIMEOUT(state().CurrentShortcut, listed, Deadline);
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), Deadline); // the click gave it the keys
        QVERIFY(!QFile::exists(out));                           // a click only selects in this mode
        xdotool({"key", "Return"});
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(out), qPrintable(whatWasTold(*telling)), Deadline);
        QCOMPARE(testfiles::linesOf(out), QStringList({work, display, "a file"}));
        QVERIFY(askedBoxes().isEmpty());

        // The folder container detached: its window shows the launchers' icons too, and stays
        // in view for the double-click on one of them.
        QFile::remove(out);
        state().ExplodeEffect = false;
        ContainerObj(n)->DetachedFadeOut = false;
        // Where it stood when it was detached before: beside the workspace.
        ContainerObj(n)->SetDetachedSize(
            int32_t(Twips::fromPixels(950)), int32_t(Twips::fromPixels(100)),
            int32_t(Twips::fromPixels(300)), int32_t(Twips::fromPixels(300)));
        state().CurrentContainer = n;
        m.mnuDetachContainer->trigger();
        frmContainer *window = nullptr;
        for (frmContainer *w : frmContainer::loadedWindows())
            if (w->G_GroupIndex == n)
                window = w;
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window, Deadline));
        window->TimerHide.stop();
        int16_t terminalCopy = -1, toolCopy = -1;
        for (int k = 0; k < window->LinkCount; ++k) {
            if (window->LinkArray[size_t(k)].Index == listed)
                terminalCopy = int16_t(k);
            if (window->LinkArray[size_t(k)].Index == listedTool)
                toolCopy = int16_t(k);
        }
        QVERIFY(terminalCopy != -1 && toolCopy != -1);
        QTRY_VERIFY_WITH_TIMEOUT(screenShows(window->PicIcon(terminalCopy), Blue), Deadline);
        QTRY_VERIFY_WITH_TIMEOUT(screenShows(window->PicIcon(toolCopy), Red), Deadline);
        screenshot("launcher-files-detached");
        // A click into the window gives it the keyboard, as the manager gives it on a click.
        pointerTo(window->mapToGlobal(QPoint(window->width() / 2, window->height() - 30)));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), Deadline);
        const ShortcutLabel *toolLabel = window->lblShortcut(toolCopy);
        QVERIFY(pointerOn(toolLabel, QPoint(6, toolLabel->height() / 2)));
        xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(out), qPrintable(whatWasTold(*telling)), Deadline);
        QCOMPARE(testfiles::linesOf(out), QStringList({work, display, "--flag", "two words"}));
        QVERIFY(askedBoxes().isEmpty());
    }
};

TAVENDREL_TEST_MAIN(TestLauncherFilesX11)
#include "test_launcher_files_x11.moc"
