// The workspace window's life: its load step, layout, minimum size, caption and shutdown.
#include "core/Tag.h"
#include "core/Twips.h"
#include "core/WorkspaceFont.h"
#include "core/frmInput.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

// Each test builds its own Workspace and reaches the program's shared state through state(). The
// end of the program is only noted in system().ended, so a test can go on and look at what
// shutdown left behind. Window changes that arrive later through the event loop are checked with
// the QTRY macros.
class TestLifecycle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadStepDefaults() {
        // The workspace is built without loading, so that Form_Load can be run alone. That is why
        // LoadingWorkspace is still true below, while a fully loaded workspace has it false.
        Workspace ws(notLoaded());
        frmMain &m = ws.main();
        m.Form_Load();
        const ProgramState &s = state();
        QVERIFY(s.LoadingWorkspace);
        QVERIFY(!s.ExitWithoutSaving);
        // Container and headline numbers use -1 for none, since 0 is a valid index. The casts are
        // needed because QCOMPARE wants the same type on both sides.
        QCOMPARE(s.HighlightedHeadline, int16_t(-1));
        QCOMPARE(s.AnimatedContainer, int16_t(-1));
        QCOMPARE(s.HoverExpandedContainer, int16_t(-1));
        QCOMPARE(m.TempUnfoldedContainer, int16_t(-1));
        QVERIFY(!m.TipTarget);
        QCOMPARE(m.UpdateCheckTicks, 0);
        // The list mixes addresses of timer members with pointers to controls, so its type is
        // spelled out to bring them all to QObject pointers. Their tags are text, hence the
        // comparison with "-1" as a string.
        for (QObject *tagged : std::initializer_list<QObject *>{
                 &m.TimerExpandContainer, &m.TimerExpandUnfoldOnDrag, &m.TimerTip,
                 m.mnuRecentShortcut(0), m.ContainerFrame(0), m.picBack})
            QCOMPARE(tagOf(tagged), QString("-1"));
        QCOMPARE(Twips::height(&m), 5265.0);
        QCOMPARE(s.InsertX, 600.0f);
        QCOMPARE(s.InsertY, 200.0f);
        QCOMPARE(s.RSSViewerW, 8295);
        QCOMPARE(s.RSSViewerH, 4665);
        QCOMPARE(s.ContainerForColor, 0x00290700);
        QCOMPARE(s.ContainerLabelColor, 0x00FFFFFF);
        QCOMPARE(s.ContainerTextBackColor, 0x00E1FDFF);
        QCOMPARE(s.DockingColor, 0x00400000);
        // Verdana, or the face that stands in where it is not installed.
        QCOMPARE(s.WorkspaceFontName, MainModule::WorkspaceFontFace(QStringLiteral("Verdana")));
        QCOMPARE(s.WorkspaceFontSize, int16_t(10));
        QCOMPARE(s.LargeIconSize, int16_t(32));
        QCOMPARE(s.ButtonSet, QString("Vista"));
        QCOMPARE(m.picShortcut(0)->size(), QSize(16, 16));
        QCOMPARE(m.ContainerIcon(0)->size(), QSize(64, 64));
        QCOMPARE(m.picBack->BackColor(), 0);
        QCOMPARE(m.picBack->ForeColor(), 0x00FFFFFF);
        QCOMPARE(m.lblShortcut(0)->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(!m.mnuLock->isChecked());
        QVERIFY(!s.Translucent);
        QCOMPARE(m.windowOpacity(), 1.0);
        QCOMPARE(m.lblCaption->text(), QString("Tavendrel v3.7.00"));
        QVERIFY(m.TimerHide.isActive());
    }

    void loadingShowsTheFirstStartWorkspace() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(!state().LoadingWorkspace);
        QVERIFY(m.isVisible());
        // The window title is the bare program name; the version appears only in the caption
        // label.
        QCOMPARE(m.windowTitle(), QString("Tavendrel"));
        QVERIFY(m.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(Twips::width(&m), 10065.0);
        QCOMPARE(Twips::top(&m), -100.0);
        QCOMPARE(m.picBack->BackColor(), 0x00292929);
        QCOMPARE(state().DockEdge, int16_t(3)); // it reaches above the top of the screen
    }

    void layout() {
        Workspace ws;
        frmMain &m = ws.main();
        Twips::resize(&m, 9000, 6000);
        // The layout follows from the resize event, so the new width is awaited first. The
        // comparisons after it rely on the layout having been done.
        QTRY_COMPARE(m.LastWidth, 9000.0f);
        // At 9000 by 6000 the back picture measures 8910 by 5905. The caption strip is then 8910 -
        // 1350 = 7560 wide, the dock button starts at 8910 - 370 = 8540, and the lock button at
        // 8540 - 320 = 8220.
        QCOMPARE(Twips::geometry(m.picBack), QRectF(50, 50, 9000 - 90, 6000 - 95));
        QCOMPARE(Twips::width(m.picMoveMe), Twips::width(m.picBack) - 1350);
        QCOMPARE(Twips::width(m.lblCaption), Twips::width(m.picMoveMe));
        QCOMPARE(Twips::left(m.PicDock), Twips::width(m.picBack) - 240 - 130);
        QCOMPARE(Twips::left(m.PicLockToolbar), Twips::left(m.PicDock) - 320);
        // The lock and unlock buttons share one place.
        QCOMPARE(Twips::left(m.PicUnLockToolbar), Twips::left(m.PicDock) - 320);
        QVERIFY(m.TimerResizeWallpaper.isActive()); // the wallpaper waits for the resizing to pause
    }

    void tinyWindowsGrowToTheMinimum() {
        Workspace ws;
        frmMain &m = ws.main();
        // Only the width is too small here, but the window is set to the minimum both ways: the
        // height comes down from 3000 to 1500.
        Twips::resize(&m, 80, 3000);
        QTRY_COMPARE(Twips::width(&m), 1500.0);
        QTRY_COMPARE(Twips::height(&m), 1500.0);
    }

    void resizeDuringLoadingIsIgnored() {
        Workspace ws;
        frmMain &m = ws.main();
        // The flag has to be set before the resize, or the size of 80 would be raised to the
        // minimum as in the test above.
        state().LoadingWorkspace = true;
        const float before = m.LastWidth;
        Twips::resize(&m, 80, 80);
        // Nothing is expected to change, so there is no condition to wait for. The pause gives a
        // wrong reaction time to happen.
        QTest::qWait(50);
        QCOMPARE(m.LastWidth, before);
        QCOMPARE(Twips::width(&m), 80.0); // nothing grew it back either
    }

    void minimisingHidesWithoutATaskbarButton() {
        Workspace ws;
        frmMain &m = ws.main();
        m.showMinimized();
        QTRY_VERIFY(!m.isVisible());

        // A fresh window is used because the first one is hidden by now. With a taskbar button the
        // window must stay visible, as the button is the way back to it.
        Workspace ws2;
        state().ShowInTaskbar = true;
        ws2.main().showMinimized();
        QTest::qWait(50);
        QVERIFY(ws2.main().isVisible());
    }

    void caption() {
        Workspace ws;
        frmMain &m = ws.main();
        // The caption shows how many shortcuts are selected, three, and not their numbers. The
        // selection is emptied before the next check, since otherwise it would still decide the
        // text.
        state().SelectedShortcuts = {4, 2, 7};
        m.ResetCaption();
        QCOMPARE(m.lblCaption->text(), QString("3 Shortcuts Selected"));
        state().SelectedShortcuts.clear();
        m.ResetCaption();
        QCOMPARE(m.lblCaption->text(), QString("Tavendrel v3.7.00"));
        m.mnuSuspendSlideOut->setChecked(true);
        m.ResetCaption();
        QCOMPARE(m.lblCaption->text(), QString("AUTO-COLLAPSE SUSPENDED"));
        // Plain text keeps the label from reading anything in the caption as markup.
        QCOMPARE(m.lblCaption->textFormat(), Qt::PlainText);
    }

    void captionResetRestartsTheHeartbeatUnlessSuspended() {
        Workspace ws;
        frmMain &m = ws.main();
        m.TimerHide.stop();
        m.ResetCaption();
        QVERIFY(m.TimerHide.isActive());
        m.mnuSuspendSlideOut->setChecked(true);
        // The timer is stopped again after the suspend item is checked, so the last check can fail
        // only if ResetCaption started it.
        m.TimerHide.stop();
        m.ResetCaption();
        QVERIFY(!m.TimerHide.isActive());
    }

    void shutdown() {
        Workspace ws;
        frmMain &m = ws.main();
        // This form belongs to the main window and is only hidden at shutdown, so the plain
        // pointer is still good afterwards. The parentless widget below is deleted, which is why
        // it is watched through a QPointer.
        auto *stray = new frmInput(&m);
        stray->show();
        auto *loose = new QWidget;
        loose->show();
        QPointer<QWidget> looseGuard(loose);
        auto *extra = new QLabel(m.picBack);
        // These two properties mark the label as a member of a control array made at run time.
        // Shutdown deletes such members, while controls without the mark, like picBack, remain.
        extra->setProperty("ArrayMember", true);
        extra->setProperty("ArrayIndex", 3);
        QPointer<QLabel> extraGuard(extra);
        // The state is filled first, so that finding it empty afterwards shows that shutdown
        // cleared it.
        state().HoverExpandedContainer = 2;
        state().ZOrderList.push_back({1, 0});
        state().SelectedShortcuts = {1};

        m.mnuExitMainWin_Click();
        QVERIFY(state().ExitingProgram);
        QCOMPARE(state().HoverExpandedContainer, int16_t(-1)); // shrunk back first
        QVERIFY(state().ZOrderList.empty());
        QVERIFY(state().ContainerSlots.empty() && state().ShortcutSlots.empty());
        QVERIFY(state().SelectedShortcuts.isEmpty());
        QVERIFY(extraGuard.isNull()); // run-time controls unloaded
        QVERIFY(m.picBack);           // design-time controls stay
        QVERIFY(stray->isHidden());
        QTRY_VERIFY(looseGuard.isNull());
        QVERIFY(ws.system().ended);
        QVERIFY(!m.isVisible());

        m.mnuExitApp_Click(); // a second request changes nothing
        QVERIFY(ws.system().ended);
    }

    // Closing the window directly must end the program just as the exit menu does, though no menu
    // handler is called here.
    void closingTheWindowLeavesTheProgram() {
        Workspace ws;
        ws.main().close();
        QVERIFY(ws.system().ended);
    }

    // When loading is given up before the window was hooked, unloading must still end the program
    // and must leave the hook flag as it was.
    void abandonedLoadingTouchesNoHook() {
        Workspace ws;
        state().LoadingWorkspace = true;
        state().ExitWithoutSaving = true;
        state().MainWindowHooked = false;
        ws.main().Unload();
        QVERIFY(ws.system().ended);
        QVERIFY(!state().MainWindowHooked);
    }
};

TAVENDREL_TEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
