// The controls of pictures as the workspace window holds them from its design: the template
// frame and image of slot 0, the slideshow buttons resting in that frame, the picture menu and
// the preview timer.
#include "core/EventHook.h"
#include "core/MouseCodes.h"
#include "core/Tag.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

namespace {

constexpr double DesignSize = 2000; // twips

// The frame starts hidden, so a newly loaded slot stays unseen until other code fills, places and
// shows it.
Surface *makeFrame(QWidget *parent) {
    auto *frame = new Surface(parent);
    frame->setObjectName(QStringLiteral("PicContainer"));
    Twips::resize(frame, DesignSize, DesignSize);
    frame->setCursor(Qt::ArrowCursor);
    frame->hide();
    return frame;
}

QAction *menuItem(QMenu *menu, const QString &caption) {
    return menu->addAction(caption);
}

} // namespace

// Slot 0 of each control array is built by hand and the factories make the later slots, so a
// change to how frames or images are set up has to reach both paths. The frame comes first because
// the image and the slideshow buttons are its children.
void frmMain::createPictureControls() {
    Surface *frame0 = makeFrame(picBack);
    PicContainer.setElement0(frame0);
    auto *image0 = new PictureImage(frame0);
    Twips::resize(image0, DesignSize, DesignSize);
    hookPictureImage(image0);
    PicImage.setElement0(image0);
    // A new frame begins on the workspace surface whatever its index; DropPictureFrame gives it
    // another parent when it lands in a container's body.
    PicContainer.setFactory([this](int) { return makeFrame(picBack); });
    // The image becomes a child of the frame with the same index, so slot k of PicContainer has to
    // be loaded before slot k of PicImage.
    PicImage.setFactory([this](int index) {
        auto *image = new PictureImage(PicContainer(index));
        Twips::resize(image, DesignSize, DesignSize);
        hookPictureImage(image);
        return image;
    });

    // The buttons rest in the template frame while no picture holds them.
    SlideShowNav.setElement0(new SlideShowButton(SlideShowButton::Next, frame0));
    // The factory makes a Back button for whatever index it is given, which fits because only slot
    // 1 is loaded: SlideShowNav(0) is Next and SlideShowNav(1) is Back.
    SlideShowNav.setFactory(
        [frame0](int) { return new SlideShowButton(SlideShowButton::Back, frame0); });
    SlideShowNav.load(1);
    SlideShowStop = new SlideShowButton(SlideShowButton::Stop, frame0);
    SlideShowNav(0)->setToolTip(QStringLiteral("Play"));
    SlideShowNav(1)->setToolTip(QStringLiteral("Back"));
    SlideShowStop->setToolTip(QStringLiteral("Stop Slideshow"));
    setTag(SlideShowNav(0), -1);
    // The buttons stay hidden until PicImage_MouseMove places and shows them over a JPEG picture.
    for (int i = 0; i < 2; ++i) {
        SlideShowButton *b = SlideShowNav(i);
        b->hide();
        connect(b, &SlideShowButton::mouseDown, b, [b] { b->setBorderStyle(1); });
        connect(b, &SlideShowButton::mouseUp, b, [b] { b->setBorderStyle(0); });
        // The slot number is captured by value, so a click on Next reports 0 and a click on Back
        // reports 1.
        connect(b, &SlideShowButton::clicked, this,
                [this, i] { SlideShowNav_Click(static_cast<int16_t>(i)); });
    }
    SlideShowStop->hide();
    connect(SlideShowStop, &SlideShowButton::mouseDown, SlideShowStop,
            [b = SlideShowStop] { b->setBorderStyle(1); });
    connect(SlideShowStop, &SlideShowButton::mouseUp, SlideShowStop,
            [b = SlideShowStop] { b->setBorderStyle(0); });
    connect(SlideShowStop, &SlideShowButton::clicked, this, &frmMain::SlideShowStop_Click);

    setupTimer(TimerShowPicPreview, 400, true);
    setTag(&TimerShowPicPreview, -1);
    connect(&TimerShowPicPreview, &QTimer::timeout, this, &frmMain::TimerShowPicPreview_Timer);
    createPictureMenu();
}

// The menu is built once and shared by the pictures; ShowPictureMenu adapts the slideshow part
// before each display. Actions are appended, so the order of these calls is the order on screen.
void frmMain::createPictureMenu() {
    mnuPicture = new QMenu(QStringLiteral("picture"), this);
    mnuPicOpen = menuItem(mnuPicture, QStringLiteral("&Open"));
    mnuPicSlideshow = mnuPicture->addMenu(QStringLiteral("&Slideshow"));
    mnuSlideshowStartStop = menuItem(mnuPicSlideshow, QStringLiteral("Start Slideshow"));
    mnuPicSlideshow->addSeparator();
    // Same numbering as the buttons: 0 is Next, 1 is Back. The load below needs the factory, and
    // it appends Back under Next.
    mnuSlideshowNav.setElement0(menuItem(mnuPicSlideshow, QStringLiteral("&Next")));
    mnuSlideshowNav.setFactory(
        [this](int) { return menuItem(mnuPicSlideshow, QStringLiteral("&Back")); });
    mnuSlideshowNav.load(1);
    mnuPicComment = menuItem(mnuPicture, QStringLiteral("&Comment..."));
    mnuPicture->addSeparator();
    mnuPicFroward = menuItem(mnuPicture, QStringLiteral("Bring &Forward"));
    mnuPicSendToBack = menuItem(mnuPicture, QStringLiteral("Send to &Back"));
    mnuPicture->addSeparator();
    mnuPicReplace = menuItem(mnuPicture, QStringLiteral("R&eplace"));
    mnuPicOriginalSize = menuItem(mnuPicture, QStringLiteral("&Original Size"));
    mnuPicConvertShortcut = menuItem(mnuPicture, QStringLiteral("Convert to S&hortcut"));
    mnuPicRelativePath = menuItem(mnuPicture, QStringLiteral("Change to Relative &Path"));
    mnuPicture->addSeparator();
    mnuPicDelete = menuItem(mnuPicture, QStringLiteral("&Remove"));

    // The commands carry no picture index. Their handlers read state().CurrentPicture, which the
    // press that opens the menu has set.
    connect(mnuPicOpen, &QAction::triggered, this, &frmMain::mnuPicOpen_Click);
    connect(mnuSlideshowStartStop, &QAction::triggered, this,
            &frmMain::mnuSlideshowStartStop_Click);
    for (int i = 0; i < 2; ++i)
        connect(mnuSlideshowNav(i), &QAction::triggered, this,
                [this, i] { mnuSlideshowNav_Click(static_cast<int16_t>(i)); });
    connect(mnuPicComment, &QAction::triggered, this, &frmMain::mnuPicComment_Click);
    connect(mnuPicFroward, &QAction::triggered, this, &frmMain::mnuPicFroward_Click);
    connect(mnuPicSendToBack, &QAction::triggered, this, &frmMain::mnuPicSendToBack_Click);
    connect(mnuPicReplace, &QAction::triggered, this, &frmMain::mnuPicReplace_Click);
    connect(mnuPicOriginalSize, &QAction::triggered, this, &frmMain::mnuPicOriginalSize_Click);
    connect(mnuPicConvertShortcut, &QAction::triggered, this,
            &frmMain::mnuPicConvertShortcut_Click);
    connect(mnuPicRelativePath, &QAction::triggered, this, &frmMain::mnuPicRelativePath_Click);
    connect(mnuPicDelete, &QAction::triggered, this, &frmMain::mnuPicDelete_Click);
}

// Every mouse event of a picture arrives on its image; the frame has no handlers.
void frmMain::hookPictureImage(PictureImage *image) {
    // Without tracking, moves would arrive only while a button is held, and the hover branch of
    // PicImage_MouseMove (Button 0) would never run.
    image->setMouseTracking(true);
    EventHook::install(image, [this, image](QEvent *e) {
        if (!MouseCodes::isMouseEvent(e))
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        // The index is read at each event instead of being captured, because the hook is installed
        // before the image is put into its PicImage slot.
        const auto k = static_cast<int16_t>(image->property("ArrayIndex").toInt());
        const int16_t button = MouseCodes::buttonsOf(m);
        const int16_t shift = MouseCodes::shift(m->modifiers());
        // Twips, like the frame positions: DropPictureFrame subtracts the grab point taken from
        // these values from the drop point.
        const float x = MouseCodes::twipsX(m);
        const float y = MouseCodes::twipsY(m);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            PicImage_MouseDown(k, button, shift, x, y);
            break;
        case QEvent::MouseMove:
            PicImage_MouseMove(k, button, shift, x, y);
            break;
        case QEvent::MouseButtonRelease:
            PicImage_MouseUp(k, button, shift, x, y);
            break;
        case QEvent::MouseButtonDblClick:
            // Qt sends the second press of a double-click as this event instead of a press, so
            // PicImage_MouseDown does not run for it. Other buttons do nothing here.
            if (m->button() == Qt::LeftButton)
                PicImage_DblClick(k);
            break;
        default:
            break;
        }
        // Taken here even when no handler ran, so that the container's body or the workspace under
        // the picture does not treat the event as its own.
        return true;
    });
}
