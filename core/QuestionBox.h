#pragma once
// The program's message box. A button's access key answers it at once: the toolkit's own box
// first shows the button pressed for a moment, while it still holds the keyboard, and the keys
// a person types on meanwhile went to the closing box (or pressed one of its buttons).
#include <QMessageBox>

class QAbstractButton;

class QuestionBox : public QMessageBox {
public:
    QuestionBox(Icon icon, const QString &caption, const QString &text, QWidget *owner);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The access key pressed with Alt reaches the button as its shortcut.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractButton *buttonOfKey(int key) const;
};
