// "&Attach All", and the two lists of detached windows: "A&ttach..." in the workspace menu,
// whose items attach a window, and "&Detached Containers" in the tray menu, whose items bring
// a window out of its edge.
#include "containers/ContainerObjects.h"
#include "core/ForceFore.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "detached/frmContainer.h"
#include "workspace/frmMain.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

const QString NoWindows = QStringLiteral("[No Detached Containers]");

// A title as a menu shows it: its "&" doubled, so that it shows as it stands.
QString menuText(const QString &title) {
    QString text = title;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void frmMain::mnuAttachAll_Click() {
    AttachAllDetached();
    SaveContainers(true);
}

void frmMain::AttachAllDetached() {
    for (frmContainer *w : frmContainer::loadedWindows()) {
        const clsContainer *c = w->containerObject();
        if (!c || !c->Detached)
            continue;
        w->AttachMe(false);
        w->Unload();
    }
}

void frmMain::ClearDetachedMenu(bool IsTray) {
    if (IsTray) {
        if (!mnuTrayDetached)
            return;
        mnuTrayDetached->clear();
        setTag(mnuTrayDetached->addAction(NoWindows), QStringLiteral("0"));
        return;
    }
    for (int i = mnuDetachedContainer.size() - 1; i > 0; --i)
        mnuDetachedContainer.unload(i);
    if (QAction *item0 = mnuDetachedContainer(0)) {
        disconnect(item0, &QAction::triggered, this, nullptr);
        item0->setText(NoWindows);
        setTag(item0, QStringLiteral("0"));
    }
}

void frmMain::FillDetachedContainersMenu(bool tray) {
    ClearDetachedMenu(tray);
    QMenu *menu = tray ? mnuTrayDetached : mnuAttach;
    if (!menu)
        return;
    mnuDetachedContainer.setFactory([this](int) {
        auto *item = new QAction(this);
        item->setObjectName(QStringLiteral("mnuDetachedContainer"));
        mnuAttach->addAction(item);
        return item;
    });
    int k = 0;
    for (frmContainer *w : frmContainer::loadedWindows()) {
        QAction *item = nullptr;
        if (tray)
            item = k == 0 ? menu->actions().constLast() : menu->addAction(QString());
        else
            item = mnuDetachedContainer.load(k);
        if (!item)
            continue;
        item->setText(menuText(w->lblName->text()));
        setTag(item, w->handleText());
        // The item holds the window itself: once it is closed the item does nothing.
        const QPointer<frmContainer> window(w);
        connect(item, &QAction::triggered, this, [window, tray] {
            if (!window || window->isUnloaded())
                return;
            if (tray) {
                ForceFore::ForceForeground(window);
                window->Undock();
            } else {
                window->AttachMe();
                window->Unload();
            }
        });
        ++k;
    }
}
