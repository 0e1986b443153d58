#pragma once
// "Success!": shows the delete string of a container the library accepted, and can append it
// to "OnlineContainer.txt" in the data folder for the user to keep.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class frmDeleteString : public QDialog {
    Q_OBJECT
public:
    explicit frmDeleteString(QWidget *owner = nullptr);

    void cmdSave_Click();
    void OKButton_Click();
    // The file the strings are appended to.
    static QString FilePath();

    QString ContainerName; // as the user typed it, set before the window is shown
    QLabel *Label0;
    QLabel *Label1;
    QLineEdit *txtDeleteString;
    QPushButton *cmdSave;
    QPushButton *OKButton;

private:
    void fitLabels();
};
