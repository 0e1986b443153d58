// The picture buttons of the caption strip: the program's own pictures, which the chosen
// button set (a folder of four pictures) replaces one by one; the lock icon shows the lock
// button's picture.
#include "core/ProgramState.h"
#include "platform/folders.h"
#include "settings/SkinFolders.h"
#include "workspace/ButtonPictures.h"
#include "workspace/frmMain.h"

namespace {

// The file's picture; a missing or unreadable file leaves the button's picture as it was.
void loadButtonPicture(Surface *button, const QString &file) {
    QImage picture;
    if (picture.load(file))
        button->setPicture(picture);
}

} // namespace

void frmMain::createCaptionButtonPictures() {
    PicRSSRefreshALL->setPicture(ButtonPictures::Feeds());
    PicLockToolbar->setPicture(ButtonPictures::Lock());
    PicUnLockToolbar->setPicture(ButtonPictures::Unlock());
    PicDock->setPicture(ButtonPictures::Dock());
}

void frmMain::InitButtons(const QString &SetName) {
    // The settings keep the name as the settings dialog shows it, in capitals: the set's
    // folder is found whatever its case.
    const QString found = SkinFolders::ButtonSet(SetName);
    if (found.isEmpty())
        return;
    const QString folder = found + Folders::Separator;
    loadButtonPicture(PicRSSRefreshALL, folder + QStringLiteral("rss.gif"));
    loadButtonPicture(PicLockToolbar, folder + QStringLiteral("lock.gif"));
    loadButtonPicture(PicUnLockToolbar, folder + QStringLiteral("unlock.gif"));
    loadButtonPicture(PicDock, folder + QStringLiteral("dock.gif"));
    ImgLock->setPicture(PicLockToolbar->Picture());
}
