// The shortcut control arrays of the workspace window: labels, icon boxes and the entries of
// the recent-shortcuts menu, each new element made like element 0; the menu items that add
// shortcuts, and the work surface as a target of drops from other programs.
#include "core/Twips.h"
#include "workspace/frmMain.h"

namespace {

void wireLabel(frmMain *form, ShortcutLabel *label) {
    QObject::connect(label, &ShortcutLabel::mouseDown, form, &frmMain::lblShortcut_MouseDown);
    QObject::connect(label, &ShortcutLabel::mouseMove, form, &frmMain::lblShortcut_MouseMove);
    QObject::connect(label, &ShortcutLabel::mouseUp, form, &frmMain::lblShortcut_MouseUp);
    QObject::connect(label, &ShortcutLabel::dblClick, form, &frmMain::lblShortcut_DblClick);
}

void wireIcon(frmMain *form, ShortcutIcon *icon) {
    form->HookShortcutIconMouse(icon);
    QObject::connect(icon, &ShortcutIcon::dblClick, form, &frmMain::picShortcut_DblClick);
}

void wireRecentEntry(frmMain *form, QAction *entry) {
    QObject::connect(entry, &QAction::triggered, form, [form, entry] {
        form->mnuRecentShortcut_Click(static_cast<int16_t>(entry->property("ArrayIndex").toInt()));
    });
}

} // namespace

void frmMain::createShortcutControls() {
    auto *label0 = new ShortcutLabel(picBack);
    wireLabel(this, label0);
    lblShortcut.setElement0(label0);
    auto *icon0 = new ShortcutIcon(picBack);
    wireIcon(this, icon0);
    picShortcut.setElement0(icon0);
    lblShortcut.setFactory([this](int index) { return loadShortcutLabel(index); });
    picShortcut.setFactory([this](int index) { return loadShortcutIcon(index); });
    createAddingMenuItems();
    hookDropTarget(picBack); // the container bodies are hooked with their mouse

    wireRecentEntry(this, mnuRecentShortcut(0));
    mnuRecentShortcut.setFactory([this](int) {
        auto *entry = new QAction(this);
        wireRecentEntry(this, entry);
        return entry;
    });
}

ShortcutLabel *frmMain::loadShortcutLabel(int) {
    auto *label = new ShortcutLabel(picBack);
    label->copyLook(*lblShortcut(0));
    wireLabel(this, label);
    return label;
}

ShortcutIcon *frmMain::loadShortcutIcon(int) {
    auto *icon = new ShortcutIcon(picBack);
    const ShortcutIcon *model = picShortcut(0);
    Twips::resize(icon, Twips::width(model), Twips::height(model));
    wireIcon(this, icon);
    return icon;
}
