#pragma once
// The speed-launch list: the nine digits with the icon and caption of each one's shortcut. A
// click on a row or the row's digit starts it; any other key, a click on the title or losing
// the foreground closes the list.
#include <QDialog>
#include <QTimer>
#include <array>
#include <cstdint>

class QLabel;
class Shape;
class Surface;
class frmMain;

struct QuickLaunchRow {
    int16_t ShortcutIndex = 0; // the slot of the digit's shortcut
    int32_t RowTop = 0;        // twips: the top of the row's icon box
};

class frmQuickLaunch : public QDialog {
    Q_OBJECT
public:
    explicit frmQuickLaunch(frmMain &owner);

    void PrintQuickLaunchRow(float digit, int32_t left, int32_t top, const QString &text);
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_MouseDown(float Y);
    void Form_MouseMove(float Y);
    void lblSpeedLaunch_MouseMove();
    void lblSpeedLaunch_MouseUp();
    void TimeUnload_Timer();

    std::array<QuickLaunchRow, 10> QuickLaunchRows{}; // digits 1 to 9; 0 unused
    std::array<bool, 10> RowFilled{};                 // the digit has a shortcut
    Surface *picBody;                                 // the window's face, with its gradient
    QLabel *lblSpeedLaunch;
    std::array<Surface *, 9> picIcon{};
    Shape *shpSel;
    Shape *ShapeBorder;
    QTimer TimeUnload;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    frmMain &main;
    bool wasActive = false; // X11 hands the foreground over late: close only after having it
};
