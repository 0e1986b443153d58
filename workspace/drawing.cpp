// Draw-to-create: with "[Draw]" on, the "New" commands wait for the user to draw the new
// container's rectangle on the bare surface; the release of that rubber band creates it.
#include "containers/ContainerObjects.h"
#include "containers/frmSelection.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/folders.h"
#include "workspace/frmMain.h"

#include <algorithm>

namespace {

constexpr double SmallestBandSide = 1500; // twips

// The band's rectangle on the surface, at least the smallest size, and then cut back to lie
// on the surface on every side.
QRectF placeOnSurface(const QRectF &band, const QPointF &origin, const QSizeF &surface) {
    QRectF r(band.x() - origin.x(), band.y() - origin.y(), band.width(), band.height());
    r.setHeight(std::max(r.height(), SmallestBandSide));
    r.setWidth(std::max(r.width(), SmallestBandSide));
    if (r.left() < 0)
        r.setLeft(0);
    if (r.top() < 0)
        r.setTop(0);
    if (r.right() > surface.width())
        r.setWidth(surface.width() - r.left());
    if (r.bottom() > surface.height())
        r.setHeight(surface.height() - r.top());
    return r;
}

} // namespace

void frmMain::DrawNewContainer(const QRectF &Band) {
    ProgramState &s = state();
    picBack->setCursor(Qt::ArrowCursor);
    if (!NewGroup(false)) {
        frmSelection::Unload();
        ResetCaption(); // leaves draw mode
        NewKind = 0;
        return;
    }
    const auto n = static_cast<int16_t>(s.ContainerCount - 1);
    InitNewContainer(n);
    const QPoint origin = picBack->mapToGlobal(QPoint(0, 0));
    const QRectF place =
        placeOnSurface(Band, QPointF(Twips::fromPixels(origin.x()), Twips::fromPixels(origin.y())),
                       QSizeF(Twips::width(picBack), Twips::height(picBack)));
    frmSelection::Unload();
    Twips::setGeometry(Container(n), place.x(), place.y(), place.width(), place.height());
    ApplyContainerSize(n);
    const int16_t kind = NewKind;
    if (kind == 1) {
        lblPinNote_Click(n);
        ContainerLabel(n)->setText(QStringLiteral("Note"));
        QString icon = s.AppPath + Folders::Separator + QStringLiteral("note.ico");
        AddDefaultShrinkIcon(icon);
    } else if (kind == 2) {
        s.ContainerFocused = true;
        QString folder = AskContainerFolderPath();
        if (!folder.isEmpty()) {
            AddDefaultShrinkIcon(folder);
            SetFolderContainerLabel(n, folder, 1);
        }
    } else {
        QString icon;
        AddDefaultShrinkIcon(icon);
    }
    mnuConRename_Click();
    if (kind == 1)
        DetachNewNote(n);
    ResetCaption();
    NewKind = 0;
    SaveWorkspace(true, false);
}
