#pragma once
// Fonts of the forms' controls, made from a face and a size in points.
#include <QFont>
#include <QString>

inline QFont fontOf(const QString &face, double points, bool bold = false, bool italic = false) {
    QFont f(face);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

inline QFont verdana(double points, bool bold = false, bool italic = false) {
    return fontOf(QStringLiteral("Verdana"), points, bold, italic);
}
