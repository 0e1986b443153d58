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
#include <QKeySequence>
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

void frmMain::createDetachedMenus() {
    mnuAttachContainers = new QMenu(QStringLiteral("A&ttach..."), this);
    mnuAttachAll = mnuAttachContainers->addAction(QStringLiteral("&Attach All"));
    mnuAttachAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
    mnuAttachAll->setShortcutContext(Qt::WidgetShortcut); // the workspace's key table has it
    connect(mnuAttachAll, &QAction::triggered, this, &frmMain::mnuAttachAll_Click);
    mnuAttachContainers->addSeparator();
    ClearDetachedMenu(false);
}

void frmMain::mnuAttachAll_Click() {
    AttachAllDetached();
}

void frmMain::AttachAllDetached() {
    for (frmContainer *w : frmContainer::loadedWindows()) {
        const clsContainer *c = w->containerObject();
        if (!c || !c->Detached)
            continue;
        w->AttachMe();
        w->Unload();
    }
}

void frmMain::ClearDetachedMenu(bool IsTray) {
    QMenu *menu = IsTray ? mnuTrayDetached : mnuAttachContainers;
    if (!menu)
        return;
    // The list is what follows "&Attach All" and its separator, or the whole tray submenu.
    const QList<QAction *> actions = menu->actions();
    const int first = IsTray ? 0 : 2;
    for (int i = first; i < actions.size(); ++i) {
        menu->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    QAction *none = menu->addAction(NoWindows);
    setTag(none, QStringLiteral("0"));
}

void frmMain::FillDetachedContainersMenu(bool tray) {
    ClearDetachedMenu(tray);
    QMenu *menu = tray ? mnuTrayDetached : mnuAttachContainers;
    if (!menu)
        return;
    QAction *item0 = menu->actions().constLast();
    int k = 0;
    for (frmContainer *w : frmContainer::loadedWindows()) {
        QAction *item = k == 0 ? item0 : menu->addAction(QString());
        item->setText(menuText(w->lblName->text()));
        setTag(item, w->handleText());
        // The item holds the window itself: once it is closed the item does nothing.
        const QPointer<frmContainer> window(w);
        connect(item, &QAction::triggered, this, [this, window, tray] {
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
