// The workspace's keys, mouse and menu as a new user meets them: real key presses and clicks
// on the real window, the commands they reach, the selection they leave.
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "containers/frmSelection.h"
#include "core/ControlProps.h"
#include "core/Twips.h"
#include "platform/clipboard.h"
#include "workspace/frmToolbar.h"

#include <QClipboard>
#include <QComboBox>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>
#include <memory>
#include <vector>

namespace {

// Puts a shortcut for /tmp/<name> straight on picBack, outside any container, at a place given in
// twips, and returns its index for the tests to address it by.
int16_t addLoose(frmMain &m, const QString &name, double left, double top) {
    QString path = QStringLiteral("/tmp/") + name;
    m.AddFile(path, m.picBack, float(left), float(top));
    // The new entry is taken to be the last one, so the index holds only because AddFile appends;
    // nothing else may add a shortcut between the two lines.
    return int16_t(state().ShortcutCount - 1);
}

// A point 4 pixels from the label's left edge at half its height, so the click lands at the start
// of the label however long its caption makes it.
QPoint inside(const QWidget *label) {
    return QPoint(4, label->height() / 2);
}

// Ctrl is held so that the click adds to the selection instead of replacing it: two such calls on
// shortcuts 0 and 1 leave both selected.
void ctrlClick(frmMain &m, int i) {
    QTest::mouseClick(m.lblShortcut(i), Qt::LeftButton, Qt::ControlModifier,
                      inside(m.lblShortcut(i)));
}

// A key as the user types it: it arrives where the keyboard is.
void press(QWidget *window, int key, Qt::KeyboardModifiers mods = {}) {
    // Focus belongs to the active window, so the window is activated first. A timeout only warns:
    // the key is still sent, and the test's own checks decide the outcome.
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window, TavendrelWaitMs))
            qWarning("the workspace window did not become active");
    }
    // The focused child gets the key, as with a real keyboard; the window itself gets it only when
    // no child has the focus. This is why keys pressed after the launcher opens reach its text
    // field without the tests naming it.
    QWidget *to = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(to, Qt::Key(key), mods);
}

// A point of the bare surface, in pixels.
QPoint surfacePoint(const frmMain &m, double xTwips, double yTwips) {
    // The conversion needs nothing from the window; the result counts from the top left corner of
    // picBack, the widget the callers send the mouse events to.
    Q_UNUSED(m);
    return QPoint(Twips::toPixels(xTwips), Twips::toPixels(yTwips));
}

// Every item of the workspace's menus counts its triggers and runs nothing.
struct Triggers {
    // Works on the actions that exist at the time of the call, so it must be built before the key
    // under test is sent. The commands stay disconnected for the life of the window, so a test
    // that uses this can check which command was reached but not what it does.
    explicit Triggers(frmMain &m) {
        for (QAction *a : m.findChildren<QAction *>()) {
            // Actions without an object name, as separators usually are, could not be told apart
            // in the result of fired().
            if (a->objectName().isEmpty())
                continue;
            // The null receiver and slot drop every connection of the signal. A spy is itself a
            // connection, so it has to be made after this call or it would be cut off too.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            spies.push_back(std::make_unique<QSignalSpy>(a, &QAction::triggered));
            names.push_back(a->objectName());
        }
    }
    // Names each action that fired once, in the order the actions were found, not the order or
    // number of their triggers. An empty list means that no command was reached.
    QStringList fired() const {
        QStringList out;
        for (size_t i = 0; i < spies.size(); ++i)
            if (!spies[i]->isEmpty())
                out << names[i];
        return out;
    }
    // A QSignalSpy cannot be copied or moved, so the vector holds pointers to them. spies[i]
    // belongs to names[i]; both grow together in the constructor and must stay the same length.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QStringList names;
};

// An open popup takes the program's mouse and keyboard input, so a test hides its menus before it
// goes on or ends. Submenus are children of the window as well and are hidden by the same loop.
void closeMenus(frmMain &m) {
    for (QMenu *menu : m.findChildren<QMenu *>())
        menu->hide();
}

} // namespace

// Qt Test calls every private slot as a test, and a slot whose name ends in _data fills the rows
// for the slot without that ending, which then runs once per row. The tests that need a window
// build their own Workspace, so indexes and counts start from an empty surface: the first shortcut
// or container is 0.
class TestWorkspaceInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each key of the workspace's tables in each modifier group reaches its command, and
    // only it; keys no table has do nothing.
    void keyTable_data() {
        QTest::addColumn<int>("key");
        // The modifiers travel as a plain int, which Qt Test can store without registering a type;
        // keyTable() turns them back into Qt::KeyboardModifiers.
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("command");  // the menu item reached; empty: none
        QTest::addColumn<QString>("launcher"); // the launcher's text afterwards; "-": closed
        const int C = Qt::ControlModifier, A = Qt::AltModifier, S = Qt::ShiftModifier;
        // The rows mark where modifier groups differ. F3 with Ctrl alone gives mnuAttachAll, but
        // with Ctrl and Shift it counts as plain F3 and gives mnuProgramSettings. For the letter
        // C, Ctrl+Shift and Shift+Alt open the launcher with a lower-case c, while Shift alone,
        // Alt alone and Ctrl+Alt do nothing. The last row sends Key_Exclam because Shift turns the
        // 1 key into an exclamation mark before the program sees it.
        const struct {
            const char *name;
            int key, mods;
            const char *command, *launcher;
        } rows[] = {
            {"Ctrl+C", Qt::Key_C, C, "mnuNew", "-"},
            {"Ctrl+K", Qt::Key_K, C, "mnuNewFolderLink", "-"},
            {"Ctrl+E", Qt::Key_E, C, "mnuAddRSS", "-"},
            {"Ctrl+N", Qt::Key_N, C, "mnuNewNote", "-"},
            {"Ctrl+R", Qt::Key_R, C, "mnuAddReminder", "-"},
            {"Ctrl+F", Qt::Key_F, C, "mnuAddFileLink", "-"},
            {"Ctrl+D", Qt::Key_D, C, "mnuAddFolderLink", "-"},
            {"Ctrl+W", Qt::Key_W, C, "mnuAddLink", "-"},
            {"Ctrl+O", Qt::Key_O, C, "mnuNewCommand", "-"},
            {"Ctrl+P", Qt::Key_P, C, "mnuAddPicture", "-"},
            {"Ctrl+V", Qt::Key_V, C, "mnuPaste", "-"},
            {"Ctrl+Tab", Qt::Key_Tab, C, "mnuTagsFlip", "-"},
            {"Ctrl+F1", Qt::Key_F1, C, "mnuShrinkAll", "-"},
            {"Ctrl+F2", Qt::Key_F2, C, "mnuFoldAll", "-"},
            {"Ctrl+F3", Qt::Key_F3, C, "mnuAttachAll", "-"},
            {"Ctrl+F4", Qt::Key_F4, C, "mnuEditTags", "-"},
            {"Ctrl+F5", Qt::Key_F5, C, "mnuUnhideTags", "-"},
            {"Alt+F4", Qt::Key_F4, A, "mnuExitMainWin", "-"},
            {"Shift+F5", Qt::Key_F5, S, "mnuRefreshIcons", "-"},
            {"F1", Qt::Key_F1, 0, "mnuTips", "-"},
            {"F3", Qt::Key_F3, 0, "mnuProgramSettings", "-"},
            {"F4", Qt::Key_F4, 0, "mnuProgramAppearance", "-"},
            {"F6", Qt::Key_F6, 0, "mnuContainerLibrary", "-"},
            {"F8", Qt::Key_F8, 0, "mnuSave", "-"},
            {"Ctrl+Shift+F3 is F3", Qt::Key_F3, C | S, "mnuProgramSettings", "-"},
            {"Ctrl+Alt+F8 is F8", Qt::Key_F8, C | A, "mnuSave", "-"},
            {"F10", Qt::Key_F10, 0, "", "-"},
            {"Shift+C", Qt::Key_C, S, "", "-"},
            {"Alt+C", Qt::Key_C, A, "", "-"},
            {"Ctrl+Alt+C", Qt::Key_C, C | A, "", "-"},
            {"Ctrl+Shift+Alt+F4 is F4", Qt::Key_F4, C | S | A, "mnuProgramAppearance", "-"},
            {"keypad 5", Qt::Key_5, int(Qt::KeypadModifier), "", "-"},
            {"C", Qt::Key_C, 0, "", "c"},
            {"Ctrl+Shift+C", Qt::Key_C, C | S, "", "c"},
            {"Shift+Alt+C", Qt::Key_C, S | A, "", "c"},
            {"7 without a speed-launch shortcut", Qt::Key_7, 0, "", "7"},
            {"0", Qt::Key_0, 0, "", "0"},
            {"=", Qt::Key_Equal, 0, "", "="},
            {"Ctrl+Shift+1 is the 1 key", Qt::Key_Exclam, C | S, "", "1"},
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << r.key << r.mods << QString(r.command) << QString(r.launcher);
    }
    void keyTable() {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, command);
        QFETCH(QString, launcher);
        Workspace ws;
        frmMain &m = ws.main();
        // Has to come before the key: with the commands still connected, a row such as Alt+F4
        // would really run its command.
        Triggers triggers(m);
        // A disabled action emits no triggered signal, so a key that wrongly reached this one
        // would go unnoticed.
        m.mnuDockNow->setEnabled(true); // collapsing is allowed once the workspace docks
        press(&m, key, Qt::KeyboardModifiers(mods));
        // The whole list is compared, so a row fails when a second command fires along with the
        // expected one, and an empty command demands that none fires.
        QCOMPARE(triggers.fired(), command.isEmpty() ? QStringList() : QStringList{command});
        QCOMPARE(m.LauncherOpen(), launcher != "-");
        if (launcher != "-")
            QCOMPARE(m.cboSearch->currentText(), launcher);
    }

    // Keys of another window of the program, such as a message box, never reach the
    // workspace's commands.
    void keysInAMessageBoxDoNothing() {
        // show() returns at once, unlike exec(), so the keys can be sent from here while the box
        // is open. Ctrl+C and F8 both reach a command when the workspace itself has the keyboard,
        // as keyTable() shows.
        Workspace ws;
        frmMain &m = ws.main();
        Triggers triggers(m);
        QMessageBox box(QMessageBox::Information, "Tavendrel", "x");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TavendrelWaitMs));
        for (int key : {int(Qt::Key_C), int(Qt::Key_F8), int(Qt::Key_Escape)})
            QTest::keyClick(&box, Qt::Key(key),
                            key == Qt::Key_C ? Qt::ControlModifier : Qt::NoModifier);
        QVERIFY(triggers.fired().isEmpty());
        QVERIFY(!m.LauncherOpen());
    }

    // The first path a new user takes: Esc unselects the shortcuts and does not collapse.
    void escapeUnselects() {
        Workspace ws;
        frmMain &m = ws.main();
        addLoose(m, "a.txt", 1000, 1000);
        addLoose(m, "b.txt", 1000, 1600);
        // Indexes 0 and 1 are the two shortcuts just added, since the workspace starts without
        // any.
        ctrlClick(m, 0);
        ctrlClick(m, 1);
        QCOMPARE(m.lblCaption->text(), QString("2 Shortcuts Selected"));
        // The action must be enabled for the count of 0 below to mean anything: while disabled it
        // would not emit triggered even if Esc tried to collapse.
        m.mnuDockNow->setEnabled(true);
        // The spy only listens and leaves the command connected, unlike Triggers, so the second
        // Esc really collapses the workspace.
        QSignalSpy collapse(m.mnuDockNow, &QAction::triggered);
        press(&m, Qt::Key_Escape);
        QVERIFY(state().SelectedShortcuts.isEmpty());
        QVERIFY(m.lblCaption->text() != QString("2 Shortcuts Selected"));
        QCOMPARE(collapse.size(), 0);
        // With nothing left selected, the next Esc collapses.
        press(&m, Qt::Key_Escape);
        QCOMPARE(collapse.size(), 1);
    }

    // Containers come before collapsing in the same way as shortcuts do. A bold label is how a
    // container shows that it is selected.
    void escapeUnselectsContainersFirst() {
        Workspace ws;
        frmMain &m = ws.main();
        // With DrawToCreate not set, the command creates the container at once, so container 0
        // exists on the next line.
        m.mnuNew->trigger();
        m.SelectContainer(0);
        QVERIFY(FontBold(m.ContainerLabel(0)));
        QSignalSpy collapse(m.mnuDockNow, &QAction::triggered);
        press(&m, Qt::Key_Escape);
        QVERIFY(!FontBold(m.ContainerLabel(0)));
        QCOMPARE(collapse.size(), 0);
    }

    void aClickOnTheBareWorkspaceUnselects() {
        Workspace ws;
        frmMain &m = ws.main();
        addLoose(m, "a.txt", 1000, 1000);
        addLoose(m, "b.txt", 1000, 1600);
        ctrlClick(m, 0);
        ctrlClick(m, 1);
        // The point at 5000, 4000 twips is well away from the two labels, which start at x 1000
        // and y 1000 and 1600, so the click meets nothing but the surface.
        QTest::mouseClick(m.picBack, Qt::LeftButton, {}, surfacePoint(m, 5000, 4000));
        QVERIFY(state().SelectedShortcuts.isEmpty());
        QVERIFY(m.lblCaption->text() != QString("2 Shortcuts Selected"));
    }

    void aRightPressOnTheBareWorkspaceOpensTheMenu() {
        Workspace ws;
        frmMain &m = ws.main();
        // The press alone must open the menu; no release is sent.
        QTest::mousePress(m.picBack, Qt::RightButton, {}, surfacePoint(m, 5000, 4000));
        QVERIFY(m.mnuMain->isVisible());
        QVERIFY(m.mnuNewMenu->menuAction()->isVisible());
        QCOMPARE(m.mnuMain->defaultAction(), m.mnuSpeedLaunch);
        closeMenus(m);
    }

    void theTagViewGetsTheReducedMenu() {
        Workspace ws;
        frmMain &m = ws.main();
        // Showing this frame is all it takes to switch to the tag view, as the next check
        // confirms; the right press below then builds the menu for that state.
        m.FrameLinkGroup->show();
        QVERIFY(m.TagViewShown());
        QTest::mousePress(m.picBack, Qt::RightButton, {}, surfacePoint(m, 5000, 4000));
        QVERIFY(m.mnuMain->isVisible());
        // The visibility asked for is the one set on each action, and for a submenu that of its
        // menuAction(). The object name in the message tells which item of the list failed.
        for (QAction *hidden :
             {m.mnuNewMenu->menuAction(), m.mnuOrganize->menuAction(), m.mnuProgramSettings,
              m.mnuProgramAppearance, m.mnuSave, m.mnuPaste, m.mnuContainerLibrary})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        for (QAction *shown :
             {m.mnuRecentShortcuts->menuAction(), m.mnuTags->menuAction(), m.mnuSpeedLaunch,
              m.mnuTips, m.mnuCheckForUpdate, m.mnuBackup, m.mnuAbout, m.mnuExitMainWin})
            QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
        QVERIFY(!m.mnuMain->defaultAction());
        closeMenus(m);
        // The caption strip's menu is always the full one.
        m.picMoveMe_MouseDown(2, 0, 100, 100);
        // This item was hidden a moment ago for the tag view, so opening the menu has to show
        // items again as well as hide them. A handler that only hid them would fail here.
        QVERIFY(m.mnuNewMenu->menuAction()->isVisible());
        closeMenus(m);
    }

    // Text comes before files, except when it merely lists the same files: "/tmp/a.txt" and
    // "/tmp/b.txt" on two lines beside the two URLs count as files. Text of blanks only counts as
    // no text, and with no files either the item disappears.
    void thePasteItemFollowsTheClipboard_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("files");
        QTest::addColumn<QString>("caption"); // empty: the item is absent
        QTest::newRow("text") << "hello" << false << "Paste Text...";
        QTest::newRow("files") << "" << true << "Paste Shortcuts...";
        QTest::newRow("text and files") << "hello" << true << "Paste Text...";
        QTest::newRow("text repeating the files")
            << "/tmp/a.txt\n/tmp/b.txt" << true << "Paste Shortcuts...";
        QTest::newRow("blanks") << "   " << false << "";
        QTest::newRow("neither") << "" << false << "";
    }
    void thePasteItemFollowsTheClipboard() {
        QFETCH(QString, text);
        QFETCH(bool, files);
        QFETCH(QString, caption);
        Workspace ws;
        frmMain &m = ws.main();
        // Before the menu was ever opened, Ctrl+V pastes files.
        QCOMPARE(frmMain::MenuCaption(m.mnuPaste), QString("Paste Text"));
        // The clipboard takes ownership of the data in setMimeData(), so it is not deleted here.
        auto *data = new QMimeData;
        if (!text.isEmpty())
            data->setText(text);
        if (files)
            data->setUrls({QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.txt")});
        // The clipboard is filled before the right press because the item's caption and visibility
        // are worked out when the menu opens.
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::mousePress(m.picBack, Qt::RightButton, {}, surfacePoint(m, 5000, 4000));
        QCOMPARE(m.mnuPaste->isVisible(), !caption.isEmpty());
        if (!caption.isEmpty())
            QCOMPARE(frmMain::MenuCaption(m.mnuPaste), caption);
        closeMenus(m);
        // The clipboard outlives the Workspace, so it is emptied to keep this row's data from
        // reaching later tests.
        QGuiApplication::clipboard()->clear();
    }

    // The file lists that file managers put on the clipboard: local, absolute files only.
    void clipboardFileLists_data() {
        // One column for each of the two formats. A URI list has one address a line, with #
        // starting a remark; the copied-files format has the word copy or cut on its first line
        // and the addresses after it. In both, percent codes are decoded: b%20c.txt becomes "b
        // c.txt", and %C3%A9 becomes one accented letter.
        QTest::addColumn<QByteArray>("uriList");
        QTest::addColumn<QByteArray>("copied");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("uri list") << QByteArray(
                                         "file:///tmp/a.txt\r\n# note\r\nfile:///tmp/b%20c.txt\r\n")
                                  << QByteArray() << QStringList{"/tmp/a.txt", "/tmp/b c.txt"};
        QTest::newRow("copied files")
            << QByteArray() << QByteArray("copy\nfile:///tmp/a.txt\nfile:///tmp/%C3%A9.txt")
            << QStringList{"/tmp/a.txt", QString::fromUtf8("/tmp/\xc3\xa9.txt")};
        // Cut and copy give the same list; the word on the first line is dropped and not reported.
        QTest::newRow("cut files")
            << QByteArray() << QByteArray("cut\nfile:///tmp/a.txt\n") << QStringList{"/tmp/a.txt"};
        // An address may name a host: localhost means this machine and its path is kept, while any
        // other host, as in the next row, makes the file remote and drops it.
        QTest::newRow("localhost") << QByteArray("file://localhost/tmp/a.txt") << QByteArray()
                                   << QStringList{"/tmp/a.txt"};
        QTest::newRow("another machine")
            << QByteArray("file://server/share/a.txt") << QByteArray() << QStringList();
        QTest::newRow("not absolute")
            << QByteArray("file:'//tmp/a.txt") << QByteArray() << QStringList();
        QTest::newRow("web addresses")
            << QByteArray("http://example.org/a\nftp://x/y") << QByteArray() << QStringList();
        // The first line is always taken as the operation, so an address standing there is not a
        // file and the list stays empty.
        QTest::newRow("the list's first line only")
            << QByteArray() << QByteArray("file:///tmp/a.txt") << QStringList();
    }
    // The parser works on the bytes alone, so no Workspace is built and the system clipboard is
    // not touched.
    void clipboardFileLists() {
        QFETCH(QByteArray, uriList);
        QFETCH(QByteArray, copied);
        QFETCH(QStringList, files);
        QCOMPARE(ClipboardFiles::fromLists(uriList, copied), files);
    }

    void ctrlCCreatesAContainer() {
        Workspace ws;
        frmMain &m = ws.main();
        // The commands are still connected here, so this follows the key through to the container
        // it creates, where keyTable() stops at the menu item.
        press(&m, Qt::Key_C, Qt::ControlModifier);
        // QCOMPARE needs the same type on both sides, hence the cast to the counter's int16_t here
        // and in the other tests.
        QCOMPARE(state().ContainerCount, int16_t(1));
        QVERIFY(m.Container(0)->isVisible());
    }

    // The rubber band selects exactly the loose shortcuts whose first 20 twips and whole
    // height it covers, and the containers wholly inside it.
    void theBandSelectsWhatItCovers() {
        Workspace ws;
        frmMain &m = ws.main();
        // The band runs from 1000, 1000 to 2000, 3000. This label starts at 1200, so its first 20
        // twips end at 1220, inside the band even if the rest of a long caption sticks out past
        // 2000. The other one, at y 4200, lies wholly below.
        const int16_t in = addLoose(m, "in.txt", 1200, 1200);
        const int16_t below = addLoose(m, "below.txt", 1200, 4200);
        m.mnuNew->trigger(); // at 600, 200, 3000 x 3000: cut by the band, not inside
        const QPoint from = surfacePoint(m, 1000, 1000);
        const QPoint to = surfacePoint(m, 2000, 3000);
        QTest::mousePress(m.picBack, Qt::LeftButton, {}, from);
        // The first short move opens the band and the second stretches it to its final size; the
        // press alone shows nothing yet.
        QTest::mouseMove(m.picBack, from + QPoint(5, 5));
        QVERIFY(state().SelectionShown);
        QTest::mouseMove(m.picBack, to);
        // The band shown is the band tested: it stands under the pointer.
        const QRect band = frmSelection::Loaded()->geometry();
        // The band's geometry is in screen coordinates, so the surface's points are mapped to the
        // screen before they are compared.
        QCOMPARE(band.topLeft(), m.picBack->mapToGlobal(from));
        // QRect::bottomRight() is the last pixel inside, one short of the far corner: a band from
        // 0 that is 10 wide ends at 9. The added point makes up for that.
        QCOMPARE(band.bottomRight() + QPoint(1, 1), m.picBack->mapToGlobal(to));
        QTest::mouseRelease(m.picBack, Qt::LeftButton, {}, to);
        QVERIFY(!state().SelectionShown);
        // The list must hold this one index and nothing else, which also rules out duplicates.
        QCOMPARE(state().SelectedShortcuts, QList<int16_t>{in});
        QVERIFY(!m.GetSelection(m.lblShortcut(below)));
        QVERIFY(!FontBold(m.ContainerLabel(0)));
    }

    void aBandAroundAContainerSelectsIt() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        // The container covers 600 to 3600 across and 200 to 3200 down, and the band covers 300 to
        // 4000 and 100 to 3600, so all four edges lie inside.
        const QPoint from = surfacePoint(m, 300, 100);
        const QPoint to = surfacePoint(m, 4000, 3600);
        QTest::mousePress(m.picBack, Qt::LeftButton, {}, from);
        QTest::mouseMove(m.picBack, from + QPoint(5, 5));
        QTest::mouseMove(m.picBack, to);
        QTest::mouseRelease(m.picBack, Qt::LeftButton, {}, to);
        QVERIFY(FontBold(m.ContainerLabel(0)));
    }

    void ctrlBandInvertsTheSelection() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "a.txt", 1200, 1200);
        const int16_t b = addLoose(m, "b.txt", 1200, 1800);
        // Only the first shortcut is selected beforehand. The band from 1000, 1000 to 2500, 2600
        // covers both, so each has to change: the first loses its selection and the second gains
        // one.
        ctrlClick(m, a);
        const QPoint from = surfacePoint(m, 1000, 1000);
        const QPoint to = surfacePoint(m, 2500, 2600);
        // Ctrl is given with both the press and the release, as when the user holds it for the
        // whole drag.
        QTest::mousePress(m.picBack, Qt::LeftButton, Qt::ControlModifier, from);
        QTest::mouseMove(m.picBack, from + QPoint(5, 5));
        QTest::mouseMove(m.picBack, to);
        QTest::mouseRelease(m.picBack, Qt::LeftButton, Qt::ControlModifier, to);
        QVERIFY(!m.GetSelection(m.lblShortcut(a)));
        QVERIFY(m.GetSelection(m.lblShortcut(b)));
    }

    // Draw-to-create: the drawn rectangle, at least 1500 twips each way, inside the surface.
    void drawingCreatesAContainer_data() {
        QTest::addColumn<QRect>("drawn"); // twips on the surface: from, to
        QTest::addColumn<bool>("small");
        // A QRect built from two points counts both corners as inside, so this one is 3601 by 3001
        // twips. The small row is 601 by 301, below the minimum both ways.
        QTest::newRow("large") << QRect(QPoint(900, 900), QPoint(4500, 3900)) << false;
        QTest::newRow("small") << QRect(QPoint(900, 900), QPoint(1500, 1200)) << true;
        // The second corner lies before the first, which gives a width of 0 - 900 + 1 = -899. The
        // test takes any width up to 1 as the sign to work out the far corner from the real
        // surface, whose size is not known when the rows are made.
        QTest::newRow("past the right and bottom")
            << QRect(QPoint(900, 900), QPoint(0, 0)) << false;
    }
    void drawingCreatesAContainer() {
        QFETCH(QRect, drawn);
        QFETCH(bool, small);
        Workspace ws;
        frmMain &m = ws.main();
        // Must be set before the command runs: it then enters draw mode and creates nothing yet,
        // so the count is still 0 after the trigger.
        state().DrawToCreate = true;
        m.mnuNew->trigger();
        QVERIFY(m.DrawMode());
        QCOMPARE(state().ContainerCount, int16_t(0));
        const double W = Twips::width(m.picBack), H = Twips::height(m.picBack);
        QPoint end = drawn.bottomRight() + QPoint(1, 1);
        // The pointer itself stays 300 twips short of the far edges, so the release still falls on
        // the surface; the band is stretched separately below.
        if (drawn.width() <= 1) // past the far edges
            end = QPoint(int(W) - 300, int(H) - 300);
        const QPoint from = surfacePoint(m, drawn.left(), drawn.top());
        const QPoint to = surfacePoint(m, end.x(), end.y());
        QTest::mousePress(m.picBack, Qt::LeftButton, {}, from);
        QTest::mouseMove(m.picBack, from + QPoint(2, 2));
        QTest::mouseMove(m.picBack, to);
        if (drawn.width() <= 1) {
            // Stretch the band past the surface: the container is cut back to it.
            frmSelection *band = frmSelection::Loaded();
            // The sizes are in pixels and well above the 300 twips left free, so the band now
            // reaches past the surface on the right and at the bottom.
            band->resize(band->width() + 400, band->height() + 400);
        }
        QTest::mouseRelease(m.picBack, Qt::LeftButton, {}, to);
        QCOMPARE(state().ContainerCount, int16_t(1));
        QVERIFY(!m.DrawMode());
        const QRectF r = Twips::geometry(m.Container(0));
        // The expected value goes from pixels back to twips, because the mouse can only stand on
        // whole pixels and the row's own twips may have been rounded on the way.
        QCOMPARE(r.left(), Twips::fromPixels(from.x()));
        QCOMPARE(r.top(), Twips::fromPixels(from.y()));
        if (small) {
            QCOMPARE(r.width(), 1500.0);
            QCOMPARE(r.height(), 1500.0);
        } else {
            QVERIFY(r.width() >= 1500 && r.height() >= 1500);
        }
        // One pixel of tolerance allows for rounding between twips and pixels.
        QVERIFY(r.right() <= W + Twips::fromPixels(1));
        QVERIFY(r.bottom() <= H + Twips::fromPixels(1));
    }

    void aRightPressLeavesDrawMode() {
        Workspace ws;
        frmMain &m = ws.main();
        state().DrawToCreate = true;
        m.mnuNew->trigger();
        QVERIFY(m.DrawMode());
        // The one right press does two things: it drops draw mode without creating a container and
        // still opens the menu.
        QTest::mousePress(m.picBack, Qt::RightButton, {}, surfacePoint(m, 5000, 4000));
        QVERIFY(!m.DrawMode());
        QVERIFY(m.mnuMain->isVisible());
        closeMenus(m);
    }

    // The launcher: Enter starts the current shortcut with the rest of the text as its
    // parameters only when the text begins with its caption and a blank.
    void launcherEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file"); // of the one shell request; empty: none
        QTest::addColumn<QString>("parameters");
        // "Notes /tmp/x.txt" begins with the caption "notes", whatever the case, and a blank, so
        // the rest, "/tmp/x.txt", becomes the parameters of /tmp/notes. "my notes" contains the
        // caption but does not begin with it, so nothing starts.
        QTest::newRow("caption and parameters") << "Notes /tmp/x.txt"
                                                << "/tmp/notes"
                                                << "/tmp/x.txt";
        QTest::newRow("caption alone") << "notes"
                                       << "/tmp/notes"
                                       << "";
        QTest::newRow("caption inside other text") << "my notes"
                                                   << ""
                                                   << "";
        QTest::newRow("a path") << "/tmp/notes"
                                << "/tmp/notes"
                                << "";
    }
    void launcherEnter() {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        QFETCH(QString, parameters);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "notes", 1200, 1200);
        m.FocusShortcut(i);
        m.UnselectShortcuts(true, -1, -1); // current, not selected: no fallback start
        // Any plain letter opens the launcher with that letter in it; setEditText() then replaces
        // it with the row's whole text.
        press(&m, Qt::Key_N);
        QVERIFY(m.LauncherOpen());
        m.cboSearch->setEditText(typed);
        press(&m, Qt::Key_Return);
        QVERIFY(!m.LauncherOpen());
        // Even when nothing is started, Enter closes the launcher. The early return also keeps the
        // checks below from reading the first entry of an empty list.
        if (file.isEmpty()) {
            QVERIFY(ws.shell().requests.isEmpty());
            return;
        }
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests[0].file, file);
        QCOMPARE(ws.shell().requests[0].parameters, parameters);
    }

    void launcherEscapeClearsThenHides() {
        Workspace ws;
        frmMain &m = ws.main();
        // The letter opens the launcher and leaves text in it, so the first Esc has something to
        // clear; only an Esc on the empty field hides the launcher.
        press(&m, Qt::Key_Q);
        QVERIFY(m.LauncherOpen());
        QVERIFY(m.TextHasFocus);
        press(&m, Qt::Key_Escape);
        QVERIFY(m.LauncherOpen());
        QCOMPARE(m.cboSearch->currentText(), QString());
        press(&m, Qt::Key_Escape);
        QVERIFY(!m.LauncherOpen());
    }

    // Arrows walk the loose shortcuts in columns; entries elsewhere are never focused.
    void arrowsMoveTheFocus() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "a.txt", 1000, 1000);
        const int16_t b = addLoose(m, "b.txt", 1000, 2000);
        const int16_t c = addLoose(m, "c.txt", 3000, 2100);
        // Stands at y 1500, between the first two in the same column, so it would be the nearest
        // one for Down if hidden labels counted.
        const int16_t hidden = addLoose(m, "hidden.txt", 1000, 1500);
        m.lblShortcut(hidden)->hide();
        m.FocusShortcut(a);
        press(&m, Qt::Key_Down);
        QCOMPARE(state().CurrentShortcut, b);
        // Moving the focus also replaces the selection: the shortcut left behind is no longer in
        // the list.
        QCOMPARE(state().SelectedShortcuts, QList<int16_t>{b});
        // The shortcut to the right is 100 twips lower than the current one, so the step sideways
        // does not need the two at the same height.
        press(&m, Qt::Key_Right);
        QCOMPARE(state().CurrentShortcut, c);
        press(&m, Qt::Key_Left);
        QCOMPARE(state().CurrentShortcut, b);
        press(&m, Qt::Key_Up);
        QCOMPARE(state().CurrentShortcut, a);
        press(&m, Qt::Key_Up); // none above: nothing changes
        QCOMPARE(state().CurrentShortcut, a);
        QCOMPARE(state().SelectedShortcuts, QList<int16_t>{a});
    }

    // Ctrl+wheel over a locked selection changes nothing and shows the lock beside it.
    void ctrlWheelOnALockedSelectionShowsTheHint() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "a.txt", 1000, 1000);
        m.FocusShortcut(a);
        m.LockEditing();
        // The window procedure hands each whole notch on with the system's key state.
        m.MouseWheel(8, 120, 0, 0);
        // isHidden() reports only whether the icon itself was hidden, so the check does not depend
        // on its parents being on the screen.
        QVERIFY(!m.ImgLock->isHidden());
        // The icon is made a child of whatever holds the shortcut, so that it can be placed in the
        // same coordinates as the label.
        QCOMPARE(m.ImgLock->parentWidget(), m.lblShortcut(a)->parentWidget());
    }

    // The lock: the menu writes a snapshot, the caption-strip buttons do not.
    void theLockToggles() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(!m.mnuLock->isChecked());
        // The key toggles the lock, and the caption strip shows one of two pictures for it:
        // PicLockToolbar while locked, PicUnLockToolbar while not. They must change over together.
        press(&m, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(m.mnuLock->isChecked());
        QVERIFY(!m.PicLockToolbar->isHidden());
        QVERIFY(m.PicUnLockToolbar->isHidden());
        m.PicLockToolbar_Click();
        QVERIFY(!m.mnuLock->isChecked());
        QVERIFY(m.PicLockToolbar->isHidden());
        QVERIFY(!m.PicUnLockToolbar->isHidden());
    }

    // A click on the lock icon unlocks for a while; its tick locks again whatever happened.
    void theLockIconUnlocksBriefly() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "a.txt", 1000, 1000);
        m.LockEditing();
        m.ShowLockedHint(m.lblShortcut(a), true, false);
        QVERIFY(!m.ImgLock->isHidden());
        QVERIFY(m.TimeLock.isActive());
        m.ImgLock_Click();
        QVERIFY(!m.mnuLock->isChecked());
        QVERIFY(m.TimerBrieflyUnlock.isActive());
        // The strip's buttons are used while the brief unlock is still running. The tick has to
        // lock whatever state they leave and must stop its own timer, or it would go on locking
        // later.
        m.PicUnLockToolbar_Click();
        m.PicLockToolbar_Click();
        // The tick is called directly, so the test does not have to wait for the timer.
        m.TimerBrieflyUnlock_Timer();
        QVERIFY(m.mnuLock->isChecked());
        QVERIFY(!m.TimerBrieflyUnlock.isActive());
        // The whole sequence plays two sounds, not one for each step.
        QCOMPARE(ws.sound().played.size(), 2);
    }

    // The lock icon leaves a container before the container is destroyed.
    void theLockIconSurvivesItsContainer() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        m.mnuNew->trigger(); // the second one's controls are destroyed when it goes
        QString path = QStringLiteral("/tmp/in.txt");
        m.AddFile(path, m.ContainerFrame(1), 300, 600);
        // AddFile appended the shortcut last, this time inside container 1, so its index is again
        // the count less one.
        const auto inside = int16_t(state().ShortcutCount - 1);
        m.ShowLockedHint(m.lblShortcut(inside), true, false);
        QCOMPARE(m.ImgLock->parentWidget(), m.ContainerFrame(1));
        // A QPointer turns null when its object is destroyed, which lets the test prove that the
        // frame is really gone.
        QPointer<QWidget> body = m.ContainerFrame(1);
        m.DeleteContainer(1, false);
        // Objects given to deleteLater() go only when their deferred-delete event is delivered. It
        // is sent here explicitly, since the test does not return to an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!body);
        // Qt destroys children along with their parent, so the icon must be given another parent
        // before the frame goes; otherwise ImgLock would point to a destroyed widget and this line
        // would read freed memory.
        QVERIFY(m.ImgLock->parentWidget());
        m.ShowLockedHint(m.lblShortcut(addLoose(m, "b.txt", 2000, 2000)), false, true);
        QVERIFY(!m.ImgLock->isHidden());
    }

    // A plain click low enough on the bare surface shows the floating toolbar beside it; its
    // keys run the workspace's commands and close it.
    void theFloatingToolbar() {
        Workspace ws;
        frmMain &m = ws.main();
        state().FloatingToolbar = true;
        // The click at y 300 is too near the top and shows nothing; the one at y 3000 does.
        QTest::mouseClick(m.picBack, Qt::LeftButton, {}, surfacePoint(m, 3000, 300));
        QVERIFY(!frmToolbar::Loaded());
        QTest::mouseClick(m.picBack, Qt::LeftButton, {}, surfacePoint(m, 3000, 3000));
        frmToolbar *toolbar = frmToolbar::Loaded();
        QVERIFY(toolbar);
        QVERIFY(toolbar->isVisible());
        QCOMPARE(m.SelX, -1);
        // The ticks are run by hand instead of waiting for the timer. After 18 of them the fade is
        // over, its timer has stopped and the opacity is 220 of 255, so the toolbar stays slightly
        // see-through.
        for (int i = 0; i < 18; ++i)
            toolbar->TimerFadeIn_Timer();
        QVERIFY(!toolbar->TimerFadeIn.isActive());
        QCOMPARE(qRound(toolbar->windowOpacity() * 255), 220);
        toolbar->ImgToolbar_MouseMove(7);
        QCOMPARE(toolbar->lblTip->text(), QString("Settings & Appearance | F4"));
        // The key goes to the toolbar, not through press(), because the toolbar is a window of its
        // own; the container count shows that it passed the command on to the workspace.
        QTest::keyClick(toolbar, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(state().ContainerCount, int16_t(1));
        // The toolbar is destroyed by a deferred delete, so Loaded() is checked only after that
        // event has been delivered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmToolbar::Loaded());
    }

    void theFloatingToolbarFadesOut() {
        Workspace ws;
        frmMain &m = ws.main();
        state().FloatingToolbar = true;
        QTest::mouseClick(m.picBack, Qt::LeftButton, {}, surfacePoint(m, 3000, 3000));
        QPointer<frmToolbar> toolbar = frmToolbar::Loaded();
        QVERIFY(toolbar);
        toolbar->TimerFadeOut_Timer();
        QCOMPARE(qRound(toolbar->windowOpacity() * 255), 243);
        // The toolbar goes away within 20 ticks, counting the one above, and may do so before the
        // loop ends. The pointer is therefore tested before each call, so that no tick runs on a
        // destroyed toolbar.
        for (int i = 0; i < 19 && toolbar && toolbar->isVisible(); ++i)
            toolbar->TimerFadeOut_Timer();
        QVERIFY(!frmToolbar::Loaded());
    }

    void aClickThatUnselectsShowsNoToolbar() {
        Workspace ws;
        frmMain &m = ws.main();
        state().FloatingToolbar = true;
        // One selected shortcut makes the first plain click an unselecting one, which shows no
        // toolbar. The Ctrl+click after it shows none either, though nothing is selected any more.
        // Only the last, plain and with an empty selection, opens it.
        ctrlClick(m, addLoose(m, "a.txt", 1000, 1000));
        QTest::mouseClick(m.picBack, Qt::LeftButton, {}, surfacePoint(m, 3000, 3000));
        QVERIFY(!frmToolbar::Loaded());
        QTest::mouseClick(m.picBack, Qt::LeftButton, Qt::ControlModifier,
                          surfacePoint(m, 3000, 3000));
        QVERIFY(!frmToolbar::Loaded());
        QTest::mouseClick(m.picBack, Qt::LeftButton, {}, surfacePoint(m, 3000, 3000));
        QVERIFY(frmToolbar::Loaded());
        // Closed here so that no toolbar is left over for the tests that follow.
        frmToolbar::Loaded()->Unload();
    }

    // Button sets replace the caption strip's pictures one by one; a name that leads out of
    // the sets' folder changes nothing.
    void buttonSets() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString sets = ws.dataFolder() + "/Skin/Buttons/";
        QDir().mkpath(sets + "Red");
        QImage red(12, 12, QImage::Format_RGB32);
        red.fill(Qt::red);
        // Qt cannot write GIF, so PNG data is stored under the .gif names. The red pixel checked
        // below shows that the loader goes by a file's content, not by its ending.
        for (const char *name : {"rss.gif", "lock.gif", "unlock.gif"})
            QVERIFY(red.save(sets + "Red/" + name, "PNG"));
        // The Red set has no picture for this button, so the picture it has now must still be
        // there afterwards.
        const QImage dockBefore = m.PicDock->Picture();
        m.InitButtons("Red");
        QCOMPARE(m.PicLockToolbar->Picture().pixelColor(1, 1), QColor(Qt::red));
        // The lock icon on the surface takes the same lock.gif as the caption strip's button.
        QCOMPARE(m.ImgLock->Picture(), m.PicLockToolbar->Picture());
        QCOMPARE(m.PicDock->Picture(), dockBefore);
        // A set without pictures keeps those of the set before it: the button stays red and does
        // not return to its first picture.
        QDir().mkpath(sets + "Empty");
        m.InitButtons("Empty");
        QCOMPARE(m.PicLockToolbar->Picture().pixelColor(1, 1), QColor(Qt::red));
        // QImage shares its pixels until one copy is changed, so filling the copy with blue leaves
        // the red image as it was.
        QImage blue = red;
        blue.fill(Qt::blue);
        // Both names below lead from Skin/Buttons to Skin: ".." directly, and "Red/../.." by going
        // into Red and up twice. The blue lock.gif waits there, so the button would turn blue if
        // either name were followed.
        QVERIFY(blue.save(ws.dataFolder() + "/Skin/lock.gif", "PNG"));
        m.InitButtons("..");
        m.InitButtons("Red/../..");
        QCOMPARE(m.PicLockToolbar->Picture().pixelColor(1, 1), QColor(Qt::red));
    }
};

// The class uses Q_OBJECT inside a source file, so the code that moc generates for it has to be
// included after the class, in this same file.
TAVENDREL_TEST_MAIN(TestWorkspaceInput)
#include "test_workspace_input.moc"
