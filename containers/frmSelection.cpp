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

constexpr double Opacity = 80.0 / 255.0;

} // namespace

frmSelection::frmSelection()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint) {
    setObjectName(QStringLiteral("frmSelection"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(Twips::toPixels(4560), Twips::toPixels(3030)); // the design size
}

frmSelection *frmSelection::Load() {
    ProgramState &s = state();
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

frmSelection *frmSelection::Loaded() {
    return state().SelectionWindow.data();
}

void frmSelection::Unload() {
    ProgramState &s = state();
    frmSelection *outline = s.SelectionWindow.data();
    if (!outline)
        return;
    s.SelectionWindow = nullptr;
    if (outline->RestoreMe != -1 && !outline->IsPicture && s.MainForm) {
        // Pictures are not part of the workspace yet; a container comes back where it was.
        if (Surface *box = s.MainForm->Container(outline->RestoreMe); box && box->isHidden())
            box->show();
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

void frmSelection::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(backColor));
}

void frmSelection::resizeEvent(QResizeEvent *) {
    if (asFrame)
        maskToFrame();
}

void frmSelection::maskToFrame() {
    const QRect all = rect();
    const QRect inside = all.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
    setMask(inside.isValid() ? QRegion(all).subtracted(QRegion(inside)) : QRegion(all));
}
