#pragma once
// A drawn shape control: a rectangle, square, oval or circle, with or without rounded
// corners, filled and outlined in its own colours. Like the forms' shape controls it takes
// no mouse input: presses reach the control under it.
#include <QWidget>
#include <cstdint>

class Shape : public QWidget {
    Q_OBJECT
public:
    enum Kind : uint8_t {
        Rectangle = 0,
        Square = 1,
        Oval = 2,
        Circle = 3,
        RoundedRectangle = 4,
        RoundedSquare = 5
    };
    enum : uint8_t { Solid = 0, Transparent = 1 };    // fill styles
    enum : uint8_t { NoBorder = 0, SolidBorder = 1 }; // border styles

    explicit Shape(QWidget *parent = nullptr);

    Kind ShapeKind() const { return kind; }
    void setShapeKind(Kind k);
    int32_t FillColor() const { return fillColor; }
    void setFillColor(int32_t bgr);
    uint8_t FillStyle() const { return fillStyle; }
    void setFillStyle(uint8_t style);
    int32_t BorderColor() const { return borderColor; }
    void setBorderColor(int32_t bgr);
    uint8_t BorderStyle() const { return borderStyle; }
    void setBorderStyle(uint8_t style);
    int BorderWidth() const { return borderWidth; }
    void setBorderWidth(int pixels);

    // The same shape, colours and styles onto another control.
    void copyLookTo(Shape &other) const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QRectF outline() const;

    Kind kind = Rectangle;
    int32_t fillColor = 0;
    uint8_t fillStyle = Transparent;
    int32_t borderColor = 0;
    uint8_t borderStyle = SolidBorder;
    int borderWidth = 1;
};
