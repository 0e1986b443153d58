#pragma once
// The floating toolbar: a small borderless strip of thirteen command buttons that fades in
// where the user clicked on the bare workspace, offers the main "New" commands and a few
// workspace commands, and fades out when the pointer leaves it.
#include "core/ControlArray.h"
#include "core/Shape.h"
#include "core/Surface.h"
#include "workspace/AutoCollapseHold.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdint>

class frmToolbar : public QWidget {
    Q_OBJECT
public:
    // The toolbar, loaded (invisible, fading in) when it was not.
    static frmToolbar *Load();
    // The loaded toolbar, or nullptr.
    static frmToolbar *Loaded();
    // Runs the unload step and closes the toolbar.
    void Unload();

    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void ImgToolbar_MouseMove(int16_t Index);
    void ImgToolbar_Click(int16_t Index);
    void lblTip_MouseUp();
    void TimerFadeIn_Timer();
    void TimerFadeOut_Timer();
    void TimerHideToolbar_Timer();
    // The tip a button shows, as the tip line writes it.
    static QString TipOf(int16_t Index);

    QLabel *lblTip = nullptr;
    Shape *ShapeSel = nullptr;
    ControlArray<Surface> ImgToolbar;
    QTimer TimerFadeIn;
    QTimer TimerFadeOut;
    QTimer TimerHideToolbar;
    AutoCollapseHold CollapseHold; // the workspace stays out while the toolbar is shown

protected:
    void paintEvent(QPaintEvent *) override;

private:
    frmToolbar();
    void Form_Load();
    void Form_Unload();
    void runCommand(int16_t Index);
    bool unloading = false;
};
