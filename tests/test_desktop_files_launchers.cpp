// "Create Desktop Shortcut" on a shortcut whose target is a desktop launcher or an Internet
// shortcut: the desktop file written for it, opened as a desktop opens it (the desktop's own
// launcher tool, gio, or for a link the desktop-entry rules), starts what a click on the
// shortcut starts: the launcher's program with its arguments and the shortcut's files, in its
// working folder, in a terminal where it asks for one, or the Internet shortcut's address.
// The launcher's own lines never run as commands, whether the launcher is executable or not.
#include "support/Files.h"
#include "support/SearchPath.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/MainModule.h"
#include "platform/folders.h"
#include "platform/linux/LinuxShell.h"
#include "shortcuts/ShortcutParents.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>

namespace {

constexpr int Deadline = 30000;
const QChar Separator(0x1f);

QString desktopFolder() {
    return MainModule::GetSpecialFolder(Folders::Desktop);
}

// A program that adds one line per start to `out`: its working folder, then each argument.
QString startRecorder(const QString &path, const QString &out) {
    return testfiles::writeScript(path, "sep=$(printf '\\037')\nline=\"$PWD\"\n"
                                        "for a; do line=\"$line$sep$a\"; done\n"
                                        "printf '%s\\n' \"$line\" >> '" +
                                            out + "'");
}

// What the recorder wrote: one start a line, in the order the starts came.
QList<QStringList> startsIn(const QString &out) {
    QList<QStringList> starts;
    for (const QString &line : testfiles::linesOf(out))
        starts << line.split(Separator);
    std::sort(starts.begin(), starts.end());
    return starts;
}

// A terminal that notes that it ran and runs what follows its run option (any option).
void standInTerminals(const QString &bin, const QString &out) {
    for (const char *name : {"x-terminal-emulator", "xterm", "gnome-terminal", "mate-terminal",
                             "xfce4-terminal", "tilix", "konsole"})
        testfiles::writeScript(bin + "/" + name,
                               "printf '%s\\n' \"${0##*/}\" >> '" + out + "'\nshift\nexec \"$@\"");
}

// The desktop file's main group, key by key, as the file writes them.
QMap<QString, QString> mainGroup(const QString &file) {
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QString &line : testfiles::linesOf(file)) {
        if (line.startsWith('['))
            inGroup = line == "[Desktop Entry]";
        else if (inGroup && line.contains('='))
            keys.insert(line.section('=', 0, 0), line.section('=', 1));
    }
    return keys;
}

void rightClick(frmMain &m, int16_t i) {
    QLabel *label = m.lblShortcut(i);
    const QPoint at(4, label->height() / 2);
    QTest::mousePress(label, Qt::RightButton, {}, at);
    QTest::mouseRelease(label, Qt::RightButton, {}, at);
}

// "Create Desktop Shortcut" from the shortcut's menu.
bool createDesktopShortcut(frmMain &m, int16_t i) {
    rightClick(m, i);
    auto *menu = m.findChild<QMenu *>("mnuLink");
    if (!menu || !menu->isVisible())
        return false;
    QAction *item = menu->findChild<QAction *>("mnuDesktopShortcut");
    menu->hide();
    if (!item || !item->isVisible())
        return false;
    item->trigger();
    return true;
}

void clickToStart(frmMain &m, int16_t i) {
    ShortcutLabel *label = m.lblShortcut(i);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, label->height() / 2));
}

} // namespace

class TestDesktopFilesLaunchers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsWhatTheShortcutStarts_data() {
        QTest::addColumn<QByteArray>("launcher"); // <tool>, <work>, <marker> stand for places
        QTest::addColumn<bool>("executable");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<int>("starts");
        QTest::addColumn<bool>("terminal");
        // Each launcher carries a line that, run as a command, leaves the marker file.
        const QByteArray name = "Name=Tool;touch '<marker>'\n";
        const QByteArray files = "Exec=<tool> --flag \"two words\" %F\nPath=<work>\n";
        QTest::newRow("executable launcher") << "[Desktop Entry]\nType=Application\n" + name + files
                                             << true << "p1 \"p 2\" \"$HOME;x\"" << 1 << false;
        QTest::newRow("plain launcher") << "[Desktop Entry]\nType=Application\n" + name + files
                                        << false << "p1 \"p 2\"" << 1 << false;
        QTest::newRow("%f with two files")
            << "[Desktop Entry]\nType=Application\n" + name + "Exec=<tool> --one %f\n"
            << false << "a \"b c\"" << 2 << false;
        QTest::newRow("%F with two files, no folder of its own")
            << "[Desktop Entry]\nType=Application\n" + name + "Exec=<tool> %F --last\n"
            << true << "a \"b 50%\"" << 1 << false;
        QTest::newRow("in a terminal")
            << "[Desktop Entry]\nType=Application\n" + name + files + "Terminal=true\n"
            << false << "p1" << 1 << true;
    }
    void startsWhatTheShortcutStarts() {
        QFETCH(QByteArray, launcher);
        QFETCH(bool, executable);
        QFETCH(QString, parameters);
        QFETCH(int, starts);
        QFETCH(bool, terminal);
        Workspace ws;
        frmMain &m = ws.main();
        const QString bin = ws.tempPath() + "/bin";
        const QString work = ws.tempPath() + "/work folder";
        const QString startIn = ws.tempPath() + "/start folder";
        const QString out = ws.tempPath() + "/starts.txt";
        const QString terminals = ws.tempPath() + "/terminals.txt";
        const QString marker = ws.tempPath() + "/launcher lines ran";
        QDir().mkpath(work);
        QDir().mkpath(startIn);
        const QString tool = startRecorder(bin + "/launched tool", out);
        standInTerminals(bin, terminals);
        // An opener that opens nothing: what the desktop would open the launcher with.
        testfiles::writeScript(bin + "/xdg-open", "exit 0");
        const SearchPath searchPath(bin, SearchPath::First);
        state().platform.shell = std::make_unique<LinuxShell>();
        state().ExtractURLs = false; // the shortcut points at the launcher itself
        QByteArray text = launcher;
        text.replace("<tool>", "\"" + tool.toUtf8() + "\"")
            .replace("<work>", work.toUtf8())
            .replace("<marker>", marker.toUtf8());
        const QString file = testfiles::writeFile(ws.tempPath() + "/apps/tool.desktop", text);
        if (executable)
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QString path = file;
        m.AddFile(path, m.picBack, 1200, 1200);
        const int16_t i = state().NewestShortcut;
        clsShortcut &shortcut = *ShortcutParents::shortcutOf(m.lblShortcut(i));
        QCOMPARE(shortcut.Path, file);
        shortcut.Parameters = parameters;
        shortcut.StartIn = startIn;
        shortcut.FullCaption = "Tool";

        // What a click starts.
        clickToStart(m, i);
        QTRY_COMPARE_WITH_TIMEOUT(testfiles::linesOf(out).size(), starts, Deadline);
        const QList<QStringList> clicked = startsIn(out);
        QCOMPARE(testfiles::linesOf(terminals).size(), terminal ? 1 : 0);
        QCOMPARE(clicked.first().first(), text.contains("Path=") ? work : startIn);
        QVERIFY(boxTexts().isEmpty());
        QFile::remove(out);
        QFile::remove(terminals);

        // What the desktop file starts.
        QVERIFY(createDesktopShortcut(m, i));
        const QString written = desktopFolder() + "Tool.desktop";
        QVERIFY2(QFile::exists(written), qPrintable(boxTexts().join('|')));
        // What it starts writes where a desktop's programs write, which outlives the launch.
        const QString said = ws.tempPath() + "/session.log";
        QProcess gio;
        gio.setStandardOutputFile(said);
        gio.setStandardErrorFile(said, QIODevice::Append);
        gio.start("gio", {"launch", written});
        QVERIFY(gio.waitForFinished(Deadline));
        QVERIFY2(gio.exitCode() == 0,
                 qPrintable(testfiles::readFile(said) + testfiles::readFile(written)));
        QTRY_VERIFY2_WITH_TIMEOUT(
            QFile::exists(marker) || testfiles::linesOf(out).size() >= starts,
            qPrintable("nothing of the launcher started from the desktop file:\n" +
                       testfiles::readFile(written) + testfiles::readFile(said)),
            Deadline);
        QVERIFY2(!QFile::exists(marker), qPrintable("the launcher's lines ran as commands: " +
                                                    testfiles::readFile(written)));
        QCOMPARE(startsIn(out), clicked);
        QCOMPARE(testfiles::linesOf(terminals).size(), terminal ? 1 : 0);
        QCOMPARE(mainGroup(written).value("Terminal"), QString(terminal ? "true" : "false"));
        QVERIFY2(!testfiles::readFile(written).contains(file.toUtf8()),
                 "the desktop file names the launcher itself");
        QVERIFY(boxTexts().isEmpty());
    }

    // An Internet shortcut's address is what its click opens, and its desktop file is a link to
    // that address.
    void internetShortcutBecomesALink() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString bin = ws.tempPath() + "/bin";
        const QString opened = ws.tempPath() + "/opened.txt";
        const QString address = "https://example.org/news?a=1&b=two%20words";
        testfiles::argumentRecorder(bin + "/xdg-open", opened);
        testfiles::writeScript(bin + "/x-www-browser", "exit 0");
        const SearchPath searchPath(bin, SearchPath::First);
        state().platform.shell = std::make_unique<LinuxShell>();
        state().ExtractURLs = false;
        const QString file = testfiles::writeFile(ws.tempPath() + "/links/news.url",
                                                  "[InternetShortcut]\r\nURL=" + address.toUtf8() +
                                                      "\r\nIconIndex=0\r\n");
        QString path = file;
        m.AddFile(path, m.picBack, 1200, 1200);
        const int16_t i = state().NewestShortcut;
        ShortcutParents::shortcutOf(m.lblShortcut(i))->FullCaption = "News";

        clickToStart(m, i);
        QTRY_COMPARE_WITH_TIMEOUT(testfiles::linesOf(opened).mid(1), QStringList{address},
                                  Deadline);

        QVERIFY(createDesktopShortcut(m, i));
        const QString written = desktopFolder() + "News.desktop";
        const QMap<QString, QString> keys = mainGroup(written);
        QCOMPARE(keys.value("Type"), QString("Link"));
        QCOMPARE(keys.value("URL"), address);
        QVERIFY(!keys.contains("Exec"));
        QProcess validate;
        validate.start("desktop-file-validate", {written});
        QVERIFY(validate.waitForFinished(Deadline));
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
        QVERIFY(boxTexts().isEmpty());
    }

    // A launcher whose program is not there starts nothing when clicked, and its desktop file
    // is not written: the click and the command both say why.
    void aLauncherThatStartsNothingIsNotWritten() {
        Workspace ws;
        frmMain &m = ws.main();
        state().ExtractURLs = false;
        const QString file = testfiles::writeFile(
            ws.tempPath() + "/apps/gone.desktop",
            "[Desktop Entry]\nType=Application\nName=Gone\nExec=no-such-program-here %F\n");
        QString path = file;
        m.AddFile(path, m.picBack, 1200, 1200);
        const int16_t i = state().NewestShortcut;
        ShortcutParents::shortcutOf(m.lblShortcut(i))->FullCaption = "Gone";
        QVERIFY(createDesktopShortcut(m, i));
        QVERIFY(!QFile::exists(desktopFolder() + "Gone.desktop"));
        QCOMPARE(boxTexts(), QStringList{"The desktop shortcut could not be written: The program "
                                         "\"no-such-program-here\" that the launcher \"Gone\" "
                                         "starts cannot be found."});
    }
};

TAVENDREL_TEST_MAIN(TestDesktopFilesLaunchers)
#include "test_desktop_files_launchers.moc"
