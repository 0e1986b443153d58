/*
 * Keeps at most one outline window, held in state().SelectionWindow: Load creates it or returns
 * the present one, Loaded only looks it up, and Unload brings back the object it stood for and
 * deletes it. Load chooses once between window opacity and a mask cut to a frame, and setPicture
 * and resizeEvent keep that mask in step with picture and size.
 */
#include "containers/frmSelection.h"

#include "containers/ContainerState.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <QPainter>
#include <QRegion>

namespace {

// About 31 percent opaque.
constexpr double Opacity = 80.0 / 255.0;

} // namespace

frmSelection::frmSelection()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint) {
    Windowing::setKind(this, Windowing::WindowKind::Outline);
    setObjectName(QStringLiteral("frmSelection"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(Twips::toPixels(4560), Twips::toPixels(3030)); // the design size
}

frmSelection *frmSelection::Load() {
    ProgramState &s = state();
    // A second Load changes nothing, so RestoreMe, the picture and the colour of an outline in use
    // survive it.
    if (frmSelection *loaded = s.SelectionWindow.data())
        return loaded;
    auto *outline = new frmSelection();
    s.SelectionWindow = outline;
    s.SelectionShown = true;
    outline->RestoreMe = -1;
    outline->IsPicture = false;
    MainModule::SetDropShadow(outline, false);
    outline->asFrame = !Windowing::compositorRunning();
    if (outline->asFrame)
        outline->maskToFrame();
    else
        outline->setWindowOpacity(Opacity);
    return outline;
}

QRectF frmSelection::twipsRect() const {
    const QRect g = geometry();
    return {Twips::fromPixels(g.x()), Twips::fromPixels(g.y()), Twips::fromPixels(g.width()),
            Twips::fromPixels(g.height())};
}

frmSelection *frmSelection::Loaded() {
    return state().SelectionWindow.data();
}

void frmSelection::Unload() {
    ProgramState &s = state();
    frmSelection *outline = s.SelectionWindow.data();
    if (!outline)
        return;
    // Cleared before the object is shown, so code that runs during show() already finds no outline
    // loaded.
    s.SelectionWindow = nullptr;
    // RestoreMe of -1 means there is nothing to bring back. An object that is already visible, or
    // gone, is left alone.
    if (outline->RestoreMe != -1 && s.MainForm) {
        frmMain &main = *s.MainForm;
        QWidget *restored = outline->IsPicture
                                ? static_cast<QWidget *>(main.PicContainer(outline->RestoreMe))
                                : main.Container(outline->RestoreMe);
        if (restored && restored->isHidden())
            restored->show();
    }
    s.SelectionShown = false;
    if (s.MainForm)
        s.MainForm->SelX = -1;
    delete outline;
}

void frmSelection::setBackColor(int32_t bgr) {
    backColor = bgr;
    update();
}

void frmSelection::setPicture(const QImage &image) {
    picture = image;
    // A picture needs the whole window, so the hole is closed; a null image opens it again.
    if (asFrame) {
        if (picture.isNull())
            maskToFrame();
        else
            clearMask();
    }
    update();
}

void frmSelection::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(backColor));
    if (!picture.isNull())
        p.drawImage(QPoint(0, 0), picture);
}

void frmSelection::resizeEvent(QResizeEvent *) {
    // A mask does not follow the window's size and must be cut anew.
    if (asFrame && picture.isNull())
        maskToFrame();
}

void frmSelection::maskToFrame() {
    const QRect all = rect();
    // A 100 by 40 window gets a hole of 94 by 34. At 6 pixels or less in either direction no hole
    // is left, and the window stays solid instead of vanishing.
    const QRect inside = all.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
    setMask(inside.isValid() ? QRegion(all).subtracted(QRegion(inside)) : QRegion(all));
}
