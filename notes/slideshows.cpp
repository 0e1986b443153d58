// Slideshows: a ".jpg" picture steps through the ".jpg" files of the folder of its current
// image, one file a step, and starts again at the first after the last. The whole state is the
// picture's counter (the number of the file shown, from 1) and its current path; the folder is
// listed again at every step, by name without regard to case, as the file system of the
// original platform listed it.
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "notes/PictureObjects.h"
#include "shortcuts/DriveRelative.h"
#include "workspace/frmMain.h"

#include <QDir>

namespace {

constexpr int32_t Limit = 1000; // files a show passes through before it starts again

// The folder's ".jpg" files (in any case, hidden ones left out) in listing order, at most as
// many as a step can reach.
QStringList slides(const QString &folder) {
    QStringList names = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files,
                                               QDir::Name | QDir::IgnoreCase);
    if (names.size() > Limit)
        names.erase(names.begin() + Limit, names.end());
    return names;
}

} // namespace

void frmMain::ShowNextSlide(int16_t k) {
    clsPicture *obj = PictureObj(k);
    if (!obj)
        return;
    const int32_t n = obj->counter;
    ShowSlideShowButtons(false);
    // The stored path keeps its form: a drive-relative one steps on in drive-relative form.
    const QString stored = obj->Path;
    const QString name = MainModule::FileNameOfPath(stored);
    const QString storedFolder = stored.left(stored.size() - name.size());
    const QString folder = MainModule::ResolveDriveRelative(storedFolder);
    const QStringList files = slides(folder);
    int32_t index = 0;
    if (n >= Limit) {
        obj->counter = 0;
    } else if (n >= 1 && n < files.size()) {
        index = n;
        obj->counter = n + 1;
    } else {
        obj->counter = 1; // the first file, or the show wraps round
    }
    if (files.isEmpty()) {
        obj->counter = 1;
        return;
    }
    ShowSlide(k, storedFolder + files[index]);
}

void frmMain::ShowSlide(int16_t k, const QString &path) {
    clsPicture *obj = PictureObj(k);
    PictureImage *image = PicImage(k);
    if (!obj || !image)
        return;
    if (image->LoadPicture(MainModule::ResolveDriveRelative(path), true))
        obj->Path = path;
}

void frmMain::AdvanceAutoSlideShows() {
    // A step while the program leaves would show a picture that no save keeps.
    if (!state().AutoSlideShow || state().ExitingProgram)
        return;
    ShowSlideShowButtons(false);
    bool stepped = false;
    for (const int16_t k : LivePictures()) {
        if (PictureObj(k)->counter == -1)
            continue;
        ShowNextSlide(k);
        stepped = true;
    }
    // Each picture now stands at another file, which the next start shows.
    if (stepped)
        SaveWorkspace(true, false);
}

void frmMain::AttachSlideShowButtons(int16_t k) {
    if (tagOf(SlideShowNav(0)) == QString::number(k))
        return;
    Surface *frame = PicContainer(k);
    if (!frame)
        return;
    for (QWidget *button :
         {static_cast<QWidget *>(SlideShowNav(0)), static_cast<QWidget *>(SlideShowNav(1)),
          static_cast<QWidget *>(SlideShowStop)}) {
        const bool shown = Visible(button);
        button->setParent(frame);
        button->setVisible(shown);
        button->raise();
    }
    setTag(SlideShowNav(0), k);
}

void frmMain::ShowSlideShowButtons(bool visible) {
    for (QWidget *button :
         {static_cast<QWidget *>(SlideShowNav(0)), static_cast<QWidget *>(SlideShowNav(1)),
          static_cast<QWidget *>(SlideShowStop)})
        if (Visible(button) != visible)
            button->setVisible(visible);
}

void frmMain::SlideShowNav_Click(int16_t Index) {
    ProgramState &s = state();
    clsPicture *obj = PictureObj(s.CurrentPicture);
    if (Index == 0 && !Visible(SlideShowNav(1))) {
        if (!obj)
            return;
        obj->counter = 0;
        ShowNextSlide(s.CurrentPicture);
        SaveWorkspace(true, false);
        return;
    }
    mnuSlideshowNav_Click(Index);
}

void frmMain::SlideShowStop_Click() {
    ShowSlideShowButtons(false);
    if (clsPicture *obj = PictureObj(state().CurrentPicture))
        obj->counter = -1;
    SaveWorkspace(true, false);
}

void frmMain::mnuSlideshowNav_Click(int16_t Index) {
    const int16_t k = state().CurrentPicture;
    clsPicture *obj = PictureObj(k);
    HideTooltip();
    if (!obj)
        return;
    const PointerOverride busy(Qt::BusyCursor);
    if (Index == 1) {
        if (obj->counter < 2)
            return;
        obj->counter -= 2;
    }
    ShowNextSlide(k);
    SaveWorkspace(true, false);
}

// The item does what its caption said: the picture's own slideshow decides, as the menu's
// caption did. The buttons on the picture need not tell (a step hides them until the pointer
// moves over the picture again), nor need they be this picture's.
void frmMain::mnuSlideshowStartStop_Click() {
    const clsPicture *obj = PictureObj(state().CurrentPicture);
    if (!obj)
        return;
    if (obj->counter != -1) {
        SlideShowStop_Click();
        return;
    }
    ShowSlideShowButtons(false);
    SlideShowNav_Click(0);
}
