// Container commands of the container menu that act on the current container and the selected
// ones: the shrink icon, the note's or feed's font size, the selection itself, the "&Shortcuts"
// list; and the small services the other container commands share.
#include "containers/ContainerObjects.h"
#include "containers/ContainerSelection.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/frmInput.h"
#include "core/msgboxmodule.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <cmath>

namespace {

// Sizes typed in the font size box are accepted from this value to the next, both included; others
// change nothing.
constexpr double SmallestFontSize = 1;
constexpr double LargestFontSize = 1638; // the largest size a text box takes

const QString Title = QStringLiteral("Tavendrel");

// False also for a slot without a container, so callers that must tell the two apart check the
// object themselves.
bool isReminder(int16_t Index) {
    const clsContainer *obj = ContainerObj(Index);
    return obj && obj->GetReminder().IsReminder;
}

// The note's font size as the input box offers it: "8.25", "10".
QString fontSizeText(double points) {
    return QString::number(points, 'g', 6);
}

} // namespace

namespace ContainerSelection {

// All the conditions must hold: the slot is in use, the frame is shown, and the title is bold. A
// container hidden while selected therefore drops out of every command that works on the
// selection.
bool IsSelected(frmMain &main, int16_t Index) {
    const QLabel *title = main.ContainerLabel(Index);
    return LiveContainer(Index) && Visible(main.Container(Index)) && title && FontBold(title);
}

// The list is a copy taken at the time of the call, so a caller may select or unselect containers
// while it walks it.
std::vector<int16_t> Selected(frmMain &main) {
    std::vector<int16_t> selected;
    for (int16_t n : LiveContainers())
        if (IsSelected(main, n))
            selected.push_back(n);
    return selected;
}

} // namespace ContainerSelection

// Counts afresh on each call by walking all shortcut slots. Hidden shortcuts are left out, unlike
// in BuildContainerItemsMenu, so the two can differ for the same container.
int16_t frmMain::CountContainerShortcuts(int16_t Index) {
    int16_t count = 0;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        const QLabel *label = entry.Index == -1 ? nullptr : lblShortcut(entry.Index);
        if (entry.Obj && label && ShortcutParents::frameIndex(label->parentWidget()) == Index &&
            Visible(label))
            ++count;
    }
    return count;
}

int16_t frmMain::GetSelectedContainersCount() {
    return static_cast<int16_t>(ContainerSelection::Selected(*this).size());
}

void frmMain::ShowCannotDropTip(int16_t Index) {
    ScheduleTooltip(QStringLiteral("RSS and Reminder containers\r\ncan't accept other objects"),
                    Container(Index), -1);
}

void frmMain::TimerRestoreOldColor_Timer() {
    // The container may have gone since the flash began.
    const int n = tagOf(&TimerRestoreOldColor).toInt();
    // The body still holds the container's own colour, because a flash touches the outer box
    // alone, so no old colour has to be stored.
    if (Surface *box = Container(n); box && ContainerFrame(n))
        box->setBackColor(ContainerFrame(n)->BackColor());
    TimerRestoreOldColor.stop();
}

void frmMain::BuildContainerItemsMenu(int16_t Index) {
    // Item 0 is the element the others are made from and is never unloaded. It is reset to the
    // placeholder instead, which is what remains for a feed or an empty container.
    for (int i = mnuConItem.size() - 1; i >= 1; --i)
        mnuConItem.unload(i);
    mnuConItem(0)->setText(QStringLiteral("[No Items]"));
    mnuConItem(0)->setData(QString());
    // The frame's Tag names the slot of its object, so the object is looked up by the Tag, not by
    // Index.
    const clsContainer *obj = ContainerObj(tagOf(Container(Index)).toInt());
    if (!obj || obj->RSS)
        return;
    QStringList captions;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        const QLabel *label = entry.Index == -1 ? nullptr : lblShortcut(entry.Index);
        // Shortcuts with an empty label are left out; hidden ones are listed.
        if (entry.Obj && label && !label->text().isEmpty() &&
            ShortcutParents::frameIndex(label->parentWidget()) == Index)
            captions.append(entry.Obj->FullCaption.toLower());
    }
    if (captions.isEmpty())
        return;
    // The sort wants a position for each caption, here 0, 1, 2 and so on. The menu afterwards
    // reads only the sorted captions.
    std::vector<int16_t> positions(static_cast<size_t>(captions.size()));
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = static_cast<int16_t>(i);
    QuickSortStringsAsc(captions, positions, 0, static_cast<int>(captions.size()) - 1, true);
    for (int i = 0; i < captions.size(); ++i) {
        // The first caption goes to item 0 and replaces the placeholder.
        QAction *item = mnuConItem.load(i);
        // The menu would take a single "&" as the mark of an access key.
        item->setText(QString(captions[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The data keeps the caption with its single "&": "r&d" is shown from the text "r&&d",
        // while the data stays "r&d". Code that looks up the shortcut must use the data.
        item->setData(captions[i]);
        item->setVisible(true);
    }
}

void frmMain::mnuConSelectIcon_Click() {
    ProgramState &s = state();
    // Automatic collapsing stays off while the dialogs are open. There is no early return before
    // the call that turns it on again; one added here would leave it off.
    MainModule::EnableAutoCollapse(false);
    // The current container always takes part, even when the user selected others or none.
    SelectContainer(s.CurrentContainer);
    const QString start = s.LastFolder.isEmpty() ? MainModule::GetSpecialFolder(38) : s.LastFolder;
    const QString chosen = CommonDialog::ShowOpenDialog(
        this, QStringLiteral("Select Container Icon"),
        QStringLiteral("All Files (*.*)") + QChar(0) + QStringLiteral("*.*"), start);
    if (!chosen.isEmpty()) {
        // The question about the path is asked once per container, so each may get a different
        // answer. Reminders are passed over without a question.
        for (int16_t n : ContainerSelection::Selected(*this)) {
            if (isReminder(n))
                continue;
            DeleteCachedFeedIcon(n);
            const int answer = msgboxmodule::MsgBoxOnTopNoCollapse(
                QStringLiteral("Use a relative path for the container's icon (Tavendrel working "
                               "drive)?"),
                36, Title);
            // A file on another drive keeps its whole path: "@" names the program's drive.
            QString path = answer == msgboxmodule::Answer::Yes
                               ? MainModule::MakeDriveRelative(chosen)
                               : chosen;
            AddShrinkIcon(path, n);
        }
        MainModule::RememberFolderOfPath(chosen);
    }
    // The selection is dropped even when the file dialog was cancelled, because this command
    // itself selected the current container.
    UnselectContainers();
    SaveContainers(true);
    MainModule::EnableAutoCollapse(true);
}

void frmMain::mnuUseIcon_Click() {
    if (msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Use the selected shortcut icon for the shrunken container icon?"), 36,
            Title) != msgboxmodule::Answer::Yes)
        return;
    // The way from shortcut to container runs over the widgets: the label's Tag leads to the
    // shortcut entry, the label's parent is the body, and the body's parent is the box. Each link
    // is checked before it is followed.
    const QLabel *label = lblShortcut(state().CurrentShortcut);
    const ShortcutEntry *entry = label ? ShortcutParents::liveEntry(tagOf(label).toInt()) : nullptr;
    const QWidget *body = label ? label->parentWidget() : nullptr;
    if (!entry || !ShortcutParents::isFrame(body) || !body->parentWidget())
        return;
    // The container is the one whose title strip holds the body; its Tag names its slot.
    if (clsContainer *obj = ContainerObj(tagOf(body->parentWidget()).toInt()))
        obj->ShrinkPath = ShortcutIconSource(*entry, true);
}

void frmMain::mnuFontSize_Click() {
    ProgramState &s = state();
    MainModule::EnableAutoCollapse(false);
    const int16_t current = s.CurrentContainer;
    SelectContainer(current);
    const clsContainer *obj = ContainerObj(current);
    // The box offers the current container's size only, though the answer goes to the whole
    // selection. It stays empty when there is neither a feed view nor a note.
    QString offered;
    if (obj && obj->RSS) {
        if (const UserControl1 *view = LstRSS(obj->RSSListIndex))
            offered = QString::number(view->FontSize());
    } else if (const QPlainTextEdit *note = ContainerNote(current)) {
        offered = fontSizeText(note->font().pointSizeF());
    }
    bool cancelled = false;
    // Empty or non-numeric text fails the conversion and changes nothing, just as cancelling does.
    // The conversion expects a decimal point whatever the system's language, so "8.25" is taken
    // and "8,25" is not.
    const QString answer = InputBox(QStringLiteral("Font size:"), offered, &cancelled).trimmed();
    bool numeric = false;
    const double size = answer.toDouble(&numeric);
    if (!cancelled && numeric && size >= SmallestFontSize && size <= LargestFontSize) {
        for (int16_t n : ContainerSelection::Selected(*this)) {
            const clsContainer *selected = ContainerObj(n);
            if (!selected || isReminder(n))
                continue;
            if (selected->RSS) {
                // A feed view takes whole sizes only: an answer of 8.25 gives the feeds 8 and the
                // notes 8.25. The upper limit keeps the value well inside 16 bits.
                if (UserControl1 *view = LstRSS(selected->RSSListIndex))
                    view->ChangeFontSize(static_cast<int16_t>(std::nearbyint(size)));
            } else if (QPlainTextEdit *note = ContainerNote(n)) {
                QFont f = note->font();
                f.setPointSizeF(static_cast<float>(size));
                note->setFont(f);
            }
        }
    }
    UnselectContainers();
    SaveContainers(true);
    MainModule::EnableAutoCollapse(true);
}

void frmMain::mnuConInvertSelection_Click() {
    // Hidden containers are passed over, so one that was selected when it was hidden keeps its
    // bold title.
    for (int16_t n : LiveContainers()) {
        if (!Visible(Container(n)))
            continue;
        if (ContainerSelection::IsSelected(*this, n))
            UnselectContainer(n);
        else
            SelectContainer(n);
    }
}

void frmMain::mnuConUnselectAll_Click() {
    UnselectContainers();
}
