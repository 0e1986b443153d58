// The shortcut control arrays of the workspace window: labels, icon boxes and the entries of
// the recent-shortcuts menu, each new element made like element 0; the menu items that add
// shortcuts, and the work surface as a target of drops from other programs.
#include "core/Tag.h"
#include "core/Twips.h"
#include "shortcuts/CaptionLook.h"
#include "shortcuts/ShortcutMouse.h"
#include "workspace/frmMain.h"

namespace {

void wireShortcutMouse(frmMain *form, const ShortcutMouse *mouse) {
    QObject::connect(mouse, &ShortcutMouse::labelDown, form, &frmMain::lblShortcut_MouseDown);
    QObject::connect(mouse, &ShortcutMouse::labelMove, form, &frmMain::lblShortcut_MouseMove);
    QObject::connect(mouse, &ShortcutMouse::labelUp, form, &frmMain::lblShortcut_MouseUp);
    QObject::connect(mouse, &ShortcutMouse::labelDblClick, form, &frmMain::lblShortcut_DblClick);
    QObject::connect(mouse, &ShortcutMouse::iconDown, form, &frmMain::picShortcut_MouseDown);
    QObject::connect(mouse, &ShortcutMouse::iconUp, form, &frmMain::picShortcut_MouseUp);
    QObject::connect(mouse, &ShortcutMouse::iconDblClick, form, &frmMain::picShortcut_DblClick);
}

void wireRecentEntry(frmMain *form, QAction *entry) {
    QObject::connect(entry, &QAction::triggered, form, [form, entry] {
        form->mnuRecentShortcut_Click(static_cast<int16_t>(entry->property("ArrayIndex").toInt()));
    });
}

} // namespace

void frmMain::createShortcutControls() {
    shortcutMouse = new ShortcutMouse(this);
    wireShortcutMouse(this, shortcutMouse);
    lblShortcut.setElement0(new ShortcutLabel(picBack, shortcutMouse));
    picShortcut.setElement0(new ShortcutIcon(picBack, shortcutMouse));
    createAddingMenuItems();
    hookDropTarget(picBack); // the container bodies are hooked with their mouse

    wireRecentEntry(this, mnuRecentShortcut(0));
    mnuRecentShortcut.setFactory([this](int) {
        auto *entry = new QAction(this);
        setTag(entry, -1); // bound to no shortcut until one is written into it
        wireRecentEntry(this, entry);
        return entry;
    });
}

ShortcutLabel *frmMain::makeShortcutLabel(QWidget *Parent) {
    const ShortcutLabel &model = *lblShortcut(0);
    auto *label = new ShortcutLabel(Parent, shortcutMouse);
    label->setFont(CaptionLook::font(model.font()));
    QPalette palette = model.palette();
    palette.setColor(QPalette::WindowText, toQColor(CaptionLook::colourOn(Parent)));
    label->setPalette(palette);
    // The label comes with the pointer that element 0 has unless that one was changed.
    if (model.cursor().shape() != label->cursor().shape() ||
        model.cursor().shape() == Qt::BitmapCursor)
        label->setCursor(model.cursor());
    const QRectF size = Twips::geometry(&model);
    Twips::resize(label, size.width(), size.height());
    return label;
}

ShortcutIcon *frmMain::makeShortcutIcon(QWidget *Parent) {
    auto *icon = new ShortcutIcon(Parent, shortcutMouse);
    const QRectF size = Twips::geometry(picShortcut(0));
    Twips::resize(icon, size.width(), size.height());
    return icon;
}
