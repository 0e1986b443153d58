#pragma once
// Picture files for tests, made on the spot: BMP, GIF and JPEG pictures of a given size, a
// ".jpg" that holds text, an empty file, and a JPEG whose header declares a size far beyond
// what the program decodes.
#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

namespace testpictures {

QByteArray bmp(QSize size, QColor colour = Qt::red);
QByteArray jpeg(QSize size, QColor colour = Qt::blue);
// A GIF of one colour, written by hand (the toolkit reads GIF but does not write it).
QByteArray gif(QSize size);
// A small JPEG whose frame header claims `declared` pixels.
QByteArray jpegDeclaring(QSize declared);

// Writes the bytes to the path (its folder made first); returns the path.
QString write(const QString &path, const QByteArray &bytes);

} // namespace testpictures
