#include "feeds/FeedIcons.h"

#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "platform/folders.h"
#include "workspace/frmMain.h"

#include <QIcon>
#include <QPainter>

namespace MainModule {

void DrawRSSContainerIcon(int16_t Index) {
    frmMain &main = MainForm();
    const clsContainer *obj = ContainerObj(Index);
    Surface *icon = main.ContainerIcon(Index);
    if (!obj || !icon)
        return;
    const bool large = obj->GetShrinkSize().X > 410;
    const QString file =
        state().AppPath + Folders::Separator +
        (large ? QStringLiteral("rss-small.ico") : QStringLiteral("rss-small_t.ico"));
    const QPixmap mark = QIcon(file).pixmap(16, 16);
    if (mark.isNull())
        return;
    QPainter p(&icon->layer());
    p.drawPixmap(large ? QPoint(19, 16) : QPoint(6, 2), mark);
    icon->update();
}

} // namespace MainModule
