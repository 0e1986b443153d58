#pragma once
// A picture box that keeps what is drawn on it: a back colour, an optional background
// picture and a drawing layer that survives repaints until it is cleared (Cls). Gradients,
// separators and icons are drawn into the layer.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdint>

class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QWidget *parent = nullptr);

    int32_t BackColor() const { return backColor; }
    void setBackColor(int32_t bgr);
    int32_t ForeColor() const { return foreColor; }
    void setForeColor(int32_t bgr);

    const QImage &Picture() const { return picture; }
    void setPicture(const QImage &img);

    // The drawing layer, grown to the widget's size; paint on it, then update().
    QImage &layer();
    void Cls();
    bool hasDrawing() const { return !drawing.isNull(); }

    // What the surface shows: back colour, background picture and drawing, at its size.
    QImage Image() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void paintOn(QPainter &p) const;

    int32_t backColor = 0x00FFFFFF;
    int32_t foreColor = 0;
    QImage picture;
    QImage drawing;
};
