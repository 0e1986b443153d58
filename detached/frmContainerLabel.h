#pragma once
// The docking tab of a detached window: a small window at the screen edge, with the window's
// title turned upright along the left and right edges, that stands for the hidden window.
#include "core/Surface.h"

#include <QPointer>
#include <QTimer>
#include <cstdint>

class frmContainer;

class frmContainerLabel : public Surface {
    Q_OBJECT
public:
    explicit frmContainerLabel(frmContainer *owner);

    int32_t LabelLocation = 0; // the tab's edge
    QString lblName;           // the title it shows
    float fX = 0;              // twips: where it was last placed
    float fY = 0;
    QPointer<frmContainer> FContainer;

    void Form_Load();
    Q_INVOKABLE void DrawTitle();
    Q_INVOKABLE void PaintLabel();
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void Form_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void TimerDontDock_Timer();
    QTimer TimerDontDock;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FinishDrop(float X, float Y);
    void StoreTabPosition();
    void StoreWindowPosition();
    void KeepWindowOnMonitor();
    void TabClicked();
    float GrabX = 0;
    float GrabY = 0;
};
