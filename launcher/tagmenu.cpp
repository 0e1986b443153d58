// The "&Tags" menu: filled from the tags of the workspace's or one container's shortcuts, its
// items start a tag view, Show All ends it and Flip steps through the workspace's tags.
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "launcher/TagText.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <QMenu>

namespace {

using TagText::NoTags;

// The tag an item stands for (its caption shows it with "&" kept as typed); "" for "[No Tags]".
QString tagOfItem(const QAction *item) {
    // The tag comes from the item's data because the caption has "&" doubled. A missing item gives
    // an empty tag, which mnuTagsItem_Click ignores.
    return item ? item->data().toString() : QString();
}

void showTagOn(QAction *item, const QString &tag) {
    item->setData(tag);
    // A single "&" would mark the next letter as the item's access key, so "R&D" is written as
    // "R&&D" to show unchanged.
    item->setText(QString(tag).replace(QLatin1Char('&'), QLatin1String("&&")));
    item->setVisible(true);
}

// Counts the loaded items one by one, since the array's size may include positions that are not
// loaded. Item 0 counts too, even when it shows "[No Tags]".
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
    // The earlier state is put back rather than simply turned on, so a holder inside another does
    // not end the outer one's hold.
    ~UpdatesHeld() { window->setUpdatesEnabled(wasEnabled); }
    UpdatesHeld(const UpdatesHeld &) = delete;
    UpdatesHeld &operator=(const UpdatesHeld &) = delete;

private:
    QWidget *window;
    bool wasEnabled;
};

} // namespace

// Takes the menu back to item 0 alone, showing "[No Tags]" with an empty tag. Item 0 is never
// unloaded, as it is the one the others are added after.
void frmMain::ClearTagsMenu() {
    for (int i = mnuTagsItem.size() - 1; i >= 0; --i) {
        if (QAction *item = mnuTagsItem(i)) {
            item->setChecked(false);
            item->setCheckable(false);
        }
        if (i > 0)
            mnuTagsItem.unload(i);
    }
    if (QAction *first = mnuTagsItem(0)) {
        first->setData(QString());
        first->setText(NoTags);
        first->setVisible(true);
        // The menu is cleared before each filling, so the property makes sure the connection is
        // made once; otherwise one click would run the handler several times.
        if (!first->property("tagItemHooked").toBool()) {
            first->setProperty("tagItemHooked", true);
            QObject::connect(first, &QAction::triggered, this, [this] { mnuTagsItem_Click(0); });
            mnuTagsItem.setFactory([this](int index) {
                auto *item = new QAction(this);
                mnuTags->addAction(item);
                QObject::connect(item, &QAction::triggered, this,
                                 [this, index] { mnuTagsItem_Click(int16_t(index)); });
                return item;
            });
        }
    }
}

void frmMain::FillTagsMenu(int16_t Index) {
    ClearTagsMenu();
    // Remembered for the clicks that follow: a negative value makes them act on the whole
    // workspace, any other on that container.
    TagViewContainer = Index;
    const clsContainer *target = Index >= 0 ? ContainerObj(Index) : nullptr;
    QWidget *body = target ? ContainerFrame(Index) : nullptr;
    QStringList shown;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj || entry.Obj->Tags.trimmed().isEmpty())
            continue;
        const QWidget *label = lblShortcut(entry.Index);
        // A shortcut belongs to the container when its label sits directly in the container's
        // frame.
        if (Index >= 0 && (!label || !body || label->parentWidget() != body))
            continue;
        for (const QString &tag : TagText::Tags(entry.Obj->Tags)) {
            if (shown.contains(tag))
                continue;
            // The number of tags shown so far is the next item's index: the first tag reuses item
            // 0, the second loads item 1. The tag is appended only once it has an item, which
            // keeps the two in step.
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

void frmMain::mnuTagsItem_Click(int16_t Index) {
    QAction *item = mnuTagsItem(Index);
    const QString tag = tagOfItem(item);
    if (tag.isEmpty())
        return;
    if (TagViewContainer < 0) {
        // The view on show is ended before the new one is applied, so tags do not add up.
        UhideTags();
        ShowTagView(tag, -1);
        return;
    }
    const int16_t n = TagViewContainer;
    clsContainer *obj = ContainerObj(n);
    if (!obj)
        return;
    DrawContainerShortcutIcons(n, true);
    ClearContainerTagView();
    SetTagMarkColor(true, n);
    // FillTagsMenu reads this to tick the tag on show when the container's menu opens again.
    obj->ShowingTag = tag;
    ShowTagView(tag, n);
    item->setCheckable(true);
    // Clicking a checkable item toggles it, so choosing the ticked tag again would untick it
    // without this.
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
    ClearContainerTagView();
}

// Each call moves one step on. With two tags the first call shows the first tag, the second call
// the second; the third finds no item, raises the position to 3, past the count of 2, and so shows
// everything and starts over at 0.
void frmMain::FlipTags() {
    const UpdatesHeld held(this);
    int position = FlipTagsPosition;
    // The tags are collected at the start of a round, not at each step, so the positions keep
    // pointing at the same items.
    if (position == 0)
        FillTagsMenu(-1);
    mnuTagsItem_Click(int16_t(position)); // past the last item nothing is shown
    ++position;
    if (position > loadedItems(mnuTagsItem)) {
        UhideTags();
        position = 0;
    }
    FlipTagsPosition = int16_t(position);
}
