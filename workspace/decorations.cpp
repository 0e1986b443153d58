// The drawn decorations of a container: its rounded outline and body gradient, the resize
// grip in the body's bottom-right corner and the separator line under the title.
#include "containers/ContainerLook.h"
#include "core/ControlProps.h"
#include "core/Gradient.h"
#include "core/MainModule.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

namespace {

// A line in twips in the surface's fore colour; like the forms' lines it leaves out its
// last pixel.
void drawLine(Surface *surface, double x1, double y1, double x2, double y2) {
    const QPoint from(Twips::toPixels(x1), Twips::toPixels(y1));
    QPoint to(Twips::toPixels(x2), Twips::toPixels(y2));
    if (from == to)
        return;
    to -= QPoint((to.x() > from.x()) - (to.x() < from.x()),
                 (to.y() > from.y()) - (to.y() < from.y()));
    surface->drawLine(from, to, toQColor(surface->ForeColor()));
}

using ContainerLook::shrunk;

} // namespace

void frmMain::DoRoundGradResizeSym(int16_t Index, bool drawLine) {
    RoundContainerCorners(Index);
    Gradient::PaintGradient(ContainerFrame(Index));
    if (drawLine)
        DrawResizeSymbol(Index);
}

void frmMain::DrawResizeSymbol(int16_t Index) {
    Surface *body = ContainerFrame(Index);
    if (!body || shrunk(*this, Index) || Twips::top(body) == 20)
        return;
    const int32_t ownFore = body->ForeColor();
    body->setForeColor(MainModule::ContrastShade(body->BackColor()));
    const double w = Twips::width(body);
    const double h = Twips::height(body);
    drawLine(body, w - 200, h - 100, w - 100, h - 100);
    drawLine(body, w - 100, h - 200, w - 100, h - 100);
    drawLine(body, w - 200, h - 145, w - 130, h - 145);
    drawLine(body, w - 145, h - 200, w - 145, h - 130);
    body->setForeColor(ownFore);
    DrawLabelSeparator(Index);
}

void frmMain::DrawLabelSeparator(int16_t Index) {
    Surface *box = Container(Index);
    Surface *body = ContainerFrame(Index);
    if (!box || !body || shrunk(*this, Index))
        return;
    box->setForeColor(MainModule::ContrastShade(body->BackColor()));
    drawLine(box, Twips::left(body) + 20, 292, Twips::width(body) - 60, 292);
    box->setForeColor(body->ForeColor());
}
