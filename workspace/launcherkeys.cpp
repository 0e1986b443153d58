// The keys that a text box of the workspace keeps for itself while it has the keyboard:
// Enter, Esc and Ctrl+A of the launcher box, Ctrl+A of a note or the rename box, and Alt+F4,
// which leaves the program from a box as from anywhere else; and what Enter does with the
// launcher's text.
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "launcher/LauncherBox.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/Keys.h"
#include "workspace/frmMain.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool isCtrlA(int16_t KeyCode, int16_t Shift) {
    return KeyCode == 'A' && (Shift & 7) == ShiftBits::Ctrl;
}

bool isAltF4(int16_t KeyCode, int16_t Shift) {
    return KeyCode == VirtualKey::fKey(4) && (Shift & 7) == ShiftBits::Alt;
}

void selectAllIn(QWidget *box) {
    if (auto *combo = qobject_cast<QComboBox *>(box))
        box = combo->lineEdit();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->selectAll();
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
        spin->selectAll();
}

// The launcher text names the current shortcut, alone or followed by a blank and the
// parameters to start it with (passed as typed); the text of a path is never taken for a name.
bool startsCurrentShortcut(frmMain &m, const QString &typed) {
    const ProgramState &s = state();
    const ShortcutEntry *entry = ShortcutParents::liveEntry(s.CurrentShortcut);
    if (!entry || !entry->Obj || LauncherBox::IsFolderText(typed))
        return false;
    const QString text = typed.toLower();
    const QString caption = entry->Obj->FullCaption.toLower();
    if (caption.isEmpty() || (text != caption && !text.startsWith(caption + QLatin1Char(' '))))
        return false;
    m.StartShortcut(s.CurrentShortcut, false, typed.mid(caption.size() + 1).trimmed(), false);
    return true;
}

} // namespace

bool frmMain::LauncherOpen() const {
    return Visible(PicJumpToLink);
}

bool frmMain::IsTextBoxKey(int16_t KeyCode, int16_t Shift) const {
    // Alt+F4 is taken whole: the box it came to may be gone with the program's end.
    return isCtrlA(KeyCode, Shift) || isAltF4(KeyCode, Shift) ||
           (LauncherOpen() && (KeyCode == VirtualKey::Return || KeyCode == VirtualKey::Escape));
}

void frmMain::TextBoxKeys(int16_t KeyCode, int16_t Shift) {
    if (isCtrlA(KeyCode, Shift)) {
        // The box that has the keyboard, whichever it is.
        selectAllIn(QApplication::focusWidget());
    } else if (isAltF4(KeyCode, Shift)) {
        mnuExitMainWin_Click();
    } else if (!LauncherOpen()) {
        return;
    } else if (KeyCode == VirtualKey::Return) {
        LaunchFromLauncher();
    } else if (KeyCode == VirtualKey::Escape) {
        if (cboSearch->currentText().isEmpty())
            HideLauncherBox();
        else
            cboSearch->setEditText(QString());
    } else if (cboSearch->isAncestorOf(QApplication::focusWidget()) ||
               QApplication::focusWidget() == cboSearch) {
        cboSearch_KeyDown(KeyCode, Shift);
    }
}

// The text is compared in lower case; paths, addresses, tags and parameters go out as typed.
void frmMain::LaunchFromLauncher() {
    const QString text = cboSearch->currentText();
    // Enter starts what the box shows: a shortcut selected before the box showed it, or left
    // selected from an earlier match, is not what the person typed for.
    const bool showsCurrent =
        LauncherShownShortcut != -1 && LauncherShownShortcut == state().CurrentShortcut;
    HideLauncherBox();
    if (startsCurrentShortcut(*this, text))
        return;
    const QString head = text.left(4).toLower();
    if (head.startsWith(QLatin1String("t:")) || head == QLatin1String("tag:")) {
        StartAllWithTag(text.mid(head == QLatin1String("tag:") ? 4 : 2).trimmed());
    } else if (text.startsWith(QLatin1Char('='))) {
        ShowCalculatorResult(text.mid(1).trimmed());
    } else if (!LauncherOpenPath(text) && !LauncherOpenURL(text) && showsCurrent &&
               GetSelection(lblShortcut(state().CurrentShortcut))) {
        StartShortcut(state().CurrentShortcut, false, QString(), false);
    }
}
