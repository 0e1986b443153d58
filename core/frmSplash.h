#pragma once
// One window, twice: the splash window that shows the loading (disabled, takes no input) and
// the About window with its links. The backup and update links ask their opener to act.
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

Q_SIGNALS:
    // "Backup", answered Yes: the workspace is saved and its data folder opened.
    void backupChosen();
    // "Check for Updates...": the loud update check runs.
    void updateCheckChosen();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *makeLink(const QString &caption, int32_t color, double left, double top);
};
