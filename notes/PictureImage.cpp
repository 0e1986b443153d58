/*
 * Shows a picture file stretched over the widget, holding the pixels in decoded and the picture's
 * own size in natural. LoadPicture decodes as much as the present size needs, and resizeEvent
 * decodes the file again when the widget outgrows that. paintEvent then stretches whatever is held
 * to the widget's rectangle.
 */
#include "notes/PictureImage.h"

#include "notes/PictureLoader.h"

#include <QPainter>
#include <algorithm>

PictureImage::PictureImage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PicImage"));
    setAttribute(Qt::WA_TranslucentBackground); // the frame's colour shows without a picture
    setCursor(Qt::ArrowCursor);
}

bool PictureImage::LoadPicture(const QString &path, bool keepOnFailure) {
    const QSize size = PictureLoader::declaredSize(path);
    QImage image = PictureLoader::decode(path, stretch ? wanted(this->size(), size) : QSize());
    if (image.isNull()) {
        if (!keepOnFailure)
            ClearPicture();
        return false;
    }
    file = path;
    // A header that tells no size leaves the decoded image's size as the picture's own.
    natural = size.isEmpty() ? image.size() : size;
    decoded = std::move(image);
    // The resize comes after the fields are set, since resizeEvent compares the new size with
    // natural and decoded.
    if (!stretch)
        resize(natural);
    update();
    return true;
}

void PictureImage::ClearPicture() {
    file.clear();
    natural = QSize();
    decoded = QImage();
    update();
}

void PictureImage::setStretch(bool on) {
    stretch = on;
    if (!on && HasPicture())
        resize(natural);
}

QImage PictureImage::Rendered(QSize size) const {
    if (!HasPicture() || size.isEmpty())
        return {};
    return decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// What is worth decoding for a control of `shown` pixels: no more than the picture holds.
QSize PictureImage::wanted(QSize shown, QSize full) {
    if (shown.isEmpty())
        return {};
    if (full.isEmpty())
        return shown;
    return {std::min(shown.width(), full.width()), std::min(shown.height(), full.height())};
}

void PictureImage::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (!HasPicture())
        return;
    const QSize need = wanted(size(), natural);
    // Shrinking keeps the larger image; growth in one direction is enough to decode again.
    if (need.width() <= decoded.width() && need.height() <= decoded.height())
        return;
    // A file that changed or went away since keeps the picture decoded before.
    QImage sharper = PictureLoader::decode(file, need);
    if (!sharper.isNull())
        decoded = std::move(sharper);
}

void PictureImage::paintEvent(QPaintEvent *) {
    if (!HasPicture())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), decoded);
}
