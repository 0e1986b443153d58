#pragma once
// "Add URL": a web address and a caption, added as a web shortcut on the bare workspace or in
// the current container; with "&Keep Open" several in a row, each 300 twips right of and below
// the one before.
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmInternetShortcut : public QDialog {
    Q_OBJECT
public:
    explicit frmInternetShortcut(QWidget *owner);

    // True: new shortcuts go onto the bare workspace; false: into the current container.
    bool AddToContainer = false;

    std::array<QLabel *, 2> lblCaption{}; // 0 "Label:", 1 "URL:"
    QLineEdit *txtAddress;
    QLineEdit *txtLabel;
    QCheckBox *chkFavIcon;
    QCheckBox *chkKeepOpen;
    QPushButton *OKButton;     // "&Add"
    QPushButton *CancelButton; // "&Close"

    void setVisible(bool visible) override;

    void OKButton_Click();
    void CancelButton_Click();
    void txtAddress_Change();
    // The caption proposed for an address.
    static QString ProposedCaption(const QString &address);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // Esc and the window's close box
    bool eventFilter(QObject *watched, QEvent *event) override;
};
