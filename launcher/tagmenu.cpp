// The "&Tags" menu: filled from the tags of the workspace's or one container's shortcuts, its
// items start a tag view, Show All ends it and Flip steps through the workspace's tags.
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "launcher/TagText.h"
#include "launcher/TagView.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <QMenu>

namespace {

const QString NoTags = QStringLiteral("[No Tags]");

// The tag an item stands for (its caption shows it with "&" kept as typed); "" for "[No Tags]".
QString tagOfItem(const QAction *item) {
    return item ? item->data().toString() : QString();
}

void showTagOn(QAction *item, const QString &tag) {
    item->setData(tag);
    item->setText(QString(tag).replace(QLatin1Char('&'), QLatin1String("&&")));
    item->setVisible(true);
}

int loadedItems(const ControlArray<QAction> &items) {
    int count = 0;
    for (int i = 0; i < items.size(); ++i)
        count += items.isLoaded(i) ? 1 : 0;
    return count;
}

// Holds the workspace's repainting while one view ends and the next is applied.
class UpdatesHeld {
public:
    explicit UpdatesHeld(QWidget *w) : window(w), wasEnabled(w->updatesEnabled()) {
        window->setUpdatesEnabled(false);
    }
    ~UpdatesHeld() { window->setUpdatesEnabled(wasEnabled); }
    UpdatesHeld(const UpdatesHeld &) = delete;
    UpdatesHeld &operator=(const UpdatesHeld &) = delete;

private:
    QWidget *window;
    bool wasEnabled;
};

// Flip's place in the Tags menu, kept on the window between flips.
constexpr char FlipPositionProperty[] = "tagFlipPosition";

} // namespace

void TagView::ClearTagsMenu(frmMain &m) {
    for (int i = m.mnuTagsItem.size() - 1; i >= 0; --i) {
        if (QAction *item = m.mnuTagsItem(i)) {
            item->setChecked(false);
            item->setCheckable(false);
        }
        if (i > 0)
            m.mnuTagsItem.unload(i);
    }
    if (QAction *first = m.mnuTagsItem(0)) {
        first->setData(QString());
        first->setText(NoTags);
        first->setVisible(true);
        if (!first->property("tagItemHooked").toBool()) {
            first->setProperty("tagItemHooked", true);
            QObject::connect(first, &QAction::triggered, &m, [&m] { mnuTagsItem_Click(m, 0); });
            m.mnuTagsItem.setFactory([&m](int index) {
                auto *item = new QAction(&m);
                m.mnuTags->addAction(item);
                QObject::connect(item, &QAction::triggered, &m,
                                 [&m, index] { mnuTagsItem_Click(m, index); });
                return item;
            });
        }
    }
}

void frmMain::FillTagsMenu(int16_t Index) {
    TagView::ClearTagsMenu(*this);
    TagViewContainer = Index;
    const clsContainer *target = Index >= 0 ? ContainerObj(Index) : nullptr;
    QWidget *body = target ? ContainerFrame(Index) : nullptr;
    QStringList shown;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj || entry.Obj->Tags.trimmed().isEmpty())
            continue;
        const QWidget *label = lblShortcut(entry.Index);
        if (Index >= 0 && (!label || !body || label->parentWidget() != body))
            continue;
        for (const QString &tag : TagText::Tags(entry.Obj->Tags)) {
            if (shown.contains(tag))
                continue;
            QAction *item = shown.isEmpty() ? mnuTagsItem(0) : mnuTagsItem.load(int(shown.size()));
            if (!item)
                continue;
            showTagOn(item, tag);
            if (target) {
                item->setCheckable(true);
                item->setChecked(tag == target->ShowingTag);
            }
            shown.append(tag);
        }
    }
    if (Index < 0)
        mnuTags->menuAction()->setVisible(true);
    else
        mnuTags->popup(QCursor::pos());
}

void TagView::mnuTagsItem_Click(frmMain &m, int Index) {
    QAction *item = m.mnuTagsItem(Index);
    const QString tag = tagOfItem(item);
    if (tag.isEmpty())
        return;
    if (m.TagViewContainer < 0) {
        m.UhideTags();
        ShowTagView(m, tag, -1);
        return;
    }
    const int16_t n = m.TagViewContainer;
    clsContainer *obj = ContainerObj(n);
    if (!obj)
        return;
    m.DrawContainerShortcutIcons(n, true);
    ClearContainerTagView(m);
    m.SetTagMarkColor(true, n);
    obj->ShowingTag = tag;
    ShowTagView(m, tag, n);
    item->setCheckable(true);
    item->setChecked(true);
}

void frmMain::mnuUnhideTags_Click() {
    if (TagViewContainer < 0) {
        UhideTags();
        return;
    }
    const int16_t n = TagViewContainer;
    clsContainer *obj = ContainerObj(n);
    if (!obj)
        return;
    DrawContainerShortcutIcons(n, true);
    obj->ShowingTag.clear();
    SetTagMarkColor(false, n);
    TagView::ClearContainerTagView(*this);
}

void frmMain::FlipTags() {
    const UpdatesHeld held(this);
    int position = property(FlipPositionProperty).toInt();
    if (position == 0)
        FillTagsMenu(-1);
    TagView::mnuTagsItem_Click(*this, position); // past the last item nothing is shown
    ++position;
    if (position > loadedItems(mnuTagsItem)) {
        UhideTags();
        position = 0;
    }
    setProperty(FlipPositionProperty, position);
}

void frmMain::ClearTagsMenu() {
    TagView::ClearTagsMenu(*this);
}
