// The launcher box's list of candidates (similar shortcuts, or the subfolders of a folder
// text) and the keys the box acts on itself: Down fills the list, Tab completes the name,
// Right and Left step through folder levels.
#include "core/EventHook.h"
#include "core/MainModule.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "launcher/LauncherBox.h"
#include "workspace/Keys.h"
#include "workspace/frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The entry the user chose and still shows; -1 when the text was typed.
int chosenEntry(const QComboBox *box) {
    // The index stays set when a chosen entry is edited, so the texts are compared too: after
    // choosing "Mail" and typing on to "Mails" the result is -1.
    const int i = box->currentIndex();
    return i >= 0 && box->itemText(i) == box->currentText() ? i : -1;
}

// Changes to the list leave the typed text and its caret as they were.
class TextKept {
public:
    // Signals are blocked from here to the end of the object's life, so changes to the list do not
    // run cboSearch_Change through editTextChanged.
    explicit TextKept(QComboBox *box)
        : combo(box), blocker(box), text(box->currentText()),
          caret(box->lineEdit()->cursorPosition()), chosen(chosenEntry(box) >= 0) {}
    ~TextKept() {
        // An entry that was chosen is looked up again, as its position may have changed; if it is
        // gone, or the text was typed, no entry is current. The index is restored first because
        // setting it rewrites the text, and the caret last because setting the text moves it. The
        // blocker is destroyed only after this body, so all of it stays silent.
        const int keep = chosen ? combo->findText(text, Qt::MatchExactly) : -1;
        if (combo->currentIndex() != keep)
            combo->setCurrentIndex(keep);
        if (combo->lineEdit()->text() != text)
            combo->lineEdit()->setText(text);
        combo->lineEdit()->setCursorPosition(caret);
    }

private:
    QComboBox *combo;
    QSignalBlocker blocker;
    QString text;
    int caret;
    bool chosen; // the text is the entry chosen from the list
};

// Leaving the caret at the end lets the next Right arrow pass the caret test in cboSearch_KeyUp
// and go one level further.
void setTextAtEnd(QComboBox *box, const QString &text) {
    box->setEditText(text);
    box->lineEdit()->setCursorPosition(int(text.size()));
}

// The caption a Tab or Right arrow writes: the shortcut's own, not the label's doubled "&"
// or its "Tag: ".
QString plainMatch(const frmMain &m) {
    const ProgramState &s = state();
    // CurrentShortcut can be -1, which is also the mark of a free slot, hence the last test.
    for (const ShortcutEntry &entry : s.ShortcutSlots)
        if (entry.Index == s.CurrentShortcut && entry.Obj && entry.Index != -1) {
            // The caption is brought into the label's form for the comparison: "R&D" matches
            // "R&&D" or "Tag: R&&D" and is returned as "R&D". A match text that belongs to no such
            // caption, for example a folder path, is returned as it is.
            QString shown = entry.Obj->FullCaption;
            shown.replace(QLatin1Char('&'), QLatin1String("&&"));
            if (m.LauncherMatchText == shown ||
                m.LauncherMatchText == QStringLiteral("Tag: ") + shown)
                return entry.Obj->FullCaption;
        }
    return m.LauncherMatchText;
}

void fillFolders(frmMain &m, const QString &text) {
    QString folder = text;
    // Trailing slashes go, but a single "/" stays: "/usr/" becomes "/usr" and "//" becomes "/".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QFileInfo info(LauncherBox::ExpandHome(folder));
    // exists() follows a link to its target, so a link whose target is missing needs the second
    // test to get past this point.
    if (!info.exists() && !info.isSymLink()) {
        m.lblJumpToTip->setText(LauncherBox::InvalidPathHint);
        return;
    }
    // The entries are built on the text as typed, so "~/Docs" gives "~/Docs/Work" with the tilde
    // kept. For the root the base is empty, which gives "/usr" and not "//usr".
    const QString base = folder == QLatin1String("/") ? QString() : folder;
    const QStringList names =
        QDir(info.absoluteFilePath())
            .entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        m.cboSearch->addItem(base + QLatin1Char('/') + name);
    if (names.isEmpty())
        m.lblJumpToTip->setText(LauncherBox::NoSubfoldersHint);
}

// `text` must be lower-case and not empty, as its first character is read. Names with the same
// first letter come first, then those containing the text elsewhere: "ma" lists "Mail" and
// "Music", then "Roman". The slot kept with each entry stops the second pass from adding "Mail"
// again.
void fillNames(frmMain &m, const QString &text) {
    const auto &shortcuts = state().ShortcutSlots;
    const auto add = [&m, &shortcuts](auto accepts) {
        for (size_t slot = 0; slot < shortcuts.size(); ++slot) {
            const ShortcutLabel *label =
                shortcuts[slot].Index == -1 ? nullptr : m.lblShortcut(shortcuts[slot].Index);
            if (label && accepts(label->text().toLower()) && m.IsNotInLauncherList(int16_t(slot)))
                m.cboSearch->addItem(label->text(), int(slot));
        }
    };
    add([&text](const QString &name) { return !name.isEmpty() && name.at(0) == text.at(0); });
    add([&text](const QString &name) { return name.contains(text); });
}

} // namespace

namespace LauncherBox {

// A tilde counts only alone or before a slash: "~/Docs" is a folder text, "~docs" is not.
bool IsFolderText(const QString &text) {
    return text.startsWith(QLatin1Char('/')) || text == QLatin1String("~") ||
           text.startsWith(QLatin1String("~/"));
}

QString ExpandHome(const QString &text) {
    return text == QLatin1String("~") || text.startsWith(QLatin1String("~/"))
               ? QDir::homePath() + text.mid(1)
               : text;
}

bool IsRoot(const QString &text) {
    return text == QLatin1String("/") || text == QLatin1String("~") || text == QLatin1String("~/");
}

// "/usr/lib" gives "/usr", "/usr" gives "/" and "~/Docs" gives "~/". A root is returned unchanged,
// so going up ends there. Other folder texts contain a slash, so the search for the last one finds
// it.
QString ParentFolder(const QString &text) {
    if (IsRoot(text))
        return text;
    const QString parent = text.left(text.lastIndexOf(QLatin1Char('/')));
    if (parent.isEmpty())
        return QStringLiteral("/");
    return parent == QLatin1String("~") ? QStringLiteral("~/") : parent;
}

void HookList(frmMain &m) {
    QComboBox *box = m.cboSearch;
    // An entry chosen from the list is no change of the text: the list stays whole.
    QObject::connect(box, &QComboBox::editTextChanged, &m, [&m, box] {
        if (chosenEntry(box) < 0)
            m.cboSearch_Change();
    });
    QObject::connect(box, &QComboBox::activated, &m, [&m] { m.cboSearch_Click(); });
    // Matching hangs on the key's release because by then the line edit has taken in the
    // character. The hook returns false throughout, so the combo box still handles these events
    // itself.
    EventHook::install(box, [&m](QEvent *e) {
        if (e->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(e);
            m.cboSearch_KeyUp(MainModule::VirtualKeyOf(key), MainModule::ShiftOf(key->modifiers()));
        } else if (e->type() == QEvent::FocusIn) {
            m.cboSearch_GotFocus();
        } else if (e->type() == QEvent::FocusOut) {
            // The list's own popup and a switch to another program leave the box open.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                m.cboSearch_LostFocus();
        }
        return false;
    });
}

} // namespace LauncherBox

bool frmMain::IsNotInLauncherList(int16_t slot) const {
    // The slot is compared and not the caption, so two shortcuts with the same name both get an
    // entry.
    return cboSearch->findData(int(slot)) == -1;
}

void frmMain::FillSearchList() {
    const PointerOverride hourglass(Qt::WaitCursor);
    const QString text = cboSearch->currentText().toLower();
    const TextKept kept(cboSearch);
    // Folder texts are passed on in their typed case, since file names can differ by case alone;
    // names are compared in lower case.
    if (LauncherBox::IsFolderText(text))
        fillFolders(*this, cboSearch->currentText());
    else if (!text.isEmpty())
        fillNames(*this, text);
}

void frmMain::cboSearch_Change() {
    const QString typed = cboSearch->currentText();
    {
        // Removing entries can change the current index and with it the text, so both are put back
        // at the end of this block.
        const TextKept kept(cboSearch);
        if (typed.trimmed().isEmpty()) {
            cboSearch->clear();
        } else {
            // Going from the last entry to the first, a removal does not shift the entries still
            // to be looked at.
            for (int i = cboSearch->count() - 1; i >= 0; --i) {
                const QString entry = cboSearch->itemText(i);
                if (!entry.isEmpty() && !entry.contains(typed, Qt::CaseInsensitive))
                    cboSearch->removeItem(i);
            }
        }
    }
    PicJumpToLink->raise();
}

void frmMain::cboSearch_Click() {
    const int chosen = cboSearch->currentIndex();
    QString text = cboSearch->currentText();
    int16_t index = -1;
    // Folder entries carry no slot, and their missing data would read as 0, the first slot. For a
    // name, passing the slot on skips the caption search, so the entry picked wins over another
    // with the same caption.
    if (!LauncherBox::IsFolderText(text) && chosen >= 0)
        index = int16_t(cboSearch->itemData(chosen).toInt());
    FindLauncherMatch(text, index);
}

void frmMain::cboSearch_DropDown() {
    FillSearchList();
}

void frmMain::cboSearch_GotFocus() {
    DisableTabStops();
    TextHasFocus = true;
}

void frmMain::cboSearch_LostFocus() {
    TextHasFocus = false;
    HideLauncherBox();
}

void frmMain::cboSearch_KeyDown(int16_t KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == VirtualKey::Down && cboSearch->count() == 0) {
        FillSearchList();
    } else if (KeyCode == VirtualKey::Tab && !lblJumpToLink->text().trimmed().isEmpty()) {
        setTextAtEnd(cboSearch, plainMatch(*this) + QLatin1Char(' '));
    }
}

// Runs the match after each key release, then acts on Right and Left with the text as it stands.
void frmMain::cboSearch_KeyUp(int16_t KeyCode, int16_t Shift) {
    (void)Shift;
    if (!LauncherOpen())
        return;
    QString text = cboSearch->currentText();
    const bool folder = LauncherBox::IsFolderText(text);
    const int chosen = chosenEntry(cboSearch);
    int16_t index = chosen >= 0 && !folder ? int16_t(cboSearch->itemData(chosen).toInt()) : -1;
    FindLauncherMatch(text, index);
    // The match may have jumped to a feed container, which closes the box and empties its text.
    if (!LauncherOpen())
        return;
    // FindLauncherMatch may have turned its argument to lower case; reading the box again brings
    // back "/Docs" as it was typed.
    text = cboSearch->currentText();
    QLineEdit *line = cboSearch->lineEdit();
    // Right steps on only from the end of the text; elsewhere it just moves the caret.
    if (KeyCode == VirtualKey::Right && !text.startsWith(QLatin1Char('=')) &&
        line->cursorPosition() == text.size()) {
        if (folder) {
            {
                // Clearing the list can empty the text that FillSearchList is about to read, so
                // the text is restored before that call.
                const TextKept kept(cboSearch);
                cboSearch->clear();
            }
            FillSearchList();
            // "Invalid Path" and "No Subfolders" stay on show: there is nothing to go down to.
            if (cboSearch->count() > 0)
                lblJumpToTip->setText(LauncherBox::ListFoldersHint);
            setTextAtEnd(cboSearch, text);
        } else if (!lblJumpToLink->text().isEmpty()) {
            setTextAtEnd(cboSearch, plainMatch(*this));
        }
    } else if (KeyCode == VirtualKey::Left && folder) {
        // At a root there is no level above, so the text is selected instead and the next
        // character typed replaces it. From "~/Docs/Work", Left gives "~/Docs", then "~/", then
        // this selection.
        if (LauncherBox::IsRoot(text)) {
            cboSearch->setEditText(text);
            line->selectAll();
        } else {
            setTextAtEnd(cboSearch, LauncherBox::ParentFolder(text));
        }
    }
}
