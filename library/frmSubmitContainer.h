#pragma once
// "Submit to the online Container Library": asks for a name, a description and tags, and
// sends the current container to the library.
#include "library/LibraryProtocol.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class frmSubmitContainer : public QDialog {
    Q_OBJECT
public:
    explicit frmSubmitContainer(QWidget *owner = nullptr);
    ~frmSubmitContainer() override;

    void cboTags_Click();
    void cmdAddContainers_Click();
    void cmdCancel_Click();
    void SubmitContainer();
    static QString LibraryPath(int16_t i);
    // The current container's shortcut list, in the library's format.
    static QString ShortcutList(int16_t container);

    bool IsRSS = false;
    bool IsNote = false;
    QString ContainerURL;
    bool Declined = false; // "No" to the question before showing: the dialog is not shown

    QComboBox *cboTags;
    QLineEdit *txtTags;
    QLineEdit *txtName;
    QLineEdit *txtDes;
    std::array<QLabel *, 7> Label{};
    QPushButton *cmdAddContainers;
    QPushButton *cmdCancel;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    int16_t container;
    bool unloaded = false;
};
