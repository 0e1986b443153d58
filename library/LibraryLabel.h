#pragma once
// A label of the library windows that answers a press of any mouse button (row names and
// descriptions, the quick-search links, the vote labels). Its text is always plain text.
#include <QLabel>
#include <QMouseEvent>
#include <functional>

class LibraryLabel : public QLabel {
public:
    explicit LibraryLabel(QWidget *parent = nullptr) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
    }
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent *event) override {
        event->accept();
        if (onPress)
            onPress();
    }
};
