// The mouse on a picture: a press makes it current and starts a resize or prepares a move; a
// drag shows the picture's ghost under the pointer while the hidden frame follows it, and
// hands the frame over to the window's own drag when it leaves its container or reaches one;
// the release puts the frame where it followed the ghost; hovering shows the resize pointers,
// the slideshow buttons and the tip; the right press opens the picture menu; the double-click
// opens the picture's file.
#include "containers/ContainerMouse.h"
#include "containers/ContainerObjects.h"
#include "containers/frmSelection.h"
#include "core/ControlProps.h"
#include "core/InputTime.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "notes/PictureObjects.h"
#include "platform/shell.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QFileInfo>
#include <cmath>

using ContainerMouse::CtrlAlone;
using ContainerMouse::LeftButton;
using ContainerMouse::RightButton;

namespace {

using ContainerMouse::DragDelayMs;

QRect wholeTwipsRect(const QWidget *frame) {
    return Twips::geometry(frame).toRect();
}

// The container whose body holds the frame; -1 for a loose picture.
int16_t holderOf(const Surface *frame) {
    return ShortcutParents::frameIndex(frame ? frame->parentWidget() : nullptr);
}

// The ghost: the picture as it looks, translucent, under the pointer.
void openGhost(frmMain &main, int16_t k) {
    Surface *frame = main.PicContainer(k);
    PictureImage *image = main.PicImage(k);
    image->setCursor(Qt::ArrowCursor);
    frame->hide();
    frmSelection *ghost = frmSelection::Load();
    ghost->IsPicture = true;
    ghost->RestoreMe = k;
    ghost->setBackColor(0);
    const QSize size(Twips::toPixels(Twips::width(frame)), Twips::toPixels(Twips::height(frame)));
    ghost->resize(size);
    ghost->setPicture(image->Rendered(size));
    ghost->show();
}

// The ghost hangs centred below the pointer; the hidden frame keeps the ghost's place in its
// parent, so that the release leaves the picture where the ghost was seen.
void ghostFollows(frmMain &main, int16_t k) {
    frmSelection *ghost = frmSelection::Loaded();
    Surface *frame = main.PicContainer(k);
    if (!ghost || !frame)
        return;
    const QPoint cursor = main.CursorPos;
    const int width = Twips::toPixels(Twips::width(frame));
    const int height = Twips::toPixels(Twips::height(frame));
    ghost->setGeometry(cursor.x() - width / 2, cursor.y() - 20, width, height);
    const QPoint inParent = frame->parentWidget()->mapFromGlobal(ghost->pos());
    Twips::move(frame, Twips::fromPixels(inParent.x()), Twips::fromPixels(inParent.y()));
}

// A container picture leaves through any side of the body; a loose one reaches the first
// shown container (in slot order) under the pointer that takes pictures: no note shown and
// no reminder.
bool handOffDue(frmMain &main, const Surface *frame) {
    const int16_t holder = holderOf(frame);
    if (holder != -1) {
        const QWidget *body = main.ContainerFrame(holder);
        const double left = Twips::left(frame), top = Twips::top(frame);
        return left < 0 || left > Twips::width(body) || top < 0 || top > Twips::height(body);
    }
    for (const int16_t n : LiveContainers()) {
        const Surface *box = main.Container(n);
        const clsContainer *obj = ContainerObj(n);
        if (!Visible(box) || Visible(main.ContainerNote(n)) || obj->GetReminder().IsReminder)
            continue;
        if (QRect(box->mapToGlobal(QPoint(0, 0)), box->size()).contains(main.CursorPos))
            return true;
    }
    return false;
}

} // namespace

void frmMain::PicImage_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    ProgramState &s = state();
    Surface *frame = PicContainer(Index);
    PictureImage *image = PicImage(Index);
    if (!frame || !image || !PictureObj(Index))
        return;
    HideTooltip();
    s.CurrentPicture = Index;
    AddToZorderCollection(frame, false);
    GrabX = X;
    GrabY = Y;
    PressLeft = static_cast<int32_t>(std::nearbyint(Twips::left(frame)));
    PressTop = static_cast<int32_t>(std::nearbyint(Twips::top(frame)));
    PressedPictureFrame = wholeTwipsRect(frame);
    if (Button != RightButton) {
        if (mnuLock->isChecked()) {
            ShowLockedHint(frame, true, false);
            return;
        }
        s.MouseDownTick = InputTime::now();
        CursorPos = ContainerMouse::screenPoint(image, X, Y);
        BeginPictureResize(frame);
        return;
    }
    ShowPictureMenu(Index);
}

void frmMain::PicImage_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    const ProgramState &s = state();
    Surface *frame = PicContainer(Index);
    PictureImage *image = PicImage(Index);
    const clsPicture *obj = PictureObj(Index);
    if (s.DblClickDelay || !frame || !image || !obj)
        return;
    if (frame->parentWidget() == picBack)
        ShrinkBackContainer(true);
    if (!s.SelectionShown) {
        TrackPictureResize(image, X, Y);
        frame->setCursor(image->cursor());
    }
    if (Button == 0) {
        if (isJpegPath(obj->Path)) {
            AttachSlideShowButtons(Index);
            SlideShowButton *next = SlideShowNav(0);
            SlideShowButton *back = SlideShowNav(1);
            const double left = Twips::width(frame) - Twips::width(next) - 100;
            const double top = Twips::height(frame) - 270;
            if (!Visible(next) || Twips::left(next) != left || Twips::top(next) != top) {
                Twips::move(next, left, top);
                Twips::move(back, left - Twips::width(back) - 30, top);
                Twips::move(SlideShowStop, Twips::left(back) - Twips::width(SlideShowStop) - 30,
                            top);
            }
            next->show();
            state().CurrentPicture = Index;
            const bool running = obj->counter != -1;
            back->setVisible(running);
            SlideShowStop->setVisible(running);
            next->setToolTip(running ? QStringLiteral("Next") : QStringLiteral("Play"));
        }
        ShowPictureTip(Index, obj->Comment);
        return;
    }
    if (Button != LeftButton || Resizing)
        return;
    if (mnuLock->isChecked()) {
        ShowLockedHint(frame, true, false);
        return;
    }
    if (InputTime::since(s.MouseDownTick) < DragDelayMs)
        return;
    if (!frmSelection::Loaded())
        openGhost(*this, Index);
    CursorPos = ContainerMouse::screenPoint(image, X, Y);
    ghostFollows(*this, Index);
    if (handOffDue(*this, frame))
        HandPictureToDrag(Index);
}

void frmMain::PicImage_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
    const ProgramState &s = state();
    Surface *frame = PicContainer(Index);
    PictureImage *image = PicImage(Index);
    if (s.DblClickDelay || !frame || !image)
        return;
    CheckBoundaries(frame, false, -1, -1, -1, -1);
    if (Button != LeftButton)
        return;
    CursorPos = ContainerMouse::screenPoint(image, X, Y);
    EndPictureResize(frame);
    Twips::setGeometry(image, 0, 0, Twips::width(frame), Twips::height(frame));
    if (Shift != CtrlAlone)
        AlignToGrid(frame);
    frmSelection::Unload();
    // Moved along either axis or resized by any edge.
    if (wholeTwipsRect(frame) != PressedPictureFrame)
        SaveWorkspace(true, false);
}

void frmMain::PicImage_DblClick(int16_t Index) {
    Q_UNUSED(Index);
    SetDblClickDelay();
    const clsPicture *obj = PictureObj(state().CurrentPicture);
    const QString path = obj ? MainModule::ResolveDriveRelative(obj->Path) : QString();
    PreLaunch();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return;
    // A picture is a document: it is opened with its viewer, never run, whatever its mode bits.
    shell().execute({QStringLiteral("opendocument"), file.absoluteFilePath(), QString(),
                     file.absolutePath() + QLatin1Char('/'), 1});
}
