// The workspace's keyboard commands: the keys that its menus show beside their items, the
// keys of its own, speed launch by digit and typing to search. A key's modifiers choose its
// table: exactly Ctrl, exactly Alt, exactly Shift, or the plain table for every other
// combination.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/FeedCalls.h"
#include "workspace/Keys.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>

namespace {

// Letter keys reach this handler as the code of the capital, whatever the case typed, so key('C')
// is 67 and matches both "c" and "C". It is constexpr because the results serve as case labels.
constexpr int16_t key(char c) {
    return static_cast<int16_t>(c);
}

// Triggering the item has the effect of choosing it from its menu, so whatever is connected to it
// runs for the key too. A null item is passed over.
void run(QAction *item) {
    if (item)
        item->trigger();
}

// Being the current shortcut is not enough: Enter and the plain Delete key act only if its label
// is selected as well.
bool currentShortcutSelected(const frmMain &m) {
    return m.GetSelection(m.lblShortcut(state().CurrentShortcut));
}

// The window in front is the program's tag editor.
bool tagEditorShown() {
    // The editor is found by object name among the top-level windows. One that exists but is
    // hidden does not count.
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmEditTags") && w->isVisible())
            return true;
    return false;
}

// The cursor's screen position in twips, as the context-menu key hands it on.
QPointF cursorTwips() {
    const QPoint p = QCursor::pos();
    return {Twips::fromPixels(p.x()), Twips::fromPixels(p.y())};
}

// True means that the table lists the key, not that something was done. Form_KeyDown drops the
// answer for Ctrl, Alt and Shift, so a key missing from these tables does nothing and never
// reaches the launcher or the arrow keys.
bool ctrlCommand(frmMain &m, int16_t code) {
    ProgramState &s = state();
    switch (code) {
    case key('C'):
        run(m.mnuNew);
        break;
    case key('K'):
        run(m.mnuNewFolderLink);
        break;
    case key('E'):
        run(m.mnuAddRSS);
        break;
    case key('N'):
        run(m.mnuNewNote);
        break;
    case key('R'):
        run(m.mnuAddReminder);
        break;
    case key('F'):
        run(m.mnuAddFileLink);
        break;
    case key('D'):
        run(m.mnuAddFolderLink);
        break;
    case key('W'):
        run(m.mnuAddLink);
        break;
    case key('O'):
        run(m.mnuNewCommand);
        break;
    case key('P'):
        run(m.mnuAddPicture);
        break;
    case key('V'):
        run(m.mnuPaste);
        break;
    case key('A'):
        m.mnuSelectAll_Click();
        break;
    case key('U'):
        m.mnuUnselectAll_Click();
        break;
    case key('S'):
        m.mnuRSSSearch_Click();
        break;
    case key('L'):
        // A direct call to the handler leaves the item's check mark alone, where trigger() would
        // first flip the mark of a checkable item.
        m.mnuLock_Click();
        break;
    case key('Z'):
        m.UndoContainerMove();
        break;
    case VirtualKey::Tab:
        run(m.mnuTagsFlip);
        break;
    case VirtualKey::fKey(1):
        run(m.mnuShrinkAll);
        break;
    case VirtualKey::fKey(2):
        run(m.mnuFoldAll);
        break;
    case VirtualKey::fKey(3):
        run(m.mnuAttachAll);
        break;
    case VirtualKey::fKey(4):
        // With the tag editor already showing, the key still counts as handled but opens nothing.
        if (!tagEditorShown())
            run(m.mnuEditTags);
        break;
    case VirtualKey::fKey(5):
        run(m.mnuUnhideTags);
        break;
    case VirtualKey::Return:
        // -1 means that no headline is highlighted. The last argument is true here whatever the
        // view's BuiltInViewer says; plain Enter passes the opposite of that setting.
        if (s.HighlightedHeadline != -1)
            FeedCalls::Call(FeedCalls::FeedViewOf(m, s.CurrentContainer), "OpenFeed",
                            s.HighlightedHeadline, true);
        break;
    default:
        return false;
    }
    return true;
}

bool altCommand(frmMain &m, int16_t code) {
    // This serves the bare workspace only; a text box with the keyboard gets its Alt+F4 in
    // TextBoxKeys.
    if (code == VirtualKey::fKey(4)) {
        run(m.mnuExitMainWin);
    } else if (code == VirtualKey::Space) {
        // Events already waiting are handled before the menu opens, so other handlers may run at
        // this point.
        QCoreApplication::processEvents();
        m.mnuDock->setDefaultAction(m.mnuDockNow);
        // The menu opens at the window's top edge, 1000 twips in from the right: 8000 twips from
        // the left in a window 9000 wide. popup() returns at once and does not wait for a choice.
        m.mnuDock->popup(m.mapToGlobal(QPoint(Twips::toPixels(Twips::width(&m) - 1000), 0)));
    } else {
        return false;
    }
    return true;
}

bool shiftCommand(frmMain &m, int16_t code) {
    switch (code) {
    case VirtualKey::Space:
        m.SpacebarFlipBackward();
        break;
    case VirtualKey::Delete:
        m.DeleteSelectedShortcuts();
        break;
    case VirtualKey::fKey(5):
        run(m.mnuRefreshIcons);
        break;
    // VirtualKeyOf gives this code to whichever key types "?", so the command follows the layout.
    // Where Shift types "/" instead, beginsAPath has already sent the key to the launcher.
    case VirtualKey::Slash:
        m.ShowQuickLaunch();
        break;
    default:
        return false;
    }
    return true;
}

// A focused feed container comes before the selected shortcut. If it has no highlighted headline,
// Enter does nothing, rather than starting a shortcut the person is not looking at.
void enterKey(frmMain &m) {
    const ProgramState &s = state();
    if (UserControl1 *view = FeedCalls::FeedViewOf(m, s.CurrentContainer);
        view && s.ContainerFocused) {
        if (s.HighlightedHeadline == -1)
            return;
        const bool builtIn = FeedCalls::Read(view, "BuiltInViewer").toBool();
        FeedCalls::Call(view, "OpenFeed", s.HighlightedHeadline, !builtIn);
    } else if (currentShortcutSelected(m)) {
        m.StartShortcut(s.CurrentShortcut, false, QString(), false);
    }
}

void escapeKey(frmMain &m) {
    // This is called before the test on purpose: inside the || it would be skipped whenever
    // shortcuts are selected, and the containers would stay selected. The first Esc thus clears a
    // selection, and one with nothing selected docks.
    const bool containersUnselected = m.UnselectContainers();
    if (!state().SelectedShortcuts.isEmpty() || containersUnselected)
        m.mnuUnselectAll_Click();
    else
        run(m.mnuDockNow);
}

void contextMenuKey(frmMain &m) {
    const ProgramState &s = state();
    const QPointF at = cursorTwips();
    const auto x = static_cast<float>(at.x());
    const auto y = static_cast<float>(at.y());
    // The menu key borrows the mouse handlers, trying selected shortcuts, then the focused
    // container, then the background. The shortcut's handler is the one for a release, the other
    // two those for a press.
    if (!s.SelectedShortcuts.isEmpty())
        m.lblShortcut_MouseUp(s.CurrentShortcut, 2, 0, x, y);
    else if (s.ContainerFocused)
        m.ContainerFrame_MouseDown(s.CurrentContainer, 2, 0, x, y);
    else
        m.picBack_MouseDown(2, 0, x, y);
}

void f2Key(frmMain &m) {
    const ProgramState &s = state();
    // Selected shortcuts win over the current container. LiveContainer must stay ahead of Visible,
    // so that the control is looked up only for a live container.
    if (!s.SelectedShortcuts.isEmpty())
        m.mnuShortcutProperties_Click();
    else if (LiveContainer(s.CurrentContainer) && Visible(m.Container(s.CurrentContainer)))
        m.mnuConRename_Click();
}

// F5 on a shown feed container: a release on its tag button, which refreshes the feed.
void f5Key(frmMain &m) {
    const int16_t n = state().CurrentContainer;
    if (FeedCalls::FeedViewOf(m, n) && Visible(m.Container(n)))
        m.Container_MouseUp(n, 1, 0, 400, 100);
}

// False sends the key on to the launcher or the arrow keys, so a listed key returns true even when
// its command found nothing to do, as Delete does without a selection.
bool plainCommand(frmMain &m, int16_t code) {
    switch (code) {
    case VirtualKey::Return:
        enterKey(m);
        break;
    case VirtualKey::Escape:
        escapeKey(m);
        break;
    case VirtualKey::Delete:
        // All selected shortcuts go, but only if the current one is among them; Shift+Delete does
        // not ask.
        if (currentShortcutSelected(m))
            m.DeleteSelectedShortcuts();
        break;
    case VirtualKey::Space:
        m.SpacebarFlipForward();
        break;
    case VirtualKey::Apps:
        contextMenuKey(m);
        break;
    case VirtualKey::fKey(1):
        run(m.mnuTips);
        break;
    case VirtualKey::fKey(2):
        f2Key(m);
        break;
    case VirtualKey::fKey(3):
        run(m.mnuProgramSettings);
        break;
    case VirtualKey::fKey(4):
        run(m.mnuProgramAppearance);
        break;
    case VirtualKey::fKey(5):
        f5Key(m);
        break;
    case VirtualKey::fKey(6):
        run(m.mnuContainerLibrary);
        break;
    case VirtualKey::fKey(7):
        m.mnuMaximize_Click();
        break;
    case VirtualKey::fKey(8):
        run(m.mnuSave);
        break;
    case VirtualKey::fKey(9):
        m.ToggleTransparent();
        break;
    case VirtualKey::fKey(11):
        m.mnuRSSRefreshAll_Click();
        break;
    case VirtualKey::fKey(12):
        m.mnuRSSViewer_Click();
        break;
    default:
        return false;
    }
    return true;
}

bool typedIntoLauncher(int16_t code) {
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ||
           code == VirtualKey::Equal;
}

// A letter, digit or "=" typed on the workspace: a digit starts its speed-launch shortcut,
// anything else opens the launcher with the character.
void typeIntoLauncher(frmMain &m, int16_t code) {
    // "0" is no speed-launch key and goes straight to the launcher, as does a digit for which
    // SpeedLaunchByKey returns false.
    if (code >= '1' && code <= '9' && m.SpeedLaunchByKey(code)) {
        m.HideTooltip();
        return;
    }
    // The text is made from the key code, so a typed "a" arrives as "A".
    MainModule::TypeIntoLauncher(m, code == VirtualKey::Equal ? QStringLiteral("=")
                                                              : QString(QChar(code)));
}

} // namespace

namespace MainModule {

void TypeIntoLauncher(frmMain &main, const QString &typed) {
    // Text left from an earlier use is cleared before the box is shown with the new character.
    main.cboSearch->clear();
    main.ShowPicJumpTo(typed);
}

} // namespace MainModule

void frmMain::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
    // KeyPreview keeps this flag current before it calls here. While a text box has the keyboard,
    // none of the tables below is consulted.
    if (TextHasFocus) {
        TextBoxKeys(KeyCode, Shift);
        return;
    }
    // Only the three modifier bits choose the table; any others are masked off.
    const int16_t group = Shift & 7;
    if (group == ShiftBits::Ctrl) {
        ctrlCommand(*this, KeyCode);
    } else if (group == ShiftBits::Alt) {
        altCommand(*this, KeyCode);
    } else if (group == ShiftBits::Shift) {
        shiftCommand(*this, KeyCode);
    } else if (!plainCommand(*this, KeyCode) && group != (ShiftBits::Ctrl | ShiftBits::Alt)) {
        // Ctrl+Alt still runs plain commands, so Ctrl+Alt+F1 acts as F1, but it neither types into
        // the launcher nor moves the selection by arrow.
        if (typedIntoLauncher(KeyCode))
            typeIntoLauncher(*this, KeyCode);
        else
            HandleArrowKey(KeyCode);
    }
}
