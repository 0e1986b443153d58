// Links: Qt6::Gui
// Arbitrary bytes as a picture file: reading its declared size and decoding it never crash,
// never yield a picture beyond the pixel limit, and what decodes has a size. The loader needs
// Qt Gui alone: its one source is compiled in here rather than the whole program linked.
#include "../notes/PictureLoader.cpp"

#include <QBuffer>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer header(&bytes);
    header.open(QIODevice::ReadOnly);
    const QSize declared = PictureLoader::declaredSize(&header);
    if (declared.isValid() &&
        int64_t(declared.width()) * declared.height() > PictureLoader::MaxPixels)
        __builtin_trap();
    for (const QSize target : {QSize(), QSize(40, 30)}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const QImage image = PictureLoader::decode(&buffer, target);
        if (!image.isNull() && (image.size().isEmpty() ||
                                int64_t(image.width()) * image.height() > PictureLoader::MaxPixels))
            __builtin_trap();
    }
    return 0;
}
