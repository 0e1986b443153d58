// Each kind of the program's own windows, shown the way the program shows it, under openbox and
// under icewm with its taskbar: it asks the window manager to leave it out of the taskbar and
// the pager (only the workspace has a button there, and only with "Show in Taskbar"), icewm's
// taskbar shows no button for it, and the frameless ones ask for no frame at all. (The dialogs
// and boxes, with their frames, are the real program's in test_boxes_e2e.)
#include "support/Containers.h"
#include "support/Pictures.h"
#include "support/Pointer.h"
#include "support/Shown.h"
#include "support/Taskbar.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "containers/ContainerObjects.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmSplash.h"
#include "detached/frmContainer.h"
#include "detached/frmContainerLabel.h"
#include "notes/ReminderTexts.h"
#include "notes/frmPicPreview.h"
#include "notes/frmShowReminder.h"
#include "shortcuts/ShortcutLabel.h"
#include "shortcuts/frmMiniToolbar.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmToolbar.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 30000;

QString xTool(const QString &program, const QStringList &args) {
    return taskbar::onThisDisplay()(program, args);
}

QString statesOf(WId id) {
    return xTool("xprop", {"-id", QString::number(id), "_NET_WM_STATE"});
}

// The window manager has taken the window into its hands (it gives managed windows a WM_STATE).
bool managed(WId id) {
    return xTool("xprop", {"-id", QString::number(id), "WM_STATE"}).contains("Normal");
}

// The frame the window asks for (_MOTIF_WM_HINTS: flags, functions, decorations, ...): none,
// when it asks for its decorations and names none.
bool asksForNoFrame(WId id) {
    const QStringList fields = xTool("xprop", {"-id", QString::number(id), "_MOTIF_WM_HINTS"})
                                   .section('=', 1)
                                   .split(',', Qt::SkipEmptyParts);
    if (fields.size() < 3)
        return false;
    constexpr uint DecorationsGiven = 2;
    return (fields[0].trimmed().toUInt(nullptr, 0) & DecorationsGiven) &&
           fields[2].trimmed().toUInt(nullptr, 0) == 0;
}

bool underIcewm() {
    return XServer::windowManager() == XServer::WindowManager::Icewm;
}

QString manager() {
    return XServer::windowManagerName(XServer::windowManager());
}

// A window the window manager never holds (it stands outside its hands, as a parked window does).
bool outsideTheManager(WId id) {
    return xTool("xwininfo", {"-id", QString::number(id)}).contains("Override Redirect State: yes");
}

// The shown window of the kind asks to be left out of the taskbar and the pager (or stands
// outside the manager's hands, where no taskbar lists it), and asks for no frame; icewm shows no
// task button for it.
void leftOutAndFrameless(QWidget *w, const QString &kind) {
    QVERIFY2(QTest::qWaitForWindowExposed(w, Deadline), qPrintable(kind + " never showed"));
    const WId id = w->windowHandle()->winId();
    const auto asked = [&] {
        const QString states = statesOf(id);
        return (managed(id) || outsideTheManager(id)) &&
               states.contains("_NET_WM_STATE_SKIP_TASKBAR") &&
               states.contains("_NET_WM_STATE_SKIP_PAGER");
    };
    QVERIFY2(QTest::qWaitFor(asked, Deadline),
             qPrintable(kind + " under " + manager() + ": " + statesOf(id)));
    QVERIFY2(
        asksForNoFrame(id),
        qPrintable(kind + ": " + xTool("xprop", {"-id", QString::number(id), "_MOTIF_WM_HINTS"})));
    if (underIcewm()) {
        // icewm shows its buttons in the order it takes windows: once a window shown after this
        // one has its button, a button of this one would show too.
        QWidget later;
        later.setWindowTitle(QStringLiteral("a window with a task button"));
        later.setAttribute(Qt::WA_ShowWithoutActivating);
        later.setGeometry(0, 0, 120, 40);
        later.show();
        const auto buttons = [] {
            return taskbar::icewmTaskButtons(taskbar::onThisDisplay());
        };
        QVERIFY2(QTest::qWaitFor([&] { return !buttons().isEmpty(); }, Deadline),
                 "icewm never showed a button for a plain window");
        QVERIFY2(w->isVisible(), qPrintable(kind + " went before its button could be counted"));
        QCOMPARE(buttons().size(), 1);
    }
}

// The workspace shown at 200,100 and in the window manager's hands, its heartbeat held.
bool shownWorkspace(frmMain &m, QRect box = QRect(200, 100, 900, 600)) {
    state().Animate = false;
    state().ExplodeEffect = false;
    if (!QTest::qWaitForWindowExposed(&m, Deadline))
        return false;
    m.TimerHide.stop();
    placeWorkspaceAt(m, box);
    return QTest::qWaitFor([&] { return managed(m.windowHandle()->winId()); }, Deadline);
}

QPoint centreOf(const QWidget *w) {
    return w->mapToGlobal(w->rect().center());
}

} // namespace

class TestWindowKindsX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        XServer::addRowsUnderEachManager({
            {"the workspace, Show in Taskbar off and on", "workspace"},
            {"the mini toolbar", "miniToolbar"},
            {"the floating toolbar", "floatingToolbar"},
            {"the splash window", "splash"},
            {"a detached window", "detachedWindow"},
            {"a detached window's tab", "detachedTab"},
            {"a reminder's alarm", "alarm"},
            {"a picture's preview", "picturePreview"},
        });
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(int, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestWindowKindsX11", function, output, 180000,
                                                    static_cast<XServer::WindowManager>(manager)),
                                 output);
    }

    // Without "Show in Taskbar" the workspace is left out of the taskbar; with it, its one
    // button is the only one.
    void workspace() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const bool button : {false, true}) {
            Workspace ws;
            frmMain &m = ws.main();
            state().ShowInTaskbar = button;
            MainModule::SetTaskbarButton(button);
            QVERIFY(shownWorkspace(m));
            const WId id = m.windowHandle()->winId();
            const QStringList expected =
                button ? QStringList{"0x" + QString::number(id, 16)} : QStringList{};
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             return taskbar::entriesNamed(taskbar::onThisDisplay(), "Tavendrel") ==
                                    expected;
                         },
                         Deadline),
                     qPrintable(QString("Show in Taskbar %1 under %2: %3")
                                    .arg(button ? "on" : "off", manager(), statesOf(id))));
            QVERIFY(asksForNoFrame(id));
            if (underIcewm())
                QTRY_COMPARE_WITH_TIMEOUT(
                    taskbar::icewmTaskButtons(taskbar::onThisDisplay()).size(), expected.size(),
                    Deadline);
        }
    }

    // Shown by a Ctrl+click on a shortcut.
    void miniToolbar() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(shownWorkspace(m));
        const int16_t n = make(m, 600, 600, 4500, 3000);
        const int16_t s = addShortcut(ws, n, "report.txt", 300, 600);
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), Deadline);
        pointerTo(centreOf(m.lblShortcut(s)));
        xdotool({"keydown", "ctrl", "click", "1", "keyup", "ctrl"});
        QTRY_VERIFY_WITH_TIMEOUT(frmMiniToolbar::Loaded() && frmMiniToolbar::Loaded()->isVisible(),
                                 Deadline);
        leftOutAndFrameless(frmMiniToolbar::Loaded(), "the mini toolbar");
    }

    // Shown by a click on the bare workspace.
    void floatingToolbar() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(shownWorkspace(m));
        state().FloatingToolbar = true;
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), Deadline);
        clickAt(m.picBack->mapToGlobal(QPoint(500, 300)));
        QTRY_VERIFY_WITH_TIMEOUT(frmToolbar::Loaded() && frmToolbar::Loaded()->isVisible(),
                                 Deadline);
        leftOutAndFrameless(frmToolbar::Loaded(), "the floating toolbar");
    }

    void splash() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmSplash splash;
        splash.show();
        leftOutAndFrameless(&splash, "the splash window");
    }

    // Detached by the container menu's "&Detach", chosen with the mouse.
    void detachedWindow() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(shownWorkspace(m));
        const int16_t n = make(m, 900, 1200, 3600, 2400);
        objectOf(n).DetachedFadeOut = false;
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), Deadline);
        QLabel *title = m.ContainerLabel(n);
        clickAt(title->mapToGlobal(QPoint(20, title->height() / 2)), 3);
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuContainer->isVisible(), Deadline);
        clickAt(m.mnuContainer->mapToGlobal(
            m.mnuContainer->actionGeometry(m.mnuDetachContainer).center()));
        QTRY_VERIFY_WITH_TIMEOUT(shownWindowOf<frmContainer>(), Deadline);
        leftOutAndFrameless(shownWindowOf<frmContainer>(), "a detached window");
    }

    // A detached window saved docked behind its tab at the top edge: its tab shows at the start.
    void detachedTab() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        QFile file(
            QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/data/persistence/detached-flag-off.con"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        Workspace ws(withFiles({{"Containers/0.con", file.readAll()}}));
        QTRY_VERIFY_WITH_TIMEOUT(shownWindowOf<frmContainerLabel>(), Deadline);
        leftOutAndFrameless(shownWindowOf<frmContainerLabel>(), "a detached window's tab");
    }

    // A reminder falls due: its alarm shows by itself.
    void alarm() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(shownWorkspace(m));
        const QDateTime due = ws.clock().now().addSecs(60);
        m.AddReminder(600, 600, "call Ann", ReminderTexts::DialogTimeStr(due.time()),
                      ReminderTexts::DialogDateStr(due.date()), 0x0080FF80, 0x00000080,
                      ReminderTexts::Snoozed(due).ReadbleTimeString);
        ws.clock().advance(61 * 1000);
        QTRY_VERIFY_WITH_TIMEOUT(shownWindowOf<frmShowReminder>(), Deadline);
        leftOutAndFrameless(shownWindowOf<frmShowReminder>(), "a reminder's alarm");
    }

    // The pointer rests on a shortcut to a picture.
    void picturePreview() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(shownWorkspace(m));
        state().PreviewPictures = true;
        QString picture = testpictures::write(ws.tempPath() + "/pics/beach.jpg",
                                              testpictures::jpeg(QSize(60, 40)));
        m.AddFile(picture, m.picBack, 3000, 2000);
        const int16_t s = static_cast<int16_t>(state().ShortcutCount - 1);
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), Deadline);
        const QPoint on = centreOf(m.lblShortcut(s));
        pointerTo(on + QPoint(1, 0));
        pointerTo(on);
        QTRY_VERIFY_WITH_TIMEOUT(shownWindowOf<frmPicPreview>(), Deadline);
        leftOutAndFrameless(shownWindowOf<frmPicPreview>(), "a picture's preview");
    }
};

TAVENDREL_TEST_MAIN(TestWindowKindsX11)
#include "test_window_kinds_x11.moc"
