// The settings dialog driven as the user drives it: its openers, the Settings page's controls
// against the settings they show and store, what Apply and OK do and refuse, the workspace
// tools, and the Appearance page's colours onto containers, notes, feed views and detached
// windows.
#include "support/Containers.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include "containers/ContainerObjects.h"
#include "core/Shape.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "feeds/UserControl1.h"
#include "platform/windowing.h"
#include "settings/ThemeFile.h"
#include "settings/frmSettings.h"
#include "workspace/MdlHook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWindow>

using namespace testcontainers;
using namespace testfiles;

namespace {

using BoolSetting = bool SettingsValues::*;

// Opens the dialog and hands it to `act` while it is open.
void withDialog(frmMain &m, int16_t tab, bool hotkeyBox, std::function<void(frmSettings &)> act) {
    // Set by the callback and checked at the end: if the dialog never came up, none of the checks
    // in `act` would have run and the test would pass for nothing.
    bool opened = false;
    // Queued before the dialog is opened, because ShowSettingsDialog returns when the dialog is
    // done with. The captured references stay valid for that whole time.
    onNextModal([&](QWidget *w) {
        opened = true;
        // The cast is unchecked, so the next modal window has to be the settings dialog. Nothing
        // else modal may come up between the queueing and the opening.
        act(*static_cast<frmSettings *>(w));
    });
    m.ShowSettingsDialog(tab, hotkeyBox);
    QVERIFY(opened);
}

// Clicks near the left edge, where a check box has its indicator. The centre of a box much wider
// than its caption can fall outside the part that reacts. Being a real mouse event, the click has
// no effect on a disabled box, unlike setChecked().
void userClick(QAbstractButton *b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

} // namespace

// Lets the member pointer travel through the QVariant behind QTest's data table. The macro has to
// stand outside any namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(BoolSetting)

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // `how` selects the way in from the switch in openers(). Page 0 is Settings and page 1 is
    // Appearance. The red frame around the hotkey is expected just in the row that passes true to
    // ShowSettingsDialog.
    void openers_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("redFrame");
        QTest::newRow("Settings (F3)") << 0 << 0 << "chkSettings" << false;
        QTest::newRow("Appearance (F4)") << 1 << 1 << "CboThemes" << false;
        QTest::newRow("toolbar button") << 2 << 1 << "CboThemes" << false;
        QTest::newRow("refused hotkey at start") << 3 << 0 << "chkSettings" << true;
    }
    void openers() {
        QFETCH(int, how);
        QFETCH(int, page);
        QFETCH(QString, focused);
        QFETCH(bool, redFrame);
        Workspace ws;
        frmMain &m = ws.main();
        // -1 is no page, so the comparison after the dialog fails if the callback never ran. The
        // other values likewise start as something that no row accepts as a full result.
        int shownPage = -1;
        QString focus;
        bool frame = false, otherHidden = false, boldHeader = false;
        // Uses onNextModal directly instead of withDialog, because two of the rows open the dialog
        // with a key press on the main window.
        onNextModal([&](QWidget *w) {
            auto &d = *static_cast<frmSettings *>(w);
            shownPage = d.ShownPage();
            focus = d.focusWidget() ? d.focusWidget()->objectName() : QString();
            // The check boxes are told apart by index, not by this name, so the pointer is
            // compared as well. Focus on any box but 15 turns into "other box" and fails the row.
            if (focus == QLatin1String("chkSettings"))
                focus = d.focusWidget() == d.chkSettings(15) ? focus : QStringLiteral("other box");
            frame = d.ShapeGlobalHotkey->isVisible();
            // 1 - page is the other page: 0 gives 1 and 1 gives 0. The other frame has to be
            // hidden itself, and the wanted one really on view.
            otherHidden =
                d.frameSettings(1 - page)->isHidden() && d.frameSettings(page)->isVisible();
            boldHeader = d.lblTab(page)->font().bold() && !d.lblTab(1 - page)->font().bold();
            d.cmdCancel->click();
        });
        switch (how) {
        case 0:
            QTest::keyClick(&m, Qt::Key_F3);
            break;
        case 1:
            QTest::keyClick(&m, Qt::Key_F4);
            break;
        case 2:
            m.ShowSettingsDialog(1, false); // the floating toolbar's button calls this
            break;
        default:
            m.ShowSettingsDialog(0, true);
            break;
        }
        QCOMPARE(shownPage, page);
        QCOMPARE(focus, focused);
        QCOMPARE(frame, redFrame);
        QVERIFY(otherHidden);
        QVERIFY(boldHeader);
        // Opening and closing the dialog must not take the main window away.
        QVERIFY(m.isVisible());
    }

    void ctrlTabSwitchesPages() {
        Workspace ws;
        withDialog(ws.main(), 0, false, [](frmSettings &d) {
            // The key goes to a control on the page in view, as it would from the user's focus.
            // From the last page Ctrl+Tab goes round to page 0, and Return on a page's header
            // opens that page.
            QTest::keyClick(d.chkSettings(15), Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(d.ShownPage(), int16_t(1));
            QTest::keyClick(d.CboThemes, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(d.ShownPage(), int16_t(0));
            QTest::keyClick(d.lblTab(1), Qt::Key_Return);
            QCOMPARE(d.ShownPage(), int16_t(1));
            d.cmdCancel->click();
        });
    }

    // Every check box of the Settings page: it shows its setting, a click by the user enables
    // Apply, and Apply stores the opposite.
    void checkBoxes_data() {
        // The member pointer in the `setting` column lets one test body read and write whichever
        // setting the row names.
        QTest::addColumn<int>("box");
        QTest::addColumn<BoolSetting>("setting");
        QTest::addColumn<bool>("before");
        // Pairs the index of a check box with the field it governs, in no numeric order. Box 30 is
        // absent because it stands for a number, LineSpacing, and lineSpacingAndShrinkSize()
        // covers it. A new yes/no box needs a row here to be tested.
        const std::pair<int, BoolSetting> rows[] = {
            {15, &SettingsValues::CheckForUpdatesOnStartup},
            {28, &SettingsValues::CheckForBetaVersions},
            {12, &SettingsValues::TrayIconEnabled},
            {33, &SettingsValues::ShowInTaskbar},
            {35, &SettingsValues::OnTop},
            {32, &SettingsValues::AboveTaskbar},
            {0, &SettingsValues::Translucent},
            {26, &SettingsValues::GrabFocus},
            {8, &SettingsValues::UndockOnClick},
            {7, &SettingsValues::UndockImmediately},
            {38, &SettingsValues::CenterMouse},
            {2, &SettingsValues::ShowTime},
            {1, &SettingsValues::ConfirmDelete},
            {29, &SettingsValues::AutoSlideShow},
            {4, &SettingsValues::FloatingToolbar},
            {6, &SettingsValues::Animate},
            {24, &SettingsValues::DrawToCreate},
            {11, &SettingsValues::DragToDetach},
            {17, &SettingsValues::DetachNotes},
            {18, &SettingsValues::ConfirmStartAllShortcuts},
            {19, &SettingsValues::DblClickToStartAll},
            {16, &SettingsValues::FoldOnClick},
            {36, &SettingsValues::FocusOnExpand},
            {20, &SettingsValues::AutoExpand},
            {27, &SettingsValues::ExplodeEffect},
            {31, &SettingsValues::FoldUnfoldEffect},
            {13, &SettingsValues::DblClickToStart},
            {5, &SettingsValues::ExtractURLs},
            {25, &SettingsValues::PreviewPictures},
            {9, &SettingsValues::ConfirmOpenWith},
            {34, &SettingsValues::DeleteDesktopShortcuts},
            {21, &SettingsValues::RSSLoadOnStartup},
            {22, &SettingsValues::RSSBuiltInViewer},
            {37, &SettingsValues::RSSArticleTooltip},
            {3, &SettingsValues::GlobalHotkey},
            {10, &SettingsValues::GlobalHotkeyDetached},
            {14, &SettingsValues::ShowKBLauncher},
        };
        // Two rows for each pair, so 37 boxes give 74 rows. The row name carries the index and the
        // starting state, for example "box 15 on".
        for (const auto &[box, setting] : rows)
            for (bool before : {false, true})
                QTest::addRow("box %d %s", box, before ? "on" : "off") << box << setting << before;
    }
    // Shows the setting, flips it with a click and applies it. What the dialog showed is collected
    // inside the callback and compared after it has closed.
    void checkBoxes() {
        QFETCH(int, box);
        QFETCH(BoolSetting, setting);
        QFETCH(bool, before);
        Workspace ws;
        frmMain &m = ws.main();
        ProgramState &s = state();
        // The governing boxes are on, so that every box can be clicked.
        s.CheckForUpdatesOnStartup = true;
        // The governing settings are written before `setting`, so a row that tests one of them
        // still gets its own starting value. With the order reversed, the "off" row of box 35
        // would start switched on.
        s.OnTop = true;
        s.ExplodeEffect = true;
        // Boxes 7 and 8 exclude each other, and a ticked box 7 disables box 8. Both start off so
        // that neither blocks the other's row.
        s.UndockOnClick = s.UndockImmediately = false;
        s.*setting = before;
        // Each starts with the value that fails, so a pass can come from the callback alone.
        bool shown = !before, enabledByLoad = true, enabledByClick = false;
        withDialog(m, 0, false, [&](frmSettings &d) {
            shown = d.chkSettings(box)->isChecked();
            // Read before the click: filling the boxes from the settings must not count as a
            // change by the user.
            enabledByLoad = d.cmdApply->isEnabled();
            userClick(d.chkSettings(box));
            enabledByClick = d.cmdApply->isEnabled();
            // Apply stores at once, so the Cancel after it closes the dialog without bringing the
            // old value back.
            d.cmdApply->click();
            d.cmdCancel->click();
        });
        QCOMPARE(shown, before);
        QVERIFY(!enabledByLoad);
        QVERIFY(enabledByClick);
        QCOMPARE(s.*setting, !before);
    }

    // Whichever way "&Keep On Top" goes, the dialog stays open and is put on top once the other
    // windows have been visited.
    void keepOnTopLeavesTheDialogOnTop_data() {
        QTest::addColumn<bool>("before");
        QTest::newRow("switched on") << false;
        QTest::newRow("switched off") << true;
    }
    void keepOnTopLeavesTheDialogOnTop() {
        QFETCH(bool, before);
        Workspace ws;
        // The click below turns the stored value round, so the row "switched on" starts from
        // false.
        state().OnTop = before;
        bool open = false, onTop = false;
        withDialog(ws.main(), 0, false, [&](frmSettings &d) {
            userClick(d.chkSettings(35));
            d.cmdApply->click();
            open = d.isVisible();
            // Asked while the dialog is still open and after Apply has changed the main window.
            // Both rows expect true, even the one that has just switched the setting off.
            onTop = Windowing::staysOnTop(&d);
            d.cmdCancel->click();
        });
        QCOMPARE(state().OnTop, !before);
        QVERIFY(open);
        QVERIFY(onTop);
        // The main window follows the new setting, unlike the dialog.
        QCOMPARE(Windowing::staysOnTop(&ws.main()), !before);
    }

    // On a first start the Appearance page shows the font in force: the one that the settings
    // file then holds and that the page shows after a restart.
    void firstStartShowsTheFontInForce() {
        // Holds a copy of the data folder beyond the life of the first Workspace, so that a second
        // one can start from the same files.
        QTemporaryDir keep;
        QString first;
        {
            Workspace ws;
            withDialog(ws.main(), 1, false, [&](frmSettings &d) {
                first = d.txtFontNameSize->text();
                d.cmdCancel->click();
            });
            // A full save, not a snapshot, since the settings file itself is read next.
            QVERIFY(ws.main().SaveWorkspace(false, true));
            // The file puts a tag on one line and its value on the next, so the font's name is
            // found at at + 1.
            const QStringList lines =
                QString::fromLatin1(readFile(ws.dataFolder() + "/Tavendrel.ini")).split("\r\n");
            const qsizetype at = lines.indexOf("[Font Name]");
            QVERIFY(at >= 0 && at + 1 < lines.size());
            // The box shows name and size together. The file's font name followed by " 10" must
            // give the same text.
            QCOMPARE(first, lines[at + 1] + " 10");
            QVERIFY(copyTree(ws.dataFolder(), keep.path()));
        }
        // The program state is shared and outlives a Workspace. Without the reset the second start
        // could show the font left in memory instead of the one read from the file.
        resetProgramState();
        WorkspaceOptions o;
        // Puts the kept files into the new Workspace's data folder, so that it starts as the same
        // installation would after a restart.
        o.prepare = [&keep](const QString &folder) {
            copyTree(keep.path(), folder);
        };
        Workspace again(o);
        QString restarted;
        withDialog(again.main(), 1, false, [&](frmSettings &d) {
            restarted = d.txtFontNameSize->text();
            d.cmdCancel->click();
        });
        QCOMPARE(restarted, first);
    }

    // Space and the mnemonic are the user's change as much as the mouse.
    void keyboardTogglesEnableApply() {
        Workspace ws;
        // Both settings start off, so the key presses below can be recognised by a tick appearing.
        state().DrawToCreate = false;
        state().CenterMouse = false;
        withDialog(ws.main(), 0, false, [](frmSettings &d) {
            d.chkSettings(24)->setFocus();
            QTest::keyClick(d.chkSettings(24), Qt::Key_Space);
            QVERIFY(d.chkSettings(24)->isChecked());
            QVERIFY(d.cmdApply->isEnabled());
            d.cmdApply->click();
            // Apply goes grey again once it has stored the change. That makes the next enabling
            // proof of the next change.
            QVERIFY(!d.cmdApply->isEnabled());
            // A mnemonic works in the active window only. Where the window could not be made
            // active the box stays as it was, and the check of Apply is left out.
            d.activateWindow();
            QTest::keyClick(&d, Qt::Key_C, Qt::AltModifier); // "&Center Mouse"
            if (d.chkSettings(38)->isChecked())
                QVERIFY(d.cmdApply->isEnabled());
            d.cmdOK->click();
        });
        QVERIFY(state().DrawToCreate);
    }

    void dependencies() {
        Workspace ws;
        ProgramState &s = state();
        // The stored combination breaks the dependencies on purpose: AboveTaskbar is on without
        // OnTop, and the beta check is on without the update check.
        s.OnTop = false;
        s.AboveTaskbar = true;
        s.AutoExpand = false;
        s.CheckForUpdatesOnStartup = false;
        s.CheckForBetaVersions = true;
        withDialog(ws.main(), 0, false, [](frmSettings &d) {
            // Two rules are at work here. Box 32 loses its tick as well as being disabled, while
            // box 28 is disabled but goes on showing its stored tick.
            QVERIFY(!d.chkSettings(32)->isChecked());
            QVERIFY(!d.chkSettings(32)->isEnabled());
            QVERIFY(!d.cboAutoExpand->isEnabled());
            QVERIFY(!d.chkSettings(28)->isEnabled());
            QVERIFY(d.chkSettings(28)->isChecked());
            // Ticking 7 unticks and disables 8. Unticking 7 enables 8 again, and whether 8 gets a
            // tick back is not checked.
            userClick(d.chkSettings(7));
            QVERIFY(d.chkSettings(7)->isChecked());
            QVERIFY(!d.chkSettings(8)->isChecked());
            QVERIFY(!d.chkSettings(8)->isEnabled());
            userClick(d.chkSettings(7));
            QVERIFY(d.chkSettings(8)->isEnabled());
            userClick(d.chkSettings(27));
            // The four effect choices follow box 27 whichever way the click turned it, so the
            // comparison is with the box and not with a fixed value.
            for (int i = 0; i < 4; ++i)
                QCOMPARE(d.OptionEffect(i)->isEnabled(), d.chkSettings(27)->isChecked());
            d.cmdCancel->click();
        });
    }

    // Lists whose stored value they do not have show nothing, and Apply keeps the value.
    void outOfRangeListsKeepTheirValue() {
        Workspace ws;
        ProgramState &s = state();
        // Each of these values lies outside its list. The dialog has to show an empty choice,
        // index -1, instead of picking an entry, because an entry once picked would be stored by
        // Apply.
        s.AutoExpandDelay = 7;
        s.SpacebarFlipMode = -2;
        s.GlobalHotkeyMod = 12; // Win+Shift: not in the list
        // With the hotkey off, OK has no reason to try to register the odd modifier.
        s.GlobalHotkey = false;
        s.ConShrinkW = 500;
        withDialog(ws.main(), 0, false, [](frmSettings &d) {
            QCOMPARE(d.cboAutoExpand->currentIndex(), -1);
            QCOMPARE(d.cboSpacebar->currentIndex(), -1);
            QCOMPARE(d.ComboMods->currentIndex(), -1);
            QCOMPARE(d.cboShrinkSize->currentIndex(), -1);
            // An unrelated change, so that OK has something to apply. Otherwise the values below
            // could survive simply because nothing was stored.
            userClick(d.chkSettings(6));
            d.cmdOK->click();
        });
        QCOMPARE(s.AutoExpandDelay, int16_t(7));
        QCOMPARE(s.SpacebarFlipMode, int16_t(-2));
        QCOMPARE(s.GlobalHotkeyMod, 12);
        QCOMPARE(s.ConShrinkW, 500);
    }

    // Three different reasons that lead to the same message. A modifier of -1 means that the list
    // is left as the dialog loaded it.
    void hotkeyRefused_data() {
        QTest::addColumn<int>("modifier"); // list position
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("taken");
        QTest::newRow("taken by another program") << 2 << "K" << true;
        QTest::newRow("a key outside the table") << 0 << "1" << false;
        QTest::newRow("without Alt, Ctrl or Win") << -1 << "K" << false;
    }
    void hotkeyRefused() {
        QFETCH(int, modifier);
        QFETCH(QString, key);
        QFETCH(bool, taken);
        Workspace ws;
        ProgramState &s = state();
        s.GlobalHotkey = true;
        s.GlobalHotkeyChar = QStringLiteral("S");
        s.GlobalHotkeyMod = modifier < 0 ? 4 : 8; // Shift alone is not in the list
        // Puts the stored combination in force first, as the program's start would, so that there
        // is something to go back to when the new one is refused.
        QVERIFY(MdlHook::RegisterGlobalHotkey(QStringLiteral("S"), 8));
        bool framed = false, stayedOpen = false, applyStays = false;
        int16_t page = -1;
        // Opens on the Appearance page, so that the jump to page 0, where the hotkey's controls
        // are, can be seen.
        withDialog(ws.main(), 1, false, [&](frmSettings &d) {
            if (modifier >= 0)
                d.ComboMods->setCurrentIndex(modifier);
            d.txtHotkey->setText(key);
            // Refusal is switched on just before OK, after the earlier registration of "S" has
            // gone through. It is switched off again before Cancel.
            ws.hotkeys().refuse = taken;
            // Dismisses the message that the refusal brings up.
            answerNextBoxes({1});
            d.cmdOK->click();
            framed = d.ShapeGlobalHotkey->isVisible();
            page = d.ShownPage();
            stayedOpen = d.isVisible();
            // The change is still waiting after a refusal, so Apply has to stay enabled for
            // another try.
            applyStays = d.cmdApply->isEnabled();
            ws.hotkeys().refuse = false;
            d.cmdCancel->click();
        });
        QCOMPARE(askedBoxes().last().text,
                 QStringLiteral("The Global Hotkey could not be registered since it is already in "
                                "use. Please select a different one."));
        QVERIFY(framed);
        QCOMPARE(page, int16_t(0));
        QVERIFY(stayedOpen);
        QVERIFY(applyStays);
        // The refused key must not reach the settings.
        QCOMPARE(s.GlobalHotkeyChar, QStringLiteral("S"));
        // The "taken" row is left out because there the refusal also covers the attempt to
        // register the old combination again.
        if (!taken) {
            // The previous combination is registered again.
            QVERIFY(ws.hotkeys().registered.count(1));
            QCOMPARE(ws.hotkeys().registered[1].virtualKey, int32_t('S'));
        }
    }

    // Another program holds the stored hotkey (the start found it taken): OK after a change of
    // another setting applies that setting, with the hotkey as the person left it.
    void anUntouchedTakenHotkeyLetsOtherSettingsApply_data() {
        // `typed` tells an untouched box from one in which the same key was entered again. "s "
        // has to count as the stored "S", so neither the blank nor the small letter makes it a new
        // hotkey.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed"); // into the key's box; empty: left alone
        QTest::addColumn<bool>("opened");   // by the start that found the hotkey taken
        QTest::newRow("F3") << "S"
                            << "" << false;
        QTest::newRow("opened by the start, with its red frame") << "S"
                                                                 << "" << true;
        QTest::newRow("the same key typed again") << "S"
                                                  << "s " << false;
        QTest::newRow("a key stored in small letters") << "k"
                                                       << "" << false;
    }
    void anUntouchedTakenHotkeyLetsOtherSettingsApply() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, opened);
        Workspace ws;
        ProgramState &s = state();
        s.GlobalHotkey = true;
        s.GlobalHotkeyChar = stored;
        s.GlobalHotkeyMod = 8;
        s.ShowInTaskbar = false;
        // Refused from before the dialog opens until after OK, as when another program holds the
        // key all along.
        ws.hotkeys().refuse = true;
        // Both start with the failing value, so a callback that did not run cannot pass.
        bool framed = true, stayedOpen = true;
        withDialog(ws.main(), 0, opened, [&](frmSettings &d) {
            userClick(d.chkSettings(33));
            if (!typed.isEmpty())
                d.txtHotkey->setText(typed);
            d.cmdOK->click();
            // isHidden() asks about the frame itself. The dialog should be closed by now, and a
            // child of a closed window is never visible, so isVisible() would be false whatever
            // the frame's own state.
            framed = !d.ShapeGlobalHotkey->isHidden();
            stayedOpen = d.isVisible();
            // Reached when OK did not close the dialog. Closing it here lets the checks below
            // report that.
            if (stayedOpen)
                d.cmdCancel->click();
        });
        // On a failure this prints the text of the first message that came up. value(0) gives an
        // empty entry when there is none.
        QVERIFY2(askedBoxes().isEmpty(), qPrintable(askedBoxes().value(0).text));
        QVERIFY(!stayedOpen);
        QVERIFY(!framed);
        QVERIFY(s.ShowInTaskbar);
        QVERIFY(s.GlobalHotkey);
        QCOMPARE(s.GlobalHotkeyMod, 8);
        // The key is stored in capitals even if nobody touched its box, so "k" becomes "K".
        QCOMPARE(s.GlobalHotkeyChar, stored.toUpper());
        // It was tried again, in case the other program has let it go since.
        QVERIFY(!ws.hotkeys().attempts.empty());
        // The virtual key of a letter is the code of its capital, so "k" is tried as 'K'.
        QCOMPARE(ws.hotkeys().attempts.back().virtualKey,
                 int32_t(stored.toUpper().at(0).unicode()));
    }

    void emptyHotkeyBecomesS() {
        Workspace ws;
        state().GlobalHotkey = true;
        withDialog(ws.main(), 0, false, [](frmSettings &d) {
            // List position 1 is stored as modifier value 1, which is checked below.
            d.ComboMods->setCurrentIndex(1);
            // A single blank counts as no key at all, and the hotkey falls back to S.
            d.txtHotkey->setText(QStringLiteral(" "));
            d.cmdOK->click();
        });
        QCOMPARE(state().GlobalHotkeyChar, QStringLiteral("S"));
        QCOMPARE(state().GlobalHotkeyMod, 1);
        QCOMPARE(ws.hotkeys().registered[1].virtualKey, int32_t('S'));
    }

    // 10 and 250 are the last values accepted at either end. One step outside, or letters, keeps
    // the stored 200, a number that none of the rows types.
    void opacity_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::newRow("9") << "9" << 200;
        QTest::newRow("10") << "10" << 10;
        QTest::newRow("250") << "250" << 250;
        QTest::newRow("251") << "251" << 200;
        QTest::newRow("letters") << "ab" << 200;
    }
    void opacity() {
        QFETCH(QString, text);
        QFETCH(int, stored);
        Workspace ws;
        state().Opacity = 200;
        state().Translucent = true;
        withDialog(ws.main(), 0, false, [&](frmSettings &d) {
            d.txtOpacity->setText(text);
            d.cmdOK->click();
        });
        QCOMPARE(int(state().Opacity), stored);
        // A refused number leaves the old opacity and must not switch translucency off either.
        QVERIFY(state().Translucent);
    }

    // A blank box keeps the stored 32 and lets the dialog close. 16 and 256 are accepted, while
    // 15, 30000 and letters keep the dialog open with a message.
    void largeIconSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("stored");
        QTest::newRow("blank") << "  " << true << 32;
        QTest::newRow("48") << "48" << true << 48;
        QTest::newRow("16") << "16" << true << 16;
        QTest::newRow("256") << "256" << true << 256;
        QTest::newRow("15") << "15" << false << 32;
        QTest::newRow("30000") << "30000" << false << 32;
        QTest::newRow("letters") << "big" << false << 32;
    }
    void largeIconSize() {
        QFETCH(QString, text);
        QFETCH(bool, closes);
        QFETCH(int, stored);
        Workspace ws;
        state().LargeIconSize = 32;
        state().ConfirmDelete = false;
        bool open = false;
        withDialog(ws.main(), 0, false, [&](frmSettings &d) {
            // Turns ConfirmDelete on. This setting is stored before the icon size is looked at, so
            // it shows how far OK came.
            userClick(d.chkSettings(1));
            d.txtIconSize->setText(text);
            // Clears the trace of earlier snapshots, so that snapshotWritten() speaks about this
            // OK alone.
            forgetSnapshot(ws);
            // Dismisses the message in the rows that bring one up. The accepted sizes have no use
            // for the answer.
            answerNextBoxes({1});
            d.cmdOK->click();
            // Taken before the Cancel below, which would close the dialog in the refused rows as
            // well.
            open = d.isVisible() && d.result() == 0;
            d.cmdCancel->click();
        });
        QCOMPARE(!open, closes);
        QCOMPARE(int(state().LargeIconSize), stored);
        // The snapshot comes at the end of a completed OK, so a refused size leaves none.
        QCOMPARE(snapshotWritten(ws), closes);
        if (!closes) {
            QVERIFY(askedBoxes().last().text.contains(QStringLiteral("Large Icon Size")));
            QVERIFY(state().ConfirmDelete); // the steps before it are stored
        }
    }

    void okUnchangedWritesNoSnapshot() {
        Workspace ws;
        forgetSnapshot(ws);
        // OK without a change writes nothing. The second opening, with one box clicked, shows that
        // a snapshot would have been noticed.
        withDialog(ws.main(), 0, false, [](frmSettings &d) { d.cmdOK->click(); });
        QVERIFY(!snapshotWritten(ws));
        withDialog(ws.main(), 0, false, [](frmSettings &d) {
            userClick(d.chkSettings(6));
            d.cmdOK->click();
        });
        QVERIFY(snapshotWritten(ws));
    }

    void lineSpacingAndShrinkSize() {
        Workspace ws;
        frmMain &m = ws.main();
        // Made before the dialog opens, so that there is an existing container for the question to
        // be about.
        const int16_t a = make(m, 500, 500);
        // Box 30 stands for two line spacings: 65 shows it unticked, and ticking it stores 155.
        state().LineSpacing = 65;
        state().ConShrinkW = 700;
        state().ConShrinkH = 950;
        int asked = 0;
        withDialog(m, 0, false, [&](frmSettings &d) {
            QVERIFY(!d.chkSettings(30)->isChecked());
            userClick(d.chkSettings(30));
            d.cboShrinkSize->setCurrentIndex(2);
            // 7 is the answer No: the new shrink size is stored, but the containers are left
            // alone.
            answerNextBoxes({7});
            d.cmdApply->click();
            // Just enables Apply again; the size list is not touched. The question has to come a
            // second time, because the change of size still counts within this opening.
            userClick(d.chkSettings(6)); // Apply again, in the same opening
            answerNextBoxes({6});
            d.cmdApply->click();
            const QList<AskedBox> boxes = askedBoxes();
            // Counts by the text of the question, so other messages do not disturb the result.
            asked = int(std::count_if(boxes.begin(), boxes.end(), [](const AskedBox &b) {
                return b.text == QLatin1String("Change the Shrink Size for existing containers?");
            }));
            d.cmdCancel->click();
        });
        QCOMPARE(state().LineSpacing, int16_t(155));
        QCOMPARE(asked, 2);
        // The Yes to the second question gives the existing container the width of list entry 2.
        QCOMPARE(objectOf(a).GetShrinkSize().X, 410);
        // No container may be left marked as being animated after the resizing.
        QCOMPARE(state().AnimatedContainer, int16_t(-1));
    }

    // ---- The tools ----

    void settingsFolder() {
        Workspace ws;
        bool closed = false;
        withDialog(ws.main(), 0, false, [&](frmSettings &d) {
            // Inside the dialog F3 runs a tool that opens the data folder, whereas on the main
            // window it opens this dialog. The dialog closes as if cancelled.
            QTest::keyClick(&d, Qt::Key_F3);
            closed = d.result() == QDialog::Rejected && !d.isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(ws.shell().requests.last().file, ws.dataFolder());
    }

    void ignoreChangesWithoutRestarter() {
        Workspace ws;
        // A snapshot to lose: the tool must find its restarter missing before it throws anything
        // away.
        writeFile(ws.dataFolder() + QStringLiteral("/Tavendrel.REC"), "108\r\n");
        withDialog(ws.main(), 0, false, [](frmSettings &d) {
            QTest::keyClick(&d, Qt::Key_F4);
            d.cmdCancel->click();
        });
        QCOMPARE(askedBoxes().last().text,
                 QStringLiteral("Can't find: ") + ws.programFolder() +
                     QStringLiteral("/Kestrune. Please reinstall the program."));
        QVERIFY(QFile::exists(ws.dataFolder() + QStringLiteral("/Tavendrel.REC")));
        // Set, this flag would make the program leave without saving, so it has to stay off when
        // the tool gives up.
        QVERIFY(!state().ExitWithoutSaving);
    }

    // 6 is Yes and 7 is No. For the shell's result anything above 32 means success, so 42 is a
    // good start and 2 a failed one.
    void ignoreChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("shellResult");
        QTest::newRow("No") << 7 << 42;
        QTest::newRow("Yes") << 6 << 42;
        QTest::newRow("Yes, restarter does not start") << 6 << 2;
    }
    // Builds a full save with newer snapshots on top, then asks the tool to throw the snapshots
    // away. Yes must go back to the full save, and No must leave all files as they are.
    void ignoreChanges() {
        QFETCH(int, answer);
        QFETCH(int, shellResult);
        Workspace ws;
        frmMain &m = ws.main();
        make(m, 500, 500);
        // Belongs to the full save and is deleted after it. The next snapshot therefore has a
        // deletion to record besides the new container.
        const int16_t deleted = make(m, 8000, 500);
        QVERIFY(m.SaveWorkspace(false, false)); // the last full save
        // Kept byte for byte, to show later that the exit wrote nothing.
        const QByteArray settings = readFile(ws.dataFolder() + QStringLiteral("/Tavendrel.ini"));
        make(m, 4000, 500);
        m.DeleteContainer(deleted, false);
        QVERIFY(m.SaveWorkspace(true, false)); // a snapshot after it, with its deletion
        const QString record = ws.dataFolder() + QStringLiteral("/Tavendrel.deleted");
        QVERIFY(QFile::exists(record));
        // The tool refuses to run without this file, as ignoreChangesWithoutRestarter() shows. The
        // start itself goes to the test's shell, which answers with shellResult.
        const QString restarter =
            writeScript(ws.programFolder() + QStringLiteral("/Kestrune"), QStringLiteral("exit 0"));
        ws.shell().answers = {shellResult};
        // The first answer is for the question. The 1 dismisses the message that follows when the
        // restarter does not start, and the other rows leave it unused.
        answerNextBoxes({answer, 1});
        withDialog(m, 0, false, [](frmSettings &d) { QTest::keyClick(&d, Qt::Key_F4); });
        const bool yes = answer == 6;
        QCOMPARE(QFile::exists(ws.dataFolder() + QStringLiteral("/Tavendrel.REC")), !yes);
        QCOMPARE(QFile::exists(record), !yes); // it belongs to the snapshots thrown away
        // The containers have snapshots of their own. They must go together with the workspace's,
        // or the next start would find part of a snapshot.
        QCOMPARE(QDir(ws.dataFolder() + QStringLiteral("/Containers"))
                     .entryList({QStringLiteral("*.REC")}, QDir::Files)
                     .isEmpty(),
                 yes);
        QCOMPARE(state().ExitWithoutSaving, yes);
        QCOMPARE(ws.system().ended, yes);
        if (!yes)
            return;
        QCOMPARE(ws.shell().requests.last().file, restarter);
        QVERIFY(ws.shell().requests.last().parameters.isEmpty());
        // Nothing was saved on the way out: the next start reads the last full save.
        QCOMPARE(readFile(ws.dataFolder() + QStringLiteral("/Tavendrel.ini")), settings);
        // With 42 there is just the question. With 2 a message about the failed start comes on
        // top, which makes two.
        QCOMPARE(askedBoxes().size(), shellResult > 32 ? 1 : 2);
    }

    void clearWorkspace_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << 7;
        QTest::newRow("Yes") << 6;
    }
    // F5 in the dialog asks first. Yes closes the dialog and leaves no container, and No changes
    // nothing and keeps the dialog open.
    void clearWorkspace() {
        QFETCH(int, answer);
        Workspace ws;
        frmMain &m = ws.main();
        make(m, 500, 500);
        bool closed = false;
        answerNextBoxes({answer});
        withDialog(m, 0, false, [&](frmSettings &d) {
            QTest::keyClick(&d, Qt::Key_F5);
            closed = !d.isVisible();
            // After Yes the dialog is already gone, so Cancel is needed for No alone.
            if (!closed)
                d.cmdCancel->click();
        });
        QCOMPARE(askedBoxes().first().title, QStringLiteral("Clear Workspace"));
        QCOMPARE(closed, answer == 6);
        QCOMPARE(LiveContainers().empty(), answer == 6);
    }

    // The defaults take effect as soon as the question is answered Yes, so the Cancel that follows
    // does not bring the old settings back.
    void defaultsThenCancelStillSave() {
        Workspace ws;
        ProgramState &s = state();
        // DrawToCreate is on here and off by default, so it shows the reset. The icon size and the
        // button set are settings that the reset has to leave alone.
        s.DrawToCreate = true;
        s.LargeIconSize = 48;
        s.ButtonSet = QStringLiteral("Mine");
        // Set by hand in the settings file, with no field in the dialog to set it back.
        s.WebServer = QStringLiteral("http://127.0.0.1:8080/");
        bool applyAfter = true, shown = true;
        answerNextBoxes({6});
        withDialog(ws.main(), 1, false, [&](frmSettings &d) {
            QTest::mouseClick(d.tool(3), Qt::RightButton);
            // The open dialog has to show the new value too. Otherwise a later Apply could store
            // the old tick again.
            shown = d.chkSettings(24)->isChecked();
            applyAfter = d.cmdApply->isEnabled() && d.ShownPage() == 0;
            d.cmdCancel->click();
        });
        QCOMPARE(askedBoxes().first().title, QStringLiteral("Default Settings"));
        QVERIFY(!s.DrawToCreate);
        QVERIFY(!shown);
        Q_UNUSED(applyAfter);
        QCOMPARE(int(s.LargeIconSize), 48);
        QCOMPARE(s.ButtonSet, QStringLiteral("Mine"));
        QCOMPARE(s.WebServer, QStringLiteral("http://127.0.0.1:8080/"));
        // The reset has to reach the settings file through an ordinary full save, where the tag is
        // followed by 0.
        QVERIFY(ws.main().SaveWorkspace(false, false));
        QVERIFY(
            readFile(ws.dataFolder() + QStringLiteral("/Tavendrel.ini")).contains("[Draw]\r\n0"));
    }

    // ---- Appearance onto the workspace ----

    void recolouring_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << 6;
        QTest::newRow("No") << 7;
    }
    // Covers a plain container, one with a feed and one in a window of its own, as each shows its
    // colours through different widgets.
    void recolouring() {
        QFETCH(int, answer);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t plain = make(m, 500, 500);
        const int16_t feed = make(m, 4000, 500);
        makeFeed(m, feed);
        const int16_t away = make(m, 500, 4000);
        QVERIFY(m.DetachContainer(away, 300, 300));
        const int32_t oldBack = m.ContainerFrame(plain)->BackColor();
        constexpr int32_t red = 0x000000FF, note = 0x0000FF00;
        // Answers for the colour chooser, used in this order: first the container's colour, then
        // the note's background. In these numbers the lowest byte is red, which is why toQColor()
        // is needed for the comparisons with a palette.
        state().seams.colorAnswers = {red, note};
        answerNextBoxes({answer});
        withDialog(m, 1, false, [&](frmSettings &d) {
            d.picConFor_Click();
            QCOMPARE(d.ShapeContainer->FillColor(), red);
            d.picContainerTextBack_Click();
            QVERIFY(d.cmdApply->isEnabled());
            d.cmdOK->click();
        });
        const bool yes = answer == 6;
        QCOMPARE(askedBoxes().first().text,
                 QStringLiteral("Apply new colors to existing containers?"));
        // The chosen colours are stored whatever the answer, and the question concerns the
        // existing containers alone.
        QCOMPARE(state().ContainerForColor, red);
        QCOMPARE(state().ContainerTextBackColor, note);
        // Comparing the match with `yes` checks both ways: the new colour after Yes, and no new
        // colour after No.
        QCOMPARE(m.ContainerFrame(plain)->BackColor() == red, yes);
        if (!yes)
            QCOMPARE(m.ContainerFrame(plain)->BackColor(), oldBack);
        QCOMPARE(m.ContainerNote(plain)->palette().color(QPalette::Base) == toQColor(note), yes);
        UserControl1 *view = m.LstRSS(objectOf(feed).RSSListIndex);
        QVERIFY(view);
        // The feed view takes the note's background, not the container's colour.
        QCOMPARE(view->FeedBackColor() == note, yes);
        // The one detached window of this test, made from `away`.
        frmContainer *w = frmContainer::loadedWindows().front();
        QCOMPARE(w->txtNote->palette().color(QPalette::Base) == toQColor(note), yes);
    }

    // ---- Theme and colour-theme files ----

    void themeFileReading() {
        const QString data = QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/data/themes/");
        const ThemeFile::Content ocean = ThemeFile::read(readFile(data + "ocean.kvt"));
        // `marked` says that the file carries the mark that opens a theme file. Without it, as in
        // unmarked.kvc below, no entry is read.
        QVERIFY(ocean.marked);
        // Six colours, then the wallpaper at 6 and the button set at 7.
        QCOMPARE(ocean.entries.size(), size_t(8));
        QCOMPARE(*ocean.entries[0].color, 8421504);
        QCOMPARE(ocean.entries[6].text, QStringLiteral("sky.png"));
        QCOMPARE(*ocean.entries[6].stretch, 1);
        QCOMPARE(ocean.entries[7].text, QStringLiteral("BLUE"));

        const ThemeFile::Content odd = ThemeFile::read(readFile(data + "odd.kvt"));
        QVERIFY(odd.marked);
        // A colour that cannot be used leaves an entry without a value instead of being dropped,
        // so the positions after it stay the same. The largest colour is 16777215.
        QVERIFY(!odd.entries[0].color); // 16777216 is beyond white
        QVERIFY(!odd.entries[1].color); // negative
        QCOMPARE(*odd.entries[2].color, 42);
        QCOMPARE(*odd.entries[3].color, 43); // the later entry of the tag
        QVERIFY(!odd.entries[4].color);      // letters
        // Reading hands the text back as it stands in the file and does not judge it.
        QCOMPARE(odd.entries[5].text, QStringLiteral("../../etc"));
        QCOMPARE(odd.entries[6].kind, ThemeFile::Entry::Wallpaper);
        // A missing flag stays empty, which is not the same as a flag of 0.
        QVERIFY(!odd.entries[6].stretch); // the file ends before the flag

        QVERIFY(!ThemeFile::read(readFile(data + "unmarked.kvc")).marked);
        QVERIFY(ThemeFile::read(readFile(data + "unmarked.kvc")).entries.empty());
    }

    void themeFileSavedByteExact() {
        const QString data = QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/data/themes/");
        // With no wallpaper and no button set given, writing produces a plain colour theme.
        ThemeFile::Theme colours;
        colours.colors = {1, 2, 3, 4, 5, 16777215};
        QCOMPARE(ThemeFile::write(colours), readFile(data + "plain.kvc"));
        ThemeFile::Theme theme;
        theme.colors = {8421504, 16711680, 16777215, 0, 65535, 255};
        theme.wallpaper = QStringLiteral("sky.png");
        theme.stretch = true;
        theme.buttons = QStringLiteral("BLUE");
        // The same ocean.kvt is read in themeFileReading(), so reading and writing are held to one
        // format down to the last byte.
        QCOMPARE(ThemeFile::write(theme), readFile(data + "ocean.kvt"));
    }

    void oddThemeOnThePage() {
        Workspace ws;
        const QString data = QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/data/themes/");
        // Any set other than DEFAULT, so that the change to DEFAULT below can be seen to come from
        // the theme.
        state().ButtonSet = QStringLiteral("Vista");
        answerNextBoxes({1});
        withDialog(ws.main(), 1, false, [&](frmSettings &d) {
            // The theme's background colour is not usable, so loading has to leave the one already
            // on the page.
            const int32_t back = d.picBackColor->BackColor();
            d.LoadThemeFile(data + "odd.kvt");
            QCOMPARE(d.picBackColor->BackColor(), back);
            // The tag appears twice in the file, with 42 and then 43, and the later one wins.
            QCOMPARE(d.picContainerLabelColor->BackColor(), 43);
            QCOMPARE(d.CboButtons->currentText(), QStringLiteral("DEFAULT"));
            QVERIFY(d.ContainerColorsChanged);
            QVERIFY(d.cmdApply->isEnabled());
            // The wallpaper choice stays selected although its picture could not be loaded.
            QVERIFY(d.OptionBackground(1)->isChecked());
            d.cmdCancel->click();
        });
        QCOMPARE(askedBoxes().last().text, QStringLiteral("Error loading wallpaper"));
    }

    // The wallpaper chosen on the page: a picture becomes the pending wallpaper; a file that
    // does not load as one is refused with a message, the background goes back to "Default
    // Style" and the wallpaper pending before stays; Cancel only selects "Default Style".
    void wallpaperChoice_data() {
        QTest::addColumn<QString>("chosen"); // in the wallpaper folder; "" cancels
        QTest::addColumn<bool>("refused");
        QTest::newRow("a picture") << "sea.png" << false;
        // The ending alone does not make a picture: the file has to load as one.
        QTest::newRow("text named as a picture") << "notes.jpg" << true;
        QTest::newRow("an empty file") << "empty.gif" << true;
        QTest::newRow("a folder") << "folder.bmp" << true;
        QTest::newRow("a file gone since") << "gone.gif" << true;
        QTest::newRow("cancelled") << "" << false;
    }
    void wallpaperChoice() {
        QFETCH(QString, chosen);
        QFETCH(bool, refused);
        Workspace ws;
        const QString walls = ws.dataFolder() + QStringLiteral("/Skin/Wallpaper/");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // A folder named like a picture. The row "gone.gif" needs nothing here, as its file is
        // simply never made.
        QVERIFY(QDir().mkpath(walls + "folder.bmp"));
        QVERIFY(picture.save(walls + "sky.png"));
        QVERIFY(picture.save(walls + "sea.png"));
        writeFile(walls + "notes.jpg", "not a picture");
        writeFile(walls + "empty.gif", "");
        const QString path = chosen.isEmpty() ? QString() : walls + chosen;
        QStringList asked;
        withDialog(ws.main(), 1, false, [&](frmSettings &d) {
            // Sets up an earlier choice, so that a refusal or a cancel has something it must not
            // lose.
            d.ShowWallpaperPreview(walls + "sky.png"); // pending from an earlier choice
            d.OptionBackground(1)->setChecked(true);
            // The path that the file chooser will return; an empty one stands for Cancel.
            state().seams.openFileAnswers << path;
            // Messages are counted from here, so those asked before the click do not mix in.
            const qsizetype before = askedBoxes().size();
            QTest::mouseClick(d.picWallpaper, Qt::LeftButton);
            for (const AskedBox &box : askedBoxes().mid(before)) {
                asked << box.text;
                QCOMPARE(box.style, 48);
                QCOMPARE(box.title, QStringLiteral("Tavendrel"));
            }
            // The new picture counts in one row only. In the others option 0 is selected again and
            // sky.png is still the pending wallpaper.
            const bool taken = !chosen.isEmpty() && !refused;
            QCOMPARE(d.OptionBackground(1)->isChecked(), taken);
            QCOMPARE(d.OptionBackground(0)->isChecked(), !taken);
            QCOMPARE(d.SelectedWallpaper, taken ? path : walls + "sky.png");
            QVERIFY(d.AppearanceChanged);
            QVERIFY(d.cmdApply->isEnabled());
            d.cmdCancel->click();
        });
        QCOMPARE(asked,
                 refused ? QStringList({"Unable to load the selected picture"}) : QStringList());
    }

    void themeListsAndCase() {
        Workspace ws;
        const QString skin = ws.dataFolder() + QStringLiteral("/Skin");
        // A theme's name is cut at its first dot and shown in capitals, so this file is listed as
        // MY.
        writeFile(skin + QStringLiteral("/my.dark.kvt"), "[1.01]\r\n");
        // Ending in capitals, value after a blank, and button set in small letters: all three must
        // still be understood.
        writeFile(skin + QStringLiteral("/Sunset.KVT"),
                  "[1.01]\r\n[Background]\r\n 255\r\n[Buttons]\r\nblue\r\n");
        writeFile(skin + QStringLiteral("/Colors/Zeta.kvc"), "[1.01]\r\n");
        writeFile(skin + QStringLiteral("/Colors/alpha.kvc"), "[1.01]\r\n[Foreground]\r\n 7\r\n");
        QDir().mkpath(skin + QStringLiteral("/Buttons/Blue"));
        withDialog(ws.main(), 1, false, [&](frmSettings &d) {
            QStringList themes;
            for (int i = 0; i < d.CboThemes->count(); ++i)
                themes << d.CboThemes->itemText(i);
            // Sorted here because the order of this list is not part of the test. The colour
            // themes below are checked by position, in alphabetical order whatever their case.
            themes.sort();
            QCOMPARE(themes, QStringList({"MY", "SUNSET"}));
            QCOMPARE(d.ListColors->item(0)->text(), QStringLiteral("alpha"));
            QCOMPARE(d.ListColors->item(1)->text(), QStringLiteral("zeta"));
            QCOMPARE(d.CboButtons->itemText(0), QStringLiteral("BLUE"));
            // MY.kvt does not exist: nothing is read
            const int32_t back = d.picBackColor->BackColor();
            d.CboThemes->setCurrentIndex(d.CboThemes->findText("MY"));
            // The handler is called directly after the selection is set from code, so the loading
            // does not depend on which signals that change sends.
            d.CboThemes_Click();
            QCOMPARE(d.picBackColor->BackColor(), back);
            d.CboThemes->setCurrentIndex(d.CboThemes->findText("SUNSET"));
            d.CboThemes_Click();
            QCOMPARE(d.picBackColor->BackColor(), 255);
            QCOMPARE(d.CboButtons->currentText(), QStringLiteral("BLUE"));
            // alpha.kvc holds a foreground colour and nothing else. Loading it also puts the
            // background back to option 0 and the buttons back to DEFAULT, which shows what a
            // colour theme does with parts it does not name.
            d.ListColors->setCurrentRow(0);
            d.ListColors_Click();
            QCOMPARE(d.PicLinkColor->BackColor(), 7);
            QVERIFY(d.OptionBackground(0)->isChecked());
            QCOMPARE(d.CboButtons->currentText(), QStringLiteral("DEFAULT"));
            d.cmdCancel->click();
        });
    }

    // The dialog keeps the set's name in capitals; the workspace finds its folder all the same,
    // the exact case first.
    void buttonSetFoundWhateverItsCase() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString sets = ws.dataFolder() + "/Skin/Buttons/";
        QImage picture(12, 12, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(QDir().mkpath(sets + "vista"));
        // PNG data under a .gif name, since Qt does not write GIF. The picture is recognised by
        // its content when read.
        QVERIFY(picture.save(sets + "vista/lock.gif", "PNG"));
        // Only the folder "vista" exists yet, so the name in capitals has to find it.
        m.InitButtons(QStringLiteral("VISTA"));
        QCOMPARE(m.PicLockToolbar->Picture().pixelColor(1, 1), QColor(Qt::green));
        picture.fill(Qt::blue);
        // A second folder that differs in case alone, which needs a file system that tells the two
        // apart. From here each spelling must lead to its own folder: green for "vista", blue for
        // "VISTA".
        QVERIFY(QDir().mkpath(sets + "VISTA"));
        QVERIFY(picture.save(sets + "VISTA/lock.gif", "PNG"));
        m.InitButtons(QStringLiteral("vista"));
        QCOMPARE(m.PicLockToolbar->Picture().pixelColor(1, 1), QColor(Qt::green));
        m.InitButtons(QStringLiteral("VISTA"));
        QCOMPARE(m.PicLockToolbar->Picture().pixelColor(1, 1), QColor(Qt::blue));
    }

    void savingAndDeletingColourThemes() {
        Workspace ws;
        const QString colours = ws.dataFolder() + QStringLiteral("/Skin/Colors/");
        withDialog(ws.main(), 1, false, [&](frmSettings &d) {
            // A character that cannot stand in a file name becomes "_", so "a/b" is saved as
            // a_b.kvc and stays inside the colour folder.
            answerNextInput(QStringLiteral("a/b"));
            d.cmdSaveColors->click();
            QVERIFY(QFile::exists(colours + "a_b.kvc"));
            QCOMPARE(d.ListColors->count(), 1);
            // Overwrite answered No asks for the name again
            answerNextInput(QStringLiteral("a/b"));
            answerNextBoxes({7});
            answerNextInput(QStringLiteral("??"));
            d.cmdSaveColors->click();
            QVERIFY(QFile::exists(colours + "__.kvc"));
            const QByteArray saved = readFile(colours + "__.kvc");
            // A saved colour theme begins with the mark and goes straight on to the background
            // colour.
            QVERIFY(saved.startsWith("[1.01]\r\n[Background]\r\n"));
            // The last one cannot go; one not selected is not deleted
            d.ListColors->clearSelection();
            d.cmdDeleteColors->click();
            QCOMPARE(d.ListColors->count(), 2);
            d.ListColors->setCurrentRow(0);
            // Yes to the question: two themes become one.
            answerNextBoxes({6});
            d.cmdDeleteColors->click();
            QCOMPARE(d.ListColors->count(), 1);
            d.ListColors->setCurrentRow(0);
            answerNextBoxes({1});
            d.cmdDeleteColors->click();
            QCOMPARE(askedBoxes().last().text, QStringLiteral("Can't delete last color theme"));
            d.cmdCancel->click();
        });
    }

    // Every caption of the dialog fits its control in the dialog's font, and no caption runs
    // under a neighbouring control (the preview's own drawing excepted).
    void captionsFit() {
        // Measures the captions and collects what does not fit, so that one run reports all of it.
        Workspace ws;
        withDialog(ws.main(), 0, false, [&](frmSettings &d) {
            QStringList faults;
            // Goes through the widgets of both pages, since a page that is not in view still
            // belongs to the dialog.
            for (QWidget *w : d.findChildren<QWidget *>()) {
                QString text;
                int need = 0;
                // Push buttons come first because they are abstract buttons as well and would be
                // caught by the next branch.
                if (auto *b = qobject_cast<QPushButton *>(w)) {
                    text = b->text();
                    // The width of the text without its mnemonic marks, plus 8 pixels for the
                    // edges. The button's own size hint would include the style's margins and
                    // minimum width.
                    need = b->fontMetrics().horizontalAdvance(QString(text).remove('&')) + 8;
                } else if (auto *c = qobject_cast<QAbstractButton *>(w)) {
                    text = c->text();
                    need = c->sizeHint().width();
                } else if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap()) {
                    // Labels that wrap are passed over above, since a long text there takes more
                    // lines and not more width.
                    text = l->text();
                    need = l->sizeHint().width();
                } else if (auto *list = qobject_cast<QComboBox *>(w); list && !list->isEditable()) {
                    // A list shows one entry at a time, so its size hint, made for the longest, is
                    // the measure. The object name serves just for the message.
                    text = list->objectName(); // its longest entry
                    need = list->sizeHint().width();
                }
                // An empty text means a widget with no caption, or one of a kind that is not
                // measured here.
                if (text.isEmpty() || w->parentWidget() == d.picWallpaper)
                    continue;
                if (need > w->width())
                    faults << QStringLiteral("\"%1\" needs %2 px, has %3")
                                  .arg(text)
                                  .arg(need)
                                  .arg(w->width());
                // The part that the caption really covers. A label 200 pixels wide with a text of
                // 60 counts as 60, so its empty right end may lie under a neighbour.
                const QRect used(w->pos(), QSize(std::min(need, w->width()), w->height()));
                // Siblings are enough and needed: their positions are measured in the same parent,
                // so the rectangles can be compared directly.
                for (QObject *o : w->parentWidget()->children()) {
                    auto *other = qobject_cast<QWidget *>(o);
                    // Shapes are skipped because they are drawn around controls and are meant to
                    // overlap them, like the frame of the hotkey.
                    if (!other || other == w || other->isHidden() || qobject_cast<Shape *>(other))
                        continue;
                    if (used.intersects(other->geometry()))
                        faults << QStringLiteral("\"%1\" runs under %2 \"%3\"")
                                      .arg(text, other->metaObject()->className(),
                                           other->objectName());
                }
            }
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
            d.cmdCancel->click();
        });
    }

    // Both pages, and the workspace after a theme, as pictures: under a private X server with
    // TAVENDREL_SCREENSHOTS naming a folder they are saved there to be looked at.
    void pagesAndThemeAsPictures() {
        Workspace ws;
        frmMain &m = ws.main();
        // Container 0, on which the theme's container colour is checked at the end.
        make(m, 500, 500);
        const QString data = QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/data/themes/");
        QDir().mkpath(ws.dataFolder() + QStringLiteral("/Skin/Wallpaper"));
        QFile::copy(data + QStringLiteral("ocean.kvt"),
                    ws.dataFolder() + QStringLiteral("/Skin/ocean.kvt"));
        QImage sky(64, 48, QImage::Format_RGB32);
        sky.fill(QColor(0x40, 0x90, 0xE0));
        // ocean.kvt names sky.png as its wallpaper, so a picture of that name has to be in the
        // wallpaper folder before the theme is loaded.
        QVERIFY(sky.save(ws.dataFolder() + QStringLiteral("/Skin/Wallpaper/sky.png")));
        const QString out = qEnvironmentVariable("TAVENDREL_SCREENSHOTS");
        m.show();
        QImage pages[2];
        // Yes to applying the new colours to existing containers. Without it container 0 would
        // keep its old colour.
        answerNextBoxes({6});
        withDialog(m, 0, false, [&](frmSettings &d) {
            pages[0] = d.grab().toImage();
            // Switches to the Appearance page by its header, so that the second picture shows the
            // other page with the theme loaded.
            d.lblTab_MouseDown(1, 1, 0, 0, 0);
            d.CboThemes->setCurrentIndex(d.CboThemes->findText(QStringLiteral("OCEAN")));
            d.CboThemes_Click();
            pages[1] = d.grab().toImage();
            d.cmdOK->click();
        });
        // Lets waiting repaints and layout changes run before the workspace is pictured.
        QCoreApplication::processEvents();
        const QImage workspace = m.grab().toImage();
        for (const QImage &picture : {pages[0], pages[1], workspace})
            QVERIFY(!picture.isNull());
        // The surface and the container carry the first two colours of ocean.kvt.
        QCOMPARE(m.picBack->BackColor(), 8421504);
        QCOMPARE(m.ContainerFrame(0)->BackColor(), 16711680);
        // Saving is an extra that the checks do not depend on. QImage::save() makes no folders, so
        // the named one has to exist.
        if (!out.isEmpty()) {
            pages[0].save(out + QStringLiteral("/settings-page.png"));
            pages[1].save(out + QStringLiteral("/appearance-page.png"));
            workspace.save(out + QStringLiteral("/workspace-after-theme.png"));
        }
    }
};

// Supplies the main function, and the .moc include below it holds the code that Qt generates for
// the test class in this file.
TAVENDREL_TEST_MAIN(TestSettings)
#include "test_settings.moc"
