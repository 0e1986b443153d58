/*
 * Shows a reminder that fell due and carries out the user's answer. ShowReminderOf copies the
 * container's texts and colours and remembers its slot, its object and its box; containerHeld
 * compares all three with the workspace before an answer touches anything. Clicks on the labels
 * and the Alt keys end in the same three methods. An answer finishes with unload, except that an
 * edit given up in the reminder dialog brings the alarm back.
 */
#include "notes/frmShowReminder.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Fonts.h"
#include "core/Gradient.h"
#include "core/MainModule.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "notes/LabelClicks.h"
#include "notes/ReminderTexts.h"
#include "notes/WindowDrag.h"
#include "notes/frmReminder.h"
#include "platform/clock.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

namespace {

constexpr int SnoozeMinutes = 5;

QLabel *answerLabel(QWidget *parent, const QString &caption, double left, QWidget *buddy) {
    auto *l = new QLabel(caption, parent);
    l->setFont(verdana(6.75, true));
    l->setCursor(Qt::PointingHandCursor);
    l->setBuddy(buddy); // shows the access key underlined
    Twips::move(l, left, 1845);
    l->adjustSize();
    return l;
}

int32_t textBoxColor(const QPlainTextEdit *box, QPalette::ColorRole role) {
    return fromQColor(box->palette().color(role));
}

} // namespace

frmShowReminder::frmShowReminder()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      backColor(fromQColor(QApplication::palette().color(QPalette::Window))) {
    Windowing::setKind(this, Windowing::WindowKind::Alarm);
    setObjectName(QStringLiteral("frmShowReminder"));
    setWindowTitle(QStringLiteral("Tavendrel Reminder"));
    setAttribute(Qt::WA_DeleteOnClose);
    // It falls due while the user works in another program: it shows as a notice does, and the
    // keys stay where they were typed until a click on it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(Twips::toPixels(3135), Twips::toPixels(2115));
    MainModule::SetDropShadow(this, false);

    lblTitle = new QLabel(QStringLiteral("Tavendrel Reminder"), this);
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setWordWrap(true);
    lblTitle->setFont(verdana(6.75, true, true));
    Twips::setGeometry(lblTitle, 120, 45, 2895, 375);
    (new WindowDrag(this))->dragBy(lblTitle);

    txtReminder = new QPlainTextEdit(this);
    txtReminder->setReadOnly(true);
    txtReminder->setFrameShape(QFrame::NoFrame);
    txtReminder->setFont(verdana(8.25, false));
    setTextBoxColors(txtReminder, 0x00C0C0FF, 0);
    Twips::setGeometry(txtReminder, 120, 435, 2895, 1365);
    txtReminder->installEventFilter(this);

    lblOpen = answerLabel(this, QStringLiteral("&Open"), 120, txtReminder);
    lblSnooze = answerLabel(this, QStringLiteral("&Snooze"), 1800, txtReminder);
    lblDelete = answerLabel(this, QStringLiteral("&Delete"), 2480, txtReminder);
    lblDelete->setAlignment(Qt::AlignRight);
    Twips::setLeft(lblDelete, 2975 - Twips::width(lblDelete)); // right-aligned at its design edge
    for (QLabel *answer : {lblOpen, lblSnooze, lblDelete})
        answer->installEventFilter(this);
}

void frmShowReminder::ShowReminderOf(int16_t n) {
    frmMain &main = MainForm();
    const Surface *body = main.ContainerFrame(n);
    const clsContainer *obj = ContainerObj(n);
    // Without a container the window takes nothing over: a fresh one keeps index -1 and no held
    // object, so its answers only close it.
    if (!body || !obj)
        return;
    ContainerIndex = n;
    heldObject = ContainerObj(n);
    heldBox = main.Container(n);
    // Reset before the filter goes on, so that only a showing of the box from now on counts.
    heldBoxShown = false;
    heldBox->installEventFilter(this);

    backColor = body->BackColor();
    setTextBoxColors(txtReminder, body->BackColor(), body->ForeColor());
    for (QLabel *label : {lblDelete, lblSnooze, lblOpen, lblTitle})
        setLabelForeColor(label, body->ForeColor());
    const QString title = main.ContainerLabel(n)->text();
    lblTitle->setText(title + QLatin1Char('\n') + obj->GetReminder().ReadbleTimeString);
    txtReminder->setPlainText(main.ContainerNote(n)->toPlainText());
    ReminderName = title;
    update();
}

bool frmShowReminder::HoldsContainer(int16_t n) const {
    return n == ContainerIndex && containerHeld();
}

bool frmShowReminder::containerHeld() const {
    const frmMain *main = state().MainForm.get();
    // heldObject is only compared here, not followed, as its object may be gone. The address alone
    // could also match a new object in the same place; heldBox is a QPointer, which turns null
    // when its box is destroyed and so exposes that case.
    return heldObject && main && !heldBoxShown && LiveContainer(ContainerIndex) &&
           ContainerObj(ContainerIndex) == heldObject && heldBox &&
           main->Container(ContainerIndex) == heldBox;
}

void frmShowReminder::forgetContainer() {
    heldObject = nullptr;
    if (heldBox)
        heldBox->removeEventFilter(this);
    heldBox = nullptr;
}

void frmShowReminder::unload() {
    forgetContainer();
    // Closing deletes the window through WA_DeleteOnClose, but Qt defers that to the event loop,
    // so the click or key handler that led here can still return through this object.
    close();
}

void frmShowReminder::lblDelete_Click() {
    // The alarm can stay open while the workspace changes; an outdated one must not delete
    // whatever now sits in its slot.
    if (containerHeld()) {
        frmMain &main = MainForm();
        main.DeleteContainer(ContainerIndex, false);
        main.SaveContainers(true);
    }
    unload();
}

void frmShowReminder::lblSnooze_Click() {
    if (containerHeld()) {
        frmMain &main = MainForm();
        // Counted from the moment of the click, not from the old due time: snoozed at 10:20, a
        // reminder set for 10:00 comes back at 10:25.
        const ReminderTexts::Texts t =
            ReminderTexts::Snoozed(programClock().now().addSecs(SnoozeMinutes * 60));
        heldObject->SetReminder(true, t.DateStr, t.TimeStr, t.ReadbleTimeString);
        // Comes after SetReminder, which still needs heldObject, and before the box is shown, so
        // that the filter does not see this showing. ContainerIndex keeps its value, which is how
        // the next line finds the box.
        forgetContainer();
        main.Container(ContainerIndex)->show();
        main.HasReminders = true;
        main.SaveContainers(true);
    }
    unload();
}

void frmShowReminder::lblOpen_Click() {
    if (!containerHeld()) {
        unload();
        return;
    }
    hide();
    frmMain &main = MainForm();
    ProgramState &s = state();
    const Surface *box = main.Container(ContainerIndex);
    // OKButton_Click of the dialog hands InsertX and InsertY to AddReminder, so the replacement is
    // placed where the old container stands.
    s.InsertX = static_cast<float>(Twips::left(box));
    s.InsertY = static_cast<float>(Twips::top(box));
    frmReminder form(this);
    form.ReminderName = ReminderName;
    form.CancelButton->setText(QStringLiteral("&Delete"));
    // Set after construction, which resets both to -1. Any other background also switches the
    // dialog's cancel button to deleting, to match its new caption.
    form.ReminderBackColor = textBoxColor(txtReminder, QPalette::Base);
    form.ReminderForeColor = textBoxColor(txtReminder, QPalette::Text);
    form.txtReminder->setPlainText(txtReminder->toPlainText());
    // Other events run while the dialog is open and the container can disappear meanwhile, so the
    // hold is tested again before anything is deleted.
    showModal(&form);
    // The old reminder goes only when it was replaced or deleted; otherwise the alarm returns.
    if (!containerHeld()) {
        unload();
    } else if (form.ReminderMade || form.DeleteChosen) {
        // By now a replacement already exists, so the note is not lost between the two steps; the
        // save then records both changes.
        main.DeleteContainer(ContainerIndex, false);
        main.SaveContainers(true);
        unload();
    } else {
        // Reached after Esc, for one: the container is untouched and still held, and the same
        // three answers remain open.
        show();
    }
}

void frmShowReminder::Form_KeyUp(int KeyCode, int16_t Shift) {
    constexpr int16_t AltOnly = 4;
    // The whole mask must equal 4, so Ctrl+Alt+D, which gives 6, deletes nothing.
    if (Shift != AltOnly)
        return;
    if (KeyCode == Qt::Key_D)
        lblDelete_Click();
    else if (KeyCode == Qt::Key_S)
        lblSnooze_Click();
    else if (KeyCode == Qt::Key_O)
        lblOpen_Click();
}

void frmShowReminder::keyReleaseEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    // Packs the modifiers into bits: 1 for Shift, 2 for Ctrl, 4 for Alt. They are read at the
    // release of the key, so if Alt is let go before the letter the mask is 0 and no answer is
    // given.
    const int16_t shift =
        static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                             (m & Qt::AltModifier ? 4 : 0));
    Form_KeyUp(event->key(), shift);
}

void frmShowReminder::paintEvent(QPaintEvent *event) {
    Q_UNUSED(event);
    QImage background(size(), QImage::Format_RGB32);
    // Filled first, so that any row the gradient leaves alone still has the container's colour.
    background.fill(toQColor(backColor));
    Gradient::PaintRows(background, rect(), backColor, Gradient::ParamsFor(this));
    QPainter p(this);
    p.drawImage(0, 0, background);
    p.setPen(toQColor(MainModule::DarkenColor(backColor)));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool frmShowReminder::eventFilter(QObject *watched, QEvent *event) {
    // Qt sends ShowToParent when the box itself is shown, not when its main window merely
    // reappears, so restoring the workspace does not end the hold. From here on containerHeld is
    // false and the answers only close the window.
    if (watched == heldBox && event->type() == QEvent::ShowToParent) {
        heldBoxShown = true;
        return false;
    }
    if (watched == txtReminder && event->type() == QEvent::KeyRelease) {
        keyReleaseEvent(static_cast<QKeyEvent *>(event)); // the window sees every key first
        return true;
    }
    if (QLabel *label = LabelClicks::clicked(watched, event)) {
        if (label == lblOpen)
            lblOpen_Click();
        else if (label == lblSnooze)
            lblSnooze_Click();
        else if (label == lblDelete)
            lblDelete_Click();
        // Consumed, as the answer may already have closed the window and the label has nothing
        // left to do with the click.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
