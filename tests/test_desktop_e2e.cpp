// The real program on a private X server with openbox and a tray host, as a new user meets it:
// a click on the tray icon leaves the workspace out, the tray icon stays in the tray after the
// workspace gave up its top-most place, a workspace slid out by the resting pointer stays out
// while it is the active window, a Wayland session still runs the program on X, a machine
// without any X server gets one clear line, and leaving the program ends the process at once.
#include "support/Desktop.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The workspace of its first-start size at the left edge, collapsed and slid out (to where it
// stood docked, at x 0).
constexpr int CollapsedX = -668;
constexpr int SlidOutX = 0;

// The program's leaks are not looked for: it is killed, not ended.
const QMap<QString, QString> Killed{{"ASAN_OPTIONS", "detect_leaks=0"}};

// X tools name windows in decimal or in hex.
bool sameWindow(const QString &a, const QString &b) {
    return !a.isEmpty() && a.toULongLong(nullptr, 0) == b.toULongLong(nullptr, 0);
}

// One whole reading of the window tree: each window's parent, name and size, as xwininfo walks
// it. A window that goes while xwininfo walks (a menu or a tip that closes) ends the walk half-way
// with an error and a tree that lacks whatever it had not reached yet, the tray host's panel and
// the icon in it among them: such an answer is no reading of the tree, and is asked again.
class WindowTree {
public:
    explicit WindowTree(const XServer &x) {
        // A fresh reading for each answer that was cut short; a tree that cannot be read whole
        // for this long says so.
        e2e::waitUntil([&] { return read(x); }, 10s);
    }
    bool whole() const { return !root.isEmpty(); }

    // The program's tray icons on the screen: its small windows named as it is that are shown.
    // The workspace is larger, and the toolkit's small leader window is never shown.
    QStringList shownIcons(const XServer &x) const {
        QStringList shown;
        for (auto it = windows.begin(); it != windows.end(); ++it)
            if (it->name == QLatin1String("Tavendrel") && it->size.height() <= 64 &&
                infoOf(x, it.key()).viewable)
                shown.append(it.key());
        return shown;
    }
    // The window and the windows it stands in, up to the root window.
    QStringList lineage(const QString &id) const {
        QStringList ids;
        for (QString at = id; windows.contains(at); at = windows[at].parent)
            ids.append(at);
        ids.append(root);
        return ids;
    }

private:
    struct Window {
        QString parent;
        QString name;
        QSize size;
    };

    bool read(const XServer &x) {
        QProcess xwininfo;
        xwininfo.setProcessEnvironment(x.environment());
        xwininfo.start(QStringLiteral("xwininfo"),
                       {QStringLiteral("-root"), QStringLiteral("-tree")});
        if (!xwininfo.waitForFinished(10000)) {
            xwininfo.kill();
            xwininfo.waitForFinished();
            return false;
        }
        if (xwininfo.exitStatus() != QProcess::NormalExit || xwininfo.exitCode() != 0)
            return false;
        return parse(QString::fromLocal8Bit(xwininfo.readAllStandardOutput()));
    }

    // Each window stands on a line of its own, indented one step deeper than its parent's.
    bool parse(const QString &tree) {
        windows.clear();
        static const QRegularExpression rootLine(
            QStringLiteral(R"(Root window id: (0x[0-9a-f]+))"));
        static const QRegularExpression windowLine(QStringLiteral(
            R"re(^( +)(0x[0-9a-f]+) (?:"(.*?)"|\(has no name\)): \(.*\)\s+(\d+)x(\d+)[+-])re"));
        const QString rootId = rootLine.match(tree).captured(1);
        if (rootId.isEmpty())
            return false;
        QList<std::pair<qsizetype, QString>> open; // the indentation and id of each ancestor
        for (const QString &text : tree.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = windowLine.match(text);
            if (!m.hasMatch())
                continue;
            const qsizetype indent = m.capturedLength(1);
            while (!open.isEmpty() && open.last().first >= indent)
                open.removeLast();
            windows.insert(m.captured(2),
                           {open.isEmpty() ? rootId : open.last().second, m.captured(3),
                            QSize(m.captured(4).toInt(), m.captured(5).toInt())});
            open.append({indent, m.captured(2)});
        }
        root = rootId;
        return true;
    }

    QHash<QString, Window> windows;
    QString root;
};

// Whether the program's tray icon is embedded in the tray host's panel: shown, and each icon it
// shows stands inside the panel, not as a window of its own. `seen` tells what the reading held.
bool iconInPanel(const XServer &x, const QString &panel, QString &seen) {
    const WindowTree tree(x);
    if (!tree.whole()) {
        seen = QStringLiteral("no whole reading of the window tree");
        return false;
    }
    const QStringList icons = tree.shownIcons(x);
    if (icons.isEmpty()) {
        seen = QStringLiteral("no tray icon shown");
        return false;
    }
    const unsigned long long panelId = panel.toULongLong(nullptr, 0);
    bool inside = true;
    seen.clear();
    for (const QString &icon : icons) {
        const QStringList lineage = tree.lineage(icon);
        inside = inside && std::any_of(lineage.begin(), lineage.end(), [&](const QString &id) {
                     return id.toULongLong(nullptr, 0) == panelId;
                 });
        seen += QStringLiteral("the icon ") + lineage.join(QStringLiteral(" in ")) +
                QStringLiteral(" (the root window); ");
    }
    seen +=
        QStringLiteral("the panel ") + QString::number(panelId, 16).prepend(QStringLiteral("0x"));
    return inside;
}

// The one tray icon the program shows, read from a whole tree (else an empty id).
QString shownIcon(const XServer &x) {
    const QStringList icons = WindowTree(x).shownIcons(x);
    return icons.size() == 1 ? icons.first() : QString();
}

// The workspace at the left edge, collapsed there while another window is in front.
bool collapsedAtLeftEdge(const XServer &x) {
    xdotool(x, {"windowmove", workspace(x).id, "0", "100"});
    // At the edge and not the active window, it may collapse before it is seen there.
    if (!e2e::waitUntil([&] {
            const int left = workspace(x).rect.x();
            return left == 0 || left == CollapsedX;
        }))
        return false;
    OtherWindow other(x);
    return other.shown() && e2e::waitUntil([&] { return workspace(x).rect.x() == CollapsedX; });
}

// The program started from a process of the test's own, to see its output and its end.
class Started {
public:
    Started(const ProgramHome &home, const QMap<QString, QString> &set,
            const QStringList &removed) {
        QProcessEnvironment env = home.environment();
        for (const QString &name : removed)
            env.remove(name);
        for (auto it = set.begin(); it != set.end(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TAVENDREL_BIN_DIR "/Tavendrel"), {"/nosplash"});
    }
    ~Started() {
        process.kill();
        process.waitForFinished(30000);
    }
    QProcess process;
};

} // namespace

class TestDesktopE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trayClickLeavesTheWorkspaceOut() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        TrayHost trayer(x);
        if (!trayer.started())
            QSKIP("no tray host (trayer) here");
        ProgramHome home(x);
        RunningProgram program(home, {"/nosplash"}, Killed);
        QVERIFY(program.started());
        E2E_WAIT_FOR(!shownIcon(x).isEmpty(), "the tray icon appears", QStringLiteral("no icon"));
        // Once: a second move would slide out what the first collapsed.
        QVERIFY2(collapsedAtLeftEdge(x),
                 qPrintable(
                     e2e::saw("the workspace collapses at the left edge", describe(workspace(x)))));

        const QString icon = shownIcon(x);
        QVERIFY(!icon.isEmpty());
        xdotool(x, {"mousemove", "--window", icon, "10", "10", "click", "1"});
        E2E_WAIT_FOR(workspace(x).rect.x() == SlidOutX, "a click on the tray icon slides it out",
                     describe(workspace(x)));
        // The pointer still on the tray icon, then on its way to the workspace and on it.
        E2E_HOLDS_FOR(workspace(x).rect.x() == SlidOutX, 2500ms,
                      "the workspace stays out after the tray click", describe(workspace(x)));
        xdotool(x, {"mousemove", "400", "300"});
        xdotool(x, {"mousemove", "200", "250"});
        E2E_HOLDS_FOR(workspace(x).rect.x() == SlidOutX, 1500ms,
                      "the workspace stays out under the pointer", describe(workspace(x)));
    }

    void trayIconStaysInTheTrayAfterCentring() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        TrayHost trayer(x);
        if (!trayer.started())
            QSKIP("no tray host (trayer) here");
        E2E_WAIT_FOR(!trayer.panel().isEmpty(), "the tray host shows its panel",
                     QStringLiteral("no panel"));
        ProgramHome home(x);
        RunningProgram program(home, {"/nosplash"}, Killed);
        QVERIFY(program.started());
        const QString panel = trayer.panel();
        QString seen;
        E2E_WAIT_FOR(iconInPanel(x, panel, seen), "the tray icon is embedded in the tray", seen);
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace appears", describe(workspace(x)));

        const QString icon = shownIcon(x);
        QVERIFY(!icon.isEmpty());
        xdotool(x, {"mousemove", "--window", icon, "10", "10", "click", "3"});
        E2E_WAIT_FOR(!program.openMenus().isEmpty(), "the tray menu opens",
                     QStringLiteral("no menu"));
        E2E_WAIT_FOR(menuTakesKey(x, program, "c"), "\"&Center Workspace\" is chosen",
                     QStringLiteral("menus open: ") + program.openMenus().join(' '));
        // A click on the desktop takes the workspace out of the front.
        xdotool(x, {"mousemove", "60", "700", "click", "1"});
        E2E_HOLDS_FOR(iconInPanel(x, panel, seen), 3000ms,
                      "the tray icon stays embedded in the tray", seen);

        // A window of its own beside the tray, named and sized as the icon, is seen there.
        QProcess loose;
        loose.setProcessEnvironment(x.environment());
        loose.start(QStringLiteral("xmessage"),
                    {"-title", "Tavendrel", "-geometry", "22x22+600+400", "icon"});
        QVERIFY(loose.waitForStarted());
        E2E_WAIT_FOR(!iconInPanel(x, panel, seen) && seen.startsWith(QLatin1String("the icon")),
                     "an icon outside the tray is seen", seen);
        loose.kill();
        loose.waitForFinished();
    }

    void hoverSlideOutStaysWhileActive() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        RunningProgram program(home, {"/nosplash"}, Killed);
        QVERIFY(program.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace appears", describe(workspace(x)));
        const QString id = workspace(x).id;
        xdotool(x, {"windowmove", id, "0", "100"});
        E2E_WAIT_FOR(workspace(x).rect.x() == 0, "the workspace moves to the left edge",
                     describe(workspace(x)));
        // Collapsed by the hotkey, which hands the focus to the desktop: no program in front.
        xdotool(x, {"windowactivate", "--sync", id});
        xdotool(x, {"key", "super+s"});
        E2E_WAIT_FOR(workspace(x).parked, "the hotkey collapses it", describe(workspace(x)));

        // The pointer rests on the strip that stays on the screen.
        const QPoint strip = workspace(x).rect.intersected(QRect(0, 0, 1280, 800)).center();
        xdotool(x, {"mousemove", QString::number(strip.x()), QString::number(strip.y())});
        xdotool(x, {"mousemove", QString::number(strip.x() + 1), QString::number(strip.y())});
        E2E_WAIT_FOR(!workspace(x).parked, "resting on the strip slides it out",
                     describe(workspace(x)));
        E2E_WAIT_FOR(sameWindow(activeWindow(x), id), "the workspace is the active window",
                     QStringLiteral("the active window is ") + activeWindow(x) +
                         QStringLiteral(", the workspace ") + id);
        xdotool(x, {"mousemove", "1000", "700"});
        E2E_HOLDS_FOR(!workspace(x).parked || !sameWindow(activeWindow(x), id), 2500ms,
                      "the active workspace stays out after the pointer left it",
                      describe(workspace(x)) + QStringLiteral(", the active window ") +
                          activeWindow(x));
        QVERIFY(sameWindow(activeWindow(x), id));
    }

    void waylandSessionRunsOnX() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        Started program(home,
                        {{"WAYLAND_DISPLAY", "wayland-nobody-listens"},
                         {"XDG_SESSION_TYPE", "wayland"},
                         {"ASAN_OPTIONS", "detect_leaks=0"}},
                        {"QT_QPA_PLATFORM"});
        QVERIFY(program.process.waitForStarted());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace appears on the X server",
                     QStringLiteral("no workspace; the program ") +
                         (program.process.state() == QProcess::NotRunning
                              ? QString::fromLocal8Bit(program.process.readAllStandardError())
                              : QStringLiteral("runs")));
    }

    void noXServerSaysSoInOneLine() {
        XServer x(false);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        Started program(home, {{"WAYLAND_DISPLAY", "wayland-nobody-listens"}},
                        {"QT_QPA_PLATFORM", "DISPLAY"});
        QVERIFY(program.process.waitForFinished(60000));
        QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
        QVERIFY(program.process.exitCode() != 0);
        const QString said = QString::fromLocal8Bit(program.process.readAllStandardError());
        QVERIFY2(said.count(QLatin1Char('\n')) == 1 && said.endsWith(QLatin1Char('\n')),
                 qPrintable(said));
        QVERIFY2(said.startsWith(QLatin1String("Tavendrel ")) &&
                     said.contains(QLatin1String("X server")),
                 qPrintable(said));
    }

    void exitEndsTheProcessAtOnce() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString settings = home.dataFolder() + QStringLiteral("/Tavendrel.ini");
        // The first starts write the files (the second the font the desktop has in place of
        // the default); the last leaves an unchanged empty workspace.
        for (const bool timed : {false, false, true}) {
            // The leak search at the end is the sanitizer's time, not the program's.
            RunningProgram program(home, {"/nosplash"}, Killed);
            QVERIFY(program.started());
            E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace appears",
                         describe(workspace(x)));
            QElapsedTimer exit;
            exit.start();
            x.run("wmctrl", {"-i", "-c", workspace(x).id});
            QVERIFY2(program.ended(), "the program did not end when its window was closed");
            if (timed)
                qInfo("Exit: the process ended %lld ms after the workspace window was asked to "
                      "close",
                      static_cast<long long>(exit.elapsed()));
            QVERIFY(!program.crashed());
            QCOMPARE(program.exitCode(), 0);
            // The files are complete: the settings file stands whole, and no snapshot is left.
            QFile file(settings);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(settings));
            const QByteArray written = file.readAll();
            QVERIFY(written.startsWith("108"));
            QVERIFY(written.endsWith("\r\n"));
            QVERIFY(!QFile::exists(home.dataFolder() + QStringLiteral("/Tavendrel.REC")));
        }
    }
};

TAVENDREL_TEST_MAIN(TestDesktopE2E)
#include "test_desktop_e2e.moc"
