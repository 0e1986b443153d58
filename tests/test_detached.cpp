// Detached containers offscreen: detaching by command, by a drop outside the workspace and at
// load; launching from the window; the note; docking places on two monitors; the fade; the
// hover rule; the tab; the menu and its commands; attaching back; the frame's minimum and wheel.
#include "support/Screens.h"
#include "support/TestMain.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Shape.h"
#include "core/Twips.h"
#include "core/clsShortcut.h"
#include "detached/frmContainer.h"
#include "detached/frmContainerLabel.h"
#include "feeds/UserControl1.h"
#include "feeds/clsReader.h"
#include "support/Containers.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "workspace/ScreenEdges.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <map>

using namespace testcontainers;

namespace {

// Edges of the two-monitor desktop in twips, 15 to the pixel: -15360 is 1024 pixels left of the
// origin, -3000 is 200 above it, 12000 is 800 below it and 19200 is 1280 to its right. The docking
// tables further down are computed from these values, so they have to agree with the screens the
// test main sets up.
constexpr double VLeft = -15360, VTop = -3000, VBottom = 12000, ARight = 19200;

// Searches the loaded windows for the one whose G_GroupIndex is the container's number. It returns
// null when the container has no window, so a test that has not already seen the detach succeed
// must check the result before using it.
frmContainer *windowOf(int16_t n) {
    for (frmContainer *w : frmContainer::loadedWindows())
        if (w->G_GroupIndex == n)
            return w;
    return nullptr;
}

// The size is cast to int because QCOMPARE wants both sides of the same type, and the tests
// compare it with plain int literals.
int windowCount() {
    return static_cast<int>(frmContainer::loadedWindows().size());
}

// Container snapshots in the data folder.
// A container with two shortcuts, detached by the container menu's command.
frmContainer *detachByCommand(Workspace &ws, int16_t &n) {
    frmMain &m = ws.main();
    n = make(m, 600, 600, 3000, 2500);
    addShortcut(ws, n, QStringLiteral("alpha.txt"), 200, 200);
    addShortcut(ws, n, QStringLiteral("beta.txt"), 200, 700);
    // The menu command takes no argument and acts on the current container, so this has to be set
    // before the click handler is called.
    state().CurrentContainer = n;
    m.mnuDetachContainer_Click();
    return windowOf(n);
}

// A new container of that size, detached at 3000, 3000 twips with "Use &Tab" and
// "Enable &Fade-out" as given.
frmContainer *detachedWindow(frmMain &m, int16_t &n, bool tab, bool fade, double width = 3000,
                             double height = 2500) {
    // The number is handed back through n even if detaching then fails.
    n = make(m, 600, 600, width, height);
    // Both options are on the container before its window exists, so the docking and fading tests
    // do not depend on the defaults.
    ContainerObj(n)->DetachedUseTab = tab;
    ContainerObj(n)->DetachedFadeOut = fade;
    // A refused detach becomes a null pointer, which the callers catch with QVERIFY(w) before they
    // touch the window.
    return m.DetachContainer(n, 3000, 3000) ? windowOf(n) : nullptr;
}

// Reads the geometry back in twips, the unit in which the tests place and size things. For a
// top-level window it is a place on the screen, for a container body a place inside its parent.
QRectF place(const QWidget *w) {
    return Twips::geometry(w);
}

// Turns the opacity, 0.0 to 1.0, back into an alpha step of 0 to 255. Rounding matters: 243 /
// 255.0 * 255 may come out a hair below 243, and a plain cast would then give 242.
int alpha(const QWidget *w) {
    return static_cast<int>(std::lround(w->windowOpacity() * 255));
}

} // namespace

// Each test builds its own Workspace, makes containers by number and finds their windows through
// windowOf. Message boxes and input boxes are answered in advance, because they are asked inside
// the call under test; launches are read from the requests the workspace's shell has recorded.
// Where a timer matters, its handler is mostly called by hand, so the outcome does not hang on
// real time.
class TestDetached : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The program's state is
    // global, so without the reset a setting such as ConfirmDelete or DblClickToStart would carry
    // over into the next test.
    void init() { resetProgramState(); }

    void detachingByCommandCopiesTheShortcuts() {
        Workspace ws;
        // Earlier snapshots are dropped first, so the check for a snapshot further down can be met
        // only by one written from here on.
        forgetContainerSnapshots(ws);
        int16_t n = -1;
        frmContainer *w = detachByCommand(ws, n);
        QVERIFY(w);
        QVERIFY(ContainerObj(n)->Detached);
        // The container is hidden, not removed, while its window stands for it; its label and
        // shortcuts can still be read from the workspace.
        QVERIFY(!Visible(ws.main().Container(n)));
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("TavendrelContainer"));
        QCOMPARE(w->lblName->text(), ws.main().ContainerLabel(n)->text());
        QCOMPARE(w->LinkCount, int16_t(2));
        // The window numbers its copies from 0, while the workspace numbers its shortcuts across
        // containers. LinkArray[i].Index leads from copy i back to the workspace shortcut it was
        // made from.
        const ShortcutLabel *first = ws.main().lblShortcut(w->LinkArray[0].Index);
        const ShortcutLabel *second = ws.main().lblShortcut(w->LinkArray[1].Index);
        QCOMPARE(w->lblShortcut(0)->text(), first->text());
        QCOMPARE(w->lblShortcut(1)->text(), second->text());
        // Just the start of the caption is compared, so the test holds whether or not the caption
        // shows the file's extension.
        QVERIFY(w->lblShortcut(0)->text().startsWith("alpha"));
        QVERIFY(Visible(w->lblShortcut(1)));
        // Placed 300 twips lower in the window than in the container body.
        QCOMPARE(Twips::top(w->lblShortcut(1)), Twips::top(second) + 300);
        QVERIFY(!containerSnapshots(ws).isEmpty());
        // The window stands where the container stood on the screen.
        const QRectF g = place(ws.main().Container(n));
        // The container's x is relative to the workspace, so the workspace's left is added to get
        // a screen position; the sum is rounded to whole twips, as the window's place is.
        QCOMPARE(place(w).x(), std::nearbyint(Twips::left(&ws.main()) + g.x()));
        // Never twice.
        QVERIFY(!ws.main().DetachContainer(n, 100, 100));
        QCOMPARE(windowCount(), 1);
    }

    void remindersAndPictureContainersStay() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t r = make(m, 600, 600);
        makeReminder(r);
        // A reminder is refused silently: false comes back and no box is shown. A picture
        // container, below, is refused with a message.
        QVERIFY(!m.DetachContainer(r, 100, 100));
        QVERIFY(askedBoxes().isEmpty());
        const int16_t p = make(m, 4000, 600);
        const QString picture =
            testpictures::write(ws.tempPath() + "/p.bmp", testpictures::bmp(QSize(20, 20)));
        // Adding a picture is what turns the plain container into a picture container, so it must
        // succeed before the refusal means anything.
        QVERIFY(m.AddPicture(picture, QString(), p));
        QVERIFY(!m.DetachContainer(p, 100, 100));
        // The log of boxes adds up over the test, so a count of one also confirms that the
        // reminder's refusal showed none.
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text,
                 QString("The option to detach picture containers is currently not available"));
        QCOMPARE(windowCount(), 0);
        QVERIFY(Visible(m.Container(p)));
        QVERIFY(!ContainerObj(p)->Detached);
    }

    void aDropOutsideTheWorkspaceDetaches() {
        Workspace ws;
        frmMain &m = ws.main();
        // Set explicitly, so the test does not depend on the setting's default.
        state().DragToDetach = true;
        placeWorkspace(m, 3000, 3000);
        const int16_t n = make(m, 600, 600, 2000, 2000);
        // Dropped wholly left of the workspace window.
        QVERIFY(m.CheckBoundaries(m.Container(n), false, 150, 600, 2000, 2000));
        frmContainer *w = windowOf(n);
        QVERIFY(w);
        QCOMPARE(place(w).topLeft(), QPointF(150, 600));
        // The place is kept on the container too, not just in the window.
        QCOMPARE(ContainerObj(n)->GetDetachedSize().X, 150);
    }

    void aFoldedContainerComesBackFolded() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600);
        m.FoldUnfoldContainer(n, false);
        QVERIFY(folded(m, n));
        QVERIFY(m.DetachContainer(n, 500, 500));
        // The fold is remembered in DetachedFolded while the container itself is unfolded, so the
        // window is made from an open container and the fold can be restored on attaching.
        QVERIFY(ContainerObj(n)->DetachedFolded);
        QVERIFY(!folded(m, n));
        frmContainer *w = windowOf(n);
        // Attaching takes two calls in this order: AttachMe hands the container back to the
        // workspace, then Unload takes the window out of the loaded list.
        w->AttachMe();
        w->Unload();
        QVERIFY(Visible(m.Container(n)));
        // Polled rather than checked at once, since the fold may be completed only after events
        // have run.
        QTRY_VERIFY(folded(m, n));
        QVERIFY(!ContainerObj(n)->Detached);
        QCOMPARE(windowCount(), 0);
    }

    void aNoteWindowMirrorsItsNote() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600);
        // A shortcut is placed before the container becomes a note, so the later count of 0 shows
        // that the window leaves it out and not that there was none.
        addShortcut(ws, n, QStringLiteral("hidden-behind-note.txt"), 200, 200);
        m.lblPinNote_Click(n);
        m.ContainerNote(n)->setPlainText(QStringLiteral("first"));
        QVERIFY(m.DetachContainer(n, 500, 500));
        frmContainer *w = windowOf(n);
        QVERIFY(Visible(w->txtNote));
        QVERIFY(Visible(w->lblNewNote));
        // Out of the Tab order, the note still takes the keyboard from a click.
        QVERIFY(w->txtNote->focusPolicy() & Qt::ClickFocus);
        QCOMPARE(w->LinkCount, int16_t(0)); // a note window shows no shortcuts
        QCOMPARE(w->txtNote->toPlainText(), QString("first"));
        QVERIFY(ContainerObj(n)->Detached_Note_Visible);
        // Cleared after detaching, which may write a snapshot of its own, so that the next two
        // checks concern the typing alone.
        forgetContainerSnapshots(ws);
        w->txtNote->setPlainText(QStringLiteral("second"));
        // The text reaches the workspace note as it changes, ahead of any save; losing the focus
        // is what writes it to disk.
        QCOMPARE(m.ContainerNote(n)->toPlainText(), QString("second"));
        QVERIFY(containerSnapshots(ws).isEmpty()); // only when the note loses the focus
        // The handler is called directly, so the test does not need a real change of keyboard
        // focus.
        w->txtNote_LostFocus();
        QVERIFY(!containerSnapshots(ws).isEmpty());
        // Ctrl+wheel: one point per notch, the workspace note follows.
        const double before = w->txtNote->font().pointSizeF();
        // The first argument holds the keys and the second the rotation, 120 being one notch
        // forward. The size goes up by one point in the window and in the workspace note alike.
        w->MouseWheel(8, 120, 0, 0);
        QCOMPARE(w->txtNote->font().pointSizeF(), before + 1);
        QCOMPARE(m.ContainerNote(n)->font().pointSizeF(), before + 1);
        w->MouseWheel(9, 120, 0, 0); // Ctrl with another key does not zoom
        QCOMPARE(w->txtNote->font().pointSizeF(), before + 1);
    }

    void aFeedWindowShowsAViewOfItsOwn() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 4000, 3000);
        makeFeed(m, n);
        auto &readers = state().Readers;
        // The readers are indexed by container number. Growing the vector leaves null entries for
        // the other containers, and the state owns the reader put in at n.
        if (readers.size() <= size_t(n))
            readers.resize(size_t(n) + 1);
        readers[size_t(n)] = std::make_unique<clsReader>();
        readers[size_t(n)]->FeedURL = QStringLiteral("http://127.0.0.1/feed.xml");
        QVERIFY(m.DetachContainer(n, 3000, 3000));
        frmContainer *w = windowOf(n);
        QVERIFY(Visible(w->LstRSS));
        QVERIFY(Visible(w->lblRSSRefresh));
        QVERIFY(Visible(w->lblSetUpdateTime));
        QVERIFY(!Visible(w->txtNote));
        QCOMPARE(w->LinkCount, int16_t(0));
        // The window has a reader of its own, which carries the same address as the workspace's
        // reader.
        QVERIFY(w->DetachedFeed);
        QCOMPARE(w->DetachedFeed->FeedURL, QString("http://127.0.0.1/feed.xml"));
        QCOMPARE(w->LstRSS->iListCount, int16_t(1)); // "Download headlines [F5]"
        // Ctrl+wheel zooms the window's own view only.
        const int16_t before = w->LstRSS->FontSize();
        w->MouseWheel(8, 120, 0, 0);
        QCOMPARE(w->LstRSS->FontSize(), int16_t(before + 1));
        QCOMPARE(m.LstRSS(n)->FontSize(), before);
        // Button 2 is the right button, and its release opens the window's menu. For a feed the
        // menu has to show the font size and refresh items, which a window of shortcuts hides.
        w->GroupBorder_MouseUp(2, 0, 10, 10);
        QVERIFY(w->mnuFontSize->isVisible());
        QVERIFY(w->mnuRefreshNewsFeed->isVisible());
        QVERIFY(w->mnuCollapseOnClick->isVisible());
        // The menu is a popup and would otherwise still be open when the workspace is torn down.
        w->mnuMain->hide();
    }

    // The rows change one setting at a time, so a failing row points at the setting that broke the
    // launch.
    void launchesGoThroughTheWorkspaceLaunch_data() {
        QTest::addColumn<bool>("dblClickSetting");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("single click") << false << false;
        QTest::newRow("double click setting") << true << false;
        QTest::newRow("confirm") << false << true;
    }
    void launchesGoThroughTheWorkspaceLaunch() {
        QFETCH(bool, dblClickSetting);
        QFETCH(bool, confirm);
        Workspace ws;
        state().DblClickToStart = dblClickSetting;
        frmContainer *w = nullptr;
        int16_t s = -1;
        {
            frmMain &m = ws.main();
            const int16_t n = make(m, 600, 600, 3000, 2500);
            s = addShortcut(ws, n, QStringLiteral("go.txt"), 200, 200);
            // Confirm is set on the workspace shortcut; the window's copy has to respect it when
            // it is launched.
            state().ShortcutSlots[static_cast<size_t>(s)].Obj->Confirm = confirm;
            QVERIFY(m.DetachContainer(n, 500, 500));
            w = windowOf(n);
        }
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled. 6 stands for Yes.
        if (confirm)
            answerNextBoxes({6});
        ShortcutLabel *label = w->lblShortcut(0);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
        // With the double click setting on, the single click must send nothing to the shell and
        // merely select the label.
        if (dblClickSetting) {
            QVERIFY(ws.shell().requests.isEmpty());
            QVERIFY(label->BorderStyle() == 1); // only selected
            QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(3, 3));
        }
        // Exactly one request is expected in every row. In the double click row this also means
        // that the presses making up the double click do not launch a second time.
        QCOMPARE(ws.shell().requests.size(), 1);
        QVERIFY(ws.shell().requests[0].file.endsWith("go.txt"));
        if (confirm) {
            QCOMPARE(askedBoxes().size(), 1);
            QCOMPARE(askedBoxes()[0].title, QString("Launch Confirmation"));
            QCOMPARE(askedBoxes()[0].text,
                     "Start " + state().ShortcutSlots[size_t(s)].Obj->FullCaption + "?");
        }
        QVERIFY(w->CanFade);
        // The recent shortcuts list the workspace shortcut the copy came from.
        QCOMPARE(int(state().CurrentShortcut), int(state().ShortcutSlots[size_t(s)].Index));
    }

    void aTagStartShortcutStartsItsTag() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 3000, 2500);
        const int16_t starter = addShortcut(ws, n, QStringLiteral("starter.txt"), 200, 200);
        const int16_t other = make(m, 5000, 600);
        // The tagged shortcut sits in another container that stays in the workspace, so starting
        // by tag has to reach beyond the window's own shortcuts.
        const int16_t tagged = addShortcut(ws, other, QStringLiteral("tagged.txt"), 200, 200);
        // This name compiles only with Qt's keywords switched off, since otherwise slots is a
        // macro that expands to nothing. That is why the class says Q_SLOTS.
        auto &slots = state().ShortcutSlots;
        slots[static_cast<size_t>(starter)].Obj->TagStart = true;
        slots[static_cast<size_t>(starter)].Obj->Tags = QStringLiteral("work");
        slots[static_cast<size_t>(tagged)].Obj->Tags = QStringLiteral("work");
        QVERIFY(m.DetachContainer(n, 500, 500));
        frmContainer *w = windowOf(n);
        w->LaunchShortcut(0, false);
        // Rebuilds the list of file names from the shell's requests on each call, so every use
        // sees the launches made up to then.
        const auto started = [&ws] {
            QStringList files;
            for (const ShellRequest &r : ws.shell().requests)
                files.append(r.file.section('/', -1));
            return files;
        };
        QVERIFY(started().contains("tagged.txt"));
        // The count is taken here so the forced start can be checked as one more launch, however
        // many the tag started.
        const int byTag = started().size();
        // The menu command takes its shortcut from SelectedLink, so a link has to be selected
        // before it is triggered.
        w->SelectedLink = 0;
        w->mnuStartSelected->trigger(); // forced: its own target
        QCOMPARE(started().size(), byTag + 1);
        QCOMPARE(started().last(), QString("starter.txt"));
    }

    // Edges are numbered 1 left, 2 right, 3 top, 4 bottom. Without a tab a thin strip stays on the
    // screen: on the left the window goes to -15360 - 4000 + 60 = -19300, so its last 60 twips, 4
    // pixels, show. With a tab it goes wholly off: -15360 - 4000 - 120 = -19480. When shown, a
    // strip window overlaps its edge a little, while a tab window stands clear of it to leave room
    // for the tab.
    void dockedPlacesPerEdge_data() {
        QTest::addColumn<int>("edge");
        QTest::addColumn<bool>("tab");
        QTest::addColumn<double>("collapsed"); // Left or Top across the edge
        QTest::addColumn<double>("shown");
        const double W = 4000, H = 3000;
        QTest::newRow("left strip") << 1 << false << VLeft - W + 60 << VLeft - 120;
        QTest::newRow("right strip") << 2 << false << ARight - 40 << ARight - W + 200;
        QTest::newRow("top strip") << 3 << false << VTop - H + 40 << VTop - 100;
        QTest::newRow("bottom strip") << 4 << false << VBottom - 40 << VBottom - H + 50;
        QTest::newRow("left tab") << 1 << true << VLeft - W - 120 << VLeft + 220;
        QTest::newRow("right tab") << 2 << true << ARight + 240 << ARight - W - 200;
        QTest::newRow("top tab") << 3 << true << VTop - H - 120 << VTop + 150;
        QTest::newRow("bottom tab") << 4 << true << VBottom + 120 << VBottom - H - 120;
    }
    void dockedPlacesPerEdge() {
        QFETCH(int, edge);
        QFETCH(bool, tab);
        QFETCH(double, collapsed);
        QFETCH(double, shown);
        Workspace ws;
        int16_t n = -1;
        frmContainer *w = detachedWindow(ws.main(), n, tab, false, 4000, 3000);
        QVERIFY(w);
        // The table counts on exactly this size. 4000 twips is no whole number of pixels, so this
        // also confirms that the geometry reads back the twips that were set.
        QCOMPARE(place(w).size(), QSizeF(4000, 3000));
        w->DockMe(edge);
        // Left and right docking move the window along x, top and bottom along y, so just that
        // coordinate is compared.
        const bool across = edge <= 2;
        QCOMPARE(across ? place(w).x() : place(w).y(), collapsed);
        // With the fade off the collapse is finished when DockMe returns, so no timer has to be
        // waited for.
        QVERIFY(w->IsCollapsed);
        // A collapsed window with a tab is hidden and the tab stands in for it; without a tab it
        // stays visible, since its strip is what the person finds again.
        QCOMPARE(w->isVisible(), !tab);
        QCOMPARE(w->TabShown, tab);
        // The container stores the collapsed place as whole numbers, hence the cast of the
        // expected value.
        const ContainerRect stored = ContainerObj(n)->GetDetachedSize();
        QCOMPARE(across ? stored.X : stored.Y, static_cast<int32_t>(collapsed));
        w->Undock();
        QCOMPARE(across ? place(w).x() : place(w).y(), shown);
        QVERIFY(w->isVisible());
        QVERIFY(!w->IsCollapsed);
    }

    // The numbers just below and just above the four edges have to be ignored: the window neither
    // moves nor counts as collapsed.
    void dockOutsideOneToFourChangesNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600);
        QVERIFY(m.DetachContainer(n, 3000, 3000));
        frmContainer *w = windowOf(n);
        const QRectF before = place(w);
        w->DockMe(0);
        w->DockMe(5);
        QCOMPARE(place(w), before);
        QVERIFY(!w->IsCollapsed);
    }

    void theFadeGoesThroughTwentyAlphas() {
        Workspace ws;
        int16_t n = -1;
        frmContainer *w = detachedWindow(ws.main(), n, false, true);
        QVERIFY(w);
        w->DockMe(ScreenEdge::Left);
        // With the fade on, DockMe merely starts the timer; the collapse comes at the end of the
        // fade.
        QVERIFY(w->TimerFadeOut.isActive());
        // Stopped so that no real tick can slip in between the steps below and shift the list of
        // alphas.
        w->TimerFadeOut.stop(); // stepped by hand
        QList<int> alphas;
        for (int tick = 0; tick < 19; ++tick) {
            w->TimerFadeOut_Timer();
            alphas.append(alpha(w));
        }
        QList<int> expected; // the level climbs by 12.8 rounded each tick: 13, 26, 39, ...
        // The expected alphas run 243, 230, 217 and so on down to 256 - 247 = 9. A twentieth step
        // of 13 would fall below zero, to -4, which is why the next tick ends the fade instead of
        // dimming further.
        for (int k = 1; k <= 19; ++k)
            expected.append(256 - 13 * k);
        QCOMPARE(alphas, expected);
        QVERIFY(!w->IsCollapsed);
        w->TimerFadeOut_Timer(); // the 20th ends it
        QVERIFY(w->IsCollapsed);
        QCOMPARE(alpha(w), 255); // the strip is opaque again
    }

    void aLaunchCollapsesWithoutFading() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 3000, 2500);
        addShortcut(ws, n, QStringLiteral("go.txt"), 200, 200);
        // The fade is switched on deliberately: the launch has to collapse the window at once in
        // spite of it.
        ContainerObj(n)->DetachedFadeOut = true;
        ContainerObj(n)->DetachedUseTab = false;
        ContainerObj(n)->DetachedCollapseOnClick = true;
        // Touching the left edge of the virtual screen.
        QVERIFY(m.DetachContainer(n, VLeft, 3000));
        frmContainer *w = windowOf(n);
        w->LaunchShortcut(0, false);
        QCOMPARE(ws.shell().requests.size(), 1);
        QVERIFY(w->IsCollapsed);
        QVERIFY(!w->TimerFadeOut.isActive());
        // -15360 - 3000 + 60 = -18300, the same 60 twip strip that docking at the left edge
        // leaves.
        QCOMPARE(place(w).x(), VLeft - place(w).width() + 60);
    }

    // The pointer may drift up to three pixels between arriving on the strip and the timer's tick
    // and still count as resting. The rows sit on both sides of that limit.
    void hoveringRevealsOnlyAResting_data() {
        QTest::addColumn<int>("moved");
        QTest::addColumn<bool>("revealed");
        QTest::newRow("still") << 0 << true;
        QTest::newRow("three pixels") << 3 << true;
        QTest::newRow("four pixels") << 4 << false;
    }
    void hoveringRevealsOnlyAResting() {
        QFETCH(int, moved);
        QFETCH(bool, revealed);
        Workspace ws;
        int16_t n = -1;
        frmContainer *w = detachedWindow(ws.main(), n, false, false);
        QVERIFY(w);
        w->DockMe(ScreenEdge::Right);
        // At the right edge 40 twips of the window show, under 3 pixels, so the point one pixel in
        // lies on the strip.
        const QPoint strip = w->mapToGlobal(QPoint(1, 40));
        QCursor::setPos(strip);
        // The handler takes twips: 1 pixel is 15 and 40 pixels are 600, the same spot as the
        // pointer's. This arms the reveal and starts the timer, but does not show the window yet.
        w->Form_MouseMove(0, 0, 15, 600);
        QVERIFY(w->ShowArmed);
        QVERIFY(w->TimerShow.isActive());
        // Moved along the strip, not off it, so that the distance alone decides.
        QCursor::setPos(strip + QPoint(0, moved));
        w->TimerShow_Timer();
        QCOMPARE(!w->IsCollapsed, revealed);
    }

    void undockOnClickIgnoresHovering() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600);
        ContainerObj(n)->DetachedUseTab = false;
        ContainerObj(n)->DetachedUndockOnClick = true;
        QVERIFY(m.DetachContainer(n, 3000, 3000));
        frmContainer *w = windowOf(n);
        w->DockMe(ScreenEdge::Top);
        // With undocking on click the hover must not even arm the reveal, so no timer tick can
        // show the window later.
        w->Form_MouseMove(0, 0, 100, 100);
        QVERIFY(!w->ShowArmed);
        // The press alone reveals the window; no release is sent.
        QTest::mousePress(w->GroupBorder, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!w->IsCollapsed);
        QCOMPARE(place(w).y(), VTop - 100);
    }

    // The tab is upright, 220 by 1600 twips, at the sides and flat, 1600 by 180, at the top and
    // bottom. Along the edge it starts at 3000, where the window was detached; across the edge it
    // may stick out a little, as on the right, where 19000 + 220 passes the edge at 19200 by 20.
    void theTabStandsAtItsEdgeAndClicksRevealAndHide_data() {
        QTest::addColumn<int>("edge");
        QTest::addColumn<QRectF>("tab");
        const double top = 3000, left = 3000;
        QTest::newRow("left") << 1 << QRectF(VLeft, top, 220, 1600);
        QTest::newRow("right") << 2 << QRectF(ARight - 200, top, 220, 1600);
        QTest::newRow("top") << 3 << QRectF(left, VTop - 25, 1600, 180);
        QTest::newRow("bottom") << 4 << QRectF(left, VBottom - 150, 1600, 180);
    }
    void theTabStandsAtItsEdgeAndClicksRevealAndHide() {
        QFETCH(int, edge);
        QFETCH(QRectF, tab);
        Workspace ws;
        int16_t n = -1;
        frmContainer *w = detachedWindow(ws.main(), n, true, false);
        QVERIFY(w);
        w->DockMe(edge);
        // After docking with "Use &Tab" on, the window holds its tab here; the tab is a top-level
        // window of its own.
        frmContainerLabel *t = w->TabWindow;
        QVERIFY(t);
        QCOMPARE(t->windowTitle(), QString("TavendrelContainer"));
        QCOMPARE(place(t), tab);
        QCOMPARE(t->LabelLocation, edge);
        QVERIFY(!w->isVisible());
        // A click (press and release without moving) reveals the window beside its tab.
        QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(w->isVisible());
        QVERIFY(!w->IsCollapsed);
        QVERIFY(w->DontUndockAgain);
        // The tab's place is stored on the container separately from the window's place.
        QCOMPARE(ContainerObj(n)->GetDetachedLabelPos().X, static_cast<int32_t>(tab.x()));
        // A release within 100 ms of the reveal does nothing; after it, a click hides it.
        QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(w->isVisible());
        // Waits for the pause after the reveal to run out; a click sent before that would be
        // ignored like the one above.
        QTRY_VERIFY(!t->TimerDontDock.isActive());
        QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!w->isVisible());
        QVERIFY(w->IsCollapsed);
        // Hovering does not reveal it again until an idle tick has passed.
        QTest::mouseMove(t, QPoint(4, 4));
        QVERIFY(!w->ShowArmed);
    }

    void aTabDraggedBeyondTheRightSideDocksThere() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 3000, 2500);
        ContainerObj(n)->DetachedUseTab = true;
        QVERIFY(m.DetachContainer(n, 3000, 3000));
        frmContainer *w = windowOf(n);
        w->DockMe(ScreenEdge::Left);
        frmContainerLabel *t = w->TabWindow;
        // 30 twips is 2 pixels, a point just inside the tab's corner.
        const QPoint grab(Twips::toPixels(30), Twips::toPixels(30));
        QTest::mousePress(t, Qt::LeftButton, {}, grab);
        ws.passTime(200);
        // Beyond the right side of monitor A.
        QTest::mouseMove(t, QPoint(Twips::toPixels(ARight - VLeft + 30), grab.y()));
        // The release is again at the grab point, since positions are relative to the tab and the
        // tab has followed the pointer.
        QTest::mouseRelease(t, Qt::LeftButton, {}, grab);
        // The new edge has to be recorded in three places, the tab, the window and the container;
        // if they disagreed, the next docking or a later start could use the old side.
        QCOMPARE(t->LabelLocation, 2);
        // The tab is not left where it was dropped but snaps to its usual place at the right edge,
        // 19200 - 200 = 19000.
        QCOMPARE(place(t).x(), ARight - 200);
        QCOMPARE(w->ContainerDockedWhere, 2);
        QCOMPARE(ContainerObj(n)->DetachedTabDockedWhere, int16_t(2));
        QCOMPARE(ContainerObj(n)->GetDetachedLabelPos().X, static_cast<int32_t>(ARight - 200));
    }

    void theMenuShowsWhatTheWindowHolds() {
        Workspace ws;
        int16_t n = -1;
        frmContainer *w = detachByCommand(ws, n);
        w->GroupBorder_MouseUp(2, 0, 10, 10);
        QVERIFY(!w->mnuFontSize->isVisible());
        QVERIFY(!w->mnuRefreshNewsFeed->isVisible());
        QVERIFY(w->mnuCollapseOnClick->isVisible());
        // The default action is the one the menu shows in bold.
        QCOMPARE(w->mnuMain->defaultAction(), w->mnuAttach);
        w->mnuMain->hide();
    }

    void renameAndFontSize() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600);
        // Made a note so that the window has text whose font size can be changed in the second
        // half.
        m.lblPinNote_Click(n);
        QVERIFY(m.DetachContainer(n, 3000, 3000));
        frmContainer *w = windowOf(n);
        forgetContainerSnapshots(ws);
        answerNextInput(w->lblName->text()); // unchanged: nothing written
        w->mnuRename_Click();
        QVERIFY(containerSnapshots(ws).isEmpty());
        cancelNextInput();
        w->mnuRename_Click();
        QVERIFY(containerSnapshots(ws).isEmpty());
        // The hide timer has to be running after a cancelled question as well as after an answered
        // one.
        QVERIFY(w->TimerHide.isActive());
        answerNextInput(QStringLiteral("Tom & Jerry"));
        w->mnuRename_Click();
        QCOMPARE(w->lblName->text(), QString("Tom & Jerry"));
        QCOMPARE(m.ContainerLabel(n)->text(), QString("Tom & Jerry"));
        QVERIFY(!containerSnapshots(ws).isEmpty());

        const double before = w->txtNote->font().pointSizeF();
        // Text that is no number, zero and a negative number are all turned down, and the size
        // stays as it was; a font cannot have a point size of 0 or less.
        for (const char *bad : {"abc", "0", "-3"}) {
            answerNextInput(QString::fromLatin1(bad));
            w->mnuFontSize_Click();
            QCOMPARE(w->txtNote->font().pointSizeF(), before);
        }
        answerNextInput(QStringLiteral("12"));
        w->mnuFontSize_Click();
        QCOMPARE(w->txtNote->font().pointSizeF(), 12.0);
        QCOMPARE(m.ContainerNote(n)->font().pointSizeF(), 12.0);
        QVERIFY(w->TimerHide.isActive());

        // The lists show the title as it stands.
        m.FillDetachedContainersMenu(true);
        QCOMPARE(m.mnuTrayDetached->actions().size(), 1);
        // In a menu item's text a single ampersand marks a shortcut key, so the title's ampersand
        // is doubled to be shown as it stands.
        QCOMPARE(m.mnuTrayDetached->actions()[0]->text(), QString("Tom && Jerry"));
    }

    // 6 is the answer Yes and 7 is No; 0 means that no answer is queued, because with the setting
    // off nothing may be asked.
    void closeAndDeleteAsks_data() {
        QTest::addColumn<bool>("confirmSetting");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("yes") << true << 6 << true;
        QTest::newRow("no") << true << 7 << false;
        QTest::newRow("no question") << false << 0 << true;
    }
    void closeAndDeleteAsks() {
        QFETCH(bool, confirmSetting);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        Workspace ws;
        int16_t n = -1;
        frmContainer *w = detachByCommand(ws, n);
        state().ConfirmDelete = confirmSetting;
        if (answer)
            answerNextBoxes({answer});
        w->mnuCloseAndDelete_Click();
        QCOMPARE(askedBoxes().size(), confirmSetting ? 1 : 0);
        if (confirmSetting) {
            QCOMPARE(askedBoxes()[0].title, QString("Close & Delete"));
            QCOMPARE(askedBoxes()[0].style, 4148);
        }
        // Deleting from the window removes the container itself, not just its window; answering No
        // leaves both.
        QCOMPARE(LiveContainer(n), !deleted);
        QCOMPARE(windowCount(), deleted ? 0 : 1);
    }

    void theWindowManagersCloseAsksAsAltF4Does() {
        Workspace ws;
        int16_t n = -1;
        frmContainer *w = detachByCommand(ws, n);
        state().ConfirmDelete = true;
        answerNextBoxes({7});
        // close() takes the path of a window manager's close request. The answer is No, so the
        // window has to refuse and stay loaded.
        w->close();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(windowCount(), 1);
        answerNextBoxes({6});
        QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
        // The log keeps the first question, so two boxes in all mean one for each way of closing.
        QCOMPARE(askedBoxes().size(), 2);
        QCOMPARE(windowCount(), 0);
        QVERIFY(!LiveContainer(n));
    }

    void colorsFollowTheDialog() {
        Workspace ws;
        int16_t n = -1;
        frmContainer *w = detachByCommand(ws, n);
        // Registered before the command, since the dialog is modal and would otherwise hold up the
        // test; it is closed as soon as it is shown.
        onNextModal([](QWidget *dialog) { dialog->close(); });
        // Stands in for a choice made in the dialog: the container's colour is changed in the
        // workspace, and the window has to match it once the dialog is closed.
        ws.main().SetColors(n, 0x00336699);
        w->mnuColors_Click();
        QCOMPARE(state().seams.modalsShown.size(), 1);
        QCOMPARE(w->GroupBorder->BackColor(), ws.main().ContainerFrame(n)->BackColor());
        QVERIFY(w->TimerHide.isActive());
    }

    void attachAllAndTheLists() {
        Workspace ws;
        frmMain &m = ws.main();
        // False fills the workspace's attach menu; true, used in other tests, fills the tray's
        // list.
        m.FillDetachedContainersMenu(false);
        QList<QAction *> items = m.mnuAttach->actions();
        QCOMPARE(items.size(), 3); // "&Attach All", a separator, the placeholder
        QCOMPARE(items[2]->text(), QString("[No Detached Containers]"));
        QCOMPARE(items[2]->property("Tag").toString(), QString("0"));
        items[2]->trigger(); // does nothing
        std::vector<int16_t> made;
        for (int i = 0; i < 3; ++i) {
            made.push_back(make(m, 600 + 3500 * i, 600));
            QVERIFY(m.DetachContainer(made.back(), 2000 + 3000 * i, 3000));
        }
        m.FillDetachedContainersMenu(false);
        items = m.mnuAttach->actions();
        QCOMPARE(items.size(), 5);
        // An item carries its window's handle as text in Tag and not a pointer, so it can be
        // matched against the windows still loaded. The items follow the order of detaching.
        QCOMPARE(items[2]->property("Tag").toString(), windowOf(made[0])->handleText());
        QCOMPARE(items[4]->property("Tag").toString(), windowOf(made[2])->handleText());
        items[3]->trigger(); // attaches the second at once
        QCOMPARE(windowCount(), 2);
        QVERIFY(!ContainerObj(made[1])->Detached);
        // An item whose window has gone since does nothing.
        windowOf(made[0])->AttachMe();
        windowOf(made[0])->Unload();
        // Runs the pending deferred deletions, so the first window is really destroyed and its
        // item is left with the handle of a window that no longer exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        items[2]->trigger();
        // Of three windows the second was attached by its item and the first by hand; the stale
        // item must leave the third alone.
        QCOMPARE(windowCount(), 1);
        m.mnuAttachAll->trigger();
        QCOMPARE(windowCount(), 0);
        for (int16_t n : made)
            QVERIFY(Visible(m.Container(n)));
    }

    void theTrayItemRevealsWithoutAttaching() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600);
        ContainerObj(n)->DetachedUseTab = false;
        QVERIFY(m.DetachContainer(n, 3000, 3000));
        frmContainer *w = windowOf(n);
        w->DockMe(ScreenEdge::Bottom);
        m.FillDetachedContainersMenu(true);
        // Unlike an item of the attach menu, the tray's item just slides the window out; the
        // container stays detached.
        m.mnuTrayDetached->actions()[0]->trigger();
        QVERIFY(!w->IsCollapsed);
        QVERIFY(ContainerObj(n)->Detached);
        QCOMPARE(windowCount(), 1);
    }

    void aWindowAttachedOverTheWorkspaceLandsThere() {
        Workspace ws;
        frmMain &m = ws.main();
        placeWorkspace(m, 1500, 1500);
        const int16_t n = make(m, 600, 600, 2000, 2000);
        QVERIFY(m.DetachContainer(n, 9000, 9000));
        frmContainer *w = windowOf(n);
        // Moved onto the workspace, because it is the window's place at the time of attaching that
        // counts, not where it was detached.
        Twips::move(w, 3000, 3000);
        w->AttachMe();
        w->Unload();
        // The screen place becomes a place in the workspace: 3000 - 1500 = 1500 both ways, and not
        // the 600, 600 the container had before.
        QCOMPARE(place(m.Container(n)).topLeft(), QPointF(1500, 1500));
    }

    // Attached back: the snapshot holds it as a workspace container.
    void attachingBackWritesTheSnapshot() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 600, 600, 2000, 2000);
        QVERIFY(m.DetachContainer(n, 9000, 9000));
        // Cleared after detaching, so the one snapshot found below was written by the attaching.
        forgetContainerSnapshots(ws);
        frmContainer *w = windowOf(n);
        w->AttachMe();
        w->Unload();
        QCOMPARE(containerSnapshots(ws), QStringList{"0.REC"});
        // The tag has to be missing altogether; the check would fail on a stored 0 as well.
        QVERIFY(!testfiles::readFile(ws.dataFolder() + "/Containers/0.REC").contains("[Detached]"));
    }

    // Each option of the window's menu, chosen from the menu a right click on the window opens,
    // reverses its tick once and is an edit of the container: the container and the snapshot
    // keep the new value.
    void theWindowsOptionsWriteTheSnapshot_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QByteArray>("tag");
        QTest::newRow("Use Tab") << "Use &Tab" << QByteArray("[DetachedTab]");
        QTest::newRow("Enable Fade-out") << "Enable &Fade-out" << QByteArray("[DetachedFadeOut]");
        QTest::newRow("Undock on Click")
            << "Undock on &Click" << QByteArray("[DetachedUndockOnClick]");
        QTest::newRow("Hide on Click")
            << "&Hide on Click" << QByteArray("[DetachedCollapseOnClick]");
        QTest::newRow("On Top") << "On Top" << QByteArray("[DetachedOnTop]");
        QTest::newRow("Transparent") << "Transparent" << QByteArray("[DetachedTransparent]");
    }
    void theWindowsOptionsWriteTheSnapshot() {
        QFETCH(QString, caption);
        QFETCH(QByteArray, tag);
        Workspace ws;
        frmMain &m = ws.main();
        state().OnTop = true;
        int16_t n = -1;
        frmContainer *w = detachedWindow(m, n, false, false);
        QVERIFY(w);
        // A reference to the live container. The map below points at its fields, so reading
        // through it after the trigger gives the new value and not a copy taken earlier.
        const clsContainer &c = *ContainerObj(n);
        const std::map<QByteArray, const bool *> values = {
            {"[DetachedTab]", &c.DetachedUseTab},
            {"[DetachedFadeOut]", &c.DetachedFadeOut},
            {"[DetachedUndockOnClick]", &c.DetachedUndockOnClick},
            {"[DetachedCollapseOnClick]", &c.DetachedCollapseOnClick},
            {"[DetachedOnTop]", &c.DetachedOnTop},
            {"[DetachedTransparent]", &c.DetachedTransparent}};
        // Chosen twice: on and off, whichever it starts from.
        for (int round = 0; round < 2; ++round) {
            // Done in each round, so the file read below cannot be the one the previous round
            // left.
            forgetContainerSnapshots(ws);
            const QPoint inside(w->GroupBorder->width() / 2, w->GroupBorder->height() / 2);
            QTest::mousePress(w->GroupBorder, Qt::RightButton, {}, inside);
            QTest::mouseRelease(w->GroupBorder, Qt::RightButton, {}, inside);
            QVERIFY(w->mnuMain->isVisible());
            QAction *item = shownItem(w->mnuMain, caption);
            QVERIFY(item);
            const bool before = item->isChecked();
            QCOMPARE(*values.at(tag), before);
            // Closed first so the popup does not stay open into the next round; the action
            // outlives the closing and can still be triggered.
            w->mnuMain->close();
            item->trigger();
            QCOMPARE(item->isChecked(), !before);
            QCOMPARE(*values.at(tag), !before);
            const QByteArray snapshot = testfiles::readFile(ws.dataFolder() + "/Containers/0.REC");
            // The tag stands on a line of its own with 1 or 0 on the next. An option that was off
            // before the trigger must be saved as 1, and the second round expects the 0.
            const QByteArray saved = tag + "\r\n" + (before ? "0" : "1") + "\r\n";
            QVERIFY2(snapshot.contains(saved), snapshot.constData());
        }
    }

    void theMinimumSizeIs1500() {
        Workspace ws;
        int16_t n = -1;
        frmContainer *w = detachByCommand(ws, n);
        // Both sides are under the minimum, so width and height each have to be raised to 1500
        // twips, 100 pixels.
        Twips::resize(w, 600, 900);
        QCoreApplication::processEvents();
        QCOMPARE(place(w).size(), QSizeF(1500, 1500));
        // A resize to the same size still lays the window out.
        w->lblShortcut(0)->setFontUnderline(true);
        w->Form_Resize();
        QCOMPARE(place(w->GroupBorder).size(), QSizeF(1500, 1500));
    }

    void aRestartBringsTheWindowsBack() {
        // Declared outside the block, so the copied data outlives the first workspace.
        QTemporaryDir keep;
        int16_t note = -1, plain = -1;
        {
            Workspace ws;
            frmMain &m = ws.main();
            plain = make(m, 600, 600, 3000, 2500);
            addShortcut(ws, plain, QStringLiteral("kept.txt"), 200, 200);
            note = make(m, 4000, 600);
            m.lblPinNote_Click(note);
            m.ContainerNote(note)->setPlainText(QStringLiteral("remember"));
            QVERIFY(m.DetachContainer(plain, 2500, 2600));
            QVERIFY(m.DetachContainer(note, 8000, 2600));
            // The workspace is saved before its folder is copied, so the copy holds the detached
            // windows as a normal end of the program would leave them.
            QVERIFY(m.SaveWorkspace(false, true));
            QVERIFY(testfiles::copyTree(ws.dataFolder(), keep.path()));
        }
        // Stands for the end of the program: without it the global state of the first run would
        // still be there and could hide data missing from the files.
        resetProgramState();
        WorkspaceOptions o;
        // Handed over in the options because the files have to be in the data folder before the
        // workspace loads it, which happens while it is constructed.
        o.prepare = [&keep](const QString &folder) {
            testfiles::copyTree(keep.path(), folder);
        };
        Workspace ws(o);
        QCOMPARE(windowCount(), 2);
        // The containers keep their numbers over the restart, so the numbers from the first run
        // still find the right windows.
        frmContainer *p = windowOf(plain);
        frmContainer *q = windowOf(note);
        QVERIFY(p && q);
        QCOMPARE(place(p).topLeft(), QPointF(2500, 2600));
        QCOMPARE(p->LinkCount, int16_t(1));
        QCOMPARE(q->txtNote->toPlainText(), QString("remember"));
        // A container loaded as detached must stay hidden in the workspace, or it would be on the
        // screen twice.
        QVERIFY(!Visible(ws.main().Container(plain)));
        QVERIFY(state().DetachedLoadCount == 2);
    }
};

// Starts the tests on the two-monitor layout. The edge constants at the top describe this layout,
// so a change to one needs the same change to the other.
TAVENDREL_TEST_MAIN_SCREENS(TestDetached, testscreens::TwoMonitors)
#include "test_detached.moc"
