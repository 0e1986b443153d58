// Pictures: the files that make one, and a new picture in the workspace or a container.
#include "workspace/frmMain.h"

bool frmMain::IsPictureFile(const QString &name) {
    const QString kind = name.right(3).toLower();
    return kind == QLatin1String("gif") || kind == QLatin1String("jpg") ||
           kind == QLatin1String("bmp");
}

bool frmMain::AddPicture(const QString &path, const QString &comment, int16_t parent) {
    Q_UNUSED(path);
    Q_UNUSED(comment);
    Q_UNUSED(parent);
    // Pictures are not part of the workspace yet: none is made.
    return false;
}

void frmMain::PictureInitDefaults(int16_t slot, float X, float Y) {
    Q_UNUSED(slot);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Pictures are not part of the workspace yet.
}
