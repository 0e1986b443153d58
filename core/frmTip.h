#pragma once
// The program's own tooltip window: it fades in near the cursor without taking the focus,
// shows the pending tip text word-wrapped, and fades out when the cursor leaves the rectangle
// of the control it belongs to. The article previews of detached feed views use it too, in a
// colour of their own, and hand it their window for the wheel turns over it.
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>

class frmTip : public QWidget {
    Q_OBJECT
public:
    // The loaded window (made and loaded by the first call), and its unloading.
    static frmTip *Load();
    static frmTip *Loaded();
    void Unload();

    void SetTip();
    int32_t LongestLineWidth(const QString &text) const; // twips, at most 4000
    void setBackColor(int32_t bgr);
    int32_t BackColor() const { return backColor; }

    Q_INVOKABLE void MouseWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos);
    Q_INVOKABLE void MouseHWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos);

    void TimerFadeIn_Timer();
    void TimerFadeOut_Timer();
    void TimerMouseMove_Timer();
    void lblTip_MouseUp();

    // The alpha the window is drawn with now (0 invisible, 255 opaque).
    int Alpha() const { return alpha; }

    QLabel *lblTip;
    QPointer<QWidget> fFrmContainer; // a detached window that takes the wheel turns over the tip
    QTimer TimerFadeIn;
    QTimer TimerFadeOut;
    QTimer TimerMouseMove;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmTip();
    void Form_Load();
    void setAlpha(int value);

    int32_t backColor = 0x00FFFFFF;
    int alpha = 0;
    int fadeInLevel = 0;
    int fadeOutStep = 0;
    bool unloading = false;
};
