// Under a real X server with a window manager, the pointer and keys driven by xdotool: the
// starts that follow a drag (the mini toolbar's Start Selected, Enter), a double-click that
// starts its shortcut once in both click modes, on the workspace and in a detached window, and
// a mini toolbar that the window manager never activates, closed once another program takes
// the foreground.
#include "support/Containers.h"
#include "support/Files.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "support/XServer.h"

#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "platform/linux/LinuxShell.h"
#include "shortcuts/frmEditLink.h"
#include "shortcuts/frmMiniToolbar.h"

#include <QDir>
#include <QDirIterator>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

using namespace xpointer;

namespace {

// The workspace shown away from every screen edge, at 200,100; false when it never got there.
bool showAwayFromTheEdges(frmMain &m) {
    if (!QTest::qWaitForWindowExposed(&m))
        return false;
    m.move(200, 100);
    return QTest::qWaitFor([&m] { return m.mapToGlobal(QPoint(0, 0)) == QPoint(200, 100); }, 10000);
}

int16_t addLoose(frmMain &m, const QString &path, float top) {
    QString p = path;
    m.AddFile(p, m.picBack, 900, top);
    return static_cast<int16_t>(state().ShortcutCount - 1);
}

QPoint onLabel(const ShortcutLabel *label) {
    return label->mapToGlobal(QPoint(8, label->height() / 2));
}

// The files the shell was asked to start, in order.
QStringList started(Workspace &ws) {
    QStringList files;
    for (const ShellRequest &request : ws.shell().requests)
        files << request.file;
    return files;
}

// A press on the label, carried to `by` away in small steps, released there.
void dragLabel(const ShortcutLabel *label, QPoint by) {
    const QPoint from = onLabel(label);
    pointerTo(from);
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 10; ++step)
        pointerTo(from + by * step / 10);
    xdotool({"mouseup", "1"});
}

void ctrlClick(const ShortcutLabel *label) {
    pointerTo(onLabel(label));
    xdotool({"keydown", "ctrl", "click", "1", "keyup", "ctrl"});
}

// The system's shell, with a record of each start it was asked for.
class CountingShell : public Shell {
public:
    int execute(const ShellRequest &request) override {
        requests.append(request.file);
        return system.execute(request);
    }
    QStringList requests;

private:
    LinuxShell system;
};

// Where the double-clicked shortcut stands, and the click mode.
enum class Place { Workspace, DetachedWindow };

// Two scripts that each add their name to one log at every start: the shortcut that is
// double-clicked, and a second one started after it as a mark that every event of the
// double-click has been handled.
struct StartLog {
    explicit StartLog(const Workspace &ws)
        : path(ws.tempPath() + "/starts.log"),
          target(
              testfiles::writeScript(ws.tempPath() + "/target", "echo target >> '" + path + "'")),
          marker(
              testfiles::writeScript(ws.tempPath() + "/marker", "echo marker >> '" + path + "'")) {}
    QString path;
    QString target;
    QString marker;
};

// The label of the window's copy of workspace shortcut `slot`.
ShortcutLabel *copyOf(frmContainer &w, int16_t slot) {
    for (int k = 0; k < w.LinkCount && k < static_cast<int>(w.LinkArray.size()); ++k)
        if (w.LinkArray[size_t(k)].Index == slot)
            return w.lblShortcut(k);
    return nullptr;
}

// The pointer on the label, once the X server has it there.
bool pointerOn(const ShortcutLabel *label) {
    pointerTo(onLabel(label));
    return QTest::qWaitFor([label] { return label->underMouse(); }, 10000);
}

// A click, or in double-click mode a double-click, where the pointer is: the way the mode
// starts a shortcut.
void startByMouse() {
    if (state().DblClickToStart)
        xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
    else
        xdotool({"click", "1"});
}

// The files of a data folder, each by its path inside it.
QMap<QString, QByteArray> filesIn(const QString &folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = testfiles::readFile(path);
    }
    return files;
}

// The item of the menu, once the pointer on it has made it the menu's active one.
bool pointAt(QMenu *menu, QAction *item) {
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 10000))
        return false;
    pointerTo(menu->mapToGlobal(menu->actionGeometry(item).center()));
    return QTest::qWaitFor([menu, item] { return menu->activeAction() == item; }, 10000);
}

// Opens the workspace menu with a right click on the bare workspace and chooses the item with
// a click, in the submenu when one is named.
bool chooseFromWorkspaceMenu(frmMain &m, QAction *item, QMenu *submenu = nullptr) {
    const QWidget *back = m.picBack;
    pointerTo(back->mapToGlobal(QPoint(back->width() - 40, back->height() - 40)));
    xdotool({"click", "3"});
    if (submenu && !pointAt(m.mnuMain, submenu->menuAction()))
        return false;
    if (!pointAt(submenu ? submenu : m.mnuMain, item))
        return false;
    xdotool({"click", "1"});
    return QTest::qWaitFor([&m] { return !m.mnuMain->isVisible(); }, 10000);
}

QAction *recentEntry(frmMain &m, const QString &caption) {
    for (int i = 0; i < m.mnuRecentShortcut.size(); ++i)
        if (QAction *entry = m.mnuRecentShortcut(i); entry && entry->text() == caption)
            return entry;
    return nullptr;
}

QStringList recentCaptions(frmMain &m) {
    QStringList captions;
    for (int i = 0; i < m.mnuRecentShortcut.size(); ++i)
        if (const QAction *entry = m.mnuRecentShortcut(i); entry && entry->isVisible())
            captions << entry->text();
    return captions;
}

// Every mini toolbar shown from now on is one that the window manager cannot give the
// keyboard to (its input hint is false), as under managers that never activate tool windows.
class RefusedToolbarFocus : public QObject {
public:
    RefusedToolbarFocus() { qApp->installEventFilter(this); }
    ~RefusedToolbarFocus() override { qApp->removeEventFilter(this); }
    bool everActive = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *toolbar = qobject_cast<frmMiniToolbar *>(watched);
        if (!toolbar)
            return false;
        // Before the window is mapped: the window manager reads the hint when it maps it.
        if (event->type() == QEvent::Show && toolbar->windowHandle())
            toolbar->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus);
        if (event->type() == QEvent::WindowActivate)
            everActive = true;
        return false;
    }
};

} // namespace

class TestShortcutStartsX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("starts after a drag") << "startsAfterADrag";
        QTest::newRow("double-click starts once") << "doubleClickStartsOnce";
        QTest::newRow("double-click, workspace held out, single-click mode")
            << "workspaceHeldOutSingleClickMode";
        QTest::newRow("double-click, workspace held out, double-click mode")
            << "workspaceHeldOutDoubleClickMode";
        QTest::newRow("double-click, detached window, single-click mode")
            << "detachedWindowSingleClickMode";
        QTest::newRow("double-click, detached window, double-click mode")
            << "detachedWindowDoubleClickMode";
        QTest::newRow("recent entry of a renamed shortcut") << "recentEntryOfARenamedShortcut";
        QTest::newRow("toolbar never activated") << "toolbarNeverActivatedCloses";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestShortcutStartsX11", function, output, 120000), output);
    }

    void startsAfterADrag() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(showAwayFromTheEdges(m));
        m.mnuSuspendSlideOut_Click(); // the workspace stays out after each start
        const int16_t a = addLoose(m, "/tmp/agenda.txt", 900);
        const int16_t b = addLoose(m, "/tmp/budget.ods", 1500);
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), 10000);

        // Both selected with Ctrl+click, then dragged together by a plain press on one of them:
        // the drop gathers them and brings the mini toolbar up.
        ctrlClick(m.lblShortcut(a));
        ctrlClick(m.lblShortcut(b));
        QTRY_COMPARE_WITH_TIMEOUT(state().SelectedShortcuts.size(), qsizetype(2), 10000);
        dragLabel(m.lblShortcut(a), QPoint(60, 40));
        QTRY_COMPARE_WITH_TIMEOUT(m.ClickShortcut, int16_t(-1), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(frmMiniToolbar::Loaded() && frmMiniToolbar::Loaded()->isVisible(),
                                 10000);

        const QLabel *startSelected = frmMiniToolbar::Loaded()->picMiniToolbar(7);
        pointerTo(startSelected->mapToGlobal(startSelected->rect().center()));
        xdotool({"click", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(started(ws).size(), qsizetype(2), 10000);
        QStringList both = started(ws);
        both.sort();
        QCOMPARE(both, QStringList({"/tmp/agenda.txt", "/tmp/budget.ods"}));

        // Enter on the current shortcut, after another drag.
        dragLabel(m.lblShortcut(a), QPoint(40, 30));
        QTRY_COMPARE_WITH_TIMEOUT(m.ClickShortcut, int16_t(-1), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(frmMiniToolbar::Loaded(), 10000);
        frmMiniToolbar::Loaded()->close();
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), 10000);
        QCOMPARE(state().CurrentShortcut, a);
        xdotool({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(started(ws).size(), qsizetype(3), 10000);
        QCOMPARE(started(ws).last(), QString("/tmp/agenda.txt"));
    }

    void doubleClickStartsOnce() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(showAwayFromTheEdges(m));
        const int16_t a = addLoose(m, "/tmp/agenda.txt", 900);
        const int16_t b = addLoose(m, "/tmp/budget.ods", 1500);
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), 10000);

        pointerTo(onLabel(m.lblShortcut(a)));
        xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(!started(ws).isEmpty(), 10000);
        // A click on the other shortcut after it: once its start is seen, every event of the
        // double-click before it has been handled.
        pointerTo(onLabel(m.lblShortcut(b)));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(started(ws).contains("/tmp/budget.ods"), 10000);
        QCOMPARE(started(ws), QStringList({"/tmp/agenda.txt", "/tmp/budget.ods"}));
    }

    void workspaceHeldOutSingleClickMode() { doubleClickStartsOnceIn(Place::Workspace, false); }
    void workspaceHeldOutDoubleClickMode() { doubleClickStartsOnceIn(Place::Workspace, true); }
    void detachedWindowSingleClickMode() { doubleClickStartsOnceIn(Place::DetachedWindow, false); }
    void detachedWindowDoubleClickMode() { doubleClickStartsOnceIn(Place::DetachedWindow, true); }

    // Started, renamed, and the program left and started again: the recent entry that kept the
    // old caption is bound to no shortcut and starts nothing, the shortcut in slot 0 least of
    // all.
    void recentEntryOfARenamedShortcut() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        QTemporaryDir scripts;
        const QString log = scripts.path() + "/starts.log";
        const auto script = [&](const QString &name, const char *line) {
            return testfiles::writeScript(scripts.path() + "/" + name,
                                          QString("echo %1 >> '%2'").arg(line, log));
        };
        const QString zero = script("Zero", "zero");
        const QString tool = script("Tool Bare", "tool");
        const QString abs = script("Abs Icon", "abs");
        QMap<QString, QByteArray> saved;
        {
            Workspace ws;
            auto *counting = new CountingShell;
            state().platform.shell.reset(counting);
            frmMain &m = ws.main();
            QVERIFY(showAwayFromTheEdges(m));
            m.mnuSuspendSlideOut_Click();
            QCOMPARE(addLoose(m, zero, 600), int16_t(0));
            const int16_t t = addLoose(m, tool, 1200);
            const int16_t a = addLoose(m, abs, 1800);
            m.activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), 10000);
            QVERIFY(pointerOn(m.lblShortcut(t)));
            xdotool({"click", "1"});
            QTRY_COMPARE_WITH_TIMEOUT(testfiles::linesOf(log), QStringList({"tool"}), 30000);
            QVERIFY(pointerOn(m.lblShortcut(a)));
            xdotool({"click", "1"});
            QTRY_COMPARE_WITH_TIMEOUT(testfiles::linesOf(log), QStringList({"tool", "abs"}), 30000);
            QCOMPARE(counting->requests, QStringList({tool, abs}));
            QCOMPARE(recentCaptions(m), QStringList({"Abs Icon", "Tool Bare"}));
            state().CurrentShortcut = t;
            onNextModal([](QWidget *w) {
                auto *dialog = qobject_cast<frmEditLink *>(w);
                QVERIFY(dialog);
                dialog->txtLabel->setText("Tool Renamed");
                dialog->cmdEditOK->click();
            });
            m.mnuShortcutProperties_Click();
            QCOMPARE(m.lblShortcut(t)->text(), QString("Tool Renamed"));
            QVERIFY(chooseFromWorkspaceMenu(m, m.mnuExitMainWin));
            QTRY_VERIFY_WITH_TIMEOUT(state().ProcessEnded, 10000);
            saved = filesIn(ws.dataFolder());
        }
        QVERIFY(saved.contains("Tavendrel.ini"));

        Workspace again(withFiles(saved));
        auto *counting = new CountingShell;
        state().platform.shell.reset(counting);
        frmMain &m = again.main();
        QVERIFY(showAwayFromTheEdges(m));
        if (!m.mnuSuspendSlideOut->isChecked())
            m.mnuSuspendSlideOut_Click();
        QCOMPARE(recentCaptions(m), QStringList({"Abs Icon", "Tool Bare"}));
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), 10000);
        QVERIFY(chooseFromWorkspaceMenu(m, recentEntry(m, "Tool Bare"), m.mnuRecentShortcuts));
        // "Abs Icon" chosen after it: its start comes once the choice before it was handled.
        QVERIFY(chooseFromWorkspaceMenu(m, recentEntry(m, "Abs Icon"), m.mnuRecentShortcuts));
        QTRY_VERIFY_WITH_TIMEOUT(counting->requests.contains(abs), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(testfiles::linesOf(log).size(), 2 + counting->requests.size(),
                                  30000);
        QCOMPARE(counting->requests, QStringList({abs}));
        QCOMPARE(testfiles::linesOf(log), QStringList({"tool", "abs", "abs"}));
        QCOMPARE(recentCaptions(m), QStringList({"Abs Icon", "Tool Bare"}));
    }

    void toolbarNeverActivatedCloses() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(showAwayFromTheEdges(m));
        const int16_t a = addLoose(m, "/tmp/agenda.txt", 1200);
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), 10000);
        RefusedToolbarFocus refused;

        ctrlClick(m.lblShortcut(a));
        QTRY_VERIFY_WITH_TIMEOUT(frmMiniToolbar::Loaded() && frmMiniToolbar::Loaded()->isVisible(),
                                 10000);

        // Another program takes the foreground.
        QProcess other;
        other.start("xmessage", {"-geometry", "+900+600", "-name", "Other", "another program"});
        QVERIFY(other.waitForStarted(10000));
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(window = xdotool({"search", "--onlyvisible", "--class", "Xmessage"})).isEmpty(),
            10000);
        xdotool({"windowactivate", "--sync", window.section('\n', 0, 0)});
        QTRY_VERIFY_WITH_TIMEOUT(!frmMiniToolbar::Loaded(), 10000);
        QVERIFY(m.TimerHide.isActive());
        QVERIFY(!refused.everActive);
        other.kill();
        other.waitForFinished(5000);
    }

private:
    // A double-click on a shortcut whose window stays under the pointer after the start (the
    // workspace with its collapse suspended, or a detached window that touches no screen edge)
    // starts its script once, counted in the script's log.
    void doubleClickStartsOnceIn(Place place, bool doubleClickMode) {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        auto *counting = new CountingShell;
        state().platform.shell.reset(counting);
        state().DblClickToStart = doubleClickMode;
        frmMain &m = ws.main();
        const StartLog log(ws);
        const ShortcutLabel *target = nullptr;
        const ShortcutLabel *marker = nullptr;
        if (place == Place::Workspace) {
            QVERIFY(showAwayFromTheEdges(m));
            m.mnuSuspendSlideOut_Click();
            target = m.lblShortcut(addLoose(m, log.target, 900));
            marker = m.lblShortcut(addLoose(m, log.marker, 1800));
            m.activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), 10000);
        } else {
            state().ExplodeEffect = false;
            const int16_t n = testcontainers::make(m, 600, 600, 3200, 2400);
            QString path = log.target;
            m.AddFile(path, m.ContainerFrame(n), 400, 300);
            const int16_t a = state().NewestShortcut;
            path = log.marker;
            m.AddFile(path, m.ContainerFrame(n), 400, 1200);
            const int16_t b = state().NewestShortcut;
            ContainerObj(n)->DetachedFadeOut = false;
            QVERIFY(
                m.DetachContainer(n, float(Twips::fromPixels(450)), float(Twips::fromPixels(300))));
            frmContainer *window = nullptr;
            for (frmContainer *w : frmContainer::loadedWindows())
                if (w->G_GroupIndex == n)
                    window = w;
            QVERIFY(window && QTest::qWaitForWindowExposed(window, TavendrelWaitMs));
            window->TimerHide.stop();
            target = copyOf(*window, a);
            marker = copyOf(*window, b);
            QVERIFY(target && marker);
            window->activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), 10000);
        }

        QVERIFY2(pointerOn(target), "the pointer never reached the shortcut");
        xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(testfiles::linesOf(log.path).contains("target"), 30000);
        // The mark's start comes after every event of the double-click was handled: the
        // X server delivers them in order.
        QVERIFY2(pointerOn(marker), "the pointer never reached the second shortcut");
        startByMouse();
        QTRY_VERIFY_WITH_TIMEOUT(counting->requests.contains(log.marker), 30000);
        // Each start asked for has written its line.
        QTRY_COMPARE_WITH_TIMEOUT(testfiles::linesOf(log.path).size(), counting->requests.size(),
                                  30000);
        QCOMPARE(testfiles::linesOf(log.path).count("target"), 1);
        QCOMPARE(counting->requests, QStringList({log.target, log.marker}));
    }
};

TAVENDREL_TEST_MAIN(TestShortcutStartsX11)
#include "test_shortcut_starts_x11.moc"
