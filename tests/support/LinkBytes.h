#pragma once
// Shell link files built byte by byte for the reader's tests: small fixtures that show one case
// each, where a real sample would hide it among everything else a link holds.
#include <QByteArray>
#include <cstdint>

namespace linkbytes {

// Appends the number in little-endian order, as the format stores it.
void put32(QByteArray &b, uint32_t v);
void put16(QByteArray &b, uint16_t v);
// The 76-byte header with the given link flags and nothing else set.
QByteArray linkHeader(uint32_t flags);
// Link information holding only an ANSI local base path, written byte for byte.
QByteArray ansiLinkInfo(const QByteArray &base);
// One item of an item-ID list: its size, then the content.
QByteArray item(const QByteArray &content);

} // namespace linkbytes
