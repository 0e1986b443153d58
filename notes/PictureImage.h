#pragma once
// The image control of a picture: shows a picture file stretched to its own size. The file is
// decoded again whenever the control grows beyond what was decoded, so the picture stays sharp
// without keeping more pixels than the control shows.
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

class PictureImage : public QWidget {
    Q_OBJECT
public:
    explicit PictureImage(QWidget *parent = nullptr);

    // Loads the picture file; false when it does not decode, and the control is then empty,
    // or, with `keepOnFailure`, keeps the picture it showed.
    bool LoadPicture(const QString &path, bool keepOnFailure = false);
    void ClearPicture();
    bool HasPicture() const { return !decoded.isNull(); }
    // The picture's own size in pixels; empty without a picture.
    QSize NaturalSize() const { return natural; }

    // Stretching off gives the control the picture's own size; on, the picture fills the
    // control, whatever its size.
    bool Stretch() const { return stretch; }
    void setStretch(bool on);

    // The picture as the control shows it, at `size` pixels (empty without a picture).
    QImage Rendered(QSize size) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QSize wanted(QSize shown, QSize full);

    QString file;
    QSize natural;
    QImage decoded;
    bool stretch = true;
};
