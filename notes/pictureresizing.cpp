// Resizing a picture by its edges: hovering sets a resize pointer over the edge zones of the
// image, a press there starts the resize and the release applies the pointer's travel, kept
// inside the parent and never smaller than 1000 twips.
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <optional>

namespace {

struct Zone {
    const char *edge;
    Qt::CursorShape cursor;
};

// The first zone that holds the point, in this order; the zones are not symmetric.
std::optional<Zone> zoneAt(double X, double Y, double W, double H) {
    if (0 < X && X < 150 && 0 < Y && Y < 150)
        return Zone{"TL", Qt::SizeFDiagCursor};
    if (W - 150 < X && X < W && 0 < Y && Y < 150)
        return Zone{"TR", Qt::SizeBDiagCursor};
    if (0 < X && X < 120 && H - 120 < Y && Y < H)
        return Zone{"BL", Qt::SizeBDiagCursor};
    if (W - 150 < X && X < W && H - 150 < Y && Y < H)
        return Zone{"BR", Qt::SizeFDiagCursor};
    if (0 <= X && X < 150)
        return Zone{"L", Qt::SizeHorCursor};
    if (W - 80 < X && X < W)
        return Zone{"R", Qt::SizeHorCursor};
    if (H - 100 < Y && Y < H)
        return Zone{"B", Qt::SizeVerCursor};
    if (Y < 50)
        return Zone{"T", Qt::SizeVerCursor};
    return std::nullopt;
}

} // namespace

void frmMain::TrackPictureResize(PictureImage *image, float X, float Y) {
    if (Resizing || !image)
        return; // the pointer was read by the move itself
    const std::optional<Zone> zone = zoneAt(X, Y, Twips::width(image), Twips::height(image));
    if (!zone) {
        image->setCursor(Qt::ArrowCursor);
        return;
    }
    image->setCursor(zone->cursor);
    ResizeEdge = QLatin1String(zone->edge);
}

void frmMain::BeginPictureResize(Surface *frame) {
    if (!frame || frame->cursor().shape() == Qt::ArrowCursor)
        return;
    AddToZorderCollection(frame, false);
    Resizing = true;
    ResizeStartX = static_cast<float>(CursorPos.x() * Twips::PerPixel);
    ResizeStartY = static_cast<float>(CursorPos.y() * Twips::PerPixel);
}

void frmMain::EndPictureResize(Surface *frame) {
    if (!Resizing || !frame)
        return;
    const double w0 = Twips::width(frame), h0 = Twips::height(frame);
    frame->setCursor(Qt::ArrowCursor);
    Resizing = false;
    const double dx = CursorPos.x() * Twips::PerPixel - ResizeStartX;
    const double dy = CursorPos.y() * Twips::PerPixel - ResizeStartY;
    double left = Twips::left(frame), top = Twips::top(frame), width = w0, height = h0;
    const QString &e = ResizeEdge;
    if (e.contains(QLatin1Char('L'))) {
        left += dx;
        width -= dx;
    }
    if (e.contains(QLatin1Char('R')))
        width += dx;
    if (e.contains(QLatin1Char('T'))) {
        top += dy;
        height -= dy;
    }
    if (e.contains(QLatin1Char('B')))
        height += dy;
    const QWidget *parent = frame->parentWidget();
    const double parentWidth = Twips::width(parent), parentHeight = Twips::height(parent);
    if (left < 0)
        left = 200;
    if (top < 0)
        top = 60;
    if (left + width > parentWidth)
        width = parentWidth - left - 100;
    if (top + height > parentHeight)
        height = parentHeight - top - 100;
    if (height < 1000)
        height = 2000;
    if (width < 1000)
        width = 2000;
    Twips::setGeometry(frame, left, top, width, height);
    const auto k = static_cast<int16_t>(frame->property("ArrayIndex").toInt());
    PicImage_MouseMove(k, 0, 0, 100, 100);
}
