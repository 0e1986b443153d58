// The feed button on the workspace's title strip: pressed it looks pressed, released it opens
// the feed menu with "&Refresh All" as its default entry. Other buttons do nothing.
#include "workspace/frmMain.h"

#include <QCursor>
#include <QPainter>

namespace {

// The button's area drawn inverted, 900 x 900 twips from its corner: the whole button.
void invert(Surface *button) {
    QPainter p(&button->layer());
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(QRect(0, 0, 60, 60), Qt::white);
    button->update();
}

} // namespace

void frmMain::PicRSSRefreshALL_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button != 1)
        return;
    invert(PicRSSRefreshALL);
    PicRSSRefreshALL->setProperty("pressed", true);
}

void frmMain::PicRSSRefreshALL_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button != 1)
        return;
    if (PicRSSRefreshALL->property("pressed").toBool())
        invert(PicRSSRefreshALL);
    PicRSSRefreshALL->setProperty("pressed", false);
    UhideTags();
    mnuRSSNewsFeeds->setDefaultAction(mnuRSSRefreshAll);
    mnuRSSNewsFeeds->popup(QCursor::pos());
}
