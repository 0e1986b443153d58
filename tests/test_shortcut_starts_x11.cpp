// Under a real X server with a window manager, the pointer and keys driven by xdotool: the
// starts that follow a drag (the mini toolbar's Start Selected, Enter), a double-click in
// single-click mode that starts its shortcut once, and a mini toolbar that the window manager
// never activates, closed once another program takes the foreground.
#include "support/Files.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "shortcuts/frmMiniToolbar.h"

#include <QProcess>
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
};

TAVENDREL_TEST_MAIN(TestShortcutStartsX11)
#include "test_shortcut_starts_x11.moc"
