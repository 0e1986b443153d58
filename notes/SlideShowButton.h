#pragma once
// One of the three small slideshow buttons that stand in the corner of the picture under the
// pointer: Next (or Play), Back and Stop. Pressed, it shows a border.
#include <QWidget>

class SlideShowButton : public QWidget {
    Q_OBJECT
public:
    enum Glyph { Next, Back, Stop };
    SlideShowButton(Glyph glyph, QWidget *parent = nullptr);

    // Border style 1 is the pressed look, 0 none.
    int BorderStyle() const { return borderStyle; }
    void setBorderStyle(int style);

Q_SIGNALS:
    void mouseDown();
    void mouseUp();
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Glyph glyph;
    int borderStyle = 0;
    bool pressed = false;
};
