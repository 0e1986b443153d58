#pragma once
// The picture preview: a small black window at the pointer that shows the picture file of the
// shortcut under the pointer, with its file name and a "^" that pins the picture to the
// workspace. It fades in, and fades out as soon as the pointer leaves it or the picture is
// clicked; the end of the fade-out closes it.
#include "notes/PictureImage.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

class frmPicPreview : public QWidget {
    Q_OBJECT
public:
    frmPicPreview();
    ~frmPicPreview() override;

    void TimerFadeIn_Timer();
    void TimerHidePicPreview_Timer();
    void TimerFadeOut_Timer();
    void ImageBak_MouseUp();
    void lblPin_Click();
    // The window's alpha, 0 to 255.
    int Alpha() const { return alpha; }

    PictureImage *ImageBak;
    QLabel *lblTip;
    QLabel *lblPin;
    QTimer TimerHidePicPreview; // 50 ms: the leave watch
    QTimer TimerFadeIn;         // 10 ms
    QTimer TimerFadeOut;        // 5 ms
    int FadeInLevel = 0;
    int FadeOutLevel = 0;

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setAlpha(int value);
    int alpha = 255;
};
