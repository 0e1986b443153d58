#pragma once
// Kestrune's one window: the topmost notice shown while Tavendrel is started again.
#include "Launcher.h"
#include "TopWindows.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

class frmKestrune : public QWidget {
    Q_OBJECT
public:
    // `interval`: the wait before each start, 5000 ms but for tests.
    explicit frmKestrune(int interval = 5000);

    void Form_Load();
    void lblX_Click();
    void Timer1_Timer();

    // Controls
    QTimer Timer1;
    QLabel *lblX;
    QLabel *Image1;
    QLabel *Label1;
    QTimer TimerFind; // looks for the window of the started program while it runs

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void StartTavendrel();
    void TimerFind_Timer();
    void GiveUp(const QString &message);
    void Unload(int exitCode);

    Launcher launcher;
    TopWindows windows;
    int WindowlessStarts = 0; // starts that ended without a window, one after the other
};
