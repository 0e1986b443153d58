#pragma once
// One headline line of a feed view: Unicode text on one line, drawn with the label control's
// mnemonic rule ("&&" shows one "&", a single "&" is hidden and underlines the character after
// it), in its own colours, opaque or transparent. Its text is held exactly as it was given.
#include <QWidget>

class HeadlineLabel : public QWidget {
    Q_OBJECT
public:
    explicit HeadlineLabel(QWidget *parent = nullptr);

    QString text() const { return caption; }
    void setText(const QString &text);
    // The size of its text on one line; AutoSize takes it.
    QSize sizeHint() const override;
    void fitToText();
    // Copies font, colours and back style onto another line.
    void copyLookTo(HeadlineLabel &other) const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString caption;
};
