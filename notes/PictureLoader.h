#pragma once
// Reading picture files: the format is told by the file's content, not its name, and a file
// that declares more pixels than the limit is refused before anything is allocated for it.
// Pictures are decoded at the size they are shown at, so a photograph of many megapixels
// costs no more memory than the frame that shows it.
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

class QIODevice;

namespace PictureLoader {

// 64 megapixels: four bytes each make the 256 MiB that one decoded picture may take.
constexpr int64_t MaxPixels = int64_t(64) * 1024 * 1024;

// The size the picture's header declares; an empty size when the data is no picture that can
// be read or declares more pixels than the limit.
QSize declaredSize(QIODevice *device);
QSize declaredSize(const QString &path);

// The picture decoded at `target` pixels (stretched to it), never larger than its declared
// size in either direction; at its declared size when `target` is empty. A null image when
// the data does not decode.
QImage decode(QIODevice *device, QSize target);
QImage decode(const QString &path, QSize target);

} // namespace PictureLoader
