/*
 * Builds pieces of shell link files as byte arrays: the put functions append fixed-width
 * little-endian numbers, and the other builders lay out their fields with them.
 */
#include "LinkBytes.h"

#include <QtEndian>

namespace linkbytes {

void put32(QByteArray &b, uint32_t v) {
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

void put16(QByteArray &b, uint16_t v) {
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

QByteArray linkHeader(uint32_t flags) {
    QByteArray b;
    put32(b, 0x4C);
    b.append(QByteArray::fromHex("0114020000000000c000000000000046"));
    put32(b, flags);
    // 4 + 16 + 4 = 24 bytes are written so far, so 52 zeros follow.
    b.append(QByteArray(0x4C - b.size(), '\0'));
    return b;
}

QByteArray ansiLinkInfo(const QByteArray &base) {
    QByteArray info;
    put32(info, 0); // its size, filled in below
    put32(info, 0x1C);
    put32(info, 1); // a local base path, no volume information
    put32(info, 0);
    put32(info, 0x1C);
    put32(info, 0);
    put32(info, 0x1C + uint32_t(base.size()) + 1); // the common path suffix: empty
    info.append(base).append('\0').append('\0');
    qToLittleEndian(uint32_t(info.size()), info.data());
    return info;
}

QByteArray item(const QByteArray &content) {
    QByteArray b;
    // The size counts its own two bytes: 3 bytes of content give 5.
    put16(b, uint16_t(content.size() + 2));
    return b + content;
}

} // namespace linkbytes
