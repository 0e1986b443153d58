// The road of a click: the real labels pressed and released, the shell requests that follow,
// the recent-shortcuts menu and the reports of the shell's results.
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/Tag.h"
#include "core/Twips.h"
#include "feeds/FeedPage.h"
#include "platform/linux/LinuxShell.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/frmEditLink.h"
#include "support/Files.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The index must name a filled slot, since Obj is dereferenced unchecked. The reference is to the
// live shortcut, so a test can change its fields after adding it and the next start sees them.
clsShortcut &shortcut(int i) {
    return *state().ShortcutSlots[size_t(i)].Obj;
}

// Every shortcut gets the same left edge, 1200 twips, and tests vary only the top. The returned
// index is right only while shortcuts are appended. After a deletion a new one can take the freed
// slot, and then NewestShortcut has to be read instead, as the twin test does.
int16_t addLoose(frmMain &m, const QString &path, double top = 1000) {
    QString p = path;
    m.AddFile(p, m.picBack, 1200, float(top));
    return int16_t(state().ShortcutCount - 1);
}

// Four pixels from the left at half height, in the label's own coordinates. Press and release
// share this point, so a plain click carries no movement that could be taken for a drag.
QPoint inside(const QWidget *label) {
    return QPoint(4, label->height() / 2);
}

// Sends the press and the release together. Tests that need something to happen while the button
// is down send the two events themselves.
void click(frmMain &m, int i, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(m.lblShortcut(i), Qt::LeftButton, mods, inside(m.lblShortcut(i)));
}

// Captions come out in menu order, top entry first. Null and hidden actions are skipped, but the
// visible "[No Recent Shortcuts]" line is returned like any other entry.
QStringList recentCaptions(frmMain &m) {
    QStringList out;
    for (int i = 0; i < m.mnuRecentShortcut.size(); ++i)
        if (QAction *a = m.mnuRecentShortcut(i); a && a->isVisible())
            out << a->text();
    return out;
}

// Finds the topmost visible entry with this caption, so of two equal captions only the upper one
// can be reached. Returns nullptr when none matches, and the caller triggers the result without a
// check.
QAction *recentEntry(frmMain &m, const QString &caption) {
    for (int i = 0; i < m.mnuRecentShortcut.size(); ++i)
        if (QAction *a = m.mnuRecentShortcut(i); a && a->isVisible() && a->text() == caption)
            return a;
    return nullptr;
}

// The properties command takes no index, so CurrentShortcut has to be set first. The dialog's
// answer is registered before the command runs, because the modal dialog would otherwise be up
// before anything could fill it in.
void rename(frmMain &m, int16_t i, const QString &caption) {
    state().CurrentShortcut = i;
    onNextModal([caption](QWidget *w) {
        auto *dialog = qobject_cast<frmEditLink *>(w);
        QVERIFY(dialog);
        dialog->txtLabel->setText(caption);
        dialog->cmdEditOK->click();
    });
    m.mnuShortcutProperties_Click();
}

// What a workspace wrote to its data folder, each file by its path inside it.
QMap<QString, QByteArray> savedFiles(Workspace &ws) {
    QMap<QString, QByteArray> files;
    // A failed save gives an empty map, and a file that was not written is left out of it. The
    // tests notice either one when they compare the recent menu after loading.
    if (!ws.main().SaveWorkspace(false, false))
        return files;
    const QDir folder(ws.dataFolder());
    for (const QString &name : {QString("Tavendrel.ini"), QString("Containers/0.con")})
        if (folder.exists(name))
            files[name] = testfiles::readFile(folder.filePath(name));
    return files;
}

} // namespace

// Each test builds its own Workspace, sends real or hand-made events to the form and then reads
// what was recorded: shell requests, boxes asked, modals shown and sounds played. These records
// grow through a test, so later checks count earlier starts too. The slots ending in _data supply
// the rows for the test of the same name, which runs once for each row.
class TestLaunching : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aClickStartsOnTheRelease() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/opt/tools/editor");
        shortcut(i).Parameters = QStringLiteral("--new \"a b\"");
        shortcut(i).StartIn = QStringLiteral("/srv/work");
        shortcut(i).RunIn = 3;
        QTest::mousePress(m.lblShortcut(i), Qt::LeftButton, {}, inside(m.lblShortcut(i)));
        // The press alone must not reach the shell; this check has to stand between the two
        // events, as a combined click could not tell which of them started the shortcut.
        QVERIFY(ws.shell().requests.isEmpty());
        ws.passTime(5000); // however long the button was held
        QTest::mouseRelease(m.lblShortcut(i), Qt::LeftButton, {}, inside(m.lblShortcut(i)));
        QCOMPARE(ws.shell().requests.size(), 1);
        // The values are verb, file, parameters, start folder and RunIn, in that order. The empty
        // verb is the plain start, and the quotes inside the parameters arrive unchanged.
        QCOMPARE(ws.shell().requests[0],
                 (ShellRequest{QString(), "/opt/tools/editor", "--new \"a b\"", "/srv/work", 3}));
        QCOMPARE(ws.sound().played, QStringList({state().AppPath + "/click.wav"}));
        QCOMPARE(state().CurrentShortcut, i);
    }

    // The move of 40 by 30 pixels turns the press into a drag and sets ClickShortcut to -1 while
    // the button is still down. The release that follows therefore neither starts the shortcut nor
    // plays the click sound.
    void aPressThatBecameADragStartsNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/opt/tools/editor", 1500);
        ShortcutLabel *label = m.lblShortcut(i);
        QTest::mousePress(label, Qt::LeftButton, {}, inside(label));
        QTest::mouseMove(label, inside(label) + QPoint(40, 30));
        QCOMPARE(m.ClickShortcut, int16_t(-1));
        QVERIFY(m.GetSelection(label)); // the drag selects what it moves
        ws.passTime(400);
        QTest::mouseRelease(label, Qt::LeftButton, {}, inside(label));
        QVERIFY(ws.shell().requests.isEmpty());
        QVERIFY(ws.sound().played.isEmpty());
        // At 15 twips to the pixel, 40 pixels are 600 twips, so the label stands at 1800.
        QCOMPARE(Twips::left(label), 1200.0 + 40 * 15); // stays where it was dropped
        QCOMPARE(m.SelX, int32_t(-1));
        QVERIFY(!m.picShortcut(i)->isHidden());
    }

    // Counterpart of the drag above: 3 pixels and 100 ms instead of 40 pixels and 400 ms. The
    // release counts as a click, and the label goes back to 1200 twips instead of staying at 1245,
    // so an unsteady hand does not shift shortcuts.
    void aQuickSmallDragStillClicks() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/opt/tools/editor", 1500);
        ShortcutLabel *label = m.lblShortcut(i);
        QTest::mousePress(label, Qt::LeftButton, {}, inside(label));
        QTest::mouseMove(label, inside(label) + QPoint(3, 0));
        ws.passTime(100);
        QTest::mouseRelease(label, Qt::LeftButton, {}, inside(label));
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(Twips::left(label), 1200.0); // back where it was pressed
    }

    // The toolkit takes two quick presses at one place for a double-click wherever they land,
    // and hands the second one to a label as the double-click alone. A label that did not have
    // the first press (another shortcut now stands there) takes it as its own click; the label
    // that had both starts once, as a double-click in single-click mode does.
    void aDoubleClickNeedsBothPressesOnOneShortcut_data() {
        // The second row expects two starts because the label of "/opt/b" never saw the first
        // press.
        QTest::addColumn<bool>("sameShortcut");
        QTest::addColumn<QStringList>("started");
        QTest::newRow("both on one shortcut") << true << QStringList({"/opt/a"});
        QTest::newRow("the second on another") << false << QStringList({"/opt/a", "/opt/b"});
    }

    void aDoubleClickNeedsBothPressesOnOneShortcut() {
        QFETCH(bool, sameShortcut);
        QFETCH(QStringList, started);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/opt/a", 1000);
        const int16_t b = addLoose(m, "/opt/b", 2000);
        ShortcutLabel *first = m.lblShortcut(a);
        ShortcutLabel *second = m.lblShortcut(sameShortcut ? a : b);
        // The events are built by hand because the test has to choose which label receives the
        // double-click event, and that event must come without a press of its own before it. On a
        // release the button is no longer among those held, so the set is empty then.
        const auto send = [](ShortcutLabel *label, QEvent::Type type, quint64 at) {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, inside(label), label->mapToGlobal(inside(label)), Qt::LeftButton,
                          held, Qt::NoModifier);
            e.setTimestamp(at);
            QApplication::sendEvent(label, &e);
        };
        const quint64 t = 100000;
        // The first click is complete after 80 ms and the second press follows 200 ms after the
        // first, so the pair is quick enough to be a double-click.
        send(first, QEvent::MouseButtonPress, t);
        send(first, QEvent::MouseButtonRelease, t + 80);
        // This event stands in for the second press. If the label is the first one again, its
        // release adds no start and only "/opt/a" is listed; on the other label the release
        // completes a click of its own and "/opt/b" follows.
        send(second, QEvent::MouseButtonDblClick, t + 200);
        send(second, QEvent::MouseButtonRelease, t + 280);
        QStringList files;
        for (const ShellRequest &r : ws.shell().requests)
            files << r.file;
        QCOMPARE(files, started);
    }

    // Every start that names its shortcut starts it after a drag, which marks only the press
    // that moved as no click.
    void startsThatNameTheirShortcutAfterADrag_data() {
        // The two menu commands are reached by a right-button drag, the others by a left-button
        // one, so both buttons are covered as the drag that comes before a start.
        QTest::addColumn<QString>("start");
        QTest::addColumn<Qt::MouseButton>("dragButton");
        QTest::newRow("launcher t:") << "t:" << Qt::LeftButton;
        QTest::newRow("launcher tag:") << "tag:" << Qt::LeftButton;
        QTest::newRow("Start Selected, right-button drag") << "selected" << Qt::RightButton;
        QTest::newRow("Override Parameters, right-button drag") << "override" << Qt::RightButton;
        QTest::newRow("Enter") << "enter" << Qt::LeftButton;
    }
    void startsThatNameTheirShortcutAfterADrag() {
        QFETCH(QString, start);
        QFETCH(Qt::MouseButton, dragButton);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/opt/tools/editor", 1500);
        shortcut(i).Tags = QStringLiteral("work");
        ShortcutLabel *label = m.lblShortcut(i);
        QTest::mousePress(label, dragButton, {}, inside(label));
        QTest::mouseMove(label, inside(label) + QPoint(40, 30));
        ws.passTime(400);
        QTest::mouseRelease(label, dragButton, {}, inside(label));
        // An open popup would stay up through the steps that follow, so it is closed before the
        // start is tried.
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close(); // the right button's shortcut menu
        // This is the condition the test depends on: the drag's -1 is still there when the start
        // is made. A start that took it as a veto, or as its index, would fail the checks at the
        // end.
        QCOMPARE(m.ClickShortcut, int16_t(-1));
        QVERIFY(ws.shell().requests.isEmpty());
        if (start == "selected") {
            m.StartSelected(false);
        } else if (start == "override") {
            m.mnuStartWithoutParameters_Click();
        } else if (start == "enter") {
            // Enter acts on the selection, so the test first makes sure that the drag selected the
            // label; 13 is the key code of Enter.
            QVERIFY(m.GetSelection(label));
            m.Form_KeyDown(13, 0);
        } else {
            // The launcher text becomes "t: work" or "tag: work", which finds the shortcut by the
            // tag it was given above.
            m.cboSearch->setEditText(start + " work");
            m.LaunchFromLauncher();
        }
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests[0].file, QString("/opt/tools/editor"));
    }

    // Another start while the button still holds a dragged label (a speed-launch digit, Enter)
    // starts what it names; the release that ends the drag starts nothing.
    void aStartDuringADragLeavesTheReleaseADrag_data() {
        // The last row makes no start during the drag. It shows that the release by itself
        // requests nothing, so in the other rows the single request must come from the key.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("started");
        QTest::newRow("digit of another shortcut") << "digit other"
                                                   << "/opt/tools/viewer";
        QTest::newRow("digit of the dragged shortcut") << "digit dragged"
                                                       << "/opt/tools/editor";
        QTest::newRow("Enter on the dragged shortcut") << "enter"
                                                       << "/opt/tools/editor";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void aStartDuringADragLeavesTheReleaseADrag() {
        QFETCH(QString, start);
        QFETCH(QString, started);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/opt/tools/editor", 1500);
        const int16_t other = addLoose(m, "/opt/tools/viewer", 2500);
        // Only one shortcut owns the digit 3, either the other one or the dragged one. The Enter
        // and "nothing" rows set it as well but never press the digit.
        shortcut(start == "digit other" ? other : i).SpeedLaunch = 3;
        ShortcutLabel *label = m.lblShortcut(i);
        QTest::mousePress(label, Qt::LeftButton, {}, inside(label));
        QTest::mouseMove(label, inside(label) + QPoint(40, 30));
        // The key arrives between the move and the release, while the button is still down. That
        // start must not turn the pending release back into a click, which would add a second
        // request.
        if (start.startsWith("digit"))
            m.Form_KeyDown('3', 0);
        else if (start == "enter")
            m.Form_KeyDown(13, 0);
        ws.passTime(400);
        QTest::mouseRelease(label, Qt::LeftButton, {}, inside(label) + QPoint(40, 30));
        QStringList files;
        for (const ShellRequest &r : ws.shell().requests)
            files << r.file;
        // The whole list is compared, so a start of the wrong shortcut and an extra start on the
        // release both fail.
        QCOMPARE(files, started.isEmpty() ? QStringList() : QStringList{started});
        QCOMPARE(Twips::left(label), 1200.0 + 40 * 15); // the drag's place is kept
    }

    // Shift and then Ctrl are clicked on the same label. It is still selected after the second
    // click, and neither release reaches the shell.
    void modifiersSelectAndStartNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/opt/tools/editor");
        click(m, i, Qt::ShiftModifier);
        click(m, i, Qt::ControlModifier);
        QVERIFY(m.GetSelection(m.lblShortcut(i)));
        QVERIFY(ws.shell().requests.isEmpty());
    }

    void doubleClickMode() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/opt/a", 1000);
        const int16_t b = addLoose(m, "/opt/b", 1500);
        // The label's double-click handler does nothing in single-click mode, because the release
        // has already started the shortcut and a second start would follow. The picture's handler
        // does start it in this mode, which gives the first request.
        m.lblShortcut_DblClick(a);
        QVERIFY(ws.shell().requests.isEmpty()); // single-click mode: the release did it
        m.picShortcut_DblClick(a);
        QCOMPARE(ws.shell().requests.size(), 1);

        // From here a single click only changes the selection. The request count stays at the one
        // from above until the double-click event at the end.
        state().DblClickToStart = true;
        click(m, a);
        QVERIFY(m.GetSelection(m.lblShortcut(a)));
        click(m, b);
        QCOMPARE(state().SelectedShortcuts, QList<int16_t>({b})); // only the clicked one
        // A click on the only selected shortcut takes it out of the selection again, so the list
        // is empty.
        click(m, b);
        QVERIFY(state().SelectedShortcuts.isEmpty());
        QCOMPARE(ws.shell().requests.size(), 1);
        // The double-click goes straight to the label as one event, so exactly one start can be
        // put down to it; it becomes request 1, after the picture's request 0.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, inside(m.lblShortcut(b)),
                        m.lblShortcut(b)->mapToGlobal(inside(m.lblShortcut(b))), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m.lblShortcut(b), &dbl);
        QCOMPARE(ws.shell().requests.size(), 2);
        QCOMPARE(ws.shell().requests[1].file, QString("/opt/b"));
    }

    void elevenLaunchesLeaveTenRecentEntries() {
        Workspace ws;
        frmMain &m = ws.main();
        QCOMPARE(recentCaptions(m), QStringList({"[No Recent Shortcuts]"}));
        // The tops are 300 twips apart, which is 20 pixels, and the slots run from 0 to 10 in the
        // order of the captions.
        for (int i = 0; i < 11; ++i)
            addLoose(m, QString("/opt/app%1").arg(i), 600 + i * 300);
        for (int i = 0; i < 11; ++i)
            click(m, i);
        QStringList expected;
        // The newest start is on top, so the list runs from app10 down to app1. The eleventh start
        // has pushed out app0, the oldest entry.
        for (int i = 10; i >= 1; --i)
            expected << QString("app%1").arg(i);
        QCOMPARE(recentCaptions(m), expected);
        // The entry's tag holds the slot of its shortcut as text, here slot 10 for app10. The
        // caption alone could not tell two shortcuts of the same name apart.
        QCOMPARE(tagOf(m.mnuRecentShortcut(0)), QString("10"));
        click(m, 8); // third: moves to the top without a duplicate
        expected.removeAll("app8");
        expected.prepend("app8");
        QCOMPARE(recentCaptions(m), expected);
        click(m, 8); // the top again keeps the order
        QCOMPARE(recentCaptions(m), expected);
        // The order is now app8, app10, app9, so index 2 is app9. A start from the menu moves its
        // entry to the top just as a click does.
        m.mnuRecentShortcut(2)->trigger(); // "app9"
        QCOMPARE(ws.shell().requests.last().file, QString("/opt/app9"));
        QCOMPARE(recentCaptions(m).first(), QString("app9"));
    }

    // The shortcut in slot 0 is there to be started by mistake: the placeholder also stands at
    // index 0 of the menu and must not be taken for an entry that names that slot.
    void thePlaceholderStartsNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        addLoose(m, "/opt/a");
        m.mnuRecentShortcut(0)->trigger();
        QVERIFY(ws.shell().requests.isEmpty());
    }

    // Started "tool", "abs", "calc" (the menu: calc, abs, tool), "abs" renamed, saved and
    // loaded again: the "abs" entry matches no shortcut, and whatever moves it in the menu it
    // starts nothing, the shortcut in slot 0 least of all.
    void aRecentEntryBoundToNothingStartsNothing_data() {
        // The rows differ in how the entry's place in the menu changes before it is chosen. If its
        // unbound mark were lost in such a move, the entry would name some slot again.
        QTest::addColumn<QString>("then");
        QTest::newRow("chosen at once") << "";
        QTest::newRow("moved up by the deletion of the entry above") << "delete calc";
        QTest::newRow("kept by the compaction of the menu") << "start tool";
    }

    void aRecentEntryBoundToNothingStartsNothing() {
        QFETCH(QString, then);
        QMap<QString, QByteArray> saved;
        {
            // The inner block ends the first workspace before the second one is built, since both
            // work on the one state that state() returns. Only the saved bytes pass between them.
            Workspace ws;
            frmMain &m = ws.main();
            // The slots are zero 0, tool 1, abs 2 and calc 3. Slot 0 is filled on purpose: an
            // unbound entry treated as 0 would start "/opt/zero" and be noticed.
            QCOMPARE(addLoose(m, "/opt/zero", 600), int16_t(0));
            const int16_t tool = addLoose(m, "/opt/tool", 1000);
            const int16_t abs = addLoose(m, "/opt/abs", 1400);
            const int16_t calc = addLoose(m, "/opt/calc", 1800);
            for (const int16_t i : {tool, abs, calc})
                click(m, i);
            // The rename reaches the shortcut but not the menu, which still says "abs". After
            // loading, no shortcut has that caption, so the entry cannot be bound.
            rename(m, abs, "renamed");
            QCOMPARE(recentCaptions(m), QStringList({"calc", "abs", "tool"}));
            saved = savedFiles(ws);
        }
        Workspace ws(withFiles(saved));
        frmMain &m = ws.main();
        QCOMPARE(recentCaptions(m), QStringList({"calc", "abs", "tool"}));
        QStringList expected;
        // Slots 3 and 1 are those of calc and tool, the same after loading as before saving.
        // Deleting calc lets "abs" move up to the top; starting tool pushes it down to the last
        // place.
        if (then == "delete calc") {
            m.DeleteShortcut(3);
            QCOMPARE(recentCaptions(m), QStringList({"abs", "tool"}));
        } else if (then == "start tool") {
            click(m, 1);
            QCOMPARE(recentCaptions(m), QStringList({"tool", "calc", "abs"}));
            expected << "/opt/tool";
        }
        // Read after the deletion or the click, both of which may change it, so that the last
        // check measures only what the trigger did.
        const int16_t current = state().CurrentShortcut;
        recentEntry(m, "abs")->trigger();
        QStringList files;
        for (const ShellRequest &request : ws.shell().requests)
            files << request.file;
        QCOMPARE(files, expected);
        QCOMPARE(state().CurrentShortcut, current);
    }

    // Two shortcuts of one caption at one place, both in the menu: each entry is bound to one
    // of them at load, so deleting one leaves no entry behind that names its freed slot.
    void recentEntriesOfTwinShortcutsBindToBoth() {
        QMap<QString, QByteArray> saved;
        {
            Workspace ws;
            frmMain &m = ws.main();
            addLoose(m, "/opt/zero", 600);
            // Both paths end in "twin" and both labels stand at the same place, so caption and
            // position cannot tell slots 1 and 2 apart. Binding has to give each entry a shortcut
            // that no other entry has taken.
            const int16_t first = addLoose(m, "/opt/first/twin", 1200);
            const int16_t second = addLoose(m, "/opt/second/twin", 1200);
            click(m, second);
            click(m, first);
            QCOMPARE(recentCaptions(m), QStringList({"twin", "twin"}));
            saved = savedFiles(ws);
        }
        Workspace ws(withFiles(saved));
        frmMain &m = ws.main();
        m.DeleteShortcut(1);
        QCOMPARE(recentCaptions(m), QStringList({"twin"}));
        // The newcomer fills slot 1, freed by the deletion. If the remaining entry still named
        // that slot, it would start the newcomer instead of the second twin in slot 2.
        addLoose(m, "/opt/newcomer", 2400);
        QCOMPARE(state().NewestShortcut, int16_t(1)); // in the freed slot
        m.mnuRecentShortcut(0)->trigger();
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests[0].file, QString("/opt/second/twin"));
    }

    void shellResultsAreReported_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("inDialog");
        // The last value tells where the message must appear: true for the error line in the
        // shortcut's properties, false for a message box. Code 31 has two rows because its text
        // also depends on whether the start was made as administrator.
        const auto row = [](const char *name, int code, bool admin, const char *message,
                            bool dialog) {
            QTest::newRow(name) << code << admin << QString(message) << dialog;
        };
        row("2", 2, false, "File not found", true);
        row("3", 3, false, "Path not found", true);
        row("5", 5, false, "Path/file access error", true);
        row("8", 8, false, "Out of memory", false);
        row("11", 11, false, "The executable file is invalid or corrupt", true);
        row("26", 26, false, "A sharing violation occurred.", false);
        row("27", 27, false, "This file type does not have a valid file association.", true);
        row("28", 28, false,
            "The file could not be opened due to time out. Please try again in a moment.", false);
        row("29", 29, false,
            "The file could not be opened because the DDE transaction failed. Please try again "
            "in a moment.",
            false);
        row("30", 30, false,
            "The file could not be opened because the target application is busy. Please try "
            "again in a moment.",
            false);
        row("31", 31, false, "No application is associated with this file type.", true);
        row("31 admin", 31, true, "Failed to run as administrator.", true);
        row("32", 32, false, "The specified dynamic-link library was not found.", true);
        row("other", 19, false,
            "An error occurred while trying to open or print the selected file.", true);
        row("0 is a failure", 0, false,
            "An error occurred while trying to open or print the selected file.", true);
    }
    void shellResultsAreReported() {
        QFETCH(int, code);
        QFETCH(bool, admin);
        QFETCH(QString, message);
        QFETCH(bool, inDialog);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/opt/tools/editor");
        shortcut(i).Admin = admin;
        // The recording shell hands this code back for the next request, so no program has to
        // exist or fail.
        ws.shell().answers = {code};
        QString dialogError;
        // Registered for every row, before the click, because the dialog is modal and opens inside
        // it. The captured text is read only in the rows that report in the dialog.
        onNextModal([&dialogError](QWidget *w) {
            auto *dialog = qobject_cast<frmEditLink *>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Shortcut Properties"));
            dialogError = dialog->lblError->text();
        });
        click(m, i);
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests[0].verb, admin ? QString("runas") : QString());
        if (inDialog) {
            QCOMPARE(dialogError, "Error: " + message);
            QVERIFY(askedBoxes().isEmpty());
        } else {
            QCOMPARE(askedBoxes().size(), 1);
            QCOMPARE(askedBoxes()[0].text, message);
            QCOMPARE(askedBoxes()[0].style, 16);
            QCOMPARE(askedBoxes()[0].title, QString("Error"));
        }
        QCOMPARE(recentCaptions(m), QStringList({"editor"})); // a failed start is recent too
    }

    // With nothing set up to open folders or web addresses, what is missing is named in a box
    // and no shortcut's properties open as if it were broken. The desktop is asked through
    // xdg-mime, here a script on the search path that names a handler or none; its xdg-open
    // records what it was given. A headline whose link is no web address opens nothing.
    void whatNothingOpensIsNamed_data() {
        // An empty message means that the target must be opened. The headline without a link has
        // the same message in both handler states, since it is turned down whatever the desktop
        // names.
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<QString>("message");
        const QString noBrowser = "No web browser is set up to open web addresses.";
        const QString noFiler = "No file manager is set up to open folders.";
        for (const bool handler : {true, false}) {
            const char *const how = handler ? "; the desktop names a handler" : "; it names none";
            QTest::addRow("folder shortcut%s", how)
                << "folder" << handler << (handler ? QString() : noFiler);
            QTest::addRow("web shortcut%s", how)
                << "web" << handler << (handler ? QString() : noBrowser);
            QTest::addRow("headline%s", how)
                << "headline" << handler << (handler ? QString() : noBrowser);
            QTest::addRow("online tour (F1)%s", how)
                << "tour" << handler << (handler ? QString() : noBrowser);
            QTest::addRow("headline without a link%s", how)
                << "about:blank" << handler << "This headline has no web page.";
        }
    }
    void whatNothingOpensIsNamed() {
        QFETCH(QString, start);
        QFETCH(bool, handler);
        QFETCH(QString, message);
        Workspace ws;
        frmMain &m = ws.main();
        const QString bin = ws.tempPath() + "/bin";
        const QString opened = ws.tempPath() + "/opened.txt";
        // Without a handler the script still ends with success and merely prints nothing, so it is
        // the empty output that must be understood as "none".
        testfiles::writeScript(bin + "/xdg-mime", handler ? "echo handler.desktop" : "exit 0");
        testfiles::argumentRecorder(bin + "/xdg-open", opened);
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        // The guard puts the environment back on every way out. The check macros return from the
        // function at the first failure, and later tests in this process would otherwise keep the
        // changed search path.
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", path);
            qputenv("BROWSER", browser);
        });
        // The script folder goes in front, so its xdg-mime and xdg-open are found before installed
        // ones, while the rest of the path stays usable for the scripts themselves.
        qputenv("PATH", bin.toUtf8() + ":" + path);
        // A browser named in the environment of the machine running the tests could otherwise
        // influence the result.
        qunsetenv("BROWSER");
        // Replaces the recording shell with the real Linux one, so from here the outcome is read
        // from the boxes and from opened.txt, not from the requests.
        state().platform.shell = std::make_unique<LinuxShell>();

        QString target;
        if (start == "folder") {
            target = ws.tempPath();
            m.StartShortcut(addLoose(m, target), false, QString(), false);
        } else if (start == "web") {
            target = "https://example.org/start";
            QString address = target;
            m.AddURL(address, "Example", m.picBack, 1200, 2000, QString());
            m.StartShortcut(state().NewestShortcut, false, QString(), false);
        } else if (start == "tour") {
            // The page name is appended to the server address, whose final slash is therefore part
            // of the setting. With the scripts in place no connection to that address is made by
            // opening the page.
            state().WebServer = "http://127.0.0.1:9/";
            target = "http://127.0.0.1:9/tavendrel_tour.html";
            m.mnuTips_Click();
        } else {
            target = start == "headline" ? "https://example.org/news/1" : start;
            FeedLinks::OpenHeadlineLink(target);
        }
        QStringList texts;
        for (const AskedBox &box : askedBoxes())
            texts << box.text;
        QCOMPARE(texts, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(state().seams.modalsShown, QStringList()); // no properties, no red line
        // The opener runs as a process of its own, so its record may appear some time after the
        // start and is polled for up to ten seconds. In the other case the box must have been
        // shown and no record may exist.
        if (message.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(testfiles::linesOf(opened).contains(target), 10000);
        else
            QVERIFY(!QFile::exists(opened));
    }

    // A document that nothing opens says why, in a box, and its shortcut's properties do not
    // open as if it were broken: the desktop names no application for its kind (xdg-mime), or
    // the application it names fails (its opener, xdg-open, fails after the start).
    void aDocumentThatNothingOpensIsNamed_data() {
        // The rows cover three outcomes: no application is named, one is named but its opener ends
        // with exit code 3, and one is named whose opener ends with 0.
        QTest::addColumn<QString>("query"); // the body of the xdg-mime stand-in
        QTest::addColumn<int>("openerExit");
        QTest::addColumn<QString>("message"); // "" where nothing is told
        QTest::newRow("no application named")
            << "exit 0" << 0
            << "No application is set up to open this kind of file (plain text document).";
        QTest::newRow("the opener fails")
            << "echo editor.desktop" << 3
            << "editor could not open this file (plain text document): it ended with an error.";
        QTest::newRow("the opener opens it") << "echo editor.desktop" << 0 << "";
    }
    void aDocumentThatNothingOpensIsNamed() {
        QFETCH(QString, query);
        QFETCH(int, openerExit);
        QFETCH(QString, message);
        const bool told = !message.isEmpty();
        Workspace ws;
        frmMain &m = ws.main();
        const QString bin = ws.tempPath() + "/bin";
        const QString opened = ws.tempPath() + "/opened.txt";
        testfiles::writeScript(bin + "/xdg-mime", query);
        // The script notes its first argument before it ends with the row's exit code, so the
        // quiet row can prove that the document itself was handed over.
        testfiles::writeScript(bin + "/xdg-open", "printf '%s\\n' \"$1\" > '" + opened +
                                                      "'; exit " + QString::number(openerExit));
        const QByteArray path = qgetenv("PATH");
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        qputenv("PATH", bin.toUtf8() + ":" + path);
        state().platform.shell = std::make_unique<LinuxShell>();
        const QString document = testfiles::writeFile(ws.tempPath() + "/notes.txt", "x");
        m.StartShortcut(addLoose(m, document), false, QString(), false);
        if (told) {
            // A failing opener is known only once its process has ended, after StartShortcut has
            // returned, so the box is waited for instead of being expected at once.
            QTRY_COMPARE_WITH_TIMEOUT(askedBoxes().size(), 1, 20000);
            QCOMPARE(askedBoxes()[0].text, message);
            QCOMPARE(askedBoxes()[0].style, 16);
            QCOMPARE(askedBoxes()[0].title, QString("Error"));
        } else {
            // Opened: once its opener has ended, nothing more is said.
            QTRY_VERIFY_WITH_TIMEOUT(testfiles::linesOf(opened) == QStringList{document}, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(!testfiles::childRunning("xdg-open"), 20000);
            // Gives a report still queued from the ended process its chance to arrive. Checking
            // for boxes before this could pass merely because the report had not been handled yet.
            QCoreApplication::processEvents();
            QVERIFY(askedBoxes().isEmpty());
        }
        QCOMPARE(state().seams.modalsShown, QStringList()); // no properties, no red line
    }

    void successIsSilent() {
        Workspace ws;
        frmMain &m = ws.main();
        addLoose(m, "/opt/tools/editor");
        // 33 lies just above 32, the highest code in the table of failures, and is therefore the
        // lowest value above them to be tested as success.
        ws.shell().answers = {33};
        click(m, 0);
        QVERIFY(askedBoxes().isEmpty());
        QVERIFY(state().seams.modalsShown.isEmpty());
    }

    void confirmationDeclined() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/opt/tools/editor");
        shortcut(i).Confirm = true;
        // The answer is queued before the click because the question is asked while the click is
        // being handled. In this test 7 declines the start and 6 accepts it.
        answerNextBoxes({7});
        click(m, i);
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text, QString("Start editor?"));
        QCOMPARE(askedBoxes()[0].style, 52);
        QCOMPARE(askedBoxes()[0].title, QString("Launch Confirmation"));
        QVERIFY(ws.shell().requests.isEmpty());
        // A declined start leaves no recent entry, unlike a start that was tried and failed.
        QCOMPARE(recentCaptions(m), QStringList({"[No Recent Shortcuts]"}));
        answerNextBoxes({6});
        click(m, i);
        QCOMPARE(ws.shell().requests.size(), 1);
    }

    void commandsAndAdministrators() {
        Workspace ws;
        frmMain &m = ws.main();
        // The path of a command shortcut plays no part: the request names cmd.exe, and the
        // parameters follow "/c ". RunIn was not set on either shortcut and reaches the shell as
        // 1.
        const int16_t c = addLoose(m, "ignored path", 1000);
        shortcut(c).Command = true;
        shortcut(c).Parameters = QStringLiteral("echo hi > out.txt");
        shortcut(c).StartIn = QStringLiteral("/srv");
        const int16_t a = addLoose(m, "/opt/tools/admin", 1500);
        shortcut(a).Admin = true;
        shortcut(a).Parameters = QStringLiteral("-x");
        click(m, c);
        click(m, a);
        QCOMPARE(ws.shell().requests[0],
                 (ShellRequest{"open", "cmd.exe", "/c echo hi > out.txt", "/srv", 1}));
        QCOMPARE(ws.shell().requests[1], (ShellRequest{"runas", "/opt/tools/admin", "-x", "", 1}));
        // The last argument asks for elevation and turns the verb from "open" into "runas",
        // although the shortcut itself is not marked for it.
        m.StartShortcut(c, false, QString(), true); // forced elevation
        QCOMPARE(ws.shell().requests[2].verb, QString("runas"));
        // The third argument replaces the stored "-x" for this start; the empty string passed
        // elsewhere leaves the stored parameters in use.
        m.StartShortcut(a, false, QStringLiteral("--other"), false); // parameter override
        QCOMPARE(ws.shell().requests[3].parameters, QString("--other"));
    }

    void driveRelativePathsReachTheShellResolved() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "placeholder");
        // The leading "@" stands for the application's drive in the path and the start folder, so
        // "@/apps/tool" becomes the drive followed by "/apps/tool". Parameters are the user's own
        // text and keep their "@".
        shortcut(i).Path = QStringLiteral("@/apps/tool");
        shortcut(i).StartIn = QStringLiteral("@/apps");
        shortcut(i).Parameters = QStringLiteral("@keep/as/is");
        click(m, i);
        const QString drive = MainModule::AppDriveLetter();
        QCOMPARE(ws.shell().requests[0], (ShellRequest{QString(), drive + "/apps/tool",
                                                       "@keep/as/is", drive + "/apps", 1}));
    }

    void aMissingShareIsNotWaitedFor() {
        Workspace ws;
        frmMain &m = ws.main();
        // The escaped text is the network path \\server\share\tool.exe. The form reports it as not
        // found itself: the request list stays empty, so the shell is never asked to look for the
        // share.
        const int16_t i = addLoose(m, "\\\\server\\share\\tool.exe");
        QString dialogError;
        onNextModal([&dialogError](QWidget *w) {
            dialogError = qobject_cast<frmEditLink *>(w)->lblError->text();
        });
        click(m, i);
        QVERIFY(ws.shell().requests.isEmpty());
        QCOMPARE(dialogError, QString("Error: File not found"));
        QCOMPARE(recentCaptions(m).size(), 1);
    }

    void speedLaunchDigits() {
        Workspace ws;
        frmMain &m = ws.main();
        for (int i = 0; i < 3; ++i)
            addLoose(m, QString("/opt/app%1").arg(i), 600 + i * 400);
        // Two shortcuts share the digit 5 and only the one in the lower slot starts. The return
        // value tells whether a shortcut was found for the key, so 4 and 0, which were given to
        // none, return false.
        shortcut(1).SpeedLaunch = 5;
        shortcut(2).SpeedLaunch = 5;
        QVERIFY(!m.SpeedLaunchByKey('4'));
        QVERIFY(ws.shell().requests.isEmpty());
        QVERIFY(m.SpeedLaunchByKey('5'));
        QCOMPARE(ws.shell().requests.size(), 1);
        QCOMPARE(ws.shell().requests[0].file, QString("/opt/app1"));
        QVERIFY(!m.SpeedLaunchByKey('0'));
    }

    void tagStartHandsOver() {
        Workspace ws;
        frmMain &m = ws.main();
        for (int i = 0; i < 4; ++i)
            addLoose(m, QString("/opt/app%1").arg(i), 600 + i * 400);
        // Tags are separated by commas and compared whole, without regard to case. "Music, work"
        // therefore matches "WORK" in slot 2, but not "us" in slot 3, although those letters occur
        // in "Music".
        shortcut(0).TagStart = true;
        shortcut(0).Tags = QStringLiteral("Music, work");
        shortcut(1).Tags = QStringLiteral("jazz");
        shortcut(2).Tags = QStringLiteral("WORK");
        shortcut(3).Tags = QStringLiteral("us");
        click(m, 0);
        // Itself and app2, in slot order; "us" is only a part of a tag.
        QCOMPARE(ws.shell().requests.size(), 2);
        QCOMPARE(ws.shell().requests[0].file, QString("/opt/app0"));
        QCOMPARE(ws.shell().requests[1].file, QString("/opt/app2"));
        // A tag start without tags has nothing to hand over to. It tells the user so and does not
        // fall back to starting the shortcut itself, which is why the count stays at 2.
        shortcut(1).TagStart = true;
        shortcut(1).Tags.clear();
        m.StartShortcut(1, false, QString(), false);
        QCOMPARE(askedBoxes().last().text,
                 QString("Tag Start: The selected shortcut does not have any tags"));
        QCOMPARE(ws.shell().requests.size(), 2);
    }

    void aMissingTargetIsRedrawnAndReported() {
        Workspace ws;
        frmMain &m = ws.main();
        QDir().mkpath(ws.tempPath() + "/stick");
        const QString file = ws.tempPath() + "/stick/tool";
        // The file does not exist yet when the shortcut is added, and its picture is tagged -1.
        // The file is created only afterwards, so the start finds a target that the picture does
        // not show yet.
        const int16_t i = addLoose(m, file);
        QCOMPARE(tagOf(m.picShortcut(i)), QString("-1"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Code 2 is reported in the properties dialog, so a handler has to be waiting for it even
        // though its content does not matter here. The redrawing is thus checked on a start that
        // fails.
        ws.shell().answers = {2};
        onNextModal([](QWidget *) {});
        click(m, i);
        QCOMPARE(tagOf(m.picShortcut(i)), QString("0")); // drawn again before the start
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated meta-object code has to
// be included here, after the class, for the test slots to be found.
TAVENDREL_TEST_MAIN(TestLaunching)
#include "test_launching.moc"
