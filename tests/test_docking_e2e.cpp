// The real program under a private X server with a window manager: the workspace collapses
// to its strip at the left edge while another window is active and stays there, slides out
// when the pointer rests on the strip or the strip is clicked, collapses on Esc, stays out
// while the automatic collapse is suspended, answers the global hotkey, and shows itself
// from its tray icon.
#include "support/TestMain.h"
#include "support/XServer.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

namespace {

// The workspace of 671 x 351 pixels (its first-start size) at the left edge: collapsed it
// keeps 50 twips (3 pixels) on the screen, slid out it overlaps the edge by 200 twips.
constexpr int CollapsedX = -668;
constexpr int SlidOutX = -13;

struct WindowInfo {
    QString id;
    QRect rect;
    bool viewable = false;
    bool parked = false; // out of the window manager's hands
};

WindowInfo infoOf(const XServer &x, const QString &id) {
    const QString out = x.run("xwininfo", {"-id", id});
    const auto number = [&](const char *label) {
        const QRegularExpression re(QString(label) + R"(:\s+(-?\d+))");
        return re.match(out).captured(1).toInt();
    };
    WindowInfo w;
    w.id = id;
    w.rect = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                   number("Width"), number("Height"));
    w.viewable = out.contains("IsViewable");
    w.parked = out.contains("Override Redirect State: yes");
    return w;
}

// The program's viewable windows named "Tavendrel": the workspace, and its tray icon.
QList<WindowInfo> programWindows(const XServer &x) {
    QList<WindowInfo> found;
    for (const QString &id : x.windowsNamed("Tavendrel")) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable)
            found.append(w);
    }
    return found;
}

WindowInfo workspace(const XServer &x) {
    for (const WindowInfo &w : programWindows(x))
        if (w.rect.width() > 100)
            return w;
    return {};
}

// The icon lives inside the tray host's window, deeper than a name search looks.
WindowInfo trayIcon(const XServer &x) {
    const QString tree = x.run("xwininfo", {"-root", "-tree"});
    const QRegularExpression line(R"((0x[0-9a-f]+) "Tavendrel": \(.*\)\s+(\d+)x(\d+))");
    for (auto it = line.globalMatch(tree); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(3).toInt() > 64)
            continue;
        const WindowInfo w = infoOf(x, m.captured(1));
        if (w.viewable)
            return w;
    }
    return {};
}

bool waitUntil(const std::function<bool()> &condition, int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    return condition();
}

bool workspaceAt(const XServer &x, int left, int ms = 3000) {
    return waitUntil([&] { return workspace(x).rect.x() == left; }, ms);
}

// The real program in a fresh home, on the private display.
class Program {
public:
    explicit Program(const XServer &x) {
        QProcessEnvironment env = x.environment();
        for (const char *sub : {"home", "data", "config", "run"})
            QDir().mkpath(home.path() + "/" + sub);
        QFile::setPermissions(home.path() + "/run",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("HOME", home.path() + "/home");
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
        env.insert("ASAN_OPTIONS", "detect_leaks=0"); // killed, not ended
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(TAVENDREL_BIN_DIR "/Tavendrel", {"/nosplash"});
    }
    ~Program() {
        process.kill();
        process.waitForFinished(5000);
    }
    bool started() { return process.waitForStarted(); }

private:
    QTemporaryDir home;
    QProcess process;
};

// Another program's window, active, with the pointer away from the workspace.
class OtherWindow {
public:
    explicit OtherWindow(const XServer &x) : display(x) {
        process.setProcessEnvironment(x.environment());
        process.start("xmessage", {"-geometry", "+800+560", "another program"});
        process.waitForStarted();
        waitUntil([&] { return !display.windowsNamed("xmessage").isEmpty(); }, 5000);
        activate();
    }
    ~OtherWindow() {
        process.kill();
        process.waitForFinished(3000);
    }
    void activate() {
        const QStringList ids = display.windowsNamed("xmessage");
        if (!ids.isEmpty())
            display.run("xdotool", {"windowactivate", "--sync", ids.last()});
        display.run("xdotool", {"mousemove", "1000", "720"});
    }

private:
    const XServer &display;
    QProcess process;
};

void xdotool(const XServer &x, const QStringList &args) {
    x.run("xdotool", args);
}

} // namespace

class TestDockingE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void collapseSlideOutEscSuspendAndHotkey() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        Program program(x);
        QVERIFY(program.started());
        QVERIFY2(waitUntil([&] { return !workspace(x).id.isEmpty(); }, 30000),
                 "the workspace window never appeared");
        xdotool(x, {"windowmove", workspace(x).id, "0", "100"});
        QVERIFY(workspaceAt(x, 0));

        // Another window in front: collapsed within about a second, and it stays there.
        OtherWindow other(x);
        QVERIFY2(workspaceAt(x, CollapsedX, 2500), "the workspace did not collapse");
        QVERIFY(workspace(x).parked);
        QThread::msleep(1200);
        QCOMPARE(workspace(x).rect.x(), CollapsedX);
        QCOMPARE(workspace(x).rect.y(), 100);

        // The pointer resting on the strip slides it out.
        xdotool(x, {"mousemove", "1", "200"});
        xdotool(x, {"mousemove", "1", "201"});
        QVERIFY2(workspaceAt(x, SlidOutX, 1500), "resting on the strip did not slide it out");
        QVERIFY(!workspace(x).parked);

        // Esc on the workspace collapses it.
        xdotool(x, {"mousemove", "300", "300", "click", "1"});
        xdotool(x, {"windowactivate", "--sync", workspace(x).id});
        xdotool(x, {"key", "Escape"});
        QVERIFY2(workspaceAt(x, CollapsedX, 2000), "Esc did not collapse the workspace");

        // A click on the strip slides it out at once.
        xdotool(x, {"mousemove", "1", "300", "click", "1"});
        QVERIFY2(workspaceAt(x, SlidOutX, 1000), "a click on the strip did not slide it out");

        // Suspended from the dock button's Position menu: it stays out.
        const WindowInfo shown = workspace(x);
        xdotool(x, {"mousemove", QString::number(shown.rect.x() + shown.rect.width() - 26),
                    QString::number(shown.rect.y() + 10), "click", "3"});
        QThread::msleep(300);
        xdotool(x, {"key", "s"}); // "&Suspend Auto-Collapse"
        QThread::msleep(200);
        other.activate();
        QThread::msleep(2500);
        QCOMPARE(workspace(x).rect.x(), SlidOutX);

        // The global hotkey (Windows key + S) brings it to the front and collapses it again.
        xdotool(x, {"key", "super+s"});
        QVERIFY(waitUntil(
            [&] { return x.run("xdotool", {"getactivewindow"}).trimmed() == workspace(x).id; },
            3000));
        xdotool(x, {"key", "super+s"}); // in front: collapses, and the suspension stays
        QVERIFY2(workspaceAt(x, CollapsedX, 2000), "the hotkey did not collapse it");
        QThread::msleep(800); // the toolkit learns of the lost focus a moment later
        xdotool(x, {"key", "super+s"});
        QVERIFY2(workspaceAt(x, SlidOutX, 2000), "the hotkey did not slide it out");
    }

    void trayIconShowsTheWorkspace() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        QProcess trayer;
        trayer.setProcessEnvironment(x.environment());
        trayer.start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                                "--width", "120", "--height", "24"});
        if (!trayer.waitForStarted())
            QSKIP("no tray host (trayer) here");
        QVERIFY(waitUntil([&] { return !x.windowsNamed("panel").isEmpty(); }, 5000));
        Program program(x);
        QVERIFY(program.started());
        QVERIFY2(waitUntil([&] { return !trayIcon(x).id.isEmpty(); }, 30000),
                 "the tray icon never appeared");

        // Hidden through the tray menu, shown again by a click on the icon.
        const QString icon = trayIcon(x).id;
        xdotool(x, {"mousemove", "--window", icon, "10", "10", "click", "3"});
        QThread::msleep(300);
        xdotool(x, {"key", "h"}); // "&Hide Workspace"
        QVERIFY2(waitUntil([&] { return workspace(x).id.isEmpty(); }, 3000),
                 "the workspace was not hidden");
        xdotool(x, {"mousemove", "--window", icon, "10", "10", "click", "1"});
        QVERIFY2(waitUntil([&] { return !workspace(x).id.isEmpty(); }, 3000),
                 "a click on the tray icon did not show the workspace");
        trayer.kill();
        trayer.waitForFinished(3000);
    }
};

TAVENDREL_TEST_MAIN(TestDockingE2E)
#include "test_docking_e2e.moc"
