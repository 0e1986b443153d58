#pragma once
// The reminder dialog, as far as the workspace opens it with a text: its text box.
#include <QDialog>

class QPlainTextEdit;

class frmReminder : public QDialog {
    Q_OBJECT
public:
    explicit frmReminder(QWidget *owner);
    QPlainTextEdit *txtReminder;
};
