#pragma once
// The program's input box: one line of text. The caller holds the automatic collapse, loads
// the form, calls DisplayInput, shows it modally, reads the answer from lblCaption unless
// CancelDialog is set, and unloads it (InputBox below does all of that).
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class frmInput : public QDialog {
    Q_OBJECT
public:
    explicit frmInput(QWidget *owner = nullptr);

    QString DisplayInput(const QString &Label, const QString &DefVal);
    void cmdOK_Click();
    void cmdCancel_Click();
    // Esc, the close button, the window manager's close and the end of a session all cancel.
    void reject() override;
    // Copy mode: the result is shown and "&Copy" puts it on the clipboard.
    void SetCopyMode();

    bool CancelDialog = false;
    QLabel *lblCaption;
    QLineEdit *txtInput;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inCopyMode() const;
    void bringBack();
    void copyResult();
};

// The whole protocol of the input box; `cancelled` tells a cancel from an empty answer.
QString InputBox(const QString &prompt, const QString &defaultAnswer, bool *cancelled = nullptr);
