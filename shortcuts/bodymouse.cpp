// The pointer over a container body and its release there: the resize by the grip (handed to
// the container frames), the hover reset, and the rubber band that selects the container's
// shortcuts lying inside it.
//
// The band is placed and tested in screen coordinates taken from the body itself, so that what
// it shows is what it catches wherever the body stands. It closes with the release, with Esc,
// and when the left button is found up without a release here (the press was lost to another
// window), so that no stray outline stays on the screen.
#include "containers/ContainerObjects.h"
#include "containers/ContainerState.h"
#include "containers/frmSelection.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

using MouseCodes::CtrlAlone;
using MouseCodes::LeftButton;
using MouseCodes::ShiftAlone;
constexpr double CaughtWidth = 20;       // twips of a label's width that must lie inside the band
const char *const BodyBand = "bodyBand"; // the outline's property: the body index it bands

// The body's top-left corner on the screen, in twips.
QPointF bodyOrigin(const QWidget *body) {
    const QPoint p = body->mapToGlobal(QPoint(0, 0));
    return {Twips::fromPixels(p.x()), Twips::fromPixels(p.y())};
}

// The loaded outline when it is the rubber band of a body.
frmSelection *bodyBand() {
    frmSelection *outline = frmSelection::Loaded();
    return outline && outline->property(BodyBand).isValid() ? outline : nullptr;
}

// Closes the band on Esc or when the workspace window stops being the active one; it ends
// itself with the band.
class BandCloser : public QObject {
public:
    BandCloser(QObject *owner, frmSelection *outline) : QObject(owner), band(outline) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        // Compared as plain objects: the band may be in the middle of its destruction.
        if (!band || band.data() != static_cast<QObject *>(frmSelection::Loaded())) {
            end();
            return false;
        }
        const bool esc = event->type() == QEvent::KeyPress &&
                         static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
        const bool lost = event->type() == QEvent::ApplicationDeactivate;
        if (!esc && !lost)
            return false;
        frmSelection::Unload();
        end();
        return esc;
    }

private:
    void end() {
        qApp->removeEventFilter(this);
        deleteLater();
    }
    QPointer<QObject> band;
};

bool bandAllowed(frmMain &m, int16_t Index) {
    const QWidget *note = m.ContainerNote(Index);
    const QWidget *icon = m.ContainerIcon(Index);
    const QLabel *fold = m.lblFoldUnfold(Index);
    return !m.TagViewShown() && !(note && Visible(note)) && !(icon && Visible(icon)) &&
           !(fold && fold->text() == QLatin1String("+")) && m.SelX != -1;
}

void startBand(frmMain &m, int16_t Index, int16_t Shift, float X, float Y) {
    if (Shift != ShiftAlone && Shift != CtrlAlone)
        m.UnselectShortcuts(true, -1, -1);
    const Surface *body = m.ContainerFrame(Index);
    frmSelection *band = frmSelection::Load();
    MainModule::SetDropShadow(band, true);
    band->setBackColor(body->ForeColor());
    band->setProperty(BodyBand, int(Index));
    band->setGeometry(
        QRect(body->mapToGlobal(QPoint(Twips::toPixels(X), Twips::toPixels(Y))), QSize(1, 1)));
    new BandCloser(&m, band);
}

// Up or left of the press the pointer is the band's corner; else the press point is.
void stretchBand(frmMain &m, int16_t Index, float X, float Y) {
    frmSelection *band = bodyBand();
    if (!band)
        return;
    if (!band->isVisible())
        band->show();
    const ProgramState &s = state();
    const QPointF origin = bodyOrigin(m.ContainerFrame(Index));
    const double top = std::min<double>(Y, s.InsertY);
    const double left = std::min<double>(X, s.InsertX);
    const double height = std::abs(Y - s.InsertY);
    const double width = std::abs(X - s.InsertX);
    band->setGeometry(Twips::toPixels(origin.x() + left), Twips::toPixels(origin.y() + top),
                      std::max(1, Twips::toPixels(width)), std::max(1, Twips::toPixels(height)));
}

// The shortcuts of the body whose label's left edge and whole height lie inside the band.
int catchInBand(frmMain &m, int16_t Index, int16_t Shift, const QRectF &band) {
    const QWidget *body = m.ContainerFrame(Index);
    const QPointF origin = bodyOrigin(body);
    const bool toggle = (Shift & 7) == CtrlAlone;
    int caught = 0;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj)
            continue;
        ShortcutLabel *label = m.lblShortcut(entry.Index);
        if (!label || !Visible(label) || label->parentWidget() != body)
            continue;
        const double x = origin.x() + Twips::left(label);
        const double y = origin.y() + Twips::top(label);
        if (!(x > band.left() && x + CaughtWidth < band.right() && y > band.top() &&
              y + Twips::height(label) < band.bottom()))
            continue;
        m.SetSelection(label, toggle ? !m.GetSelection(label) : true);
        ++caught;
    }
    return caught;
}

} // namespace

void frmMain::ContainerFrame_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X,
                                       float Y) {
    if (DragContainerResize(Index, Button, X, Y))
        return;
    Surface *body = ContainerFrame(Index);
    if (!body)
        return;
    if (body->cursor().shape() != Qt::ArrowCursor)
        body->setCursor(Qt::ArrowCursor);
    if (Index != state().HoverExpandedContainer)
        ShrinkBackContainer(true);
    if (Button == LeftButton) {
        if (!bandAllowed(*this, Index))
            return;
        if (!state().SelectionShown)
            startBand(*this, Index, Shift, X, Y);
        else
            stretchBand(*this, Index, X, Y);
        return;
    }
    // The left button came up elsewhere: its band goes.
    if (bodyBand())
        frmSelection::Unload();
    ClearTipTarget();
    ClearShortcutUnderlines(-1, lblShortcut);
    if (tagOf(&TimerShowPicPreview) != QLatin1String("-1"))
        setTag(&TimerShowPicPreview, -1);
}

void frmMain::ContainerFrame_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X,
                                     float Y) {
    Q_UNUSED(X);
    Q_UNUSED(Y);
    HoldShrinkBack();
    if (Button != LeftButton)
        return;
    if (EndContainerResize(Index))
        return;
    if (Shift != CtrlAlone && (Shift & 7) != ShiftAlone) {
        UnselectShortcuts(true, -1, -1);
        UnselectContainers();
    }
    const clsContainer *obj = ContainerObj(Index);
    if (obj && obj->RSS) {
        if (bodyBand())
            frmSelection::Unload();
        return;
    }
    const frmSelection *band = bodyBand();
    if (!band)
        return;
    const QRectF rect = band->twipsRect();
    if (catchInBand(*this, Index, Shift, rect) > 0)
        ShowMiniToolbar(ContainerFrame(Index)->ForeColor(), false);
    frmSelection::Unload();
}
