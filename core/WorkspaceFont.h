#pragma once
// The workspace's font face: the one named when it is installed, else "Tahoma", the face that
// the settings then hold, so that what the settings show is the face in force.
#include <QFontDatabase>
#include <QString>

namespace MainModule {

inline QString WorkspaceFontFace(const QString &face) {
    return QFontDatabase::families().contains(face, Qt::CaseInsensitive) ? face
                                                                         : QStringLiteral("Tahoma");
}

} // namespace MainModule
