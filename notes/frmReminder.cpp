/*
 * Edits a reminder's text and due moment and adds a container for it. SetDialogTime writes a
 * moment into the boxes and DialogMoment reads it back, so a step is a read, a shift in minutes
 * and a write. The month is kept twice, as the text of cboMonth and as MonthNumber; the number is
 * what gets read, so a change to one must be carried to the other. The constructor resets the
 * colours to -1, so an opener that replaces a reminder must set them afterwards; after the dialog
 * ends, ReminderMade and DeleteChosen hold the outcome.
 */
#include "notes/frmReminder.h"

#include "core/Fonts.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/TextColour.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "notes/LabelClicks.h"
#include "notes/ReminderTexts.h"
#include "notes/WindowDrag.h"
#include "platform/clock.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The year box starts with this year and the ten after it; listYear adds another when a moment
// needs it.
constexpr int YearsAhead = 10;
constexpr int32_t BoxYellow = 0x00C0FFFF;
using Colours::White;

QComboBox *comboBox(QWidget *parent, double left, double top, double width, double height,
                    double points, int32_t back, bool editable) {
    auto *box = new QComboBox(parent);
    box->setEditable(editable);
    box->setFont(fontOf(QStringLiteral("Verdana"), points, true));
    QPalette p = box->palette();
    p.setColor(QPalette::Base, toQColor(back));
    p.setColor(QPalette::Button, toQColor(back));
    box->setPalette(p);
    Twips::setGeometry(box, left, top, width, height);
    return box;
}

QLabel *stepLabel(QWidget *parent, const QString &caption, double left, double top) {
    auto *l = new QLabel(caption, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setFont(fontOf(QStringLiteral("Verdana"), 8.25, true));
    l->setCursor(Qt::PointingHandCursor);
    // A press on a step is the step's own: passed on to the dialog's background, it would drag
    // the dialog.
    l->setAttribute(Qt::WA_NoMousePropagation);
    Twips::setGeometry(l, left, top, 255, 225);
    return l;
}

// Whole numbers as a person types them: blanks around them are allowed.
std::optional<int> numberOf(const QString &text) {
    // " 7 " gives 7; an empty text, "7a" or a number too large for an int gives nullopt, so a
    // caller can tell a bad entry from a real 0.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

frmReminder::frmReminder(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    Windowing::setKind(this, Windowing::WindowKind::FramelessDialog);
    setObjectName(QStringLiteral("frmReminder"));
    setWindowTitle(QStringLiteral("Add Reminder"));
    setFixedSize(Twips::toPixels(3495), Twips::toPixels(3855));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    // Has to come before Form_Load, which writes the starting time into these boxes.
    createControls();
    // The title and the bare background drag the dialog; their presses reach it.
    (new WindowDrag(this))->dragBy(this);
    Form_Load();
}

void frmReminder::createControls() {
    lblTitle = new QLabel(QStringLiteral("Add Reminder"), this);
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setFont(fontOf(QStringLiteral("Verdana"), 8.25, true));
    lblTitle->setCursor(Qt::SizeAllCursor);
    Twips::setGeometry(lblTitle, 120, 80, 3255, 255);

    txtReminder = new QPlainTextEdit(this);
    txtReminder->setFont(fontOf(QStringLiteral("Verdana"), 8.25, false));
    txtReminder->setTabChangesFocus(true);
    Twips::setGeometry(txtReminder, 120, 360, 3250, 1095);

    // December comes first, so month m sits at index 12 - m: December at 0, January at 11.
    // ChangeMonthNumberToName counts on this order.
    cboMonth = comboBox(this, 120, 1680, 1095, 360, 9.75, BoxYellow, false);
    for (int m = 12; m >= 1; --m)
        cboMonth->addItem(ReminderTexts::MonthAbbreviation(m));
    cboDay = comboBox(this, 1320, 1680, 975, 360, 9.75, BoxYellow, false);
    cboYear = comboBox(this, 2400, 1680, 975, 360, 9.75, BoxYellow, false);
    const int thisYear = programClock().now().date().year();
    for (int y = thisYear; y <= thisYear + YearsAhead; ++y)
        cboYear->addItem(QString::number(y));

    cboHour = comboBox(this, 360, 2160, 855, 390, 12, White, true);
    for (int h = 1; h <= 12; ++h)
        cboHour->addItem(QString::number(h));
    Label1 = new QLabel(QStringLiteral(":"), this);
    Label1->setFont(fontOf(QStringLiteral("Verdana"), 9.75, true));
    Twips::setGeometry(Label1, 1215, 2220, 195, 255);
    // The list offers steps of five, but the box is editable because a moment can have any minute:
    // SetDialogTime may write "07" here.
    cboMinute = comboBox(this, 1410, 2160, 855, 390, 12, White, true);
    for (int m = 0; m < 60; m += 5)
        cboMinute->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    // As wide as the year box above it: narrower, the substitute fonts cut "AM" off.
    cboAMPM = comboBox(this, 2400, 2160, 975, 390, 12, White, false);
    // SetDialogTime picks these by index, 0 for PM and 1 for AM, while DialogMoment compares the
    // text "PM"; keep both in step with this line.
    cboAMPM->addItems({QStringLiteral("PM"), QStringLiteral("AM")});

    lblPlusHour = stepLabel(this, QStringLiteral("+"), 360, 2640);
    lblMinusHour = stepLabel(this, QStringLiteral("-"), 600, 2640);
    lblPlus10Min = stepLabel(this, QStringLiteral("+"), 1440, 2640);
    lblMinus10Min = stepLabel(this, QStringLiteral("-"), 1680, 2640);

    OKButton = new QPushButton(QStringLiteral("&Set"), this);
    OKButton->setFont(fontOf(QStringLiteral("Arial"), 8.25, true));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // while the user is still filling in the boxes.
    OKButton->setAutoDefault(false);
    Twips::setGeometry(OKButton, 1800, 3360, 735, 375);
    CancelButton = new QPushButton(QStringLiteral("&Close"), this);
    CancelButton->setAutoDefault(false);
    Twips::setGeometry(CancelButton, 2640, 3360, 735, 375);

    // The hour and minute boxes are left out on purpose of the key filter: numbers may be typed
    // into them.
    for (QWidget *w : std::initializer_list<QWidget *>{cboMonth, cboDay, cboYear, lblPlusHour,
                                                       lblMinusHour, lblPlus10Min, lblMinus10Min})
        w->installEventFilter(this);
    // A month or year counts as soon as it is chosen, for the day list, the steps and "&Set".
    connect(cboMonth, &QComboBox::activated, this, [this] {
        // Qt emits activated only for a choice by the user, so the indexes set by SetDialogTime do
        // not come back through here. The number must be updated before the day list is built from
        // it: going from January 31 to April then selects 30.
        MonthNameToNumber();
        DaysInMonth(MonthNumber.toInt(), cboDay->currentText().toInt(),
                    cboYear->currentText().toInt());
    });
    connect(cboYear, &QComboBox::activated, this, [this] {
        // The year matters for February: with the 29th chosen in 2028, a change to 2027 selects
        // the 28th.
        DaysInMonth(MonthNumber.toInt(), cboDay->currentText().toInt(),
                    cboYear->currentText().toInt());
    });
    connect(OKButton, &QPushButton::clicked, this, &frmReminder::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmReminder::CancelButton_Click);
}

void frmReminder::Form_Load() {
    MainModule::SetDropShadow(this, false);
    ReminderBackColor = -1;
    ReminderForeColor = -1;
    MainModule::CenterOnMainMonitor(this);
    MainModule::SetTopMost(this, true, 3);
    // A new reminder is proposed for five minutes from now.
    SetDialogTime(5, programClock().now());
}

void frmReminder::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    txtReminder->setFocus();
}

void frmReminder::SetDialogTime(double Minutes, const QDateTime &base) {
    // The shift is made on the whole moment, so it carries into the date: 23:58 on December 31
    // plus 5 minutes is 00:03 on January 1 of the next year.
    const QDateTime t = base.addSecs(static_cast<qint64>(Minutes * 60));
    MonthNumber = QString::number(t.date().month());
    // The year must be in the list before it is looked up; findText would otherwise give -1 and
    // leave the box with no year chosen.
    listYear(t.date().year());
    cboYear->setCurrentIndex(cboYear->findText(QString::number(t.date().year())));
    cboHour->setEditText(QString::number(ReminderTexts::Hour12(t.time())));
    cboMinute->setEditText(QStringLiteral("%1").arg(t.time().minute(), 2, 10, QLatin1Char('0')));
    // Hours 0 to 11 are AM: 11:59 gives index 1, 12:00 gives index 0.
    cboAMPM->setCurrentIndex(t.time().hour() < 12 ? 1 : 0);
    DaysInMonth(t.date().month(), t.date().day(), t.date().year());
    ChangeMonthNumberToName();
}

void frmReminder::ShowMoment(const QDateTime &t) {
    SetDialogTime(0, t);
}

void frmReminder::listYear(int year) {
    const QString text = QString::number(year);
    if (cboYear->findText(text) != -1)
        return;
    int at = 0;
    // Stops at the first later year, which keeps the list ascending: with 2025 to 2035 listed,
    // 2024 goes in at 0 and 2036 at the end.
    while (at < cboYear->count() && cboYear->itemText(at).toInt() < year)
        ++at;
    cboYear->insertItem(at, text);
}

void frmReminder::DaysInMonth(int month, int day, int year) {
    // A month outside 1 to 12 makes the date invalid, and the old day list then stays as it was.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    const int days = first.daysInMonth();
    // Clearing also drops the chosen day, so callers read it beforehand and pass it in.
    cboDay->clear();
    for (int d = 1; d <= days; ++d)
        cboDay->addItem(QString::number(d));
    // Day 31 in a month of 30 days becomes 30, index 29. An empty day box arrives as 0 and becomes
    // the 1st.
    cboDay->setCurrentIndex(std::clamp(day, 1, days) - 1);
}

void frmReminder::ChangeMonthNumberToName() {
    bool ok = false;
    const int month = MonthNumber.toInt(&ok);
    // The inverse of the order in which createControls filled the box: March, 3, is index 9. An
    // unusable number leaves the choice alone.
    if (ok && month >= 1 && month <= 12)
        cboMonth->setCurrentIndex(12 - month);
}

void frmReminder::MonthNameToNumber() {
    // The box was filled from the same MonthAbbreviation texts, so the comparison is exact;
    // without a match MonthNumber keeps its value.
    for (int m = 1; m <= 12; ++m)
        if (cboMonth->currentText() == ReminderTexts::MonthAbbreviation(m))
            MonthNumber = QString::number(m);
}

std::optional<QDateTime> frmReminder::DialogMoment() const {
    const std::optional<int> month = numberOf(MonthNumber);
    const std::optional<int> day = numberOf(cboDay->currentText());
    const std::optional<int> year = numberOf(cboYear->currentText());
    const std::optional<int> hour = numberOf(cboHour->currentText());
    const std::optional<int> minute = numberOf(cboMinute->currentText());
    // One unreadable box is enough to give no moment. The numbers themselves go on to MomentOf
    // with the hour as typed and a flag for PM.
    if (!month || !day || !year || !hour || !minute)
        return std::nullopt;
    return ReminderTexts::MomentOf(*month, *day, *year, *hour, *minute,
                                   cboAMPM->currentText() == QLatin1String("PM"));
}

void frmReminder::stepTime(double minutes) {
    // With an unreadable entry a step does nothing and the typed text stays. Otherwise the date
    // moves too: 12:05 AM on January 1 less 10 minutes shows 11:55 PM on December 31, and listYear
    // adds the earlier year if it is missing.
    if (const std::optional<QDateTime> t = DialogMoment())
        SetDialogTime(minutes, *t);
}

void frmReminder::lblPlusHour_Click() {
    stepTime(60);
}

void frmReminder::lblMinusHour_Click() {
    stepTime(-60);
}

void frmReminder::lblPlus10Min_Click() {
    stepTime(10);
}

void frmReminder::lblMinus10Min_Click() {
    stepTime(-10);
}

void frmReminder::OKButton_Click() {
    const std::optional<QDateTime> due = DialogMoment();
    if (!due) {
        msgboxmodule::MsgBoxOnTop(QStringLiteral("Invalid Date!"), 48, QStringLiteral("Tavendrel"));
        return;
    }
    // Steps and typing can both lead to a past moment, so it is checked here against the current
    // clock. As with an invalid date, the dialog stays open with its entries for correction.
    if (ReminderTexts::IsDue(*due, programClock().now())) {
        msgboxmodule::MsgBoxOnTop(QStringLiteral("Can't schedule a reminder in the past..."), 48,
                                  QStringLiteral("Invalid Date/Time"));
        return;
    }
    // A reference to the live state, not a copy: ContainerCount further down must be the count
    // after AddReminder has run.
    const ProgramState &s = state();
    const QString text = MainModule::TrimBlanks(txtReminder->toPlainText());
    // -1 stands for a new reminder, which takes the workspace's current container colours; a
    // replacement keeps the colours handed in by the opener.
    const int32_t back = ReminderBackColor == -1 ? s.ContainerForColor : ReminderBackColor;
    const int32_t fore = ReminderForeColor == -1 ? s.ContainerLabelColor : ReminderForeColor;
    // Joined from the boxes as they stand, so it shows the minute exactly as typed, while the
    // stored date and time are formatted from the parsed moment.
    const QString readable = cboMonth->currentText() + QLatin1Char(' ') + cboDay->currentText() +
                             QStringLiteral(", ") + cboYear->currentText() + QLatin1Char(' ') +
                             cboHour->currentText() + QLatin1Char(':') + cboMinute->currentText() +
                             QLatin1Char(' ') + cboAMPM->currentText();
    frmMain &main = MainForm();
    ReminderMade =
        main.AddReminder(s.InsertX, s.InsertY, text, ReminderTexts::DialogTimeStr(due->time()),
                         ReminderTexts::DialogDateStr(due->date()), back, fore, readable);
    // Only the container just made takes the title: a refused one leaves the newest to another.
    if (ReminderMade && !ReminderName.isEmpty())
        main.ContainerLabel(static_cast<int16_t>(s.ContainerCount - 1))->setText(ReminderName);
    ReminderName.clear();
    // The result is Accepted even if AddReminder refused, so an opener must look at ReminderMade
    // before it lets an old container go.
    done(Accepted);
}

void frmReminder::CancelButton_Click() {
    // A colour other than -1 means that a reminder is being replaced, and this button then
    // deletes. Any answer but Yes returns to the open dialog. The container itself is not touched
    // here: DeleteChosen leaves that to the opener.
    const bool replacing = ReminderBackColor != -1;
    if (replacing && state().ConfirmDelete &&
        msgboxmodule::MsgBoxOnTop(QStringLiteral("Are you sure you want to delete the reminder?"),
                                  52, QStringLiteral("Tavendrel")) != msgboxmodule::Answer::Yes)
        return;
    DeleteChosen = replacing;
    done(Rejected);
}

void frmReminder::reject() {
    done(Rejected);
}

void frmReminder::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // drawRect reaches one pixel beyond the width and height it is given; less that pixel, the
    // right and bottom lines stay inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool frmReminder::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == cboMonth || watched == cboDay || watched == cboYear)) {
        // These boxes are chosen with the mouse or the arrow keys; a typed character does nothing.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Arrow keys carry no text, and those of Tab and Enter are not printable, so they pass, as
        // do Alt combinations such as Alt+S for the button. A letter or digit is swallowed; the
        // box would otherwise jump to a matching entry.
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                           !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
        return typed;
    }
    if (QLabel *label = LabelClicks::clicked(watched, event)) {
        if (label == lblPlusHour)
            lblPlusHour_Click();
        else if (label == lblMinusHour)
            lblMinusHour_Click();
        else if (label == lblPlus10Min)
            lblPlus10Min_Click();
        else if (label == lblMinus10Min)
            lblMinus10Min_Click();
    }
    return QDialog::eventFilter(watched, event);
}
