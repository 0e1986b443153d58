// The reminder menu (keep expanded, edit, convert to a note, rename, colour, delete), deleting
// every reminder at once, turning a note container into a reminder, and the menu items and
// timers of notes and reminders.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "notes/frmReminder.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <QPlainTextEdit>

namespace {

// Carries out the menu commands on notes and reminders, mostly on the container in
// CurrentContainer, which ShowReminderMenu sets before the menu opens. The delete commands walk
// the live containers and remove those whose reminder is still active. The two conversions work by
// replacement: the text is read, the insert point is set to the old container's place, a new
// object is made, and the old one is deleted only if that succeeded. setupNotes must run once
// beforehand to connect the timers that check for due reminders and fade in their windows.
bool askedYes(const QString &question, int style) {
    return msgboxmodule::MsgBoxOnTopNoCollapse(question, style, QStringLiteral("Tavendrel")) ==
           msgboxmodule::Answer::Yes;
}

bool holdsActiveReminder(int16_t n) {
    // A reminder that has fired no longer counts: CheckReminders clears its flag, so the delete
    // commands pass over its container.
    const clsContainer *obj = ContainerObj(n);
    return obj && obj->GetReminder().IsReminder;
}

// The new objects are placed where container n stands.
void insertAt(frmMain &main, int16_t n) {
    // Reads the container's position without a check, so the callers make sure first that n is
    // live.
    ProgramState &s = state();
    s.InsertX = static_cast<float>(Twips::left(main.Container(n)));
    s.InsertY = static_cast<float>(Twips::top(main.Container(n)));
}

} // namespace

void frmMain::setupNotes() {
    // "&Note", "&Reminder" and "Delete &Reminders" are items of the workspace menu.
    setupTimer(TimerCheckReminders, 1000);
    connect(&TimerCheckReminders, &QTimer::timeout, this, &frmMain::TimerCheckReminders_Timer);
    TimerCheckReminders.start();
    // Connected but not started; CheckReminders starts it for each alarm. At 20 ms a tick the
    // opacity goes 13, 26, 39 and so on up to 247, and the twentieth tick makes it full, about 0.4
    // seconds in all.
    setupTimer(TimerFadeInReminder, 20);
    connect(&TimerFadeInReminder, &QTimer::timeout, this, &frmMain::TimerFadeInReminder_Timer);
    setupNoteSnapshot();
}

void frmMain::ShowReminderMenu(int16_t Index) {
    // popup() returns at once, so the chosen command learns its container only from this field.
    state().CurrentContainer = Index;
    const bool expandedForNow = state().HoverExpandedContainer == Index;
    mnuReminderKeepExpanded->setVisible(expandedForNow);
    // The default item follows the state: a container expanded just by hovering offers to stay
    // open, any other offers editing.
    mnuReminder->setDefaultAction(expandedForNow ? mnuReminderKeepExpanded : mnuEditReminder);
    mnuReminder->popup(QCursor::pos());
}

void frmMain::mnuReminderKeepExpanded_Click() {
    // With -1 no container counts as expanded by hovering, so this one is no longer treated as
    // temporary.
    state().HoverExpandedContainer = -1;
}

void frmMain::mnuReminderRename_Click() {
    mnuConRename_Click();
}

void frmMain::mnuReminderColors_Click() {
    mnuContainerColors_Click();
}

void frmMain::mnuDeleteReminder_Click() {
    const ProgramState &s = state();
    SelectContainer(s.CurrentContainer);
    if (s.ConfirmDelete && !askedYes(QStringLiteral("Delete Selected Reminders?"), 52))
        return;
    // A bold label marks a selected container. Selected containers without an active reminder are
    // left alone, so a mixed selection loses only its reminders.
    for (const int16_t n : LiveContainers())
        if (FontBold(ContainerLabel(n)) && holdsActiveReminder(n))
            DeleteContainer(n, true);
    SaveContainers(true);
}

void frmMain::mnuRemindersDelete_Click() {
    // Asked whatever ConfirmDelete says, unlike the deletion of selected reminders.
    if (!askedYes(QStringLiteral("Are you sure you want to delete all reminders?"), 52))
        return;
    for (const int16_t n : LiveContainers())
        if (holdsActiveReminder(n))
            DeleteContainer(n, true);
    // No active reminder is left, and a false flag lets the one-second check return without
    // walking the containers.
    HasReminders = false;
    SaveContainers(true);
}

void frmMain::mnuTurnToNote_Click() {
    ProgramState &s = state();
    const int16_t n = s.CurrentContainer;
    if (!LiveContainer(n))
        return;
    // Text and title are taken now, while the reminder that holds them still exists.
    const QString text = ContainerNote(n)->toPlainText();
    const QString title = ContainerLabel(n)->text();
    SelectContainer(n);
    if (askedYes(QStringLiteral("Convert the selected reminder into a note?"), 36)) {
        insertAt(*this, n);
        // The reminder goes once the note stands in its place: a refused note keeps it.
        const int16_t before = s.ContainerCount;
        NewNote(text, title, false);
        if (s.ContainerCount != before) {
            // A new container is the last one: if the count went from 5 to 6, the note has index
            // 5. The index is worked out before DeleteContainer runs, so that nothing done there
            // can affect it.
            const auto note = static_cast<int16_t>(s.ContainerCount - 1);
            DeleteContainer(n, false);
            s.CurrentContainer = note;
            s.ContainerFocused = true;
        } else {
            UnselectContainer(n);
        }
    } else {
        UnselectContainer(n);
    }
    SaveContainers(true);
}

void frmMain::mnuTurnToReminder_Click() {
    const int16_t n = state().CurrentContainer;
    if (!LiveContainer(n))
        return;
    const QString text = ContainerNote(n)->toPlainText();
    SelectContainer(n);
    // A reminder is built from text alone, so shortcuts in the container would be lost in the
    // conversion.
    if (CountContainerShortcuts(n) > 0) {
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Only note containers without shortcuts can be turned into reminders"),
            48, QStringLiteral("Tavendrel"));
        UnselectContainer(n);
        return;
    }
    if (!askedYes(QStringLiteral("Remove the selected note container from the workspace and "
                                 "convert it into a reminder?\r\n\r\n* Schedule the reminder in "
                                 "the next dialog."),
                  36)) {
        UnselectContainer(n);
        return;
    }
    // Has to come before the dialog, as the reminder is made while that is open.
    insertAt(*this, n);
    MainModule::EnableAutoCollapse(false);
    frmReminder form(this);
    form.txtReminder->setPlainText(text);
    // Returns when the dialog closes; the form lives on the stack, so ReminderMade can still be
    // read afterwards.
    showModal(&form);
    // The note goes only when a reminder took its place; closing the dialog keeps it.
    if (form.ReminderMade) {
        DeleteContainer(n, false);
        SaveContainers(true);
    } else {
        UnselectContainer(n);
    }
    MainModule::EnableAutoCollapse(true);
}
