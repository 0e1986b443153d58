#pragma once
// One window, twice: the splash window that shows the loading (disabled, takes no input) and
// the About window with its links.
#include <QDialog>
#include <QLabel>

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *owner = nullptr);

    void Form_Load();
    void ShowAsAbout();
    void lblClose_Click();
    void lblBackup_Click();
    void lblDonate_Click();
    void lblUpdate_Click();
    void Unload();

    QLabel *lblLoad;
    QLabel *lblVersion;
    QLabel *lblDonate;
    QLabel *lblBackup;
    QLabel *lblUpdate;
    QLabel *lblClose;
    QLabel *imgHeart;
    QLabel *ImgRSS;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *makeLink(const QString &caption, int32_t color, double left, double top);
};
