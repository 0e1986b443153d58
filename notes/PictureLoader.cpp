/*
 * Reads picture files with a limit on their pixels, checked on the declared size first and on the
 * decoded image afterwards. The path versions open the file and pass it to the device versions.
 * Both kinds of reading go through prepare, so they judge the same file alike.
 */
#include "PictureLoader.h" // beside it: the fuzz target compiles this file alone

#include <QFile>
#include <QImageReader>
#include <algorithm>

namespace {

constexpr int AllocationLimitMiB = 256;

bool withinLimit(QSize size) {
    // The width is widened before multiplying, so a huge declared size cannot overflow. 8192 by
    // 8192 is exactly the limit and passes.
    return size.isValid() && !size.isEmpty() &&
           int64_t(size.width()) * size.height() <= PictureLoader::MaxPixels;
}

void prepare(QImageReader &reader) {
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(AllocationLimitMiB);
    reader.setAutoTransform(false);
}

} // namespace

namespace PictureLoader {

QSize declaredSize(QIODevice *device) {
    QImageReader reader(device);
    prepare(reader);
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    return withinLimit(size) ? size : QSize();
}

QSize declaredSize(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return declaredSize(&file);
}

QImage decode(QIODevice *device, QSize target) {
    QImageReader reader(device);
    prepare(reader);
    if (!reader.canRead())
        return {};
    const QSize declared = reader.size();
    // A format that cannot tell its size before decoding is held by the allocation limit.
    if (declared.isValid() && !withinLimit(declared))
        return {};
    // Each side is capped by itself: a target of 800 by 600 for a 400 by 1000 picture decodes at
    // 400 by 600.
    if (declared.isValid() && target.isValid() && !target.isEmpty())
        reader.setScaledSize(QSize(std::min(target.width(), declared.width()),
                                   std::min(target.height(), declared.height())));
    QImage image = reader.read();
    if (image.isNull() || !withinLimit(image.size()))
        return {};
    return image;
}

QImage decode(const QString &path, QSize target) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(&file, target);
}

} // namespace PictureLoader
