// The picture menu: what a right press on a picture offers for that picture
// (`CurrentPicture`): open, slideshow, comment, stacking, replace, natural size, conversion to
// a shortcut, drive-relative path and removal.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmInput.h"
#include "core/msgboxmodule.h"
#include "notes/PictureObjects.h"
#include "shortcuts/DriveRelative.h"
#include "workspace/frmMain.h"

#include <QCursor>

namespace {

int askNoCollapse(const QString &question, int style) {
    return msgboxmodule::MsgBoxOnTopNoCollapse(question, style, QStringLiteral("Tavendrel"));
}

} // namespace

// PicImage_MouseDown makes the picture current before calling this. popup() returns at once, so
// the chosen command runs later and finds its picture through CurrentPicture.
void frmMain::ShowPictureMenu(int16_t Index) {
    const clsPicture *obj = PictureObj(Index);
    if (!obj)
        return;
    // For other files the whole submenu is hidden, so its items may keep the state of the last
    // JPEG picture.
    const bool jpeg = isJpegPath(obj->Path);
    mnuPicSlideshow->menuAction()->setVisible(jpeg);
    if (jpeg) {
        mnuSlideshowStartStop->setVisible(true);
        // A counter of -1 means that no slideshow runs; Next and Back are enabled only during one.
        const bool running = obj->counter != -1;
        mnuSlideshowStartStop->setText(running ? QStringLiteral("Stop")
                                               : QStringLiteral("Start Slideshow"));
        mnuSlideshowNav(0)->setEnabled(running);
        mnuSlideshowNav(1)->setEnabled(running);
    }
    mnuPicture->popup(QCursor::pos());
}

// PicImage_DblClick ignores its index and opens CurrentPicture, so the menu and the double-click
// share one path.
void frmMain::mnuPicOpen_Click() {
    PicImage_DblClick(state().CurrentPicture);
}

void frmMain::mnuPicComment_Click() {
    clsPicture *obj = PictureObj(state().CurrentPicture);
    if (!obj)
        return;
    bool cancelled = false;
    const QString answer = InputBox(QStringLiteral("Comment:"), obj->Comment, &cancelled);
    // An empty answer that was confirmed clears the comment; only cancelling keeps the old one.
    if (!cancelled)
        obj->Comment = answer;
    SaveWorkspace(true, false);
}

void frmMain::mnuPicFroward_Click() {
    // The object is checked before the frame is fetched, so an index without a picture moves
    // nothing.
    if (Surface *frame =
            PictureObj(state().CurrentPicture) ? PicContainer(state().CurrentPicture) : nullptr)
        AddToZorderCollection(frame, false);
    SaveWorkspace(true, false);
}

void frmMain::mnuPicSendToBack_Click() {
    if (Surface *frame =
            PictureObj(state().CurrentPicture) ? PicContainer(state().CurrentPicture) : nullptr)
        AddToZorderCollection(frame, true);
    SaveWorkspace(true, false);
}

void frmMain::mnuPicReplace_Click() {
    const int16_t k = state().CurrentPicture;
    clsPicture *obj = PictureObj(k);
    PictureImage *image = PicImage(k);
    if (!obj || !image)
        return;
    const QString chosen = AskPictureFile();
    if (!chosen.isEmpty()) {
        // The picture keeps its image, path and slideshow when the new file does not load.
        if (!image->LoadPicture(MainModule::ResolveDriveRelative(chosen), true)) {
            msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Unable to load selected picture"),
                                                48, QStringLiteral("Error"));
            return;
        }
        // The path is stored as chosen and resolved only on use, as in PicImage_DblClick.
        // Resetting the counter ends the slideshow of the replaced file.
        obj->Path = chosen;
        obj->counter = -1;
    }
    SaveWorkspace(true, false);
}

void frmMain::mnuPicOriginalSize_Click() {
    SetPictureNaturalSize();
    SaveWorkspace(true, false);
}

void frmMain::mnuPicConvertShortcut_Click() {
    const int16_t k = state().CurrentPicture;
    const clsPicture *obj = PictureObj(k);
    Surface *frame = PicContainer(k);
    if (!obj || !frame || !RoomForShortcut())
        return;
    if (askNoCollapse(QStringLiteral("Convert the picture into a shortcut to the picture file?"),
                      36) != msgboxmodule::Answer::Yes)
        return;
    // A copy, so AddFile works on its own string and not on the picture's path.
    QString path = obj->Path;
    // The shortcut takes the picture's parent and position, so a picture in a container's body
    // becomes a shortcut there. This has to happen before DeletePicture, while the frame still
    // exists.
    AddFile(path, frame->parentWidget(), static_cast<float>(Twips::left(frame)),
            static_cast<float>(Twips::top(frame)));
    MoveLinkIcon(state().NewestShortcut, false);
    DeletePicture(k);
    SaveWorkspace(true, false);
}

void frmMain::mnuPicRelativePath_Click() {
    clsPicture *obj = PictureObj(state().CurrentPicture);
    if (!obj)
        return;
    // The question comes first, so it is asked even for a path that already starts with '@'; such
    // a path is then left alone and not converted twice.
    if (askNoCollapse(QStringLiteral("Use a relative path for the selected picture (Tavendrel's "
                                     "working drive)?"),
                      36) == msgboxmodule::Answer::Yes &&
        !obj->Path.startsWith(QLatin1Char('@')))
        obj->Path = MainModule::MakeDriveRelative(obj->Path);
    SaveWorkspace(true, false);
}

void frmMain::mnuPicDelete_Click() {
    // The index is taken once, so the picture removed is the one asked about even if
    // CurrentPicture changes while the question is open.
    const int16_t k = state().CurrentPicture;
    if (!PictureObj(k))
        return;
    // With ConfirmDelete off the question is skipped and the picture goes at once.
    if (state().ConfirmDelete && askNoCollapse(QStringLiteral("Remove the selected picture?"),
                                               52) != msgboxmodule::Answer::Yes)
        return;
    DeletePicture(k);
    SaveWorkspace(true, false);
}
