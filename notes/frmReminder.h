#pragma once
// The reminder dialog: the reminder's text and its due date and time. Its opener loads it, sets
// the public fields, shows it modally and, where it replaces a container, reads what the user
// did: only a reminder made by "&Set" or a click on "&Delete" lets the old container go.
#include <QDateTime>
#include <QDialog>
#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmReminder : public QDialog {
    Q_OBJECT
public:
    explicit frmReminder(QWidget *owner);

    // -1, or the colours of the reminder that the dialog replaces (which also turns "&Close"
    // into "&Delete")
    int32_t ReminderBackColor = -1;
    int32_t ReminderForeColor = -1;
    QString ReminderName;      // the title of the reminder to make; empty: "Reminder"
    bool ReminderMade = false; // "&Set" made a reminder container
    bool DeleteChosen = false; // "&Delete" was clicked (and confirmed)

    void ChangeMonthNumberToName();
    // The day list of that month, the day chosen in it (the month's last when it lacks it).
    void DaysInMonth(int month, int day, int year);
    // The boxes show the moment, its year listed when it was not.
    void ShowMoment(const QDateTime &t);
    void OKButton_Click();
    void CancelButton_Click();
    void lblPlusHour_Click();
    void lblMinusHour_Click();
    void lblPlus10Min_Click();
    void lblMinus10Min_Click();

    QLabel *lblTitle;
    QPlainTextEdit *txtReminder;
    QComboBox *cboMonth;
    QComboBox *cboDay;
    QComboBox *cboYear;
    QComboBox *cboHour;
    QLabel *Label1;
    QComboBox *cboMinute;
    QComboBox *cboAMPM;
    QLabel *lblPlusHour;
    QLabel *lblMinusHour;
    QLabel *lblPlus10Min;
    QLabel *lblMinus10Min;
    QPushButton *OKButton;
    QPushButton *CancelButton;

public Q_SLOTS:
    void reject() override; // Esc and closing the window: the dialog closes, nothing else

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void createControls();
    void SetDialogTime(double Minutes, const QDateTime &base);
    std::optional<QDateTime> DialogMoment() const;
    void MonthNameToNumber();
    void listYear(int year);
    void stepTime(double minutes);
    QString MonthNumber; // "1" to "12"
};
