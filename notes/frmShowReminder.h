#pragma once
// The alarm window of a reminder that fell due: its title, due time and note, and the answers
// "&Open", "&Snooze" and "&Delete" (also Alt+O, Alt+S and Alt+D). It holds the container it
// alarms for, not merely its slot: once that container is gone (the workspace cleared, the
// slot used again) every answer only closes the window.
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QLabel;
class QPlainTextEdit;
class clsContainer;

class frmShowReminder : public QWidget {
    Q_OBJECT
public:
    frmShowReminder();

    int16_t ContainerIndex = -1; // the slot of the reminder's container
    QString ReminderName;        // the container's title when the alarm fired

    // Takes the reminder of container n: its colours, title, due time and note.
    void ShowReminderOf(int16_t n);
    // True while the window still answers for container n.
    bool HoldsContainer(int16_t n) const;
    int32_t BackColor() const { return backColor; }

    void lblOpen_Click();
    void lblSnooze_Click();
    void lblDelete_Click();
    void Form_KeyUp(int KeyCode, int16_t Shift);

    QLabel *lblTitle;
    QPlainTextEdit *txtReminder;
    QLabel *lblOpen;
    QLabel *lblSnooze;
    QLabel *lblDelete;

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool containerHeld() const;
    void forgetContainer();
    void unload();
    clsContainer *heldObject = nullptr;
    QPointer<QWidget> heldBox;
    bool heldBoxShown = false; // shown again since the alarm: no longer a fired reminder
    int32_t backColor;
};
