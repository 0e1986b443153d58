#pragma once
// The dialog "Select Colors": the background and text colour of a container (or of all the
// selected ones) and of its note or feed view, picked from the colour dialog or two palettes
// of quick colours. OK applies them; Esc or the close box changes nothing.
#include "core/ControlArray.h"
#include "core/Surface.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <cstdint>

class frmConColors : public QDialog {
    Q_OBJECT
public:
    explicit frmConColors(QWidget *owner);

    void Form_Load();
    void OKButton_Click();
    void Command1_Click();
    void ImageSwitch_Click(int16_t Index);
    void picBack_Click();
    void picFore_Click();
    void picBackText_Click();
    void picForeText_Click();
    void PicCustom_Click(int16_t Index);
    void PicCustomNote_Click(int16_t Index);
    void SetPreviewBack(int32_t color);

    ControlArray<QLabel> lblColTitle;
    Surface *picBack;
    Surface *picFore;
    Surface *picBackText;
    Surface *picForeText;
    QLabel *Label3;
    QLabel *Label6;
    QLabel *lblTxtBC;
    QLabel *lblTxtFC;
    ControlArray<QLabel> ImageSwitch;
    ControlArray<Surface> PicCustom;
    ControlArray<Surface> PicCustomNote;
    QPushButton *OKButton;
    QPushButton *Command1;
    QLabel *lblSelectedCon;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *label(const QString &caption, double left, double top);
    Surface *preview(const char *name, double left, double top, void (frmConColors::*click)());
    void pickInto(Surface *box, bool withGradient);
    void setFlat(Surface *box, int32_t color);
    int32_t gradientColor = -1; // the colour picBack's gradient was painted from
};
