// The global hotkey (registration, the key table, the failure path and what a press does),
// the tray icon's callback and menu, and the wheel delivery of the window procedures.
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/Twips.h"
#include "workspace/MdlHook.h"
#include "workspace/ScreenEdges.h"

#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QSystemTrayIcon>

namespace {

// The modifier number the tests expect for the Windows key, both in the registration made by the
// loading and in direct calls to RegisterGlobalHotkey.
constexpr int Win = 8;

// The data folder must exist already, or the open fails. A failing QVERIFY returns from this
// helper only, so the calling test runs on. The single line is enough to make a start count as a
// later one: with it a refused hotkey asks for another, without it the refusal is silent.
void writeSettingsFile(const QString &dataFolder) {
    QFile f(dataFolder + "/Tavendrel.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("108\r\n");
}

// Takes the activation away from the workspace and leaves the pointer at 1000,700, outside this
// window too, which covers 700 to 899 by 500 to 599. The constructor waits for the activation
// because window systems grant it asynchronously.
struct OtherWindow {
    QWidget w;
    OtherWindow() {
        w.setGeometry(700, 500, 200, 100);
        w.show();
        w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        QCursor::setPos(1000, 700);
    }
};

// A tool window whose form wants wheel turns.
class WheelForm : public QWidget {
    Q_OBJECT
public:
    QList<QList<int32_t>> vertical, horizontal;
    // Q_INVOKABLE enters the handlers in the meta-object, so a caller can reach them by name
    // without knowing this class. Each call is kept in the order keys, rotation, x, y.
    Q_INVOKABLE void MouseWheel(int32_t keys, int32_t rotation, int32_t x, int32_t y) {
        vertical.append({keys, rotation, x, y});
    }
    Q_INVOKABLE void MouseHWheel(int32_t keys, int32_t rotation, int32_t x, int32_t y) {
        horizontal.append({keys, rotation, x, y});
    }
};

// The widget must have been shown before, since the event goes to its native window handle, which
// is null until then. Sending it there, marked as spontaneous, makes the turn travel through the
// window to the widget as one from the platform would.
void turnWheel(QWidget *w, QPoint angle, Qt::KeyboardModifiers mods) {
    const QPointF local(10, 10);
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), angle, Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::sendEvent(w->windowHandle(), &e);
}

} // namespace

// A plain Workspace comes loaded, with its hotkey registered under id 1. Tests that pass
// notLoaded() call LoadSettings themselves, so that they can prepare the refusal or the settings
// file first.
class TestHotkeyTray : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Zero means that the text names no key. Upper case letters give their character code, and
    // both the underscore and the dash stand for space.
    void keyTable_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::newRow("S") << "S" << 83;
        QTest::newRow("I") << "I" << 73;
        QTest::newRow("J") << "J" << 74;
        QTest::newRow("L") << "L" << 76;
        QTest::newRow("underscore: space") << "_" << 32;
        QTest::newRow("dash: space") << "-" << 32;
        QTest::newRow("<: left") << "<" << 37;
        QTest::newRow("/: up") << "/" << 38;
        QTest::newRow(">: right") << ">" << 39;
        QTest::newRow("backslash: down") << "\\" << 40;
        QTest::newRow("lower case: none") << "s" << 0;
        QTest::newRow("digit: none") << "5" << 0;
        QTest::newRow("empty: none") << "" << 0;
        QTest::newRow("two letters: none") << "SS" << 0;
    }
    void keyTable() {
        QFETCH(QString, text);
        QFETCH(int, key);
        QCOMPARE(MdlHook::HotkeyVirtualKey(text), key);
    }

    void defaultsRegisterWinS() {
        Workspace ws;
        QCOMPARE(ws.hotkeys().registered.size(), size_t(1));
        const FakeHotkeys::Registration &r = ws.hotkeys().registered.at(1);
        QCOMPARE(r.modifiers, Win);
        QCOMPARE(r.virtualKey, 83);
        QVERIFY(state().MainWindowHooked);
        QVERIFY(askedBoxes().isEmpty());
    }

    void keyCodeZeroIsAFailedRegistration() {
        Workspace ws;
        // Lower case "s" and the empty text both map to key 0. The call has to fail before it asks
        // the system, which is why the number of attempts below stays at one.
        QVERIFY(!MdlHook::RegisterGlobalHotkey("s", Win));
        QVERIFY(!MdlHook::RegisterGlobalHotkey("", Win));
        QCOMPARE(ws.hotkeys().attempts.size(), size_t(1)); // only the loading's Win+S reached it
    }

    void refusedHotkeyAsksForAnother() {
        Workspace ws(notLoaded());
        // Set before LoadSettings, because the loading itself registers the hotkey.
        ws.hotkeys().refuse = true;
        QDir().mkpath(ws.dataFolder());
        writeSettingsFile(ws.dataFolder());
        ws.main().LoadSettings();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text,
                 QString("Could not register the Global Hotkey since it is already in use by "
                         "the system or another application. Press OK and select different key "
                         "combination in the following dialog."));
        QCOMPARE(askedBoxes()[0].style, 48);
        QCOMPARE(askedBoxes()[0].title, QString("Tavendrel"));
        QVERIFY(ws.main().isVisible());
        QVERIFY(ws.main().TimerHide.isActive()); // the dialog's hold is over
        QVERIFY(state().MainWindowHooked);       // the window procedure still follows
    }

    void refusedHotkeyOnAFirstStartIsSilent() {
        Workspace ws(notLoaded());
        ws.hotkeys().refuse = true;
        ws.main().LoadSettings();
        QVERIFY(askedBoxes().isEmpty());
    }

    void unloadReleasesTheHotkey() {
        Workspace ws;
        ws.main().Unload();
        QVERIFY(ws.hotkeys().registered.empty());
        QVERIFY(!state().MainWindowHooked);
    }

    void hotkeySlidesOutAndCollapsesAgain() {
        Workspace ws;
        frmMain &m = ws.main();
        // Without animation the window is at its final place when the call returns, so the
        // positions can be compared at once.
        state().Animate = false;
        Twips::setGeometry(&m, -200, 1500, 9000, 4500);
        OtherWindow other;
        // The heartbeat is called directly instead of waiting for the timer. The workspace reaches
        // past the left edge and another window is active, so it collapses to edge 1.
        m.TimerHide_Timer();
        QCOMPARE(state().CollapseEdge, int16_t(1));
        QCOMPARE(state().DockEdge, int16_t(1));

        QVERIFY(ws.hotkeys().press(1));
        QCOMPARE(state().CollapseEdge, int16_t(0));
        QCOMPARE(Twips::left(&m), -200.0);
        // The next press collapses the workspace only if it is in front, so the test waits until
        // it is.
        QTRY_COMPARE(MainModule::ForegroundFormHwnd(), &m);

        QVERIFY(ws.hotkeys().press(1)); // in front: collapsed again
        QCOMPARE(state().CollapseEdge, int16_t(1));
        // Collapsed means moved left by its whole width of 9000 twips, less a strip of 50 that
        // stays on the screen: -8950.
        QCOMPARE(Twips::left(&m), -9000.0 + 50);
    }

    void hotkeyHidesAFloatingWorkspaceAndShowsItAgain() {
        Workspace ws;
        frmMain &m = ws.main();
        // With no edge to collapse to, the press hides the whole window instead of sliding it
        // away.
        Twips::setGeometry(&m, 3000, 3000, 6000, 3000); // away from every edge
        m.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &m);
        QVERIFY(ws.hotkeys().press(1));
        QVERIFY(!m.isVisible());
        QVERIFY(ws.hotkeys().press(1));
        QVERIFY(m.isVisible());
        QTRY_COMPARE(MainModule::ForegroundFormHwnd(), &m);
    }

    void hotkeyDoesNothingWhileAModalDialogIsOpen() {
        Workspace ws;
        frmMain &m = ws.main();
        Twips::setGeometry(&m, 3000, 3000, 9000, 4500);
        QDialog dialog(&m);
        dialog.setModal(true);
        dialog.show();
        // The same press on a floating workspace in front would hide it, so staying visible shows
        // that the open dialog held it back.
        QVERIFY(ws.hotkeys().press(1));
        QVERIFY(m.isVisible());
        dialog.hide();
    }

    void trayClickShowsTheWorkspace() {
        Workspace ws;
        frmMain &m = ws.main();
        Twips::setGeometry(&m, -200, 1500, 9000, 4500);
        m.DockMe(1, false);
        m.hide();
        // The callback's message arrives as the x coordinate in twips, 15 to the pixel: 514 * 15 =
        // 7710 is the click. The workspace must be shown and also slid out from edge 1 to -200.
        m.PicTray_MouseMove(0, 0, 514 * 15, 0);
        QVERIFY(m.isVisible());
        QCOMPARE(state().CollapseEdge, int16_t(0));
        QCOMPARE(Twips::left(&m), -200.0);

        m.PicTray_MouseMove(0, 0, 512 * 15, 0); // a move over the icon: nothing
        QCOMPARE(Twips::left(&m), -200.0);
    }

    void trayClickOnAMaximisedWorkspaceOnlyShowsIt() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuMaximize_Click();
        // Taken after maximising, so that the comparison below shows the click did not move or
        // resize the window.
        const QRect place = m.geometry();
        state().CollapseEdge = 2; // as a heartbeat leaves it while maximised
        m.hide();
        m.PicTray_MouseMove(0, 0, 514 * 15, 0);
        QVERIFY(m.isVisible());
        QCOMPARE(m.geometry(), place);
        QCOMPARE(state().CollapseEdge, int16_t(2));
    }

    void trayMenu() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(m.TrayIconData); // added at the end of the loading
        QCOMPARE(m.TrayIconData->toolTip(),
                 QString("Click to Show Tavendrel | Right-Click for menu"));
        m.PicTray_MouseMove(0, 0, 516 * 15, 0);
        // The menu may open only after the callback has returned, hence the wait.
        QTRY_VERIFY(m.mnuTray->isVisible());
        QStringList captions;
        for (QAction *a : m.mnuTray->actions())
            captions << a->text();
        QCOMPARE(captions, QStringList({"&Detached Containers", "&Center Workspace",
                                        "&Hide Workspace", "Exit"}));
        QCOMPARE(m.mnuTrayDetached->actions().size(), 1);
        QCOMPARE(m.mnuTrayDetached->actions()[0]->text(), QString("[No Detached Containers]"));
        m.mnuTray->hide();

        m.mnuHideAlterDesk->trigger();
        QVERIFY(!m.isVisible());
    }

    void trayIconGoesWithTheSetting() {
        Workspace ws(notLoaded());
        ws.main().LoadSettings();
        // The icon added by the loading is removed first, so an icon found after ShowTrayIcon
        // could only come from that call.
        ws.main().ShellTrayRemove();
        QVERIFY(!ws.main().TrayIconData);
        state().TrayIconEnabled = false;
        ws.main().ShowTrayIcon();
        QVERIFY(!ws.main().TrayIconData);
    }

    void wheelReachesTheHookedForm() {
        Workspace ws;
        WheelForm tool;
        tool.resize(100, 100);
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool, TavendrelWaitMs));
        turnWheel(&tool, QPoint(0, 120), Qt::ControlModifier);
        QVERIFY(tool.vertical.isEmpty()); // not hooked yet
        MdlHook::HookWheel(&tool);
        turnWheel(&tool, QPoint(0, 120), Qt::ControlModifier);
        turnWheel(&tool, QPoint(0, -240), Qt::ShiftModifier);
        // The horizontal sign is turned round: an angle of -120 arrives as a rotation of 120.
        // Vertical turns keep their sign.
        turnWheel(&tool, QPoint(-120, 0), Qt::NoModifier); // tilted to the right
        QCOMPARE(tool.vertical.size(), 2);
        const QPoint at = tool.mapToGlobal(QPoint(10, 10));
        // The first number holds the modifier keys, 8 for Control and 4 for Shift, and the
        // position is in screen coordinates, not the form's own.
        QCOMPARE(tool.vertical[0], QList<int32_t>({8, 120, at.x(), at.y()}));
        QCOMPARE(tool.vertical[1], QList<int32_t>({4, -240, at.x(), at.y()}));
        QCOMPARE(tool.horizontal, QList<QList<int32_t>>({{0, 120, at.x(), at.y()}}));
        MdlHook::UnhookWheel(&tool);
        turnWheel(&tool, QPoint(0, 120), Qt::NoModifier);
        QCOMPARE(tool.vertical.size(), 2);
    }

    void systemCloseLeavesThroughExit() {
        Workspace ws;
        // Closing the native window rather than calling the exit code directly tests the route
        // between them. There is no wait, so the program must have ended by the time close()
        // returns.
        ws.main().windowHandle()->close(); // as the window manager's close button does
        QVERIFY(ws.system().ended);
    }
};

// Both Q_OBJECT classes are declared in this source file, so their generated moc code has to be
// included after them.
TAVENDREL_TEST_MAIN(TestHotkeyTray)
#include "test_hotkey_tray.moc"
