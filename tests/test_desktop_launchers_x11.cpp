// Desktop launchers under a real X server with openbox, as a new user meets them. An installed
// launcher dragged in from another program (this executable again, in a process of its own)
// becomes a shortcut that a click starts with the launcher's arguments and that shows the
// launcher's icon; the launcher goes to the trash only when the new shortcut points elsewhere.
// One whose program runs in a terminal starts in the desktop's terminal, in its working folder.
// The desktop shortcut written for a program whose name holds "%" is started by the desktop's
// launcher tool (gio) with the arguments a click gives it.
#include "support/DragSource.h"
#include "support/Files.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "support/XServer.h"

#include "core/MainModule.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "platform/folders.h"
#include "platform/linux/LinuxShell.h"
#include "shortcuts/ShortcutParents.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

using namespace xpointer;

namespace {

const char *const SourceFiles = "TAVENDREL_LAUNCHER_SOURCE_FILES";
const QString SourceTitle = QStringLiteral("Launcher Source");
constexpr int Deadline = 60000;

QString desktopFolder() {
    return MainModule::GetSpecialFolder(Folders::Desktop);
}

QString trashed(const QString &name) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Trash/files/") + name;
}

const clsShortcut &newest() {
    return *state().ShortcutSlots[size_t(state().ShortcutCount - 1)].Obj;
}

// Clicks the caption of a shortcut once the X server has the pointer over it.
bool clickCaption(ShortcutLabel *label, int button = 1) {
    const QPoint target = label->mapToGlobal(QPoint(6, label->height() / 2));
    pointerTo(QPoint(0, 0));
    pointerTo(target);
    if (!QTest::qWaitFor([label] { return label->underMouse(); }, Deadline))
        return false;
    xdotool({"click", QString::number(button)});
    return true;
}

} // namespace

class TestDesktopLaunchersX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        if (qEnvironmentVariableIsSet(SourceFiles))
            QSKIP("runs as the other program");
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestDesktopLaunchersX11", "launchersUnderX",
                                                    output, 300000,
                                                    XServer::WindowManager::Openbox),
                                 output);
    }

    void dragSource() {
        if (!qEnvironmentVariableIsSet(SourceFiles))
            QSKIP("runs as the other program of launchersUnderX");
        dragsource::runSource(SourceFiles, SourceTitle, Qt::CopyAction | Qt::MoveAction, 3000);
    }

    void launchersUnderX() {
        if (!XServer::inChild() || qEnvironmentVariableIsSet(SourceFiles))
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        state().platform.shell = std::make_unique<LinuxShell>();
        frmMain &m = ws.main();
        m.mnuSuspendSlideOut_Click(); // the pointer visits the other window first
        Twips::move(&m, Twips::fromPixels(200), Twips::fromPixels(100));
        // Clear of the other program's window, which the workspace would cover once it came to
        // the front on the first drop.
        Twips::resize(&m, Twips::fromPixels(600), Twips::fromPixels(600));
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));

        // An installed program, found by name on the search path.
        const QString bin = ws.tempPath() + "/bin";
        const QString out = ws.tempPath() + "/ran.txt";
        const QString tool = testfiles::argumentRecorder(bin + "/launched-tool", out);
        const QByteArray searchPath = qgetenv("PATH");
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", searchPath); });
        qputenv("PATH", (bin + ':').toLocal8Bit() + searchPath);
        const QByteArray launcher = "[Desktop Entry]\nType=Application\nName=Tool\n"
                                    "Exec=launched-tool --flag \"two words\" %u\n"
                                    "Icon=accessories-text-editor\n";
        state().DeleteDesktopShortcuts = true;

        // Not resolved, the shortcut points at the launcher, which stays.
        state().ExtractURLs = false;
        const QString kept = testfiles::writeFile(desktopFolder() + "kept.desktop", launcher);
        dragIn(m, kept, QPoint(40, 260), 1);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(newest().Path, kept);
        QVERIFY(QFile::exists(kept));

        // Resolved, it points at the program, and the launcher goes to the trash.
        state().ExtractURLs = true;
        const QString gone = testfiles::writeFile(desktopFolder() + "gone.desktop", launcher);
        dragIn(m, gone, QPoint(40, 360), 2);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(newest().Path, tool);
        QCOMPARE(newest().Icon, QString("accessories-text-editor"));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(gone), Deadline);
        QVERIFY(QFile::exists(trashed("gone.desktop")));
        const auto index = static_cast<int16_t>(state().ShortcutCount - 1);
        QCOMPARE(tagOf(m.picShortcut(index)), QString("0"));
        m.UnselectShortcuts(true, -1, -1);
        QVERIFY2(clickCaption(m.lblShortcut(index)), "the pointer never reached the shortcut");
        QTRY_VERIFY_WITH_TIMEOUT(testfiles::linesOf(out).size() == 3, Deadline);
        QCOMPARE(testfiles::linesOf(out).mid(1), QStringList({"--flag", "two words"}));
        screenshot("desktop-launchers-dropped");

        // A program that runs in a terminal starts in the desktop's terminal (a stand-in on the
        // search path that records what it is given), in the launcher's working folder.
        const QString terminalOut = ws.tempPath() + "/terminal.txt";
        testfiles::argumentRecorder(bin + "/x-terminal-emulator", terminalOut);
        const QString work = ws.tempPath() + "/work folder";
        QDir().mkpath(work);
        const QString inTerminal = testfiles::writeFile(
            desktopFolder() + "terminal.desktop",
            "[Desktop Entry]\nType=Application\nName=Terminal Tool\nExec=launched-tool --flag "
            "\"two words\" %F\nTerminal=true\nPath=" +
                work.toUtf8() + "\n");
        dragIn(m, inTerminal, QPoint(40, 160), 3);
        if (QTest::currentTestFailed())
            return;
        const auto terminal = static_cast<int16_t>(state().ShortcutCount - 1);
        m.UnselectShortcuts(true, -1, -1);
        QVERIFY2(clickCaption(m.lblShortcut(terminal)), "the pointer never reached the shortcut");
        QTRY_VERIFY_WITH_TIMEOUT(testfiles::linesOf(terminalOut).size() == 5, Deadline);
        QCOMPARE(testfiles::linesOf(terminalOut),
                 QStringList({work, "-e", tool, "--flag", "two words"}));

        // A program whose name holds "%", clicked, then written to the desktop and started there.
        const QString percentOut = ws.tempPath() + "/percent.txt";
        QString program =
            testfiles::argumentRecorder(ws.tempPath() + "/progs/my file 100%.sh", percentOut);
        m.AddFile(program, m.picBack, float(Twips::fromPixels(40)), float(Twips::fromPixels(460)));
        const auto percent = static_cast<int16_t>(state().ShortcutCount - 1);
        clsShortcut &obj = *state().ShortcutSlots[size_t(percent)].Obj;
        obj.Parameters = "\"a 50%\" b";
        obj.StartIn = ws.tempPath();
        QVERIFY2(clickCaption(m.lblShortcut(percent)), "the pointer never reached the shortcut");
        QTRY_VERIFY_WITH_TIMEOUT(testfiles::linesOf(percentOut).size() == 3, Deadline);
        const QStringList clicked = testfiles::linesOf(percentOut);
        QCOMPARE(clicked.mid(1), QStringList({"a 50%", "b"}));
        QFile::remove(percentOut);

        QVERIFY2(clickCaption(m.lblShortcut(percent), 3), "the pointer never reached the shortcut");
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu *>(QApplication::activePopupWidget()),
                                 Deadline);
        xdotool({"key", "s"});
        const QString written = desktopFolder() + obj.FullCaption + ".desktop";
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(written), Deadline);
        QProcess gio;
        gio.start("gio", {"launch", written});
        QVERIFY(gio.waitForFinished(Deadline));
        QVERIFY2(gio.exitCode() == 0,
                 qPrintable(gio.readAllStandardError() + testfiles::readFile(written)));
        QTRY_VERIFY_WITH_TIMEOUT(testfiles::linesOf(percentOut).size() == 3, Deadline);
        QCOMPARE(testfiles::linesOf(percentOut), clicked);
    }

private:
    // Drags the file in from the other program onto the bare workspace at `at` (pixels in it),
    // and waits for the shortcut it makes.
    void dragIn(frmMain &m, const QString &file, QPoint at, int shortcuts) {
        QProcess source;
        const QPoint from =
            dragsource::pressOnSource(source, SourceFiles, {file}, "dragSource", SourceTitle);
        QVERIFY(!from.isNull());
        const QPoint to = m.picBack->mapToGlobal(at);
        for (int step = 1; step <= 20; ++step) {
            pointerTo(from + (to - from) * step / 20);
            QTest::qWait(30);
        }
        pointerTo(to + QPoint(1, 1));
        QTest::qWait(100);
        xdotool({"mouseup", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(int(state().ShortcutCount), shortcuts, Deadline);
        QVERIFY(source.waitForFinished(Deadline));
    }
};

TAVENDREL_TEST_MAIN(TestDesktopLaunchersX11)
#include "test_desktop_launchers_x11.moc"
