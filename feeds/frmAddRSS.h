#pragma once
// The add-feeds dialog: one address typed (or found on the clipboard) and processed, or
// several collected in a list and processed at once, each becoming a feed container.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class frmAddRSS : public QDialog {
    Q_OBJECT
public:
    explicit frmAddRSS(QWidget *owner);

    void StripTrailingSlash();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void OKButton_Click();
    void CancelButton_Click();

    QLineEdit txtRSS{QStringLiteral("http://"), this};
    QPushButton cmdAdd{QStringLiteral("&Add"), this};
    QListWidget lstFeeds{this};
    QPushButton cmdRemove{QStringLiteral("&Remove"), this};
    QLabel lblWait{QStringLiteral("Please Wait..."), this};
    QPushButton OKButton{QStringLiteral("&Process"), this};
    QPushButton CancelButton{QStringLiteral("&Cancel"), this};

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
};
