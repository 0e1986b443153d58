#pragma once
// The small floating window above a selected shortcut with the commands for the whole
// selection. There is never more than one; it takes no keyboard and goes away by itself once
// another window takes the foreground or is pressed on, and with editing locked it shrinks to
// its first button.
#include "workspace/AutoCollapseHold.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>

class frmMain;

class frmMiniToolbar : public QWidget {
    Q_OBJECT
public:
    explicit frmMiniToolbar(frmMain *workspace);

    // The loaded toolbar, or nullptr.
    static frmMiniToolbar *Loaded();

    QLabel *picMiniToolbar(int Index) const;
    QLabel *PicLinkColor;
    QTimer TimerUnload;
    AutoCollapseHold CollapseHold; // the workspace stays out while the toolbar is shown
    int32_t LinkColor() const { return linkColor; }
    void setLinkColor(int32_t bgr);

    void picMiniToolbar_Click(int16_t Index);
    void PicLinkColor_Click();
    void TimerUnload_Timer();
    Q_INVOKABLE void MouseWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Unload();
    // The toolbar, or a window of the program that stands for it, is in front.
    bool standsInFront() const;
    // The press went to another of the program's windows than the toolbar and its menu.
    bool pressedElsewhere(const QObject *receiver) const;
    frmMain *main;
    std::array<QLabel *, 8> buttons{};
    int32_t linkColor = 0x000000FF;
    QPointer<QWidget> frontWhenShown; // the foreground window when the toolbar appeared
};
