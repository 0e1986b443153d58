#pragma once
// "Shortcut Properties": shows one shortcut and, after a failed launch, the error that the
// user may mend there.
#include "core/clsShortcut.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmEditLink : public QDialog {
    Q_OBJECT
public:
    explicit frmEditLink(QWidget *owner);
    // Fills the fields from the shortcut; a non-empty error text is shown as "Error: " + text.
    void Display(const clsShortcut &shortcut, const QString &errorText);

    QLabel *lblError;
    QLineEdit *txtLabel;
    QLineEdit *txtPath;
    QLineEdit *txtParam;
    QLineEdit *txtStartIn;
    QPushButton *cmdOK;
    QPushButton *cmdEditCancel;
    bool CancelDialog = false;

protected:
    void reject() override; // "&Cancel" and Esc
};
