/*
 * Builds picture files in memory and writes them to disk. BMP and JPEG bytes come from Qt's own
 * encoders, while the GIF is put together byte by byte. The JPEG with a false size is a real 16 x
 * 16 one with the size fields in its header overwritten.
 */
#include "Pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace testpictures {

namespace {

QByteArray encoded(QSize size, QColor colour, const char *format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Low byte first: 300 (0x012C) is appended as 2C 01.
void little16(QByteArray &out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray bmp(QSize size, QColor colour) {
    return encoded(size, colour, "BMP");
}

QByteArray jpeg(QSize size, QColor colour) {
    return encoded(size, colour, "JPG");
}

QByteArray gif(QSize size) {
    QByteArray out("GIF89a");
    little16(out, size.width());
    little16(out, size.height());
    out.append(char(0x81)); // a global table of 4 colours
    out.append(char(0));
    out.append(char(0));
    out.append(QByteArray::fromHex("00ff00"
                                   "000000"
                                   "ffffff"
                                   "ff0000"));
    out.append(',');
    little16(out, 0);
    little16(out, 0);
    little16(out, size.width());
    little16(out, size.height());
    out.append(char(0));
    // Codes of 3 bits: a clear code before every second pixel keeps the table from growing.
    const int minimumCodeSize = 2, clear = 4, end = 5;
    out.append(char(minimumCodeSize));
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    // Codes are packed from the lowest bit up, and whole bytes leave as they fill. For 2 pixels
    // the codes 4, 0, 0, 5 give the bytes 04 and 0A, the second one written by the flush after the
    // loop.
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    const int pixels = size.width() * size.height();
    for (int i = 0; i < pixels; ++i) {
        if (i % 2 == 0)
            put(clear);
        put(0);
    }
    put(end);
    if (count > 0)
        data.append(char(bits & 0xFF));
    // A block's length is stored in one byte, so 300 bytes of data go out as blocks of 255 and 45.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    out.append(';');
    return out;
}

QByteArray jpegDeclaring(QSize declared) {
    QByteArray bytes = jpeg(QSize(16, 16));
    // The baseline frame header: FF C0, length, precision, height, width.
    const qsizetype sof = bytes.indexOf(QByteArray::fromHex("ffc0"));
    if (sof < 0)
        return {};
    // High byte first, unlike the GIF: a height of 40000 (0x9C40) is stored as 9C 40. Just the low
    // 16 bits of each dimension are kept.
    bytes[sof + 5] = char((declared.height() >> 8) & 0xFF);
    bytes[sof + 6] = char(declared.height() & 0xFF);
    bytes[sof + 7] = char((declared.width() >> 8) & 0xFF);
    bytes[sof + 8] = char(declared.width() & 0xFF);
    return bytes;
}

QString write(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

} // namespace testpictures
