// New reminders: the container a confirmed reminder dialog makes, and the dialog opened for a
// new reminder and for editing one.
#include "containers/ContainerColors.h"
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "notes/ReminderTexts.h"
#include "notes/frmReminder.h"
#include "platform/folders.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

// Builds reminders as ordinary containers with a reminder record attached, and opens the dialog
// that schedules them. AddReminder makes a new group, turns it into a text note, shrinks it and
// saves the workspace. Editing does not change a reminder in place: the dialog starts with the old
// values, a confirmed one makes a replacement, and mnuEditReminder_Click then deletes the
// original. The automatic collapse is switched off around both dialogs and on again after them.
bool frmMain::AddReminder(float X, float Y, const QString &ReminderText, const QString &TimeStr,
                          const QString &DateStr, int32_t BackColor, int32_t ForeColor,
                          const QString &ReadbleTimeString) {
    if (!NewGroup(true))
        return false;
    // NewGroup appends, so the new container is the last one.
    const auto n = static_cast<int16_t>(state().ContainerCount - 1);
    // The order of the texts differs: AddReminder takes the time first, SetReminder the date
    // first. All are strings, so a swap would compile, and ReadMoment would then reject both.
    ContainerObj(n)->SetReminder(true, DateStr, TimeStr, ReadbleTimeString);
    QPlainTextEdit *note = ContainerNote(n);
    note->show();
    note->raise();
    lblPinNote(n)->hide();
    shapeTags(n)->hide();
    note->setPlainText(ReminderText);
    ContainerLabel(n)->setText(QStringLiteral("Reminder"));
    setTextBoxColors(note, ContainerFrame(n)->BackColor(), ContainerFrame(n)->ForeColor());
    MainModule::ApplyContainerColors(n, BackColor, ForeColor, -1, -1);
    Twips::setGeometry(Container(n), X, Y, 2500, 1500);
    // Follows the placing, because it is the position just set that may lie outside.
    KeepInside(Container(n));
    ShrinkExpandContainer(n, false);
    QString icon = state().AppPath + Folders::Separator + QStringLiteral("reminder.ico");
    // A missing icon file is no error; the reminder is then made without one.
    if (QFileInfo(icon).isFile())
        AddShrinkIcon(icon, n);
    // CheckReminders skips hidden containers, so a reminder that is not shown would not fire.
    Container(n)->show();
    // Without this flag the one-second check returns before it looks at any container.
    HasReminders = true;
    SaveWorkspace(true, false);
    return true;
}

void frmMain::mnuAddReminder_Click() {
    MainModule::EnableAutoCollapse(false);
    frmReminder form(this);
    showModal(&form);
    MainModule::EnableAutoCollapse(true);
}

void frmMain::mnuEditReminder_Click() {
    ProgramState &s = state();
    const int16_t n = s.CurrentContainer;
    const clsContainer *obj = ContainerObj(n);
    if (!obj || !Container(n))
        return;
    MainModule::EnableAutoCollapse(false);
    // The replacement is to appear where the edited reminder stands.
    s.InsertX = static_cast<float>(Twips::left(Container(n)));
    s.InsertY = static_cast<float>(Twips::top(Container(n)));
    frmReminder form(this);
    form.CancelButton->setText(QStringLiteral("&Delete"));
    form.ReminderBackColor = ContainerFrame(n)->BackColor();
    form.ReminderForeColor = ContainerFrame(n)->ForeColor();
    form.ReminderName = ContainerLabel(n)->text();
    form.txtReminder->setPlainText(ContainerNote(n)->toPlainText());
    const ReminderRecord r = obj->GetReminder();
    // Texts that do not read leave the dialog at the moment it starts with; the rest can still be
    // edited.
    if (const std::optional<QDateTime> due = ReminderTexts::ReadMoment(r.DateStr, r.TimeStr))
        form.ShowMoment(*due);
    showModal(&form);
    // The reminder goes only when "&Set" replaced it or "&Delete" was clicked; Esc and a
    // refused replacement keep it.
    if (form.ReminderMade || form.DeleteChosen) {
        DeleteContainer(n, false);
        SaveWorkspace(true, false);
    }
    MainModule::EnableAutoCollapse(true);
}
